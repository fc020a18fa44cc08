/*
 * Works on the editor's vector of TKey without any widgets. It sorts the list, searches it from a
 * given position, checks the record limit before a save and builds the tab-separated text export,
 * which toFileText turns into file bytes.
 */
#include "plotter/datafile/keywordlist.h"

#include "plotter/datafile/filetext.h"

#include <algorithm>

namespace plot {

void sortKeys(std::vector<TKey>& keys)
{
    // stable_sort keeps keywords that differ only in case, such as "Sand" and "SAND", in their
    // current relative order.
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        return a.keyword().compare(b.keyword(), Qt::CaseInsensitive) < 0;
    });
}

int findKeyFrom(const std::vector<TKey>& keys, const QString& text, int start)
{
    // A negative start counts as 0, and a start at or past the end gives -1. Passing the last hit
    // plus one continues the search past it.
    for (int i = std::max(0, start); i < int(keys.size()); ++i)
        if (keys[size_t(i)].keyword().contains(text))
            return i;
    return -1;
}

QString keyListSaveProblem(const std::vector<TKey>& keys)
{
    // Exactly MaxKeyRecords (2000) keywords still pass; 2001 gives the message.
    if (int(keys.size()) <= MaxKeyRecords)
        return {};
    return QStringLiteral("The list holds %1 keywords, but a keyword file can hold at most %2. "
                          "Delete some keywords before saving.")
        .arg(keys.size())
        .arg(MaxKeyRecords);
}

QByteArray keywordExportText(const std::vector<TKey>& keys)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Kernavo KeyWord List") + crlf + QStringLiteral("--------------------") + crlf
                   + QStringLiteral("KeyWord\tPattern\tDensity\tWidth(%)\tBorder\tColor") + crlf + crlf;
    for (const TKey& k : keys) {
        const TKeyRec& r = k.rec();
        // Density is written with two decimals, so 3 becomes "3.00". The colour is written in
        // uppercase hex without leading zeros, so 0x0000FF becomes "FF".
        text += r.keyword + QLatin1Char('\t') + QString::number(r.pattern) + QLatin1Char('\t')
                + QString::asprintf("%.2f", r.density) + QLatin1Char('\t') + QString::number(r.fillWidth)
                + QLatin1Char('\t') + (r.border ? QStringLiteral("True") : QStringLiteral("False"))
                + QLatin1Char('\t') + QString::number(r.color, 16).toUpper() + crlf;
    }
    return toFileText(text);
}

}  // namespace plot
