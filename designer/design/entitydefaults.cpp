/*
 * Builds new entities. NextEntityName picks an unused name. SetNewEntityDefaults sets the tool's
 * kind and a default body-column rectangle, then the tool's case replaces the rectangle where
 * needed and fills the record through the designfile edit views. Header tools also write their
 * area into the record, and the box's name is copied into the record at the end.
 */
#include "designer/design/entitydefaults.h"

#include "designer/design/tdesigntool.h"
#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"

#include <algorithm>
#include <cstdlib>

namespace designer {

namespace {

// The pixel top of every body column's box, and the default column size below it.
constexpr int BodyTop = 4;
constexpr int ColumnWidth = 65;
constexpr int ColumnHeight = 200;

// Edges are kept as corners, so x2 is left plus width: a 65-wide box at 10 ends at 75.
void setBounds(TWDComp& box, int left, int top, int width, int height)
{
    box.x1 = left;
    box.y1 = top;
    box.x2 = left + width;
    box.y2 = top + height;
}

void setFont(designfile::TDesignEntity& r, const DesignFont& font)
{
    designfile::EntityFontEdit f(r);
    f.setName(font.name.left(32));
    f.setSize(std::int16_t(font.size));
    f.setStyle(font.style);
}

// A new curve or histogram: 0 to 100 on a linear scale, with dotted minor
// and solid major grid lines in black, not plotted.
void setScaledColumn(designfile::TDesignEntity& r)
{
    designfile::ScaledColumnEdit column(r);
    column.setMinimum(0);
    column.setMaximum(100);
    column.setLinear(true);
    designfile::TValueGrid v;
    v.minorDivisions = 10;
    v.majorDivisions = 5;
    v.majorPenStyle = 0;
    v.minorPenStyle = 2;
    v.linear = 1;
    v.plot = 0;
    column.setValueGrid(v);
    designfile::TDepthGrid d;
    d.minorInterval = 10;
    d.majorInterval = 50;
    d.majorPenStyle = 0;
    d.minorPenStyle = 2;
    d.plot = 0;
    column.setDepthGrid(d);
}

// The band's corners in order, each side at least minW by minH.
void bandBox(TWDComp& box, const NewEntityPlace& p, int minW, int minH)
{
    // Example: drop (50,40) and band end (20,60) give left 20, top 40, width 30, height 20. A
    // click without a drag in one direction falls back to the minimum for that side.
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
    // Names compare without regard to case, so Entity2 blocks entity2. With entity1 and entity2
    // taken and from 1, the result is entity3. The loop ends because the list is finite.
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

    // Cases that need another shape replace the default rectangle; kinds not listed keep it.
    switch (tool) {
    case dtStaticText:
    case dtEditText: {
        // Texts start at the drop point and are one default-text line high.
        setBounds(box, place.drop.x(), place.drop.y(), ColumnWidth, textHeight);
        setFont(r, font);
        designfile::TextEdit text(r);
        text.setAngle(0);
        text.setText(tool == dtStaticText ? QStringLiteral("Static Text") : QStringLiteral("Default Listing"));
        break;
    }
    case dtHeaderLine: {
        // A header line is boxed 2 pixels beyond its ends on every side; EntityListLine and
        // RecordOfBox take those 2 pixels back off. A click without a drag makes a 20 by 20 line
        // down to the right.
        QPoint end = place.bandEnd;
        if (end == place.drop)
            end = place.drop + QPoint(20, 20);
        const int dx = end.x() - place.drop.x(), dy = end.y() - place.drop.y();
        setBounds(box, std::min(place.drop.x(), end.x()) - 2, std::min(place.drop.y(), end.y()) - 2, std::abs(dx) + 4,
                  std::abs(dy) + 4);
        designfile::HeaderLineEdit line(r);
        // Direction is 1 when both deltas share a sign: drop (10,10) to (40,30) gives the box 8,8
        // to 42,32 and direction 1, while dragging to (40,0) gives 0.
        line.setDirection((dx >= 0) == (dy >= 0) ? 1 : 0);
        line.setThickness(1);
        line.setColor(0);
        line.setPenStyle(0);
        break;
    }
    case dtHeaderRect: {
        bandBox(box, place, 20, 15);
        designfile::HeaderRectEdit rect(r);
        rect.setThickness(1);
        rect.setPenStyle(0);
        rect.setColor(0);
        break;
    }
    case dtHeaderPicture:
        // A picture box starts empty at the drop point.
        setBounds(box, place.drop.x(), place.drop.y(), 0, 0);
        designfile::PictureEdit(r).setForm(0);
        break;
    case dtDescription:
        setFont(r, font);
        designfile::DescriptionEdit(r).setOffset(false);
        break;
    case dtScaleBar: {
        setBounds(box, place.drop.x(), BodyTop, 20, 210);
        // Pixels while in the designer; the file holds inches.
        designfile::ScaleBarEdit bar(r);
        bar.setElevation(false);
        // The bar sits 2 pixels inside the box's right edge: a drop x of 100 gives x2 120 and a
        // bar x of 118.
        bar.setBarX(box.x2 - 2);
        bar.setMajorLeft(0);
        bar.setMajorRight(10);
        bar.setMinorLeft(0);
        bar.setMinorRight(5);
        bar.setMajorIncrement(100);
        bar.setMinorIncrement(20);
        bar.setLabelOffset(15);
        setFont(r, font);
        bar.setDecimals(0);
        bar.setAngle(0);
        bar.setAbsolute(false);
        break;
    }
    case dtCurve: {
        setScaledColumn(r);
        designfile::CurveEdit curve(r);
        curve.setFilled(0);
        curve.setColor(0);
        curve.setPenStyle(0);
        curve.setThickness(1);
        curve.setOutOfRange(0);
        curve.setStyle(0);
        curve.setSymbolSize(2);
        curve.setSymbol(0);
        curve.setSymbolColor(0xFF0000);
        break;
    }
    case dtHistogram: {
        setScaledColumn(r);
        designfile::HistogramEdit histogram(r);
        histogram.setFillColor(0x800000);
        histogram.setBrushStyle(0);
        break;
    }
    case dtTextColumn:
        setFont(r, font);
        designfile::TextColumnEdit(r).setFrame(true);
        break;
    case dtSymbolColumn:
        designfile::SymbolColumnEdit(r).setFrame(true);
        break;
    case dtFillBar: {
        setBounds(box, place.drop.x(), BodyTop, 25, ColumnHeight);
        designfile::FillBarEdit bar(r);
        bar.setColor(0x000080);
        bar.setBrushStyle(0);
        break;
    }
    case dtBodyLine: {
        // A 4-pixel-wide box starting one pixel left of the drop; RecordOfBox writes x1 + 1, the
        // drop x itself, as the line's position. Top and height stay those of the default column.
        box.x1 = place.drop.x() - 1;
        box.x2 = place.drop.x() + 3;
        designfile::BodyLineEdit line(r);
        line.setThickness(1);
        line.setColor(0);
        break;
    }
    case dtBitmapColumn: {
        setBounds(box, place.drop.x(), BodyTop, 50, ColumnHeight);
        designfile::BitmapColumnEdit column(r);
        column.setStretch(true);
        column.setBorder(true);
        break;
    }
    case dtWellColumn: {
        setBounds(box, place.drop.x(), BodyTop, 50, ColumnHeight);
        designfile::WellColumnEdit column(r);
        column.setBorder(true);
        column.setMaxDiameter(12.0f);
        break;
    }
    case dtHeaderSymbol: {
        bandBox(box, place, 30, 30);
        designfile::HeaderSymbolEdit symbol(r);
        symbol.setFrame(true);
        symbol.setSymbol(1);
        symbol.setColor(0);
        break;
    }
    case dtHeaderPattern: {
        bandBox(box, place, 30, 30);
        designfile::HeaderPatternEdit pattern(r);
        pattern.setFrame(true);
        pattern.setPattern(1);
        pattern.setDensity(3.0f);
        pattern.setColor(0);
        pattern.setColorMode(true);
        break;
    }
    default:  // lithology, percent: the common box and the kind alone
        break;
    }
    // Only header tools carry the area into the record here; other kinds keep their area only on
    // the box.
    if (IsHeaderTool(tool))
        r.setArea(place.area);
    // Whatever name the caller gave the box before this call is copied into the record.
    r.setName(box.name);
}

}  // namespace designer
