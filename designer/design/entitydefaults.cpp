#include "designer/design/entitydefaults.h"

#include "designer/design/tdesigntool.h"
#include "designer/design/twdcomp.h"

#include <algorithm>
#include <cstdlib>

namespace designer {

namespace o = designfile::off;

namespace {

constexpr int BodyTop = 4;
constexpr int ColumnWidth = 65;
constexpr int ColumnHeight = 200;

void setBounds(TWDComp& box, int left, int top, int width, int height)
{
    box.x1 = left;
    box.y1 = top;
    box.x2 = left + width;
    box.y2 = top + height;
}

void setFont(designfile::TDesignEntity& r, int nameOffset, int sizeOffset, int styleOffset, const DesignFont& font)
{
    r.setShortString(nameOffset, 32, font.name.left(32));
    r.setI16(sizeOffset, std::int16_t(font.size));
    r.setU8(styleOffset, font.style);
}

// The grids of a new curve or histogram: dotted minor and solid major
// lines in black, not plotted.
void setGrids(designfile::TDesignEntity& r, int valueOffset, int depthOffset)
{
    designfile::TValueGrid v;
    v.minorDivisions = 10;
    v.majorDivisions = 5;
    v.majorPenStyle = 0;
    v.minorPenStyle = 2;
    v.linear = 1;
    v.plot = 0;
    r.setValueGrid(valueOffset, v);
    designfile::TDepthGrid d;
    d.minorInterval = 10;
    d.majorInterval = 50;
    d.majorPenStyle = 0;
    d.minorPenStyle = 2;
    d.plot = 0;
    r.setDepthGrid(depthOffset, d);
}

// The band's corners in order, each side at least minW by minH.
void bandBox(TWDComp& box, const NewEntityPlace& p, int minW, int minH)
{
    const int left = std::min(p.drop.x(), p.bandEnd.x());
    const int top = std::min(p.drop.y(), p.bandEnd.y());
    int width = std::abs(p.bandEnd.x() - p.drop.x());
    int height = std::abs(p.bandEnd.y() - p.drop.y());
    if (width == 0)
        width = minW;
    if (height == 0)
        height = minH;
    setBounds(box, left, top, width, height);
}

}  // namespace

QString NextEntityName(const DesignState& state, int from)
{
    for (int n = std::max(1, from);; ++n) {
        const QString name = QStringLiteral("entity") + QString::number(n);
        const bool taken = std::any_of(state.EntityList.begin(), state.EntityList.end(),
                                       [&](const auto& b) { return b->name.compare(name, Qt::CaseInsensitive) == 0; });
        if (!taken)
            return name;
    }
}

void SetNewEntityDefaults(TWDComp& box, int tool, const NewEntityPlace& place, const DesignFont& font, int textHeight)
{
    designfile::TDesignEntity& r = box.record;
    r.setKind(KindOfTool(tool));
    box.area = std::uint8_t(place.area);
    // The body's columns start at its fixed top, whatever part of it is scrolled into view.
    setBounds(box, place.drop.x(), BodyTop, ColumnWidth, ColumnHeight);

    switch (tool) {
    case dtStaticText:
    case dtEditText:
        setBounds(box, place.drop.x(), place.drop.y(), ColumnWidth, textHeight);
        setFont(r, o::text::FontName, o::text::FontSize, o::text::FontStyle, font);
        r.setI16(o::text::Angle, 0);
        r.setShortString(o::text::Text, 63, tool == dtStaticText ? QStringLiteral("Static Text") : QStringLiteral("Default Listing"));
        break;
    case dtHeaderLine: {
        QPoint end = place.bandEnd;
        if (end == place.drop)
            end = place.drop + QPoint(20, 20);
        const int dx = end.x() - place.drop.x(), dy = end.y() - place.drop.y();
        setBounds(box, std::min(place.drop.x(), end.x()) - 2, std::min(place.drop.y(), end.y()) - 2, std::abs(dx) + 4,
                  std::abs(dy) + 4);
        r.setU8(o::headerline::Direction, (dx >= 0) == (dy >= 0) ? 1 : 0);
        r.setI16(o::headerline::Thickness, 1);
        r.setI32(o::headerline::Color, 0);
        r.setU8(o::headerline::PenStyle, 0);
        break;
    }
    case dtHeaderRect:
        bandBox(box, place, 20, 15);
        r.setI16(o::headerrect::Thickness, 1);
        r.setU8(o::headerrect::PenStyle, 0);
        r.setI32(o::headerrect::Color, 0);
        break;
    case dtHeaderPicture:
        setBounds(box, place.drop.x(), place.drop.y(), 0, 0);
        r.setU8(o::picture::Form, 0);
        break;
    case dtDescription:
        setFont(r, o::description::FontName, o::description::FontSize, o::description::FontStyle, font);
        r.setU8(o::description::Offset, 0);
        break;
    case dtScaleBar:
        setBounds(box, place.drop.x(), BodyTop, 20, 210);
        // Pixels while in the designer; the file holds inches.
        r.setU8(o::scalebar::Elevation, 0);
        r.setReal6(o::scalebar::BarX, box.x2 - 2);
        r.setReal6(o::scalebar::MajorLeft, 0);
        r.setReal6(o::scalebar::MajorRight, 10);
        r.setReal6(o::scalebar::MinorLeft, 0);
        r.setReal6(o::scalebar::MinorRight, 5);
        r.setReal6(o::scalebar::MajorIncrement, 100);
        r.setReal6(o::scalebar::MinorIncrement, 20);
        r.setReal6(o::scalebar::LabelOffset, 15);
        setFont(r, o::scalebar::FontName, o::scalebar::FontSize, o::scalebar::FontStyle, font);
        r.setI16(o::scalebar::Decimals, 0);
        r.setI16(o::scalebar::Angle, 0);
        r.setU8(o::scalebar::Absolute, 0);
        break;
    case dtCurve:
        r.setReal6(o::curve::Minimum, 0);
        r.setReal6(o::curve::Maximum, 100);
        r.setU8(o::curve::Linear, 1);
        r.setU8(o::curve::Filled, 0);
        r.setI32(o::curve::Color, 0);
        r.setU8(o::curve::PenStyle, 0);
        r.setI16(o::curve::Thickness, 1);
        setGrids(r, o::curve::ValueGrid, o::curve::DepthGrid);
        r.setU8(o::curve::OutOfRange, 0);
        r.setU8(o::curve::Style, 0);
        r.setU8(o::curve::SymbolSize, 2);
        r.setI16(o::curve::Symbol, 0);
        r.setI32(o::curve::SymbolColor, 0xFF0000);
        break;
    case dtHistogram:
        r.setReal6(o::histogram::Minimum, 0);
        r.setReal6(o::histogram::Maximum, 100);
        r.setU8(o::histogram::Linear, 1);
        r.setI32(o::histogram::FillColor, 0x800000);
        r.setU8(o::histogram::BrushStyle, 0);
        setGrids(r, o::histogram::ValueGrid, o::histogram::DepthGrid);
        break;
    case dtTextColumn:
        setFont(r, o::textcolumn::FontName, o::textcolumn::FontSize, o::textcolumn::FontStyle, font);
        r.setU8(o::textcolumn::Frame, 1);
        break;
    case dtSymbolColumn:
        r.setU8(o::symbolcolumn::Frame, 1);
        break;
    case dtFillBar:
        setBounds(box, place.drop.x(), BodyTop, 25, ColumnHeight);
        r.setI32(o::fillbar::Color, 0x000080);
        r.setU8(o::fillbar::BrushStyle, 0);
        break;
    case dtBodyLine:
        box.x1 = place.drop.x() - 1;
        box.x2 = place.drop.x() + 3;
        r.setI16(o::bodyline::Thickness, 1);
        r.setI32(o::bodyline::Color, 0);
        break;
    case dtBitmapColumn:
        setBounds(box, place.drop.x(), BodyTop, 50, ColumnHeight);
        r.setU8(o::bitmapcolumn::Stretch, 1);
        r.setU8(o::bitmapcolumn::Border, 1);
        break;
    case dtWellColumn:
        setBounds(box, place.drop.x(), BodyTop, 50, ColumnHeight);
        r.setU8(o::wellcolumn::Border, 1);
        r.setF32(o::wellcolumn::MaxDiameter, 12.0f);
        break;
    case dtHeaderSymbol:
        bandBox(box, place, 30, 30);
        r.setU8(o::headersymbol::Frame, 1);
        r.setI32(o::headersymbol::Symbol, 1);
        r.setI32(o::headersymbol::Color, 0);
        break;
    case dtHeaderPattern:
        bandBox(box, place, 30, 30);
        r.setU8(o::headerpattern::Frame, 1);
        r.setI32(o::headerpattern::Pattern, 1);
        r.setF32(o::headerpattern::Density, 3.0f);
        r.setI32(o::headerpattern::Color, 0);
        r.setU8(o::headerpattern::ColorMode, 1);
        break;
    default:  // lithology, percent: the common box and the kind alone
        break;
    }
    if (IsHeaderTool(tool))
        r.setArea(place.area);
    r.setName(box.name);
}

}  // namespace designer
