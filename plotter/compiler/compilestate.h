#pragma once
// The state of one compile, shared by the driver, the format reader and the
// block readers. It lives for the duration of one CompileLog.
//
// Coordinates: header items in inches from the page's top-left corner (y
// down) with their band; body items with x in inches from the page's left
// edge and y in the data file's depth units, growing upwards. The top of the
// plot, PT, is numerically the larger depth (0 at the top, -100 below).
//
// A block reader is called with the block's heading read: keyword holds the
// heading's keyword and scanner.line() the rest of the heading. It reads its
// rows with nextRow(), which also handles a missing "END-DATA:", and reports
// an error with fail(). See blockreaders.h.

#include "designfile/designentity.h"
#include "plotter/compiler/compileerrors.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/ttextscanner.h"

#include <QString>
#include <array>
#include <vector>

namespace platform {
class Canvas;
}

namespace plot {

class gd_object;

// The missing-value marker: the six-byte real 2.0e-38 (bytes 03 54 ED DC C7 59),
// stored for a curve or histogram value that a row leaves out or gets wrong.
extern const double MissingValue;
// True for the marker: not 0 and of magnitude at most 2.1e-38.
bool IsTinyNonZero(double value);

// Rows are kept as six-byte reals while the plot range comes from the
// settings as the shortest decimal of a single-precision depth: one decimal
// lands on neighbouring but different numbers in the two (-3.3 is
// -3.2999999999993 as a row). Depths are therefore compared with the range
// as six-byte reals on both sides, so that a row written with the decimal of
// the top or bottom depth lies on the range's edge whichever way it rounded,
// and a row one digit beyond stays outside. Rounding is monotonic: no depth
// changes sides.
double rangePrecision(double depth);

enum class ClipResult { Inside, ClipTop, ClipBottom, ClipBoth, Outside };
// Classifies the interval top..bottom (top the larger depth) against the
// plot range pt..pb, compared at rangePrecision. A single depth passes as
// top = bottom.
ClipResult ClipInterval(double top, double bottom, double pt, double pb);

enum class BlockLine { Data, End, Abort, Ignore };

// Capacity of the kept-entity list of each kind (the designer's limits).
int keptEntityCapacity(int kind);

struct CompileState {
    CompileState(gd_object& log, const TLogEdSettings& settings, CompileResult& result)
        : log(log), settings(settings), result(result), acceptInverted(settings.acceptReversedIntervals) {}

    gd_object& log;
    const TLogEdSettings& settings;
    CompileResult& result;
    // Measures and wraps text (descriptions, text columns); may be null in
    // tools that do not measure.
    platform::Canvas* measureCanvas = nullptr;
    int pixelsPerInch = 96;

    TTextScanner scanner;
    std::vector<TKeyRec> keywords;  // in file order, numbered from 1

    double PT = 0;  // top of the plotted range (the larger depth)
    double PB = -100;
    double easting = 0, northing = 0, elevation = 0;
    double header1Height = 0, header2Height = 0;

    // Copies of the format's entities that data blocks feed, per kind, in
    // format-file order.
    std::array<std::vector<designfile::TDesignEntity>, 21> kept;

    // Starts from the setting; the user's first Ignore of an inverted
    // interval sets it for the rest of the compile, every block included, so
    // that a log with many upside-down intervals asks once.
    bool acceptInverted = false;
    bool reuseLine = false;       // the current line begins the next block
    int blockStartLine = 0;
    QString keyword;  // upper-case keyword of the current block

    // The block name: the rest of the heading trimmed, cut to 20 characters
    // (cut = false keeps it whole, as curve blocks do). Call right after the
    // heading, before reading rows.
    QString blockName(bool cut = true) const;

    // The kept entity of the kind whose name equals name (letter case
    // ignored), the last one in format-file order; nullptr when none.
    const designfile::TDesignEntity* findEntity(int kind, const QString& name) const;
    // Every kept entity of the kind with that name (edit texts feed them all).
    std::vector<const designfile::TDesignEntity*> findEntities(int kind, const QString& name) const;

    // Classifies the scanner's current line inside a block; asks the
    // terminator question when it is a heading.
    BlockLine CheckBlockLine();
    // Reads the next row of the block. True for a data row; false when the
    // block ended (END-DATA:, end of file, the next block's heading, with
    // reuseLine set) or failed (error 19, or 22 in an edit-text block).
    bool nextRow();

    // Inverted interval (top below bottom): asks once, then swaps silently.
    // Returns false after setting error 32 when the user refuses.
    // asWarning: the lithology block asks with a warning; cancelIgnore: the
    // bitmap block offers Cancel and Ignore instead of Abort and Ignore.
    bool acceptInterval(double& top, double& bottom, bool asWarning = false, bool cancelIgnore = false);
    ClipResult clip(double top, double bottom) const { return ClipInterval(top, bottom, PT, PB); }
    // A single depth against the range, at rangePrecision.
    bool aboveTop(double depth) const { return rangePrecision(depth) > rangePrecision(PT); }
    bool belowBottom(double depth) const { return rangePrecision(depth) < rangePrecision(PB); }
    bool outsideRange(double depth) const { return aboveTop(depth) || belowBottom(depth); }

    // Sets the error code and column; the data pass stops after the block.
    void fail(int code, int column = -1);
    bool failed() const { return result.errorCode != 0; }

    // WritePenStyle, WritePenColor, WritePenWidth in this order.
    void SetPen(std::uint32_t color, std::int32_t width, std::uint8_t style);
    // Depth units per screen pixel: the vertical scale over the pixels per inch.
    double depthPerPixel() const;
};

}  // namespace plot
