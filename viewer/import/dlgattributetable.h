#pragma once
// The DLG attribute table (".atd"): one row per line, tab-separated fields
// major, lowest minor, highest minor, colour (a decimal colour value), width
// in pixels, style 1 to 5 (TSY pen styles 0 to 4) and a description. The
// first meaningful line is a heading. The converter reads the rows through
// the tokenizer; the editor keeps the lines as cells of text.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace viewer {

struct DlgAttributeRow {
    std::int32_t major = 0;
    std::int32_t minorLow = 0;
    std::int32_t minorHigh = 0;
    std::int32_t color = 0;
    std::int32_t width = 0;
    std::uint8_t style = 0;
};

inline constexpr int DlgMaxAttributes = 300;
// Rows the editor shows and saves.
inline constexpr int DlgEditorRows = 1000;
inline constexpr int DlgEditorColumns = 7;

// Reads the table for the converter. A number that cannot be read is named
// with its file and line, and its row keeps the value the tokenizer gave.
// Nothing after a message: the table cannot be opened, or "Maximum
// attributes exceeded.".
std::optional<std::vector<DlgAttributeRow>> LoadDlgAttributeTable(const QString& path);

// The first row whose major equals major and whose minor range holds
// minor; nothing when none does.
const DlgAttributeRow* findDlgAttribute(const std::vector<DlgAttributeRow>& rows, int major, int minor);

// The editor's rows: every line that is not empty and does not begin with
// ':', split at tabs. Nothing when the file cannot be opened.
std::optional<QList<QStringList>> readDlgAttributeLines(const QString& path);
// The file the editor saves: a line for each row with text in any cell of
// its seven columns (each cell followed by a tab), lines ending in CR LF.
QByteArray dlgAttributeText(const QList<QStringList>& rows);

}  // namespace viewer
