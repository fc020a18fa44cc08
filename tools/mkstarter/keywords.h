/*
 * Reads the keyword table through SourceText and writes it out as the plotter's keyword file.
 * readKeywordTable checks every field of every line and stops at the first bad one with a
 * file:line message, keeping rows in source order. writeKeywordFile copies each row into a TKey
 * record and hands them all to writeKeyFile.
 */
#pragma once
// The keyword table: one lithology keyword per line,
//   keyword | pattern | density | colour | width | border

#include "plotter/datafile/keyfile.h"
#include "tools/mkstarter/sourcetext.h"

#include <vector>

namespace starter {

struct KeywordRow {
    QString keyword;
    int pattern = 1;
    double density = 3.0;
    quint32 colour = 0;  // 0x00BBGGRR, as the keyword file stores it
    int fillWidth = 100;
    bool border = true;
};

inline std::vector<KeywordRow> readKeywordTable(const QString& path)
{
    SourceText src(path);
    std::vector<KeywordRow> rows;
    for (const SourceLine& line : src.lines()) {
        const QStringList f = line.text.split(QLatin1Char('|'));
        // Empty fields are kept by the split, so an extra '|' anywhere gives seven fields and
        // fails.
        if (f.size() != 6)
            src.fail(line, QStringLiteral("a keyword line has six fields separated by '|'"));
        KeywordRow r;
        r.keyword = f[0].trimmed();
        if (r.keyword.isEmpty() || r.keyword.size() > 60)
            src.fail(line, QStringLiteral("the keyword must have 1 to 60 characters"));
        // The check ignores case, so "Sand" after "sand" is rejected.
        for (const KeywordRow& other : rows)
            if (other.keyword.compare(r.keyword, Qt::CaseInsensitive) == 0)
                src.fail(line, QStringLiteral("the keyword %1 is given twice").arg(r.keyword));
        r.pattern = toInt(src, line, f[1].trimmed(), 0, 250);
        r.density = toReal(src, line, f[2].trimmed());
        // Written as a negation so that NaN, which compares false, is rejected too.
        if (!(r.density > 0))
            src.fail(line, QStringLiteral("the density must be above 0"));
        // "#FF8000" is stored as 0x000080FF.
        if (!parseColour(f[3].trimmed(), r.colour))
            src.fail(line, QStringLiteral("the colour must be written #RRGGBB"));
        r.fillWidth = toInt(src, line, f[4].trimmed(), 1, 100);
        // Any value other than 0 or 1 fails instead of counting as true.
        r.border = toInt(src, line, f[5].trimmed(), 0, 1) == 1;
        rows.push_back(r);
    }
    return rows;
}

// Writes the keyword file in the table's order.
inline void writeKeywordFile(const std::vector<KeywordRow>& rows, const QString& target)
{
    std::vector<plot::TKeyRec> records;
    for (const KeywordRow& r : rows) {
        plot::TKey key;
        key.rec().keyword = r.keyword;
        // The ranges checked on reading, 0..250 and 1..100, fit in 16 bits.
        key.rec().pattern = std::int16_t(r.pattern);
        key.rec().density = r.density;
        key.rec().color = r.colour;
        key.rec().fillWidth = std::int16_t(r.fillWidth);
        key.rec().border = r.border;
        records.push_back(key.rec());
    }
    plot::writeKeyFile(target, records);
}

}  // namespace starter
