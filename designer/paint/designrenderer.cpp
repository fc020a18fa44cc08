#include "designer/paint/designrenderer.h"

#include "designer/design/designstate.h"
#include "designer/design/headerextents.h"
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

using platform::Canvas;
namespace off = designfile::off;

constexpr double DegToRad = 0.01745329;
constexpr platform::ColorRef Black = 0x000000;

struct PageRect {
    int L, T, R, B;
};

struct Libraries {
    QString symbols, patterns;
};

bool isHeaderKind(int kind)
{
    switch (kind) {
    case designfile::ekStaticText:
    case designfile::ekEditText:
    case designfile::ekHeaderLine:
    case designfile::ekHeaderRect:
    case designfile::ekHeaderPicture:
    case designfile::ekHeaderSymbol:
    case designfile::ekHeaderPattern:
        return true;
    default:
        return false;
    }
}

void frame(Canvas& c, const PageRect& p)
{
    c.rectangle(p.L, p.T, p.R, p.B);
}

void clearFrame(Canvas& c, const PageRect& p)
{
    ClearBrush(c);
    frame(c, p);
}

void drawText(Canvas& c, const TWDComp& box, const PageRect& p, int dpi, double s)
{
    const platform::Font font = TextEntityFont(box, dpi, s);
    const designfile::TextView view(box.record);
    const QString text = view.text();
    const int angle = view.angle();
    c.setFont(font);
    const int t = c.textExtent(text).cy;
    int x = p.L, y = p.T;
    if (angle < 0)
        x = p.L + t;
    else if (angle > 0)
        y = p.B - RoundEven(std::cos(angle * DegToRad) * t);
    DrawRotatedText(x, y, text, false, c, angle, font);
}

void drawPicture(Canvas& c, const TWDComp& box, const PageRect& p)
{
    const QByteArray& bytes = box.record.picture;
    if (bytes.isEmpty())
        return;
    // Pictures are drawn from memory; one that does not decode draws
    // nothing rather than stopping the page.
    try {
        const platform::Rect r{p.L, p.T, p.R, p.B};
        if (box.record.u8(off::picture::Form) == 1) {
            platform::playMetafile(bytes, c, r);
        } else {
            const QImage img = platform::decodeBmp(bytes);
            if (!img.isNull())
                c.stretchDraw(r, img);
        }
    } catch (const std::exception&) {
    }
}

void drawCaption(Canvas& c, const TWDComp& box, const PageRect& p, int nameOffset, int sizeOffset, int styleOffset,
                 const QString& text, int dpi, double s)
{
    clearFrame(c, p);
    c.setFont(EntityFont(box.record.shortString(nameOffset, 32), box.record.i16(sizeOffset),
                         box.record.u8(styleOffset), dpi, s));
    c.setBkMode(platform::BkMode::Transparent);
    c.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    c.textOut(p.L + 10, p.T + 50, text);
}

void drawCurve(Canvas& c, const TWDComp& box, const PageRect& p, double s)
{
    const designfile::CurveView curve(box.record);
    ClearBrush(c);
    frame(c, p);
    const designfile::TDepthGrid dg = curve.depthGrid();
    const designfile::TValueGrid vg = curve.valueGrid();
    if (dg.plot)
        DrawDepthGridPreview(c, dg, p.L, p.R, p.T, (p.B - p.T) * 0.005);
    if (vg.plot)
        DrawValueGridPreview(c, vg, p.L, p.R, p.T, p.B, curve.minimum(), curve.maximum(), s);
    const int k = (p.R - p.L) / 10;
    const int m = RoundEven(20 * s);
    auto at = [&](int kx, int my) { return platform::Point{p.L + kx * k, p.T + my * m}; };
    const platform::Point pts[] = {at(0, 0),  at(2, 1),  at(3, 2), at(5, 3),          at(3, 4),
                                   at(6, 5),  at(8, 6),  at(9, 7), at(7, 8),          at(3, 9),
                                   {p.L + 2 * k, p.B},   {p.L, p.B}};
    DrawCurvePlaceholder(c, box.record, pts, k / 3);
}

void drawHistogram(Canvas& c, const TWDComp& box, const PageRect& p, double s)
{
    const designfile::HistogramView histogram(box.record);
    ClearBrush(c);
    frame(c, p);
    const designfile::TDepthGrid dg = histogram.depthGrid();
    const designfile::TValueGrid vg = histogram.valueGrid();
    if (dg.plot)
        DrawDepthGridPreview(c, dg, p.L, p.R, p.T, s);
    if (vg.plot)
        DrawValueGridPreview(c, vg, p.L, p.R, p.T, p.B, histogram.minimum(), histogram.maximum(), s);
    const auto color = histogram.fillColor();
    const int style = histogram.brushStyle();
    SetPen(c, 1, 0, style == 1 ? color : Black);
    FileBrush(c, color, style);
    const int W = p.R - p.L;
    const int k = W / 10;
    const int h = RoundEven(25 * s);
    for (int i = 0; i < 8; ++i) {
        const int right = i < 6 ? (i + 1) * k : W - (i + 1) * k;
        c.rectangle(p.L, p.T + h * i, p.L + right, p.T + h * (i + 1));
    }
}

void drawEntity(Canvas& c, const TWDComp& box, const PageRect& p, int inset, int dpi, double s,
                const Libraries& libraries)
{
    const auto& r = box.record;
    const int W = p.R - p.L;
    switch (box.kind()) {
    case designfile::ekStaticText:
        drawText(c, box, p, dpi, s);
        break;
    case designfile::ekEditText:
        drawText(c, box, p, dpi, s);
        SetPen(c, 1, 0, Black);
        clearFrame(c, p);
        break;
    case designfile::ekHeaderLine: {
        const designfile::HeaderLineView line(r);
        SetPen(c, line.thickness(), line.penStyle(), line.color());
        if (line.direction() == 1) {
            c.moveTo(p.L + inset, p.T + inset);
            c.lineTo(p.R - inset, p.B - inset);
        } else {
            c.moveTo(p.L + inset, p.B - inset);
            c.lineTo(p.R - inset, p.T + inset);
        }
        break;
    }
    case designfile::ekHeaderRect: {
        const designfile::HeaderRectView rect(r);
        SetPen(c, rect.thickness(), rect.penStyle(), rect.color());
        clearFrame(c, p);
        break;
    }
    case designfile::ekHeaderPicture:
        drawPicture(c, box, p);
        break;
    case designfile::ekHeaderSymbol:
        DrawHeaderSymbol(c, box, libraries.symbols, p.L, p.T, p.R, p.B);
        break;
    case designfile::ekHeaderPattern:
        DrawHeaderPattern(c, box, libraries.patterns, p.L, p.T, p.R, p.B, s, true);
        break;
    case designfile::ekLithology:
        c.setBrush(BitmapBrush(Limestone));
        frame(c, p);
        break;
    case designfile::ekPercent: {
        const int t = W / 3;
        c.fillRect(platform::Rect{p.L, p.T, p.L + t, p.B}, BitmapBrush(Limestone));
        c.fillRect(platform::Rect{p.L + t, p.T, p.L + t + W / 3, p.B}, BitmapBrush(PShade2));
        c.fillRect(platform::Rect{p.L + t + W / 3, p.T, p.R, p.B}, BitmapBrush(Granite));
        clearFrame(c, p);
        break;
    }
    case designfile::ekDescription:
        drawCaption(c, box, p, off::description::FontName, off::description::FontSize, off::description::FontStyle,
                    QStringLiteral("Lith Desc."), dpi, s);
        break;
    case designfile::ekTextColumn:
        drawCaption(c, box, p, off::textcolumn::FontName, off::textcolumn::FontSize, off::textcolumn::FontStyle,
                    QStringLiteral("Text Col."), dpi, s);
        break;
    case designfile::ekWellColumn: {
        SetPenStyle(c, platform::PenStyle::Null);
        const int b = p.B - (p.B - p.T) / 8;
        const int t = W / 3;
        c.fillRect(platform::Rect{p.L, p.T, p.L + t, b}, BitmapBrush(Granite));
        c.fillRect(platform::Rect{p.L + t, p.T, p.L + 2 * t, b}, BitmapBrush(PShade2));
        c.fillRect(platform::Rect{p.L + 2 * t, p.T, p.R, b}, BitmapBrush(Granite));
        c.fillRect(platform::Rect{p.L, b, p.R, p.B}, BitmapBrush(Granite));
        SetPen(c, 1, 0, Black);
        clearFrame(c, p);
        break;
    }
    case designfile::ekSymbolColumn: {
        clearFrame(c, p);
        const int cx = (p.L + p.R) / 2, cy = (p.T + p.B) / 2;
        const int radius = W / 4;
        c.ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
        c.moveTo(cx - 2 * radius, cy);
        c.lineTo(cx + 2 * radius, cy);
        c.moveTo(cx, cy - 2 * radius);
        c.lineTo(cx, cy + 2 * radius);
        break;
    }
    case designfile::ekFillBar:
        PaintFillBar(c, r, p.L, p.T, p.R, p.B);
        break;
    case designfile::ekBodyLine:
        SetPen(c, designfile::BodyLineView(r).thickness(), 0, designfile::BodyLineView(r).color());
        c.moveTo(p.L, p.T);
        c.lineTo(p.L, p.B);
        break;
    case designfile::ekScaleBar:
        PaintScaleBar(c, box.record, 0, p.T, p.B, dpi, s);
        break;
    case designfile::ekCurve:
        drawCurve(c, box, p, s);
        break;
    case designfile::ekHistogram:
        drawHistogram(c, box, p, s);
        break;
    default:
        break;  // bitmap columns, 17, 18 and unknown codes print nothing
    }
}

}  // namespace

void RenderDesign(Canvas& c, const DesignState& state, int inset, int headerOffset, float scale, int page)
{
    const double s = scale;
    const int dpi = state.ScreenPpi;
    const auto& settings = state.DesignerDef.Settings;
    const Libraries libraries{TWyvanerDef::Text(settings.symbolLibrary), TWyvanerDef::Text(settings.patternLibrary)};
    for (const auto& holder : state.EntityList) {
        const TWDComp& box = *holder;
        if (!designfile::isKnownEntityKind(box.kind()))
            continue;
        PageRect p;
        p.L = RoundEven(box.x1 * s);
        p.T = RoundEven(box.y1 * s);
        p.R = p.L + RoundEven(box.width() * s);
        p.B = p.T + RoundEven(box.height() * s);
        if (isHeaderKind(box.kind())) {
            if (box.area != page && box.area != designfile::daFooter)
                continue;
            if (box.area == designfile::daFooter) {
                p.T += headerOffset + RoundEven(210 * s);
                p.B += headerOffset + RoundEven(210 * s);
            }
        } else {
            p.T += headerOffset;
            p.B += headerOffset;
        }
        c.save();
        ResetPenAndBrush(c);
        drawEntity(c, box, p, inset, dpi, s, libraries);
        c.restore();
        // Every entity starts from a black pen and a clear white brush.
        ResetPenAndBrush(c);
    }
}

bool DesignHasSecondPage(const DesignState& state)
{
    return GetHeaderExtents(state).header2Bottom > 1;
}

}  // namespace designer
