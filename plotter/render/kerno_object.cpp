#include "plotter/render/kerno_object.h"

#include "graphics/librarystrokes.h"
#include "graphics/pictures.h"
#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "plotter/compiledlog/gd_services.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/textblocklayout.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace plot {

int roundToDevice(double v)
{
    return gfx::roundToPixel(v);
}

namespace {

constexpr int BodyYLimit = 10000;
// The record's brush style byte: 0 solid, 1 clear, 2..7 the hatches
// horizontal, vertical, forward diagonal, backward diagonal, cross and
// diagonal cross. A byte outside these fills solid.
void setFillStyle(platform::Brush& b, std::uint8_t style)
{
    using platform::BrushStyle;
    using platform::HatchStyle;
    static constexpr HatchStyle hatches[] = {HatchStyle::Horizontal, HatchStyle::Vertical, HatchStyle::FDiagonal,
                                             HatchStyle::BDiagonal,  HatchStyle::Cross,    HatchStyle::DiagCross};
    if (style == 1) {
        b.style = BrushStyle::Null;
    } else if (style >= 2 && style <= 7) {
        b.style = BrushStyle::Hatched;
        b.hatch = hatches[style - 2];
    } else {
        b.style = BrushStyle::Solid;
    }
}

QString text1252(const QByteArray& bytes)
{
    return platform::fromWindows1252(bytes);
}

}  // namespace

kerno_object::kerno_object()
{
    HeaderMargin = LogEdSettings.headerMargin;
}

void kerno_object::Create(const QString& patternLibraryPath, const QString& symbolLibraryPath)
{
    gd_object::Create(patternLibraryPath, symbolLibraryPath);
    XUnitsPerInch = 100.0;
    YUnitsPerInch = 100.0;
}

void kerno_object::UpdateScales()
{
    const double ppi = PixelsPerInch > 0 ? PixelsPerInch : 96;
    XScale = XUnitsPerInch / ppi;
    YScale = YUnitsPerInch / ppi;
}

platform::Canvas& kerno_object::canvas() const
{
    if (!Canvas)
        throw base::Error(QStringLiteral("No canvas to draw the log on"));
    return *Canvas;
}

void kerno_object::selectBody() const { canvas().setClipRect(bodyRegion()); }
void kerno_object::selectPage() const { canvas().setClipRect(pageRegion()); }

void kerno_object::selectBoxClip(const platform::Rect& box) const
{
    const platform::Rect page = pageRegion();
    platform::Rect r{std::max(box.left, page.left), std::max(box.top, page.top), std::min(box.right, page.right),
                     std::min(box.bottom, page.bottom)};
    // A box wholly off the page leaves an empty clip, never an inverted
    // rectangle that a canvas could turn round into the margin.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    canvas().setClipRect(r);
}

int kerno_object::MapX(double x) const
{
    return roundToDevice(x / XScale);
}

double kerno_object::unlimitedRow(double y) const
{
    return double(roundToDevice(m_bodyOffset - (y - extents().Ymin) / YScale)) - double(PageIndex) * PageHeight;
}

int kerno_object::MapY(double y) const
{
    return int(std::clamp(unlimitedRow(y), double(-BodyYLimit), double(BodyYLimit)));
}

int kerno_object::MapHeaderY(double y) const
{
    return roundToDevice(y * PixelsPerInch);
}

// ------------------------------------------------------------------ page

void kerno_object::SetUpPage()
{
    const Extents& e = extents();
    const int logHeight = roundToDevice(std::fabs(e.Ymax - e.Ymin) / YScale);
    const double m = HeaderMargin;
    const int h1 = roundToDevice((e.Zmin + m) * PixelsPerInch);
    const int h2 = roundToDevice((e.Zmax + m) * PixelsPerInch);
    int headerPart = h1;
    if (HeaderMode == 2 && e.Zmax > 0.01) {
        m_clipTop = h2;
        headerPart = roundToDevice((e.Zmax + m) * PixelsPerInch * PageIndex) + h1;
    } else if (HeaderMode == 2) {
        // No following-page header in the format: every page shows the
        // first-page header and the body below it.
        m_clipTop = h1;
        headerPart = roundToDevice((e.Zmin + m) * PixelsPerInch * (PageIndex + 1));
        HeaderMode = 1;
    } else {
        m_clipTop = 0;
    }
    m_bodyOffset = headerPart + logHeight + roundToDevice(PixelsPerInch * 0.05);
}

void kerno_object::Play()
{
    m_learning.reset();
    OpenRead();
    if (!IsOpen())
        return;
    Close();
    SetUpPage();
    selectBody();
    try {
        gd_object::Play();
    } catch (...) {
        selectPage();
        throw;
    }
    selectPage();
}

// ------------------------------------------------------------------ pens

void kerno_object::SetPenColor(std::uint32_t color)
{
    platform::Pen p = canvas().pen();
    p.color = color & 0xFFFFFF;
    canvas().setPen(p);
}

void kerno_object::SetPenStyle(std::uint8_t style)
{
    platform::Pen p = canvas().pen();
    p.style = style <= 6 ? platform::PenStyle(style) : platform::PenStyle::Solid;
    canvas().setPen(p);
}

int kerno_object::devicePenWidth(std::int32_t width) const
{
    if (width <= 1)
        return 0;
    return std::min(roundToDevice(double(width) * PixelsPerInch / std::max(1, ScreenPixelsPerInch)), 10000);
}

void kerno_object::SetPenWidth(std::int32_t width)
{
    platform::Pen p = canvas().pen();
    p.width = devicePenWidth(width);
    canvas().setPen(p);
}

void kerno_object::SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style)
{
    platform::Font f = canvas().font();
    f.face = text1252(name);
    f.height = platform::boundedFontHeight(
        platform::fontHeightForPoints(std::clamp(size, -10000, 10000), PixelsPerInch), PixelsPerInch);
    platform::applyFontStyle(f, style);
    canvas().setFont(f);
}

// ------------------------------------------------------------------ body

void kerno_object::DrawLine(double x1, double y1, double x2, double y2)
{
    platform::Canvas& c = canvas();
    selectBody();
    c.moveTo(MapX(x1), MapY(y1));
    c.lineTo(MapX(x2), MapY(y2));
}

namespace {

bool paintsImage(platform::PainterCanvas& painter)
{
    return painter.painter() && painter.painter()->device()
           && painter.painter()->device()->devType() == QInternal::Image;
}

}  // namespace

double kerno_object::runReach(const RecordRun& run, int penWidth) const
{
    double reach = std::max(penWidth, devicePenWidth(run.reach.penWidth)) + 2.0;
    // Library symbol strokes are signed bytes, 0.1 x size inch per unit.
    if (run.reach.symbolSize > 0)
        reach += 0.1 * run.reach.symbolSize * 128.0 * PixelsPerInch + 2.0;
    // A text block's lines stand up to a twentieth of an inch below its box.
    if (run.textBlocks)
        reach += PixelsPerInch * 0.05 + 2.0;
    if (run.reach.textChars > 0) {
        // The reach farOffRaster gives a text of the largest height the
        // run's texts select and of its longest length.
        const double yScale = YScale > 0 ? YScale : 1.0;
        // A size that rounds to no height leaves the canvas's default font,
        // taken to be no higher than a quarter of an inch.
        const bool tiny = run.reach.textPointLeast < 1.0 || run.reach.textDepthLeast / yScale < 1.0;
        const RunReach& r = run.reach;
        const double height = std::max({r.textDepthSize / yScale, r.textPointSize * PixelsPerInch / 72.0,
                                        r.textTurnedSize / yScale * PixelsPerInch / 72.0,
                                        tiny ? 0.25 * PixelsPerInch : 0.0})
                              + 1.0;
        reach += 1.5 * 2.0 * (height + 2.0) * (double(run.reach.textChars) + 2.0);
    }
    return reach;
}

RunPass kerno_object::PassRun(const RecordRun& run)
{
    auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas);
    if (!painter || !run.finite)
        return RunPass::Draw;
    if (!paintsImage(*painter)) {
        if (!run.linesOnly)
            return recallFarRun(*painter, run);
        selectBody();
        // MapY falls as depth rises, so the run's device rows lie between these two.
        if (!painter->missesClip({0, MapY(run.yMax)}, {0, MapY(run.yMin)}))
            return RunPass::Draw;
        painter->moveTo(MapX(run.lastX), MapY(run.lastY));
        return RunPass::PassOver;
    }
    if (run.patternBoxes && PixelsPerInch > 100)
        return RunPass::Draw;
    if (run.clip == RecordRun::Clip::MaybeBody) {
        // The run may or may not select the body: only when the body is
        // selected already does passing it over leave the same clip.
        const platform::CanvasState& state = painter->state();
        if (!state.clipped || state.clip.rectCount() != 1
            || state.clip.boundingRect() != platform::StatefulCanvas::normalized(bodyRegion()))
            return RunPass::Draw;
    }
    if (run.yMin > run.yMax)
        return RunPass::Draw;
    const double reach = runReach(run, painter->pen().width);
    // MapY falls as depth rises; rows are limited as the drawings' are.
    const int top = MapY(run.yMax), bottom = MapY(run.yMin);
    // Above the body band a text block ends before it touches the canvas;
    // below it, it still shrinks the font and is replayed.
    RunPass pass = RunPass::Draw;
    if (bottom + reach < m_clipTop)
        pass = RunPass::PassOverQuietly;
    else if (top - reach > PageHeight)
        pass = RunPass::PassOver;
    else
        return RunPass::Draw;
    if (run.clip == RecordRun::Clip::Body)
        selectBody();
    if (run.hasLine)
        painter->moveTo(MapX(run.lastX), MapY(run.lastY));
    return pass;
}

namespace {

bool sameState(const platform::CanvasState& a, const platform::CanvasState& b)
{
    return a.pen == b.pen && a.brush == b.brush && a.font == b.font && a.textColor == b.textColor
           && a.bkColor == b.bkColor && a.bkMode == b.bkMode && a.textAlign == b.textAlign
           && a.polyFillMode == b.polyFillMode && a.position == b.position && a.clipped == b.clipped
           && (!a.clipped || a.clip == b.clip);
}

}  // namespace

RunPass kerno_object::recallFarRun(platform::PainterCanvas& painter, const RecordRun& run)
{
    if (!run.finite || run.yMin > run.yMax || PageHeight >= BodyYLimit)
        return RunPass::Draw;
    // Every row of the run is the limited one; what its drawings reach
    // beyond their rows must stay off the page too. MapY falls as depth rises.
    const double reach = runReach(run, painter.pen().width);
    const bool below = unlimitedRow(run.yMax) > BodyYLimit && BodyYLimit - reach > PageHeight;
    const bool above = unlimitedRow(run.yMin) < -BodyYLimit && reach - BodyYLimit < 0;
    if (!below && !above)
        return RunPass::Draw;
    const void* device = painter.painter() ? painter.painter()->device() : nullptr;
    if (device != m_runsLeftDevice) {
        m_runsLeft.clear();
        m_runsLeftDevice = device;
    }
    const RunKey key{run.start, run.end};
    const auto it = m_runsLeft.find(key);
    if (it != m_runsLeft.end()) {
        const LeftState& left = it->second;
        if (left.generation == indexGeneration() && left.pixelsPerInch == PixelsPerInch && left.xScale == XScale
            && left.strikeDipIn == strikeDipSize() && sameState(left.in, painter.state())) {
            painter.setState(left.out);
            SetStrikeDipSize(left.strikeDipOut);
            return RunPass::Skip;
        }
    }
    // One run learnt at a time: the runs inside a group being learnt are
    // drawn as they come.
    if (!m_learning)
        m_learning.emplace(key, LeftState{indexGeneration(), PixelsPerInch, XScale, painter.state(), {},
                                          strikeDipSize(), 0});
    return RunPass::Draw;
}

void kerno_object::RunDrawn(const RecordRun& run)
{
    if (!m_learning || !(m_learning->first == RunKey{run.start, run.end}))
        return;
    if (auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas)) {
        LeftState& left = m_learning->second;
        left.out = painter->state();
        left.strikeDipOut = strikeDipSize();
        m_runsLeft[m_learning->first] = std::move(left);
    }
    m_learning.reset();
}

bool kerno_object::BeginPassedText(const RecordRun& run)
{
    m_passRecalled = nullptr;
    auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas);
    m_passStateIn.reset();
    if (painter)
        m_passStateIn = painter->state();
    // MapY falls as depth rises: the run's top row is its highest depth's.
    // Beyond the limit each block's box is one row, whatever the page.
    m_passRemembers = painter && paintsImage(*painter) && run.finite && run.yMin <= run.yMax
                      && unlimitedRow(run.yMax) > BodyYLimit;
    if (!m_passRemembers)
        return false;
    m_passFontIn = canvas().font();
    m_passShownBefore = m_blocksShown;
    const auto it = m_passedText.find(RunKey{run.start, run.end});
    if (it == m_passedText.end())
        return false;
    const PassedText& p = it->second;
    if (p.generation != indexGeneration() || p.pixelsPerInch != PixelsPerInch || p.xScale != XScale
        || !(p.fontIn == m_passFontIn))
        return false;
    m_passRecalled = &p;
    return true;
}

void kerno_object::EndPassedText(const RecordRun& run, bool recalled)
{
    if (recalled && m_passRecalled) {
        // As the last of the blocks leaves it.
        canvas().setFont(m_passRecalled->fontOut);
        selectBody();
    } else if (m_passRemembers && m_blocksShown == m_passShownBefore) {
        m_passedText[RunKey{run.start, run.end}] =
            PassedText{indexGeneration(), PixelsPerInch, XScale, m_passFontIn, canvas().font()};
    }
    m_passRecalled = nullptr;
    m_passRemembers = false;
    if (auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas); painter && m_passStateIn) {
        platform::CanvasState state = *m_passStateIn;
        state.font = painter->font();
        painter->setState(state);
    }
    m_passStateIn.reset();
}

void kerno_object::DrawRectangle(double x1, double y1, double x2, double y2)
{
    selectBody();
    canvas().rectangle(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void kerno_object::DrawArc(double x, double y, double radius, double startBearing, double endBearing)
{
    if (startBearing > endBearing)
        std::swap(startBearing, endBearing);
    auto radial = [&](double bearing) {
        const double b = qDegreesToRadians(bearing);
        return platform::Point{MapX(x + radius * std::sin(b)), MapY(y + radius * std::cos(b))};
    };
    const platform::Point s = radial(startBearing), e = radial(endBearing);
    selectBody();
    canvas().arc(MapX(x - radius), MapY(y + radius), MapX(x + radius), MapY(y - radius), e.x, e.y, s.x, s.y);
}

void kerno_object::fillTiles(std::int32_t pattern, int left, int top, int right, int bottom, double xDensity,
                             double yDensity)
{
    if (pattern > 250 || !(xDensity > 0) || !(yDensity > 0))
        return;
    const auto lib = libraryPattern(pattern);
    if (!lib)
        return;
    // Body x is not limited: only the page's width is worth tiling.
    gfx::drawPatternTiles(canvas(), *lib, left, top, right, bottom, xDensity * 0.02 * PixelsPerInch,
                          yDensity * 0.02 * PixelsPerInch, PixelsPerInch, double(PageWidth));
}

void kerno_object::DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                  double y2, double xDensity, double yDensity)
{
    const double lx = std::min(x1, x2), rx = std::max(x1, x2);
    const double by = std::min(y1, y2), ty = std::max(y1, y2);
    const int left = MapX(lx), right = MapX(rx);
    const int bottom = MapY(by);
    int top = MapY(ty);
    if (bottom < m_clipTop)
        return;
    if (top < m_clipTop)
        top = m_clipTop;
    selectBoxClip({left, top, right, bottom});
    fillTiles(pattern, left, top, right, bottom, xDensity, yDensity);
    selectBody();
    if (frame)
        DrawBox(x1, y1, x2, y2);
}

void kerno_object::DrawPolygon(std::int32_t, double, double, std::uint8_t)
{
    platform::Canvas& c = canvas();
    selectBody();
    platform::Brush brush = c.brush();
    brush.style = platform::BrushStyle::Solid;
    brush.color = c.pen().color;
    c.setBrush(brush);

    constexpr int Capacity = 100;
    std::array<platform::Point, Capacity + 2> points;
    int count = 0;
    int firstX = 0;
    bool haveFirst = false;
    double x = 0, y = 0;
    while (nextListPoint(x, y)) {
        const platform::Point p{MapX(x), MapY(y)};
        if (!haveFirst) {
            firstX = p.x;
            haveFirst = true;
        }
        points[count++] = p;
        if (count == Capacity) {
            // Close this chunk along the vertical through the first point
            // and go on with a new one from the same edge.
            const platform::Point corner{firstX, p.y};
            points[count] = corner;
            points[count + 1] = points[0];
            if (!PolygonUnseen(std::span<const platform::Point>(points.data(), count + 2)))
                c.polygon(std::span<const platform::Point>(points.data(), count + 2));
            points[0] = corner;
            points[1] = p;
            count = 2;
        }
    }
    if (count > 0 && !PolygonUnseen(std::span<const platform::Point>(points.data(), count)))
        c.polygon(std::span<const platform::Point>(points.data(), count));
    brush = c.brush();
    brush.color = 0xFFFFFF;
    c.setBrush(brush);
}

bool kerno_object::PolygonUnseen(std::span<const platform::Point>) const
{
    return false;
}

void kerno_object::drawSymbolAt(std::uint16_t symbol, int px, int py, double xSize)
{
    if (const auto strokes = symbolStrokes(symbol))
        gfx::drawSymbolStrokes(canvas(), *strokes, px, py, 0.1 * xSize * PixelsPerInch);
}

void kerno_object::DrawSymbol(std::uint16_t symbol, double x, double y, double, double xSize, double, double)
{
    selectBody();
    drawSymbolAt(symbol, MapX(x), MapY(y), xSize);
}

void kerno_object::DrawFilledRect(std::uint8_t brushStyle, std::uint32_t color, double x1, double y1, double x2,
                                  double y2, std::uint8_t frame)
{
    platform::Canvas& c = canvas();
    selectBody();
    const int l = MapX(x1), t = MapY(y1), r = MapX(x2), b = MapY(y2);
    color &= 0xFFFFFF;
    platform::Pen pen = c.pen();
    platform::Brush brush = c.brush();
    brush.style = platform::BrushStyle::Solid;
    brush.color = 0xFFFFFF;
    pen.color = 0xFFFFFF;
    c.setBrush(brush);
    c.setPen(pen);
    c.rectangle(l, t, r, b);
    setFillStyle(brush, brushStyle);
    brush.color = color;
    if (frame)
        pen.color = 0;
    if (brush.style == platform::BrushStyle::Null) {
        pen.color = color;
        brush.color = 0xFFFFFF;
    }
    c.setBrush(brush);
    c.setPen(pen);
    c.rectangle(l, t, r, b);
    pen.color = 0;
    brush.style = platform::BrushStyle::Null;
    c.setPen(pen);
    c.setBrush(brush);
}

void kerno_object::DrawBitmapBox(const QByteArray& path, std::uint8_t frame, double x1, double y1, double x2,
                                 double y2, std::uint8_t stretch)
{
    platform::Canvas& c = canvas();
    int l = MapX(x1), t = MapY(y1), r = MapX(x2), b = MapY(y2);
    const QString file = text1252(path);
    QImage image;
    try {
        image = platform::readBmp(file);
    } catch (const base::Error&) {
        image = QImage();
    }
    if (image.isNull()) {
        // One missing picture must not lose the rest of the page.
        services::writeStatusLine(QStringLiteral("Bitmap file %1 cannot be loaded").arg(file));
    } else if (stretch) {
        c.stretchDraw({l, t, r, b}, image);
    } else {
        selectBoxClip({l, t, r + 1, b + 1});
        c.stretchDraw({l, t, l + image.width(), t + image.height()}, image);
        if (image.width() < r - l)
            r = l + image.width();
        if (image.height() < b - t)
            b = t + image.height();
        c.removeClip();
    }
    if (frame) {
        platform::Pen pen;
        pen.style = platform::PenStyle::Solid;
        pen.width = 0;
        pen.color = 0;
        c.setPen(pen);
        const platform::Point box[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        c.polyline(box);
    }
}

bool kerno_object::TextBlockUnseen(const knv::TextBlock& b)
{
    auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas);
    if (!painter || !paintsImage(*painter))
        return false;
    const int top = MapY(b.y1), bottom = MapY(b.y2);
    // Below the body band its frame, drawn in the body region with the
    // current pen, and its lines, which start below its top, paint nothing:
    // it selects the body and shrinks the font.
    if (bottom < m_clipTop || std::min(top, bottom) - painter->pen().width - 2 <= PageHeight)
        return false;
    selectBody();
    return true;
}

void kerno_object::DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2,
                                 double y2, const QByteArray& text)
{
    platform::Canvas& c = canvas();
    const int left = MapX(x1), top = MapY(y1), right = MapX(x2), bottom = MapY(y2);
    if (bottom < m_clipTop)
        return;
    if (frame) {
        selectBody();
        c.rectangle(left, top, right, bottom);
    }
    const TextBlockLayout lines(layout, frame, {left, top, right, bottom}, PixelsPerInch, text);
    const platform::Rect& area = lines.area();
    selectBoxClip({left, m_clipTop, right, area.bottom});
    // A block that shows nothing leaves only the font its last line shrank
    // to; on an image that is measured once and kept for the later pages.
    const bool unseen = area.top >= PageHeight || right <= 0 || left >= PageWidth;
    auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas);
    const bool keep = unseen && painter && paintsImage(*painter);
    UnseenBlock block;
    if (keep) {
        block = UnseenBlock{text, c.font(), area.width(), area.height(), frame, PixelsPerInch, 0, false};
        const auto it = m_unseenBlocks.find(recordStart());
        if (it != m_unseenBlocks.end() && it->second.sameAs(block)) {
            if (it->second.setsHeight) {
                platform::Font font = c.font();
                font.height = it->second.fontHeight;
                c.setFont(font);
            }
            selectBody();
            return;
        }
    }
    // A line is looked at only when it is drawn where it may show or when
    // its height is the one the block leaves. On an image a line drawn
    // wholly outside the clip paints nothing, and no line is taller than
    // twice the height it starts from. A printer gets every line.
    const bool image = painter && paintsImage(*painter) && !(painter->textAlign() & platform::TextAlign::UpdateCP);
    const int startHeight = c.font().height != 0 || lines.lineCount() == 0 ? c.font().height : c.fontMetrics().height;
    const int reach = 3 * (std::abs(startHeight) + 2);
    const int clipTop = std::max(m_clipTop, 0), clipBottom = std::min(area.bottom, PageHeight);
    lines.layOut(
        c,
        [&](int, int lineTop) {
            return !unseen && (!image || (lineTop - reach < clipBottom && lineTop + reach > clipTop));
        },
        [&](const TextBlockLayout::Line& line) { c.textOut(line.left, line.top, line.text); });
    if (unseen && lines.lineCount() > 0) {
        block.setsHeight = true;
        block.fontHeight = c.font().height;
    }
    if (keep)
        m_unseenBlocks[recordStart()] = std::move(block);
    else
        ++m_blocksShown;
    selectBody();
}

platform::Font kerno_object::rotatedFont(std::int32_t angle) const
{
    platform::Font f = canvas().font();
    f.escapement = int(std::clamp<qint64>(qint64(angle) * 10, -36000000, 36000000));
    f.orientation = f.escapement;
    f.weight = f.weight >= 700 ? 700 : 400;
    f.charSet = 0;
    return f;
}

void kerno_object::textOutTurned(int px, int py, std::int32_t angle, const QString& s)
{
    platform::Canvas& c = canvas();
    if (angle == 0) {
        c.textOut(px, py, s);
        return;
    }
    const platform::Font saved = c.font();
    c.setFont(rotatedFont(angle));
    c.textOut(px, py, s);
    c.setFont(saved);
}

void kerno_object::DrawRotatedText(std::int32_t angle, std::uint8_t mode, double x, double y, double, double size,
                                   const QByteArray& text, bool draw)
{
    platform::Canvas& c = canvas();
    const QString s = text1252(text);
    int px = MapX(x), py = MapY(y);
    auto setHeight = [&](int h) {
        platform::Font f = c.font();
        f.height = platform::boundedFontHeight(h, PixelsPerInch);
        c.setFont(f);
    };
    auto setPoints = [&](double points) {
        setHeight(platform::fontHeightForPoints(std::clamp(roundToDevice(points), -10000, 10000), PixelsPerInch));
    };
    if (angle == 0) {
        if (mode <= 2)
            setHeight(roundToDevice(size / YScale));
        else if (mode <= 5)
            setPoints(size);
        if (draw && farOffRaster(py, s.size(), 1.5)) {
            selectBody();
            return;
        }
        if (draw) {
            const platform::Size ext = c.textExtent(s);
            if (mode == 1 || mode == 4)
                px -= ext.cx / 2;
            if (mode == 2 || mode == 5)
                py -= ext.cy / 2;
        }
    } else {
        if (mode == 0 || mode == 2)
            setPoints(size / YScale);
        else if (mode == 3 || mode == 5)
            setPoints(size);
        if (draw && farOffRaster(py, s.size(), 1.5)) {
            selectBody();
            return;
        }
        if (draw && (mode == 2 || mode == 5))
            py += roundToDevice(std::sin(qDegreesToRadians(double(angle))) * c.textExtent(s).cx / 2.0);
    }
    if (!draw) {
        setMeasuredBox(measuredTextBox(angle, mode, x, y, size, s));
        return;
    }
    selectBody();
    textOutTurned(px, py, angle, s);
}

MeasuredBox kerno_object::measuredTextBox(std::int32_t angle, std::uint8_t mode, double x, double y, double size,
                                          const QString& s)
{
    if (mode <= 2) {
        // Sizes in log units: 1.25 x the size per character.
        const double w = 1.25 * size * s.size(), h = 1.25 * size;
        if (angle == 0)
            return {x, x + w, y - h, y};
        const double t = qDegreesToRadians(double(angle));
        if (angle > 0)
            return {x, x + w * std::cos(t) + h, y - h, y + w * std::sin(t)};
        return {x - h, x + w * std::cos(t), y - w * std::sin(t), y + h};
    }
    // A point-sized text (the depth scale's labels) measures where it is
    // drawn: its extent in the font just set, in the face of the font
    // record written before it, turned about its anchor and moved as the
    // drawing moves it. The extents then hold the whole text, so that a
    // picture cut at them, such as a metafile export, shows it whole.
    platform::Canvas& c = canvas();
    const platform::Font set = c.font();
    platform::Font measured = set;
    if (const auto& written = fontWritten()) {
        measured.face = text1252(written->name);
        platform::applyFontStyle(measured, written->style);
    }
    c.setFont(measured);
    const platform::Size ext = c.textExtent(s);
    c.setFont(set);
    const double w = ext.cx, h = ext.cy;
    // The drawn anchor's offset from (px, py), in device units (y down).
    double ax = 0, ay = 0;
    const double t = qDegreesToRadians(double(angle));
    if (angle == 0) {
        if (mode == 4)
            ax = -w / 2;
        if (mode == 5)
            ay = -h / 2;
    } else if (mode == 5) {
        ay = std::sin(t) * w / 2;
    }
    // Turned counterclockwise on the page, whose y grows downwards.
    const double cs = std::cos(t), sn = std::sin(t);
    double left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const double u : {0.0, w})
        for (const double v : {0.0, h}) {
            const double dx = ax + u * cs + v * sn, dy = ay - u * sn + v * cs;
            left = first ? dx : std::min(left, dx);
            right = first ? dx : std::max(right, dx);
            top = first ? dy : std::min(top, dy);
            bottom = first ? dy : std::max(bottom, dy);
            first = false;
        }
    return {x + left * XScale, x + right * XScale, y - bottom * YScale, y - top * YScale};
}

bool kerno_object::farOffRaster(int py, qsizetype characters, double margin) const
{
    // On an image a text beyond the body band paints no pixel; a printer or
    // PDF file gets every text it is given, so there nothing is left out.
    auto* painter = dynamic_cast<platform::PainterCanvas*>(Canvas);
    if (!painter || !painter->painter() || !painter->painter()->device()
        || painter->painter()->device()->devType() != QInternal::Image)
        return false;
    const int height = std::abs(painter->font().height);
    if (height == 0)
        return false;
    // Turned any way, no glyph reaches further than twice the font height
    // per character from the anchor; margin covers the centring that would
    // move the anchor by up to half that.
    const double reach = margin * 2.0 * (height + 2.0) * (double(characters) + 2.0);
    return py + reach < m_clipTop || py - reach > PageHeight;
}

// ------------------------------------------------------------------ header

QByteArray kerno_object::ExpandPageFields(const QByteArray& text, int pageNumber, int pageCount)
{
    QByteArray out = text;
    const qsizetype p = out.indexOf("#p");
    if (p >= 0)
        out = out.left(p) + QByteArray::number(pageNumber) + out.mid(p + 2);
    const qsizetype t = out.indexOf("#t");
    if (t >= 0)
        out = out.left(t) + QByteArray::number(pageCount) + out.mid(t + 2);
    return out.left(60);
}

void kerno_object::DrawHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2)
{
    if (band != HeaderMode)
        return;
    platform::Canvas& c = canvas();
    selectPage();
    c.moveTo(MapX(x1), MapHeaderY(y1));
    c.lineTo(MapX(x2), MapHeaderY(y2));
}

void kerno_object::DrawHeaderText(std::int32_t, std::int32_t angle, double x, double y, const QByteArray& text,
                                  std::uint8_t band)
{
    if (band != HeaderMode)
        return;
    selectPage();
    const QString s = text1252(ExpandPageFields(text, PageIndex + 1, LastPageIndex + 1));
    textOutTurned(MapX(x), MapHeaderY(y), angle, s);
}

void kerno_object::DrawPicture(const QByteArray& block, double x1, double y1, double x2, double y2,
                               std::uint8_t kind, std::uint8_t band)
{
    if (band != HeaderMode)
        return;
    platform::Canvas& c = canvas();
    selectPage();
    const int left = MapX(x1), top = MapHeaderY(y1), right = MapX(x2), bottom = MapHeaderY(y2);
    // A picture that is empty or damaged in the format file is left out,
    // with one status line, so that the rest of the page is still drawn.
    if (block.isEmpty()) {
        services::writeStatusLine(QStringLiteral("Header picture is empty and is left out"));
        return;
    }
    // Drawn from the bytes in memory: a picture never passes through a file
    // that another run, or a folder we may not write to, could spoil.
    try {
        if (kind == 0) {
            QByteArray stream = block;
            gfx::AddPlaceableHeader(stream, std::uint32_t(block.size() / 2),
                                    {0, 0, std::abs(right - left), std::abs(bottom - top)});
            gfx::DrawMetafileBytes(c, {left, top, right, bottom}, stream);
        } else if (kind == 1) {
            const QImage image = platform::decodeBmp(block, QStringLiteral("Header picture"));
            gfx::StretchDrawBitmap(c, image, left, top, right - left, bottom - top);
        }
    } catch (const base::Error& e) {
        services::writeStatusLine(QStringLiteral("Header picture cannot be loaded and is left out: ") + e.message());
    }
}

void kerno_object::DrawHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                     double y2, double xDensity, double yDensity, std::uint8_t band)
{
    if (band != HeaderMode)
        return;
    const int left = MapX(std::min(x1, x2)), right = MapX(std::max(x1, x2));
    const int top = MapHeaderY(std::min(y1, y2)), bottom = MapHeaderY(std::max(y1, y2));
    selectBoxClip({left, top, right, bottom});
    fillTiles(pattern, left, top, right, bottom, xDensity, yDensity);
    selectPage();
    if (frame) {
        DrawHeaderLine(band, x1, y1, x1, y2);
        DrawHeaderLine(band, x1, y2, x2, y2);
        DrawHeaderLine(band, x2, y2, x2, y1);
        DrawHeaderLine(band, x2, y1, x1, y1);
    }
}

void kerno_object::DrawHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double,
                                    double xSize, double, double)
{
    if (band != HeaderMode)
        return;
    selectPage();
    drawSymbolAt(symbol, MapX(x), MapHeaderY(y), xSize);
}

}  // namespace plot
