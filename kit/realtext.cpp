/*
 * Checks and formats real-number text with the C locale, so "." is always the decimal point.
 * stripThousands drops commas before every conversion, and toNumber is the single numeric test.
 * formatRealForDisplay rebuilds valid text with comma groups in threes and a fractional part.
 * isValidRealChar filters keystrokes by testing the text they would produce.
 */
#include "kit/realtext.h"

#include <QLocale>
#include <cmath>

namespace kit {

namespace {

bool toNumber(const QString& text, double* out)
{
    const QString t = text.trimmed();
    // Comparing with the trimmed copy refuses text with leading or trailing whitespace.
    if (t.isEmpty() || t != text)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && out)
        *out = v;
    // Text that converts but yields infinity or NaN still counts as not a number.
    return ok && std::isfinite(v);
}

// Writes a number given with an exponent in plain positional notation, with
// the shortest digits that read back as the same double.
QString expandExponent(const QString& t)
{
    double v = 0;
    if (!toNumber(t, &v))
        return t;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // Shortest round-trip digits in fixed notation, for example "1.5e3" becomes "1500".
    return c.toString(v, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

QString stripThousands(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

bool isRealText(const QString& text)
{
    return toNumber(stripThousands(text), nullptr);
}

QString formatRealForDisplay(const QString& text)
{
    QString t = stripThousands(text);
    if (!toNumber(t, nullptr))
        return QStringLiteral("0.0");
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = expandExponent(t);
    QString sign;
    if (t.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    const int point = t.indexOf(QLatin1Char('.'));
    QString whole = point >= 0 ? t.left(point) : t;
    // Without a point, ".0" is added, so "1234" becomes "1,234.0".
    QString rest = point >= 0 ? t.mid(point) : QStringLiteral(".0");
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // has commas before positions 1 and 4, giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole[i];
    }
    // A leading point leaves whole empty, so ".5" shows as "0.5".
    if (grouped.isEmpty())
        grouped = QStringLiteral("0");
    return sign + grouped + rest;
}

bool isValidRealChar(QChar ch, const QString& currentText)
{
    if (ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch.isDigit() || ch == QLatin1Char('.')
        || ch == QLatin1Char(','))
        return true;
    // Control characters other than carriage return, such as backspace, always pass. Any other
    // character passes only when the current text with it appended at the end still converts.
    if (ch.unicode() < 32 && ch != QLatin1Char('\r'))
        return true;
    return isRealText(currentText + ch);
}

}  // namespace kit
