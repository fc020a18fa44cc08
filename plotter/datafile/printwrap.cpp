/*
 * Wraps lines by cutting the current line at its last separator, again and again, until fits
 * accepts it. Cut-off text waits in carry, which is printed before the next input line is taken.
 */
#include "plotter/datafile/printwrap.h"

namespace plot {

namespace {

bool isCutMark(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char(';');
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char(' ') || isCutMark(c);
}

}  // namespace

QStringList printWrappedLines(const QStringList& lines, const std::function<bool(const QString&)>& fits)
{
    QStringList out;
    QString carry;
    qsizetype next = 0;
    while (next < lines.size() || !carry.isEmpty()) {
        QString line;
        if (!carry.isEmpty()) {
            line = carry;
            carry.clear();
        } else {
            line = lines[next++];
        }
        while (!fits(line)) {
            qsizetype pos = line.size() - 1;
            // Position 0 is never a cut, so the first part of a split is never empty.
            while (pos >= 1 && !isSeparator(line[pos]))
                --pos;
            if (pos < 1)
                break;
            // For "ab,cd" the comma at 2 moves the cut to 3, giving "ab," and then "cd".
            if (isCutMark(line[pos]) && pos < line.size() - 2)
                ++pos;
            // Prepending keeps the cut-off pieces in their order across repeated cuts.
            carry = line.mid(pos) + carry;
            line.truncate(pos);
        }
        out << line;
    }
    return out;
}

}  // namespace plot
