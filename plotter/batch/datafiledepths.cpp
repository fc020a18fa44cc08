/*
 * Reads a data file line by line up to the first line that holds "SETUP:" and does not start with
 * ':', and takes its first two blank- or TAB-separated words as the top and bottom depth. A word
 * that does not read as a number leaves that depth at the DataFileDepths default and adds a
 * warning. A file without such a line returns the defaults and no warnings. Only a failure to open
 * throws.
 */
#include "plotter/batch/datafiledepths.h"

#include "base/error.h"
#include "plotter/batch/ioerrorcode.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/filetext.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace plot {

namespace {

bool readDepth(const QString& word, float& out)
{
    bool ok = false;
    // QLocale::c() reads '.' as the decimal point whatever the user's locale is.
    const double v = QLocale::c().toDouble(word, &ok);
    if (ok)
        out = float(v);
    return ok;
}

}  // namespace

DataFileDepths ReadDataFileDepths(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        const int code = openErrorCode(fileName);
        throw base::IoError(code, fileName,
                           QStringLiteral("I/0 Error %1: Unable to open the data file [%2].").arg(code).arg(fileName));
    }
    DataFileDepths d;
    int lineNumber = 0;
    while (!f.atEnd()) {
        ++lineNumber;
        QByteArray raw = f.readLine();
        // Both CR and LF are chopped, so lines of Windows and Unix files read alike.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const QString line = fromFileText(raw);
        if (line.startsWith(QLatin1Char(':')))
            continue;
        const qsizetype setup = line.indexOf(QStringLiteral("SETUP:"));
        if (setup < 0)
            continue;
        // The data editor's load reports such a line; a depth typed with a
        // blank in it must not be plotted as its first part unseen.
        if (setupLineSplitsAValue(QStringView(line).mid(setup)))
            d.warnings << QStringLiteral("Line %1 of [%2] could not be read whole: a value of its SETUP line holds a blank, "
                                         "which splits it in two, so the depths read may not be the ones meant.")
                              .arg(lineNumber)
                              .arg(fileName);
        // The words are separated by blanks or TABs.
        const QStringList words =
            line.mid(6).trimmed().split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
        // value() gives an empty string when the line has fewer words, which readDepth rejects, so
        // a missing bottom depth becomes a warning, not an error.
        const QString top = words.value(0);
        const QString bottom = words.value(1);
        if (!readDepth(top, d.topDepth))
            d.warnings << QStringLiteral("Invalid top depth [%1] in data file.").arg(top);
        if (!readDepth(bottom, d.bottomDepth))
            d.warnings << QStringLiteral("Invalid bottom depth [%1] in data file.").arg(bottom);
        // Only the first SETUP line is read; any later one is never looked at.
        break;
    }
    return d;
}

}  // namespace plot
