/*
 * Formats numbers as C-locale text with optional "," groups and reads such text back. groupDigits
 * inserts the separators for IntToStrSep and FloatToStrSep. Real6ToStr looks for the shortest text
 * that reads back as the same Real6 and writes it with FloatToStr. TextToInt and TextToReal strip
 * separators with StripSeparators before converting.
 */
#include "kit/numbertext.h"

#include "base/real6.h"

#include <QLocale>
#include <cmath>

namespace kit {

namespace {

// Inserts a "," before the last 3, 6, 9 ... digits, at most `groups` times.
QString groupDigits(const QString& digits, int groups)
{
    QString out = digits;
    int pos = int(out.size()) - 3;
    // Positions count from the right and fall, so each insert leaves earlier positions in place:
    // "1234567" gets commas at 4 and then 1.
    for (int i = 0; i < groups && pos > 0; ++i, pos -= 3)
        out.insert(pos, QLatin1Char(','));
    return out;
}

}  // namespace

QString IntToStrSep(std::int64_t n)
{
    const QString digits = QString::number(n);
    // Every negative value returns here, so a sign is never grouped.
    if (n < 1000)
        return digits;
    return groupDigits(digits, 6);
}

QString FloatToStrSep(double v, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    QString text = QString::number(v, 'f', decimals);
    // Zeros are stripped only from a fraction, so "1000" with 0 decimals keeps them; 1234.50 with
    // 2 decimals becomes "1,234.5".
    if (decimals > 0 && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);

    int groups = 0;
    for (double limit : {1e3, 1e6, 1e9, 1e12, 1e15}) {
        // Each limit reached adds one group, and a negative value reaches none.
        if (v >= limit)
            ++groups;
    }
    if (groups == 0)
        return text;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? text : text.left(dot);
    const QString rest = dot < 0 ? QString() : text.mid(dot);
    return groupDigits(intPart, groups) + rest;
}

QString FloatToStr(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    const double magnitude = std::fabs(v);
    // %g writes 0.00001 to 0.0001 with an exponent; the general format
    // keeps them fixed.
    if (magnitude >= 1e-5 && magnitude < 1e-4) {
        // A value in this range has a nonzero digit in its fifth decimal place, so stripping zeros
        // never reaches the point.
        QString text = QString::number(v, 'f', 19);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text;
    }
    return QString::number(v, 'g', 15);
}

QString Real6ToStr(double v)
{
    if (!std::isfinite(v) || !base::fitsReal6(v))
        return FloatToStr(v);
    const double held = base::roundToReal6(v);
    // The first digit count whose text rounds back to the same Real6 wins, so the 0.2 a file holds
    // shows "0.2" after one try.
    for (int digits = 1; digits < 15; ++digits) {
        const QString text = QString::number(v, 'g', digits);
        bool ok = false;
        const double back = QLocale::c().toDouble(text, &ok);
        if (ok && base::fitsReal6(back) && base::roundToReal6(back) == held)
            return FloatToStr(back);
    }
    return FloatToStr(v);
}

void StripSeparators(QString& text)
{
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char(' '));
}

int TextToInt(const QString& text, bool* ok)
{
    QString t = text;
    StripSeparators(t);
    bool good = false;
    const int v = QLocale::c().toInt(t, &good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

double TextToReal(const QString& text, bool* ok)
{
    QString t = text;
    StripSeparators(t);
    bool good = false;
    const double v = QLocale::c().toDouble(t, &good);
    if (ok)
        *ok = good;
    // A text that fails to convert gives 0 without rounding.
    return good ? base::roundToReal6(v) : 0.0;
}

}  // namespace kit
