#pragma once
// Helpers shared by the block readers.

#include "plotter/datafile/keyfile.h"
#include "plotter/textwrap/wrapdrawtext.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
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
// Wraps text with the settings' break mode for a text block of the given
// layout and frame whose box runs from left to right (inches): across the
// text area the page sets the block's lines in, so that no wrapped line is
// wider than the page draws it.
std::optional<Measured> MeasureText(const CompileState& s, TextMeasurer& m, const QString& text, double left,
                                    double right, int height, std::uint8_t layout, std::uint8_t frame);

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
