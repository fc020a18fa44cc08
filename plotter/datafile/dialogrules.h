#pragma once
// The checks and conversions of the data editor's dialogs, kept apart from
// the widgets so that the dialogs only load and read back values and the
// rules can be tested directly. Each check returns the message to show, or
// nothing when the values are acceptable.

#include <QString>
#include <QStringList>
#include <optional>

namespace plot {

// Scale is stored as depth units per inch; centimetre mode shows and takes
// it per centimetre. The margin is stored in inches.
double scaleForDisplay(double storedPerInch, bool inches);
double scaleFromDisplay(double shown, bool inches);
double marginForDisplay(double storedInches, bool inches);
double marginFromDisplay(double shown, bool inches);

// The one rule for a scale, wherever it comes from: the options dialog, the
// batch editor, a batch list or command file, kernav-compile --scale. A
// scale is how many depth units an inch of paper (or, shown in centimetre
// mode, a centimetre) holds; any finite value above 0 draws, however small
// (a short core interval at a few hundredths of a foot an inch). The upper
// bound keeps the symbol and text sizes the compiler derives from it inside
// the six-byte reals it writes.
constexpr double MaxScale = 1e6;
std::optional<QString> scaleProblem(double scale);

// What a small scale can make unbounded is the paper: the log's length in
// inches, |top - bottom| / scale, is bounded instead, so that page counts
// and the pixel rows of a page (up to 2,000 dots per inch) stay integers.
constexpr double MaxPlotInches = 1e6;
double plotLengthInches(double top, double bottom, double scale);
std::optional<QString> plotLengthProblem(double top, double bottom, double scale);
// The message for a log longer than MaxPlotInches, from its length.
QString plotTooLongMessage(double lengthInches);

enum class OptionsField { Scale, Density, Terminator };
struct OptionsProblem {
    OptionsField field;
    QString message;
};
std::optional<OptionsProblem> checkOptions(double scale, double density, const QString& terminator);

// Top and bottom run like elevations: the top is the larger value.
std::optional<QString> checkDepths(double top, double bottom);

std::optional<QString> checkEntityName(const QString& name);

std::optional<QString> checkFill(double start, double end, double interval);

// Multi-column header editor: rows[i] is editor row i+1. Returns the number
// of data columns (the last row with text) or the message for a name that
// is too long, with its 1-based row.
struct HeaderRowsResult {
    int columns = 0;
    int badRow = 0;  // 0 when all names fit
    QString message;
};
HeaderRowsResult checkHeaderRows(const QStringList& rows);

// Long text: more than this many characters (a line break counting as
// one) is refused; the result is the text with each line break as a blank.
constexpr int LongTextLimit = 2048;
std::optional<QString> checkLongText(const QString& text);
QString joinLongTextLines(const QString& text);

}  // namespace plot

namespace plot {
struct TLogEdSettings;
// The settings summary the depth dialog shows before a compile.
QString depthDialogSummary(const TLogEdSettings& settings);
}  // namespace plot
