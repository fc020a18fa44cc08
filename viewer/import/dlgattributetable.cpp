/*
 * Reads and writes the DLG attribute table. LoadDlgAttributeTable parses rows through the
 * tokenizer for the converter, and findDlgAttribute looks up a major and minor code among them.
 * readDlgAttributeLines and dlgAttributeText read and write the same file as raw tab-separated
 * cells for the editor, without the tokenizer's comment or number handling.
 */
#include "viewer/import/dlgattributetable.h"

#include "viewer/import/askii_object.h"

#include "kit/status.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QFile>
#include <cmath>

namespace viewer {

std::optional<std::vector<DlgAttributeRow>> LoadDlgAttributeTable(const QString& path)
{
    kit::WriteStatusLine(QStringLiteral("Loading attribute table from ") + path + QStringLiteral(" ..."));
    askii_object in;
    if (!in.Open(path))
        return std::nullopt;
    std::vector<DlgAttributeRow> rows;
    // The first meaningful line is the heading and is not parsed.
    in.NextLine();  // the heading
    for (in.NextLine(); !in.End(); in.NextLine()) {
        // The check comes before a row is read, so the 301st data line stops the load and nothing
        // is returned.
        if (int(rows.size()) == DlgMaxAttributes) {
            platform::prompter().message(platform::MessageKind::Error, QStringLiteral("Error:"),
                                         QStringLiteral("Maximum attributes exceeded."), platform::Buttons::Ok);
            return std::nullopt;
        }
        // A field that does not convert has been named by the tokenizer; the
        // row keeps the value it gave (a "-" colour is the missing value).
        DlgAttributeRow r;
        // Only six fields are read; the description and anything after it stay on the line.
        r.major = in.NextInteger();
        r.minorLow = in.NextInteger();
        r.minorHigh = in.NextInteger();
        const double color = in.NextReal();
        r.width = in.NextInteger();
        const int style = in.NextInteger();
        // Colours are 24-bit values; a larger number keeps its low bytes.
        const double rounded = std::nearbyint(std::fmod(std::fabs(color), 4294967296.0));
        r.color = std::int32_t(std::uint32_t(rounded) & 0xFFFFFFu);
        // Styles outside 1 to 5 fall back to pen style 0.
        r.style = (style >= 1 && style <= 5) ? std::uint8_t(style - 1) : std::uint8_t(0);
        rows.push_back(r);
    }
    return rows;
}

const DlgAttributeRow* findDlgAttribute(const std::vector<DlgAttributeRow>& rows, int major, int minor)
{
    // Rows are searched in order, so where ranges overlap the earlier row wins.
    for (const DlgAttributeRow& r : rows)
        if (r.major == major && r.minorLow <= minor && minor <= r.minorHigh)
            return &r;
    return nullptr;
}

std::optional<QList<QStringList>> readDlgAttributeLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QStringList> rows;
    const QByteArray data = f.readAll();
    // Lines are split at LF and a trailing CR is removed. Only empty lines and lines starting with
    // ':' are skipped, so a line of blanks becomes a row, and reading stops at DlgEditorRows rows.
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(':'))
            continue;
        rows.append(platform::fromWindows1252(line).split(u'\t'));
        if (rows.size() == DlgEditorRows)
            break;
    }
    return rows;
}

QByteArray dlgAttributeText(const QList<QStringList>& rows)
{
    QByteArray out;
    for (const QStringList& row : rows) {
        QString line;
        bool any = false;
        // Cells past the seventh are dropped and missing ones are written empty: the row {"1",
        // "2"} becomes "1\t2\t\t\t\t\t\t\r\n".
        for (int c = 0; c < DlgEditorColumns; ++c) {
            const QString cell = c < row.size() ? row[c] : QString();
            any = any || !cell.isEmpty();
            line += cell + QLatin1Char('\t');
        }
        if (any)
            out += platform::toWindows1252(line) + "\r\n";
    }
    return out;
}

}  // namespace viewer
