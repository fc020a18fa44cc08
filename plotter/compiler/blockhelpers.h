#pragma once
// Helpers shared by the block readers.

#include "plotter/datafile/keyfile.h"
#include "plotter/textwrap/wrapdrawtext.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace designfile {
class TDesignEntity;
}

namespace plot {

struct CompileState;

// The first keyword record whose keyword, trimmed, equals text trimmed
// (letter case ignored); nullptr when none matches.
const TKeyRec* FindKeyword(const CompileState& s, const QString& text);

// The measurer of a compile: the paint box's canvas when the caller gave
// one, else fixed metrics (the same compiled log on every machine).
std::unique_ptr<TextMeasurer> makeMeasurer(const CompileState& s);

struct Measured {
    QByteArray text;  // the lines as the log stores them, each ended by a carriage return
    int height = 0;   // pixels the lines need (the rectangle's new bottom)
};
// Wraps text between left and right (inches) with the settings' break mode.
std::optional<Measured> MeasureText(const CompileState& s, TextMeasurer& m, const QString& text, double left,
                                    double right, int height);

// True when a line read as a continuation of a text ends the block or the
// log: an unterminated text stops there. Other headings are text.
bool endsTextContinuation(const QString& line);

// Text as the compiled log stores it.
QByteArray logText(const QString& text);

}  // namespace plot

namespace plot {

// The boxes (left, right in inches) of one well-construction row: one
// centred box of the outer diameter, or the annulus as two boxes. None for
// a column whose maximum diameter is not above zero.
struct WellRowGeometry {
    std::vector<std::pair<double, double>> boxes;
};
WellRowGeometry WellRowBoxes(double x1, double x2, float maxDiameter, float outer, float inner);

void DrawWellRow(CompileState& s, const designfile::TDesignEntity& e, const QString& material, double top,
                 double bottom, double outer, double inner);

}  // namespace plot
