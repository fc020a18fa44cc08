#include "designer/paint/entitypainter.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/brushbitmaps.h"
#include "designer/paint/curvepreview.h"
#include "designer/paint/entityfigures.h"
#include "designer/paint/gridpreview.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"
#include "platform/bmpio.h"
#include "platform/wmfplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace designer {

namespace {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Pen;
using platform::PenStyle;
namespace off = designfile::off;

constexpr double DegToRad = 0.01745329;
constexpr platform::ColorRef Black = 0x000000;
constexpr platform::ColorRef White = 0xFFFFFF;

void frame(Canvas& c, int W, int H)
{
    c.rectangle(0, 0, W, H);
}

int textHeight(Canvas& c, const QString& text)
{
    return c.textExtent(text).cy;
}

void caption(Canvas& c, const platform::Font& font, const QString& text, int y)
{
    c.setFont(font);
    c.setBkMode(platform::BkMode::Transparent);
    c.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    c.textOut(10, y, text);
}

platform::Font columnFont(const TWDComp& box, int nameOffset, int sizeOffset, int styleOffset, int dpi)
{
    return EntityFont(box.record.shortString(nameOffset, 32), box.record.i16(sizeOffset), box.record.u8(styleOffset), dpi);
}

void paintText(Canvas& c, const TWDComp& box, int H, int dpi)
{
    const platform::Font font = TextEntityFont(box, dpi);
    const designfile::TextView view(box.record);
    const QString text = view.text();
    const int angle = view.angle();
    c.setFont(font);
    const int t = c.textExtent(text).cy;
    int dx = 0, dy = 0;
    if (angle < 0)
        dx = t;
    else if (angle > 0)
        dy = H - RoundEven(std::cos(angle * DegToRad) * t);
    DrawRotatedText(dx, dy, text, false, c, angle, font);
}

void paintPicture(Canvas& c, const TWDComp& box, int W, int H)
{
    const QByteArray& bytes = box.record.picture;
    if (bytes.isEmpty())
        return;
    // A picture that does not decode draws nothing: painting never fails.
    try {
        if (box.record.u8(off::picture::Form) == 1) {
            platform::playMetafile(bytes, c, platform::Rect{0, 0, W, H});
        } else {
            const QImage img = platform::decodeBmp(bytes);
            if (!img.isNull())
                c.stretchDraw(platform::Rect{0, 0, W, H}, img);
        }
    } catch (const std::exception&) {
    }
}

void paintCurve(Canvas& c, const TWDComp& box, int W, int H, int dpi)
{
    const designfile::CurveView curve(box.record);
    const designfile::TDepthGrid dg = curve.depthGrid();
    const designfile::TValueGrid vg = curve.valueGrid();
    if (dg.plot)
        DrawDepthGridPreview(c, dg, 0, W, 0, dpi / 96.0);
    if (vg.plot)
        DrawValueGridPreview(c, vg, 0, W, 0, H, curve.minimum(), curve.maximum(), 1);
    const int s = W / 10;
    const platform::Point p[] = {{0, 0},      {2 * s, 20},  {3 * s, 40},  {5 * s, 60},
                                 {3 * s, 80}, {6 * s, 100}, {8 * s, 120}, {9 * s, 140},
                                 {7 * s, 160}, {3 * s, 180}, {2 * s, H - 1}, {0, H - 1}};
    DrawCurvePlaceholder(c, box.record, p, s / 3);
    SetPen(c, 1, 0, Black);
    Brush b;
    b.style = BrushStyle::Null;
    b.color = White;
    c.setBrush(b);
    frame(c, W, H);
}

void paintHistogram(Canvas& c, const TWDComp& box, int W, int H)
{
    const designfile::HistogramView histogram(box.record);
    frame(c, W, H);
    const designfile::TDepthGrid dg = histogram.depthGrid();
    const designfile::TValueGrid vg = histogram.valueGrid();
    if (dg.plot)
        DrawDepthGridPreview(c, dg, 0, W, 0, 1);
    if (vg.plot)
        DrawValueGridPreview(c, vg, 0, W, 0, 200, histogram.minimum(), histogram.maximum(), 1);
    const auto color = histogram.fillColor();
    const int style = histogram.brushStyle();
    SetPen(c, 1, 0, style == 1 ? color : Black);
    FileBrush(c, color, style);
    const int s = W / 10;
    for (int i = 0; i < 8; ++i) {
        const int right = i < 6 ? (i + 1) * s : W - (i + 1) * s;
        c.rectangle(0, 25 * i, right, 25 * (i + 1));
    }
    SetPen(c, 1, 0, Black);
}

}  // namespace

void PaintEntityBox(Canvas& c, const TWDComp& box, int W, int H, const EntityPaintContext& context)
{
    const int dpi = context.screenPpi;
    const auto& r = box.record;
    c.save();
    // The captions of the placeholders are in the boxes' own small font.
    c.setFont(EntityFont(QStringLiteral("MS Sans Serif"), 8, 0, dpi));
    switch (box.kind()) {
    case designfile::ekStaticText:
        paintText(c, box, H, dpi);
        break;
    case designfile::ekEditText:
        c.setFont(TextEntityFont(box, dpi));
        SolidBrush(c, 0xC0C0C0);
        frame(c, W, H);
        paintText(c, box, H, dpi);
        SetPenColor(c, Black);
        break;
    case designfile::ekHeaderLine: {
        const designfile::HeaderLineView line(r);
        SetPen(c, line.thickness(), line.penStyle(), line.color());
        if (line.direction() == 1) {
            c.moveTo(2, 2);
            c.lineTo(W - 2, H - 2);
        } else {
            c.moveTo(2, H - 2);
            c.lineTo(W - 2, 2);
        }
        break;
    }
    case designfile::ekHeaderRect: {
        const designfile::HeaderRectView rect(r);
        SetPen(c, rect.thickness(), rect.penStyle(), rect.color());
        ClearBrush(c);
        frame(c, W, H);
        SetPenStyle(c, PenStyle::Solid);
        break;
    }
    case designfile::ekHeaderPicture:
        paintPicture(c, box, W, H);
        break;
    case designfile::ekHeaderSymbol:
        DrawHeaderSymbol(c, box, context.symbolLibrary, 0, 0, W - 1, H - 1);
        break;
    case designfile::ekHeaderPattern:
        DrawHeaderPattern(c, box, context.patternLibrary, 0, 0, W - 1, H - 1, 1.0, false);
        break;
    case designfile::ekLithology:
        c.setBrush(BitmapBrush(Limestone));
        frame(c, W, H);
        SolidBrush(c, White);
        break;
    case designfile::ekPercent: {
        const int t = W / 3;
        c.fillRect(platform::Rect{0, 0, t, H}, BitmapBrush(Limestone));
        c.fillRect(platform::Rect{t, 0, t + W / 3, H}, BitmapBrush(PShade2));
        c.fillRect(platform::Rect{t + W / 3, 0, W, H}, BitmapBrush(Granite));
        SetPenStyle(c, PenStyle::Solid);
        ClearBrush(c);
        frame(c, W, H);
        break;
    }
    case designfile::ekDescription: {
        frame(c, W, H);
        const platform::Font f = columnFont(box, off::description::FontName, off::description::FontSize,
                                            off::description::FontStyle, dpi);
        c.setFont(f);
        caption(c, f, QStringLiteral("Lith Desc."), textHeight(c, QStringLiteral("L")));
        break;
    }
    case designfile::ekTextColumn: {
        ClearBrush(c);
        frame(c, W, H);
        const platform::Font f = columnFont(box, off::textcolumn::FontName, off::textcolumn::FontSize,
                                            off::textcolumn::FontStyle, dpi);
        c.setFont(f);
        caption(c, f, QStringLiteral("Text Col."), textHeight(c, QStringLiteral("T")));
        break;
    }
    case designfile::ekBitmapColumn:
        frame(c, W, H);
        SetPenColor(c, Black);
        caption(c, c.font(), QStringLiteral("Bitmap"), textHeight(c, QStringLiteral("Bp")));
        break;
    case designfile::ekWellColumn: {
        frame(c, W, H);
        SetPenColor(c, Black);
        const int h = textHeight(c, QStringLiteral("Bp"));
        caption(c, c.font(), QStringLiteral("Well"), h);
        caption(c, c.font(), QStringLiteral("Construction"), 2 * h);
        break;
    }
    case designfile::ekSymbolColumn: {
        ClearBrush(c);
        frame(c, W, H);
        const int cx = W / 2, cy = H / 2;
        const int q = RoundEven(W * 0.25);
        c.ellipse(q, cy - cx / 2, q + cx, cy + cx / 2);
        const int len = RoundEven(W * 0.8);
        c.moveTo(RoundEven(W * 0.1), cy);
        c.lineTo(RoundEven(W * 0.1) + len, cy);
        c.moveTo(W / 2, cy - len / 2);
        c.lineTo(W / 2, cy + len / 2);
        break;
    }
    case designfile::ekFillBar:
        PaintFillBar(c, r, 0, 0, W, H);
        SetPenColor(c, Black);
        break;
    case designfile::ekBodyLine:
        SetPen(c, designfile::BodyLineView(r).thickness(), 0, designfile::BodyLineView(r).color());
        c.moveTo(1, 0);
        c.lineTo(1, H);
        SetPen(c, 1, 0, Black);
        break;
    case designfile::ekScaleBar:
        PaintScaleBar(c, box.record, box.x1, dpi <= 96 ? 2 : 8, dpi <= 96 ? 202 : 252, dpi, 1.0);
        break;
    case designfile::ekCurve:
        paintCurve(c, box, W, H, dpi);
        break;
    case designfile::ekHistogram:
        paintHistogram(c, box, W, H);
        break;
    default:
        break;  // 17, 18 and unknown codes are never drawn
    }
    c.restore();
    if (context.selected)
        PaintSelectionMarks(c, box, W, H);
}

void PaintSelectionMarks(Canvas& c, const TWDComp& box, int W, int H)
{
    c.save();
    SetPen(c, 1, 0, Black);
    SolidBrush(c, Black);
    const int kind = box.kind();
    const bool line = kind == designfile::ekHeaderLine;
    const int direction = line ? designfile::HeaderLineView(box.record).direction() : 1;
    if (kind == designfile::ekBodyLine) {
        c.rectangle(0, 0, W, 4);
        c.rectangle(0, H - 4, W, H);
    } else if (line) {
        if (direction == 1)
            c.rectangle(0, 0, 4, 4);
        else
            c.rectangle(0, H - 4, 4, H);
    } else {
        c.rectangle(0, 0, 4, 4);
        c.rectangle(W - 4, 0, W, 4);
        c.rectangle(0, H - 4, 4, H);
    }
    SetPenWidth(c, 0);
    SolidBrush(c, 0xFFFF00);  // aqua
    if (kind == designfile::ekStaticText || kind == designfile::ekEditText || kind == designfile::ekScaleBar
        || kind == designfile::ekBodyLine) {
        SolidBrush(c, Black);
        c.rectangle(W - 4, H - 4, W, H);
    } else if (line && direction == 0) {
        c.rectangle(W - 6, 0, W, 6);
    } else {
        c.rectangle(W - 6, H - 6, W, H);
    }
    c.restore();
}

}  // namespace designer
