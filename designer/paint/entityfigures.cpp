#include "designer/paint/entityfigures.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/brushbitmaps.h"
#include "designer/paint/curvepreview.h"
#include "designer/paint/gridpreview.h"
#include "designer/paint/headerlibraryitems.h"
#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfplayer.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace designer {

namespace {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Rect;

constexpr double DegToRad = 0.01745329;
constexpr platform::ColorRef Black = 0x000000;
constexpr platform::ColorRef White = 0xFFFFFF;

void frame(Canvas& c, const Rect& r)
{
    c.rectangle(r.left, r.top, r.right, r.bottom);
}

void clearFrame(Canvas& c, const Rect& r)
{
    ClearBrush(c);
    frame(c, r);
}

int textHeight(Canvas& c, const QString& text)
{
    return c.textExtent(text).cy;
}

void caption(Canvas& c, const platform::Font& font, const QString& text, int x, int y)
{
    c.setFont(font);
    c.setBkMode(platform::BkMode::Transparent);
    c.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    c.textOut(x, y, text);
}

// A column's caption in the column's font: in the box one line of the
// given letter down, on the page 50 pixels down at any scale.
void columnCaption(Canvas& c, const Rect& r, const platform::Font& font, const QString& text, const QString& letter,
                   EntitySurface surface)
{
    c.setFont(font);
    const int y = surface == EntitySurface::Box ? textHeight(c, letter) : 50;
    caption(c, font, text, r.left + 10, r.top + y);
}

void paintText(Canvas& c, const TWDComp& box, const Rect& r, int dpi, double s)
{
    const platform::Font font = TextEntityFont(box, dpi, s);
    const designfile::TextView view(box.record);
    const QString text = view.text();
    const int angle = view.angle();
    c.setFont(font);
    const int t = c.textExtent(text).cy;
    int x = r.left, y = r.top;
    if (angle < 0)
        x = r.left + t;
    else if (angle > 0)
        y = r.bottom - RoundEven(std::cos(angle * DegToRad) * t);
    DrawRotatedText(x, y, text, false, c, angle, font);
}

void paintPicture(Canvas& c, const TWDComp& box, const Rect& r)
{
    const QByteArray& bytes = box.record.picture;
    if (bytes.isEmpty())
        return;
    // Pictures are drawn from memory; one that does not decode draws
    // nothing rather than stopping the repaint or the page.
    try {
        if (designfile::PictureView(box.record).form() == 1) {
            platform::playMetafile(bytes, c, r);
        } else {
            const QImage img = platform::decodeBmp(bytes);
            if (!img.isNull())
                c.stretchDraw(r, img);
        }
    } catch (const std::exception&) {
    }
}

// The bar from top to bottom at its position less originX, four major
// steps with their labels, and the minor ticks between them. Offsets and
// increments are the record's pixels times scale.
void paintScaleBar(Canvas& c, const designfile::TDesignEntity& record, int originX, int top, int bottom, int dpi,
                   double scale)
{
    const designfile::ScaleBarView bar(record);
    const int x = RoundEven(bar.barX() * scale - originX);
    c.moveTo(x, top);
    c.lineTo(x, bottom);
    const platform::Font font = EntityFont(bar.fontName(), bar.fontSize(), bar.fontStyle(), dpi, scale);
    const double major = bar.majorIncrement();
    const double minor = bar.minorIncrement();
    const int decimals = std::clamp<int>(bar.decimals(), 0, 20);
    const int angle = bar.angle();
    const int height = bottom - top;
    for (int i = 0; i <= 4; ++i) {
        const int y = RoundEven(height * i * 0.25) + top;
        c.moveTo(x + RoundEven(bar.majorLeft() * scale), y);
        c.lineTo(x + RoundEven(bar.majorRight() * scale), y);
        const QString label = QString::asprintf("%.*f", decimals, major * i);
        DrawRotatedText(x + RoundEven(bar.labelOffset() * scale), y, label, true, c, angle, font);
    }
    // No minor ticks where their count is not a positive number.
    if (!(minor != 0))
        return;
    const double ratio = major / minor;
    if (!std::isfinite(ratio) || std::abs(ratio) > 1e5)
        return;
    const int n = 4 * RoundEven(ratio);
    if (n <= 0)
        return;
    const double step = double(height) / n;
    for (int i = 0; i < n; ++i) {
        const int y = RoundEven(step * i) + top;
        c.moveTo(x + RoundEven(bar.minorLeft() * scale), y);
        c.lineTo(x + RoundEven(bar.minorRight() * scale), y);
    }
}

// The rectangle in the bar's brush, its outline in the bar's colour where
// the brush is a hatch, else in the canvas's pen.
void paintFillBar(Canvas& c, const designfile::TDesignEntity& record, const Rect& r)
{
    const designfile::FillBarView bar(record);
    const auto color = bar.color();
    const int style = bar.brushStyle();
    if (style == 1)
        SetPenColor(c, color);
    FileBrush(c, color, style);
    frame(c, r);
}

// The depth and value grids of a curve or histogram column: the depth grid
// drawn at depthScale, the value grid down to valueBottom.
void paintColumnGrids(Canvas& c, const designfile::TDesignEntity& record, const Rect& r, double depthScale,
                      int valueBottom, double s)
{
    const designfile::ScaledColumnView column(record);
    const designfile::TDepthGrid dg = column.depthGrid();
    const designfile::TValueGrid vg = column.valueGrid();
    if (dg.plot)
        DrawDepthGridPreview(c, dg, r.left, r.right, r.top, depthScale);
    if (vg.plot)
        DrawValueGridPreview(c, vg, r.left, r.right, r.top, valueBottom, column.minimum(), column.maximum(), s);
}

void paintCurve(Canvas& c, const TWDComp& box, const Rect& r, const EntityPlace& place)
{
    const bool page = place.surface == EntitySurface::Page;
    const double s = place.scale;
    // The page frames the column under the zig-zag, the box over it.
    if (page)
        clearFrame(c, r);
    paintColumnGrids(c, box.record, r, page ? r.height() * 0.005 : place.dpi / 96.0, r.bottom, s);
    const int k = r.width() / 10;
    const int m = RoundEven(20 * s);
    auto at = [&](int kx, int my) { return platform::Point{r.left + kx * k, r.top + my * m}; };
    // In the box the shape closes on its last pixel row.
    const int bottom = page ? r.bottom : r.bottom - 1;
    const platform::Point pts[] = {at(0, 0), at(2, 1), at(3, 2), at(5, 3),           at(3, 4),
                                   at(6, 5), at(8, 6), at(9, 7), at(7, 8),           at(3, 9),
                                   {r.left + 2 * k, bottom},    {r.left, bottom}};
    DrawCurvePlaceholder(c, box.record, pts, k / 3);
    if (!page) {
        SetPen(c, 1, 0, Black);
        Brush b;
        b.style = BrushStyle::Null;
        b.color = White;
        c.setBrush(b);
        frame(c, r);
    }
}

void paintHistogram(Canvas& c, const TWDComp& box, const Rect& r, const EntityPlace& place)
{
    const bool page = place.surface == EntitySurface::Page;
    const double s = place.scale;
    const designfile::HistogramView histogram(box.record);
    // The box's own brush fills the box.
    if (page)
        ClearBrush(c);
    frame(c, r);
    // The box's value grid is as high as its bars' span, whatever its height.
    paintColumnGrids(c, box.record, r, s, page ? r.bottom : r.top + 200, s);
    const auto color = histogram.fillColor();
    const int style = histogram.brushStyle();
    SetPen(c, 1, 0, style == 1 ? color : Black);
    FileBrush(c, color, style);
    const int W = r.width();
    const int k = W / 10;
    const int h = RoundEven(25 * s);
    for (int i = 0; i < 8; ++i) {
        const int right = i < 6 ? (i + 1) * k : W - (i + 1) * k;
        c.rectangle(r.left, r.top + h * i, r.left + right, r.top + h * (i + 1));
    }
}

// A circle half the column wide on a cross: the box's cross is four
// fifths of the width, the page's the whole width through the centre.
void paintSymbolColumn(Canvas& c, const Rect& r, EntitySurface surface)
{
    clearFrame(c, r);
    const int W = r.width();
    if (surface == EntitySurface::Box) {
        const int cx = W / 2, cy = r.top + r.height() / 2;
        const int q = r.left + RoundEven(W * 0.25);
        c.ellipse(q, cy - cx / 2, q + cx, cy + cx / 2);
        const int len = RoundEven(W * 0.8);
        const int x = r.left + RoundEven(W * 0.1);
        c.moveTo(x, cy);
        c.lineTo(x + len, cy);
        c.moveTo(r.left + W / 2, cy - len / 2);
        c.lineTo(r.left + W / 2, cy + len / 2);
        return;
    }
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int radius = W / 4;
    c.ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
    c.moveTo(cx - 2 * radius, cy);
    c.lineTo(cx + 2 * radius, cy);
    c.moveTo(cx, cy - 2 * radius);
    c.lineTo(cx, cy + 2 * radius);
}

// The box names a well column; the page prints casing and hole in their patterns.
void paintWellColumn(Canvas& c, const Rect& r, EntitySurface surface)
{
    if (surface == EntitySurface::Box) {
        frame(c, r);
        SetPenColor(c, Black);
        const int h = textHeight(c, QStringLiteral("Bp"));
        caption(c, c.font(), QStringLiteral("Well"), r.left + 10, r.top + h);
        caption(c, c.font(), QStringLiteral("Construction"), r.left + 10, r.top + 2 * h);
        return;
    }
    SetPenStyle(c, platform::PenStyle::Null);
    const int b = r.bottom - r.height() / 8;
    const int t = r.width() / 3;
    c.fillRect(Rect{r.left, r.top, r.left + t, b}, BitmapBrush(Granite));
    c.fillRect(Rect{r.left + t, r.top, r.left + 2 * t, b}, BitmapBrush(PShade2));
    c.fillRect(Rect{r.left + 2 * t, r.top, r.right, b}, BitmapBrush(Granite));
    c.fillRect(Rect{r.left, b, r.right, r.bottom}, BitmapBrush(Granite));
    SetPen(c, 1, 0, Black);
    clearFrame(c, r);
}

}  // namespace

void PaintEntity(Canvas& c, const TWDComp& box, const EntityPlace& place)
{
    const auto& rec = box.record;
    const Rect& r = place.rect;
    const double s = place.scale;
    const int dpi = place.dpi;
    const bool page = place.surface == EntitySurface::Page;
    const int W = r.width();
    // In the box a library item ends on the box's last pixel; on the page
    // it fills the rectangle and a pattern keeps to it.
    const int itemEdge = page ? 0 : 1;
    switch (box.kind()) {
    case designfile::ekStaticText:
        paintText(c, box, r, dpi, s);
        break;
    case designfile::ekEditText:
        // The box shows a grey field under the text, the page frames the text.
        if (page) {
            paintText(c, box, r, dpi, s);
            SetPen(c, 1, 0, Black);
            clearFrame(c, r);
        } else {
            SolidBrush(c, 0xC0C0C0);
            frame(c, r);
            paintText(c, box, r, dpi, s);
        }
        break;
    case designfile::ekHeaderLine: {
        const designfile::HeaderLineView line(rec);
        SetPen(c, line.thickness(), line.penStyle(), line.color());
        const int in = place.inset;
        if (line.direction() == 1) {
            c.moveTo(r.left + in, r.top + in);
            c.lineTo(r.right - in, r.bottom - in);
        } else {
            c.moveTo(r.left + in, r.bottom - in);
            c.lineTo(r.right - in, r.top + in);
        }
        break;
    }
    case designfile::ekHeaderRect: {
        const designfile::HeaderRectView rect(rec);
        SetPen(c, rect.thickness(), rect.penStyle(), rect.color());
        clearFrame(c, r);
        break;
    }
    case designfile::ekHeaderPicture:
        paintPicture(c, box, r);
        break;
    case designfile::ekHeaderSymbol:
        DrawHeaderSymbol(c, box, place.symbolLibrary, r.left, r.top, r.right - itemEdge, r.bottom - itemEdge);
        break;
    case designfile::ekHeaderPattern:
        DrawHeaderPattern(c, box, place.patternLibrary, r.left, r.top, r.right - itemEdge, r.bottom - itemEdge, s,
                          page);
        break;
    case designfile::ekLithology:
        c.setBrush(BitmapBrush(Limestone));
        frame(c, r);
        break;
    case designfile::ekPercent: {
        const int t = W / 3;
        c.fillRect(Rect{r.left, r.top, r.left + t, r.bottom}, BitmapBrush(Limestone));
        c.fillRect(Rect{r.left + t, r.top, r.left + t + W / 3, r.bottom}, BitmapBrush(PShade2));
        c.fillRect(Rect{r.left + t + W / 3, r.top, r.right, r.bottom}, BitmapBrush(Granite));
        SetPenStyle(c, platform::PenStyle::Solid);
        clearFrame(c, r);
        break;
    }
    case designfile::ekDescription: {
        const designfile::EntityFontView font(rec);
        // The box's own brush fills a description box.
        if (page)
            ClearBrush(c);
        frame(c, r);
        columnCaption(c, r, EntityFont(font.name(), font.size(), font.style(), dpi, s),
                      QStringLiteral("Lith Desc."), QStringLiteral("L"), place.surface);
        break;
    }
    case designfile::ekTextColumn: {
        const designfile::EntityFontView font(rec);
        clearFrame(c, r);
        columnCaption(c, r, EntityFont(font.name(), font.size(), font.style(), dpi, s),
                      QStringLiteral("Text Col."), QStringLiteral("T"), place.surface);
        break;
    }
    case designfile::ekBitmapColumn:
        if (page)
            break;  // a bitmap column prints nothing
        frame(c, r);
        SetPenColor(c, Black);
        caption(c, c.font(), QStringLiteral("Bitmap"), r.left + 10, r.top + textHeight(c, QStringLiteral("Bp")));
        break;
    case designfile::ekWellColumn:
        paintWellColumn(c, r, place.surface);
        break;
    case designfile::ekSymbolColumn:
        paintSymbolColumn(c, r, place.surface);
        break;
    case designfile::ekFillBar:
        paintFillBar(c, rec, r);
        break;
    case designfile::ekBodyLine: {
        const designfile::BodyLineView line(rec);
        SetPen(c, line.thickness(), 0, line.color());
        // The box's line stands one pixel in from its left edge.
        const int x = page ? r.left : r.left + 1;
        c.moveTo(x, r.top);
        c.lineTo(x, r.bottom);
        break;
    }
    case designfile::ekScaleBar: {
        // The bar's position is in the design's pixels; the canvas's left
        // edge of the entity may be elsewhere (the box's own corner is 0).
        const int originX = RoundEven(box.x1 * s) - r.left;
        // The box shows the bar over a fixed height, whatever its own.
        const int top = page ? r.top : r.top + (dpi <= 96 ? 2 : 8);
        const int bottom = page ? r.bottom : r.top + (dpi <= 96 ? 202 : 252);
        paintScaleBar(c, rec, originX, top, bottom, dpi, s);
        break;
    }
    case designfile::ekCurve:
        paintCurve(c, box, r, place);
        break;
    case designfile::ekHistogram:
        paintHistogram(c, box, r, place);
        break;
    default:
        break;  // 17, 18 and unknown codes are never drawn
    }
}

}  // namespace designer
