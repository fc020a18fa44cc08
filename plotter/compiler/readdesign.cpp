/*
 * Turns the format file's entities into compiled-log records before any data is read.
 * ReadDesignForCompile reads the whole file, copies the two header heights into the CompileState,
 * then passes each entity in file order to compileEntity. compileEntity picks by kind: header
 * items and body lines are written through s.log at once, while column kinds go into s.kept for
 * the data pass and may get a frame and grids now.
 */
#include "plotter/compiler/readdesign.h"

#include "designfile/entityviews.h"
#include "plotter/compiler/compilestate.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiler/scalebargrid.h"

#include "designfile/designformat.h"
#include "base/error.h"

#include <algorithm>

namespace plot {

using namespace designfile;

void ColumnBox(CompileState& s, const TDesignEntity& e)
{
    s.SetPen(0, 1, 0);
    // The box spans the column's own x range but always runs from PT to PB, whatever the entity's
    // y values are.
    s.log.WriteBox(e.x1(), s.PT, e.x2(), s.PB);
}

namespace {

// Copies the entity into the list for its kind, so each list keeps format-file order.
void keep(CompileState& s, const TDesignEntity& e)
{
    auto& list = s.kept[e.kind()];
    // The designer never writes more of a kind than the list holds; a
    // foreign file's surplus is left out.
    if (int(list.size()) < keptEntityCapacity(e.kind()))
        list.push_back(e);
}

// Four header lines going round from (x1, y1) through (x2, y1), (x2, y2) and (x1, y2); they use
// whatever pen the caller set last.
void headerBox(CompileState& s, std::uint8_t band, const TDesignEntity& e)
{
    const double x1 = e.x1(), y1 = e.y1(), x2 = e.x2(), y2 = e.y2();
    s.log.WriteHeaderLine(band, x1, y1, x2, y1);
    s.log.WriteHeaderLine(band, x2, y1, x2, y2);
    s.log.WriteHeaderLine(band, x2, y2, x1, y2);
    s.log.WriteHeaderLine(band, x1, y2, x1, y1);
}

// The depth grid is drawn first, then the value grid, both across the column's x range; the value
// grid gets the column's minimum and maximum, which only its logarithmic form uses.
void columnGrids(CompileState& s, const TDesignEntity& e)
{
    const ScaledColumnView column(e);
    DrawDepthGrid(s, column.depthGrid(), e.x1(), e.x2());
    DrawValueGrid(s, column.valueGrid(), e.x1(), e.x2(), column.minimum(), column.maximum());
}

void compileEntity(CompileState& s, const TDesignEntity& e)
{
    gd_object& log = s.log;
    // The entity's area is the band that its header records are written to.
    const auto band = std::uint8_t(e.area());
    switch (e.kind()) {
    case ekStaticText: {
        const TextView text(e);
        log.WriteFont(text.fontNameBytes(), text.fontSize(), text.fontStyle());
        log.WriteHeaderText(text.fontSize(), text.angle(), text.anchorX(), text.anchorY(), text.textBytes(), band);
        break;
    }
    case ekHeaderLine: {
        const HeaderLineView line(e);
        s.SetPen(line.color(), line.thickness(), line.penStyle());
        log.WriteHeaderLine(band, line.x1(), line.y1(), line.x2(), line.y2());
        break;
    }
    case ekHeaderRect:
        s.SetPen(HeaderRectView(e).color(), HeaderRectView(e).thickness(), HeaderRectView(e).penStyle());
        headerBox(s, band, e);
        break;
    case ekHeaderPicture:
        // Form 0 holds a .bmp file (picture kind 1), form 1 metafile records (kind 0).
        log.WritePicture(e.picture, e.x1(), e.y1(), e.x2(), e.y2(), PictureView(e).form() == 0 ? 1 : 0, band);
        break;
    case ekScaleBar:
        DrawScaleBar(s, e);
        break;
    // Curves and histograms are kept for the data and get their frame and grids now; fill bars and
    // percent columns below get only the frame.
    case ekCurve:
        keep(s, e);
        ColumnBox(s, e);
        columnGrids(s, e);
        break;
    case ekHistogram:
        keep(s, e);
        ColumnBox(s, e);
        columnGrids(s, e);
        break;
    case ekFillBar:
    case ekPercent:
        keep(s, e);
        ColumnBox(s, e);
        break;
    // Text, symbol and well columns are framed only when their own flag asks for it.
    case ekTextColumn:
        keep(s, e);
        if (TextColumnView(e).frame())
            ColumnBox(s, e);
        break;
    case ekSymbolColumn:
        keep(s, e);
        if (SymbolColumnView(e).frame())
            ColumnBox(s, e);
        break;
    case ekWellColumn:
        keep(s, e);
        if (WellColumnView(e).border())
            ColumnBox(s, e);
        break;
    case ekEditText:
    case ekLithology:
    case ekDescription:
    case ekBitmapColumn:  // each bitmap row draws its own frame
        keep(s, e);
        break;
    // A vertical line at the entity's x, drawn across the whole plot range.
    case ekBodyLine: {
        const BodyLineView line(e);
        s.SetPen(line.color(), line.thickness(), line.penStyle());
        const double x = line.x();
        log.WriteLine(x, s.PT, 0, x, s.PB, 0);
        break;
    }
    case ekHeaderSymbol: {
        const HeaderSymbolView symbol(e);
        log.WritePenColor(symbol.color());
        // Half the smaller side, centred in the box: a 2 by 1 box gives size 0.5 in both
        // directions.
        const double size = std::min(e.x2() - e.x1(), e.y2() - e.y1()) / 2;
        log.WriteHeaderSymbol(std::uint16_t(symbol.symbol()), band, (e.x1() + e.x2()) / 2, (e.y1() + e.y2()) / 2, 0,
                              size, size, 0);
        if (symbol.frame()) {
            s.SetPen(0, 0, 0);
            headerBox(s, band, e);
        }
        break;
    }
    case ekHeaderPattern: {
        const HeaderPatternView pattern(e);
        // The format's density times the settings' factor, used for both directions: a density of
        // 4 with a factor of 0.5 gives 2.
        const double density = double(pattern.density()) * double(s.settings.patternDensityFactor);
        log.WritePenColor(pattern.color());
        log.WriteHeaderPattern(pattern.pattern(), pattern.frame(), e.x1(), e.y1(), e.x2(), e.y2(), density, density,
                               band);
        break;
    }
    default:  // 17, 18 and unknown kinds are passed over
        break;
    }
}

}  // namespace

bool ReadDesignForCompile(CompileState& s)
{
    DesignFile design;
    try {
        // Any base::Error from reading becomes the missing-format code, with the exception's
        // message as detail; other exceptions pass on to the caller.
        design = readDesignFile(s.settings.formatFile);
    } catch (const base::Error& e) {
        s.result.errorCode = ceFormatFileMissing;
        s.result.detail = e.message();
        return false;
    }
    s.header1Height = design.header.header1Height;
    s.header2Height = design.header.header2Height;
    for (const TDesignEntity& e : design.entities)
        compileEntity(s, e);
    return true;
}

}  // namespace plot
