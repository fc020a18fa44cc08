/*
 * These are the widget-free rules of the integer field: formatting a 64-bit value with "," groups,
 * parsing text back into a 32-bit value, and filtering typed characters by whether the editor is
 * enabled.
 */
#include "kit/integertext.h"

#include <limits>

namespace kit {

QString formatIntegerWithSeparators(std::int64_t value)
{
    const bool negative = value < 0;
    // Through the unsigned magnitude, so that the smallest value has one.
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    const QString digits = QString::number(magnitude);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit followed by a multiple of three digits: in "1234567"
        // before indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return negative ? QLatin1Char('-') + out : out;
}

std::optional<std::int32_t> parseIntegerText(const QString& text)
{
    QString t = text;
    // Separators are dropped wherever they stand, so "1,2,3" reads as 123.
    t.remove(QLatin1Char(','));
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        // Stopping once past 2147483648 keeps v from overflowing and still lets "-2147483648"
        // through; the range check below refuses its positive form.
        if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(v);
}

bool isValidIntegerChar(QChar ch, bool editorEnabled)
{
    const bool control = ch.unicode() < 32 || ch.unicode() == 127;
    if (!editorEnabled)
        return control && ch != QChar(8);
    if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+') || ch == QLatin1Char('-')
        || ch == QLatin1Char(','))
        return true;
    // Carriage return is itself a control character, so it is refused before the control test.
    if (ch == QChar(13))
        return false;
    return control;
}

}  // namespace kit
