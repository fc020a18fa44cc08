// Fill bar, percent, symbol, bitmap and well-construction blocks: one item
// per row, drawn while the row is read.

#include "plotter/compiler/blockhelpers.h"
#include "plotter/compiler/blockreaders.h"
#include "plotter/compiler/compilestate.h"
#include "plotter/compiledlog/gd_object.h"

#include "designfile/designentity.h"
#include "designfile/entityviews.h"
#include "platform/prompter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plot {

using designfile::TDesignEntity;

namespace {

// Reads top and bottom; false after setting code with the failing column.
bool readInterval(CompileState& s, double& top, double& bottom, int code)
{
    // Top is read first and bottom second; the column handed to fail is 0 for the top and 1 for
    // the bottom, and on either failure the caller ends the block.
    top = s.scanner.NextReal();
    if (!s.scanner.numberValid()) {
        s.fail(code, 0);
        return false;
    }
    bottom = s.scanner.NextReal();
    if (!s.scanner.numberValid()) {
        s.fail(code, 1);
        return false;
    }
    return true;
}

// Limits an interval that is not Outside to the plot range.
void clipTo(const CompileState& s, double& top, double& bottom)
{
    // Only an end past the range moves: with PT 100 and PB 50, the interval 120 to 40 becomes 100
    // to 50, while 90 to 60 stays as it is.
    top = std::min(top, s.PT);
    bottom = std::max(bottom, s.PB);
}

}  // namespace

// Draws one filled rectangle per row across the entity's full width; with no matching entity the
// rows are passed over and nothing is drawn.
void ReadFillBarBlock(CompileState& s)
{
    const TDesignEntity* e = s.findEntity(designfile::ekFillBar, s.blockName());
    if (!e)
        return SkipBlockRows(s);
    const designfile::FillBarView bar(*e);
    const auto color = bar.color();
    const auto brush = bar.brushStyle();
    while (s.nextRow()) {
        double top, bottom;
        // A depth that is not a number, or an interval that acceptInterval refuses, ends the
        // block; a row outside the range is only skipped.
        if (!readInterval(s, top, bottom, ceFillBarData) || !s.acceptInterval(top, bottom))
            return;
        if (s.clip(top, bottom) == ClipResult::Outside)
            continue;
        clipTo(s, top, bottom);
        s.log.WriteFilledRect(e->x1(), bottom, e->x2(), top, brush, color, 1);
    }
}

// The first line after the heading names the grid's columns; each row then gives top, bottom and
// one percentage per named column.
void ReadPercentBlock(CompileState& s)
{
    const TDesignEntity* e = s.findEntity(designfile::ekPercent, s.blockName());
    if (!e)
        return SkipBlockRows(s);
    s.scanner.ReadLine();
    // A keyword line without a double quote stops the block with cePercentKeywords before any row
    // is read.
    if (!s.scanner.line().contains(QLatin1Char('"')))
        return s.fail(cePercentKeywords);
    ++s.blockStartLine;  // the keyword line heads the grid; rows count after it
    // An unmatched keyword takes the first record; with no records at all
    // its part takes no room and draws nothing.
    std::vector<std::optional<TKeyRec>> columns;
    // At most 20 columns, each name cut to 60 characters; the first empty token ends the list.
    // Each record is copied into its column.
    for (int n = 0; n < 20; ++n) {
        const QString t = s.scanner.NextToken().left(60);
        if (t.isEmpty())
            break;
        const TKeyRec* k = FindKeyword(s, t);
        if (!k && !s.keywords.empty())
            k = &s.keywords.front();
        columns.push_back(k ? std::optional<TKeyRec>(*k) : std::nullopt);
    }
    const double x1 = e->x1(), w = e->x2() - e->x1();
    std::vector<double> percent(columns.size());
    while (s.nextRow()) {
        double top, bottom;
        if (!readInterval(s, top, bottom, ceDepthColumn) || !s.acceptInterval(top, bottom))
            return;
        if (s.clip(top, bottom) == ClipResult::Outside)
            continue;
        clipTo(s, top, bottom);
        // Every column's percentage must be a number; the failing column reported is i + 2 because
        // top and bottom come first.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            percent[i] = s.scanner.NextReal();
            if (!s.scanner.numberValid())
                return s.fail(cePercentData, int(i) + 2);
        }
        // Parts are laid side by side from the left edge: in a 2-inch column, 30 and 50 percent
        // give parts from x1 to x1 + 0.6 and on to x1 + 1.6.
        double x = x1;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A value of 0.5 or less, a value that is not a number, or a column without a record
            // is skipped and takes no room, so the parts after it move left.
            if (!(percent[i] > 0.5) || !columns[i])
                continue;
            const TKeyRec& k = *columns[i];
            const double width = percent[i] * w * 0.01;
            const double density = k.density * double(s.settings.patternDensityFactor);
            s.log.WritePenColor(k.color);
            s.log.WritePatternBox(x, bottom, x + width, top, k.pattern, density, density, 0);
            x += width;
        }
    }
}

void ReadSymbolBlock(CompileState& s)
{
    const TDesignEntity* e = s.findEntity(designfile::ekSymbolColumn, s.blockName());
    if (!e)
        return SkipBlockRows(s);
    const double centre = e->x1() + (e->x2() - e->x1()) * 0.5;
    while (s.nextRow()) {
        double value[3];
        // Each row holds depth, symbol number and size, and the size is used for both width and
        // height.
        for (int i = 0; i < 3; ++i) {
            value[i] = s.scanner.NextReal();
            if (!s.scanner.numberValid())
                return s.fail(ceSymbolData, i);
        }
        // The number is rounded to a whole one and must lie in 0 to 325; anything else,
        // not-a-number included, stops the block with column 1.
        const double symbol = std::nearbyint(value[1]);
        if (!(symbol >= 0 && symbol <= 325))
            return s.fail(ceSymbolData, 1);
        // A row is a single depth, clipped as a zero-height interval; only an Inside result draws.
        if (s.clip(value[0], value[0]) == ClipResult::Inside)
            s.log.WriteSymbol(centre, value[0], 0, std::uint16_t(symbol), value[2], value[2], 0);
    }
}

void ReadBitmapBlock(CompileState& s)
{
    const TDesignEntity* e = s.findEntity(designfile::ekBitmapColumn, s.blockName());
    if (!e)
        return SkipBlockRows(s);
    while (s.nextRow()) {
        double top, bottom;
        if (!readInterval(s, top, bottom, ceDepthColumn) || !s.acceptInterval(top, bottom, false, true))
            return;
        const QString file = s.scanner.NextToken();
        // Depths in messages have two decimals, as everywhere in the compiler.
        const QString depths = QString::number(top, 'f', 2) + QLatin1Char(' ') + QString::number(bottom, 'f', 2);
        // A bad file is a warning, not an error: the row is skipped and the block goes on.
        QString problem;
        if (file.isEmpty())
            problem = depths + QStringLiteral(" : Missing BMP file name.");
        else if (QFile f(file); !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
            problem = depths + QStringLiteral(" : [%1] could not be found.").arg(file);
        else if (QFileInfo(file).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
            problem = depths + QStringLiteral(" : [%1] is not a bitmap file.").arg(file);
        if (!problem.isEmpty()) {
            platform::prompter().warning(problem);
            continue;
        }
        // Files are checked before clipping, so a row outside the plot range still warns about its
        // file.
        if (s.clip(top, bottom) == ClipResult::Outside)
            continue;
        clipTo(s, top, bottom);
        const designfile::BitmapColumnView column(*e);
        s.log.WriteBitmapBox(e->x1(), top, e->x2(), bottom, logText(file), column.border(), column.stretch());
    }
}

WellRowGeometry WellRowBoxes(double x1, double x2, float maxDiameter, float outer, float inner)
{
    WellRowGeometry g;
    // A maximum that is zero, negative or not a number gives no boxes.
    if (!(maxDiameter > 0))
        return g;
    // Inches per diameter unit and the centre: for x1 1, x2 3, maximum 10, outer 8 and inner 4, s
    // is 0.2 and c is 2, giving boxes 1.2 to 1.6 and 2.4 to 2.8; with inner 0 the one box is 1.2
    // to 2.8.
    const float s = float(x2 - x1) / maxDiameter;
    const float c = float(x1 + x2) / 2;
    if (inner == 0) {
        g.boxes.push_back({c - outer / 2 * s, c + outer / 2 * s});
    } else {
        g.boxes.push_back({c - outer / 2 * s, c - inner / 2 * s});
        g.boxes.push_back({c + inner / 2 * s, c + outer / 2 * s});
    }
    return g;
}

void DrawWellRow(CompileState& s, const TDesignEntity& e, const QString& material, double top, double bottom,
                 double outer, double inner)
{
    // A material that matches no keyword draws nothing; unlike the percent block there is no
    // fallback to the first record.
    const TKeyRec* k = FindKeyword(s, material);
    if (!k)
        return;
    const WellRowGeometry g =
        WellRowBoxes(e.x1(), e.x2(), designfile::WellColumnView(e).maxDiameter(), float(outer), float(inner));
    if (g.boxes.empty())
        return;
    const double density = k->density * double(s.settings.patternDensityFactor);
    s.log.WritePenColor(k->color);
    for (const auto& [left, right] : g.boxes)
        s.log.WritePatternBox(left, bottom, right, top, k->pattern, density, density, 1);
}

void ReadWellBlock(CompileState& s)
{
    const TDesignEntity* e = s.findEntity(designfile::ekWellColumn, s.blockName());
    if (!e)
        return SkipBlockRows(s);
    while (s.nextRow()) {
        double top, bottom;
        if (!readInterval(s, top, bottom, ceDepthColumn))
            return;
        // Both diameters are read and checked before the interval goes to acceptInterval, so a bad
        // number is reported first.
        const double outer = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceWellData, 2);
        const double inner = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceWellData, 3);
        if (!s.acceptInterval(top, bottom))
            return;
        if (s.clip(top, bottom) == ClipResult::Outside)
            continue;
        clipTo(s, top, bottom);
        // What is left of the line after the four numbers is the material; 61 characters or more
        // stops the block, and the trimmed name is cut to 60.
        const QString rest = s.scanner.line();
        if (rest.size() >= 61)
            return s.fail(ceKeywordTooLong);
        DrawWellRow(s, *e, TTextScanner::TrimToString(rest).left(60), top, bottom, outer, inner);
    }
}

}  // namespace plot
