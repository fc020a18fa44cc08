#include "plotter/render/logmf_object.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/textblocklayout.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace plot {

namespace {

// Metafile coordinates are 16-bit.
constexpr int CoordMin = -32768;
constexpr int CoordMax = 32767;
// Metafiles at least this high (in screen pixels at 96 per inch) would
// overflow a clip rectangle in metafile units, so they get none.
constexpr int ClipHeightLimit = 3277;
// Tiles drawn for one pattern box at most: a pattern with tiny steps on a
// huge box must not stall the export.
constexpr double MaxTiles = 4.0e6;

int clampCoord(double v)
{
    return int(std::clamp(v, double(CoordMin), double(CoordMax)));
}

bool insideBox(double x, double y, const platform::Rect& box)
{
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

}  // namespace

// The deferred header items of a two-pass page: a compiled log of its own,
// written during the first pass and replayed over the white band.
struct logmf_object::Scratch {
    gd_object log;
};

logmf_object::logmf_object()
{
    PixelsPerInch = UnitsPerInch;
}

logmf_object::~logmf_object() = default;

void logmf_object::Create(const QString& patternLibraryPath, const QString& symbolLibraryPath)
{
    kerno_object::Create(patternLibraryPath, symbolLibraryPath);
    PixelsPerInch = UnitsPerInch;
}

void logmf_object::Destroy()
{
    try {
        if (!OutputPath.isEmpty() && m_metafile)
            SaveMetafile(OutputPath);
    } catch (...) {
        m_metafile.reset();
        Canvas = nullptr;
        kerno_object::Destroy();
        throw;
    }
    m_metafile.reset();
    Canvas = nullptr;
    kerno_object::Destroy();
}

void logmf_object::UpdateMetafileScales()
{
    XScale = XUnitsPerInch / UnitsPerInch;
    YScale = YUnitsPerInch / UnitsPerInch;
}

void logmf_object::SaveMetafile(const QString& path) const
{
    if (!m_metafile)
        throw base::Error(QStringLiteral("No metafile has been drawn"));
    m_metafile->writeFile(path, true);
}

// ------------------------------------------------------------------ mapping

int logmf_object::MapX(double x) const
{
    if (!(x == x))
        return 0;
    return clampCoord(std::nearbyint(std::clamp((x - extents().Xmin) / XScale, -1.0e9, 1.0e9)));
}

int logmf_object::MapY(double y) const
{
    const double v = double(roundToDevice(m_bodyOffset - (y - extents().Ymin) / YScale)) -
                     double(PageIndex) * PageHeight + m_topMargin;
    return clampCoord(v);
}

// ------------------------------------------------------------------ page

void logmf_object::setUpPage()
{
    const Extents& e = extents();
    m_topMargin = roundToDevice(PageHeight * 0.0025);
    m_clipTop = 0;
    m_blankBand = 0;
    int headerPart = 0;
    // The header part without a following-page header: every page carries
    // the first-page header.
    const bool hasFollowing = e.Zmax > 0.01;
    auto laterPageHeader = [&] {
        return hasFollowing ? roundToDevice(e.Zmax * UnitsPerInch * PageIndex) + roundToDevice(e.Zmin * UnitsPerInch)
                            : roundToDevice(e.Zmin * UnitsPerInch * (PageIndex + 1));
    };
    switch (HeaderMode) {
    case 1:
        headerPart = roundToDevice(e.Zmin * UnitsPerInch);
        break;
    case 2:
        m_clipTop = hasFollowing ? roundToDevice(e.Zmax * UnitsPerInch) : roundToDevice(e.Zmin * UnitsPerInch);
        headerPart = laterPageHeader();
        if (!hasFollowing)
            HeaderMode = 1;
        break;
    case 4:
        // The body sits where it would below the header; no header item is
        // drawn, and the band the header would take stays empty rather than
        // showing the end of the previous page again.
        headerPart = laterPageHeader();
        m_blankBand = hasFollowing ? roundToDevice(e.Zmax * UnitsPerInch) : roundToDevice(e.Zmin * UnitsPerInch);
        HeaderMode = 0;
        break;
    default:
        headerPart = 0;
        break;
    }
    m_bodyOffset = headerPart + roundToDevice(std::fabs(e.Ymax - e.Ymin) / YScale) + roundToDevice(UnitsPerInch * 0.05);
}

void logmf_object::Play()
{
    OpenRead();
    if (!IsOpen())
        return;
    Close();
    const std::uint8_t requestedMode = HeaderMode;
    setUpPage();
    const bool twoPass = requestedMode == 2;

    // The frame: the page width, and the height with a margin above and
    // below (the screen pixels of a 96 per inch screen, times ten).
    const int screenPpi = std::max(1, ScreenPixelsPerInch);
    const int width = std::clamp(roundToDevice(double(PageWidth) * UnitsPerInch / screenPpi), 1, CoordMax);
    const int heightPixels = roundToDevice(PageHeight * 0.1) + 2 * m_topMargin;
    const int height = std::clamp(PageHeight + 20 * m_topMargin, 1, CoordMax);
    m_frameHeight = height;
    m_metafile = std::make_unique<platform::MetafileCanvas>(platform::Size{width, height}, UnitsPerInch);
    Canvas = m_metafile.get();
    platform::MetafileCanvas& c = *m_metafile;
    const bool clipped = heightPixels < ClipHeightLimit;
    m_frameClip.reset();
    m_blockFontLeft.reset();
    if (clipped) {
        m_frameClip = platform::Rect{0, 0, width + 1, height + 1};
        c.setClipRect(*m_frameClip);
    }

    const QString source = FileName;
    kit::RemoveOnExit scratchFile;  // the scratch compiled log, however the replay ends
    m_secondPass = false;
    try {
        if (twoPass) {
            scratchFile.path = kit::ClaimTempFileName(QStringLiteral("$wmf"));
            m_scratch = std::make_unique<Scratch>();
            m_scratch->log.FileName = scratchFile.path;
            m_scratch->log.OpenWrite();
        }
        gd_object::Play();
        if (clipped)
            c.removeClip();
        m_frameClip.reset();
        if (m_blankBand > 0)
            paintWhiteBand(width, m_blankBand);
        if (twoPass) {
            // The header items go over whatever of the body reached into the
            // header band.
            std::unique_ptr<Scratch> scratch = std::move(m_scratch);
            scratch->log.extents() = extents();
            scratch->log.Finish();
            scratch->log.Close();
            scratch.reset();
            paintWhiteBand(width, m_clipTop);
            m_secondPass = true;
            FileName = scratchFile.path;
            gd_object::Play();
        }
    } catch (...) {
        m_scratch.reset();
        m_frameClip.reset();
        m_secondPass = false;
        FileName = source;
        throw;
    }
    m_secondPass = false;
    FileName = source;
}

RunPass logmf_object::PassRun(const RecordRun& run)
{
    // A frame as high as the coordinates go holds whatever the 16-bit
    // limit moved onto its edge; a whole log is drawn whole.
    if (!m_metafile || m_frameHeight >= CoordMax || !run.finite || run.yMin > run.yMax)
        return RunPass::Draw;
    // The rows before they are limited: MapY falls as depth rises.
    auto row = [&](double y) {
        return double(roundToDevice(m_bodyOffset - (y - extents().Ymin) / YScale)) - double(PageIndex) * PageHeight
               + m_topMargin;
    };
    const double reach = runReach(run, canvas().pen().width);
    // Text blocks above the frame change nothing; those below it shrink the
    // font as they would on the page, for the blocks after them.
    if (row(run.yMin) + reach < 0)
        return RunPass::PassOverQuietly;
    if (row(run.yMax) - reach > m_frameHeight)
        return RunPass::PassOver;
    return RunPass::Draw;
}

bool logmf_object::TextBlockUnseen(const knv::TextBlock& b)
{
    // Below the frame neither the block's frame, drawn with the current
    // pen, nor its lines, which start below its top, show. A whole log (a
    // frame as high as the coordinates go) keeps every record.
    if (!m_metafile || m_frameHeight >= CoordMax)
        return false;
    const int top = MapY(b.y1), bottom = MapY(b.y2);
    return bottom >= m_clipTop && std::min(top, bottom) - canvas().pen().width - 2 > m_frameHeight;
}

bool logmf_object::PolygonUnseen(std::span<const platform::Point> points) const
{
    if (!m_metafile || m_frameHeight >= CoordMax || points.empty())
        return false;
    int top = points.front().y;
    for (const platform::Point& p : points)
        top = std::min(top, p.y);
    return top - canvas().pen().width - 2 > m_frameHeight;
}

void logmf_object::paintWhiteBand(int width, int height)
{
    if (height <= 0)
        return;
    platform::Canvas& c = canvas();
    c.setPen(platform::Pen{platform::PenStyle::Solid, 0, 0xFFFFFF});
    platform::Brush white;
    white.style = platform::BrushStyle::Solid;
    white.color = 0xFFFFFF;
    c.setBrush(white);
    c.rectangle(0, 0, width, height);
}

// ------------------------------------------------------------------ state

void logmf_object::SetPenWidth(std::int32_t width)
{
    platform::Pen p = canvas().pen();
    p.width = std::clamp(width, 0, CoordMax);
    canvas().setPen(p);
}

void logmf_object::SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style)
{
    m_fontName = name;
    m_fontPoints = size;
    m_fontStyle = style;
    // Points at 960 units per inch: the same size on paper as on the screen.
    kerno_object::SetFont(name, size, style);
}

// ------------------------------------------------------------------ body

void logmf_object::DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2,
                                 double y2, const QByteArray& text)
{
    platform::Canvas& c = canvas();
    const int left = MapX(x1), top = MapY(y1), right = MapX(x2), bottom = MapY(y2);
    if (bottom < m_clipTop)
        return;
    const bool belowFrame = TextBlockUnseen(knv::TextBlock{x1, y1, x2, y2, layout, frame});
    if (frame && !belowFrame)
        c.rectangle(left, top, right, bottom);
    // The block is set as the screen sets it, in the screen's pixels and
    // measured as the page measures them, and drawn at this surface's finer
    // units: the same lines in the same font sizes, cut at the same place.
    const int screenPpi = std::max(1, ScreenPixelsPerInch);
    const double ratio = double(UnitsPerInch) / screenPpi;
    const double xs = XUnitsPerInch / screenPpi, ys = YUnitsPerInch / screenPpi;
    const double ymin = extents().Ymin;
    const platform::Rect box{roundToDevice(x1 / xs), roundToDevice(-(y1 - ymin) / ys), roundToDevice(x2 / xs),
                             roundToDevice(-(y2 - ymin) / ys)};
    auto toX = [&](int px) { return clampCoord(left + std::nearbyint((px - box.left) * ratio)); };
    auto toY = [&](int py) { return clampCoord(top + std::nearbyint((py - box.top) * ratio)); };
    platform::Canvas& measure = measuringCanvas();
    // The font in force, on the screen: the one the last block left, unless
    // a record has set another since.
    platform::Font screenFont = c.font();
    if (m_blockFontLeft && *m_blockFontLeft == c.font()) {
        screenFont = m_blockFontOnScreen;
    } else if (screenFont.height != 0) {
        const int h = roundToDevice(std::abs(screenFont.height) / ratio);
        screenFont.height = (screenFont.height < 0 ? -1 : 1) * std::max(1, h);
    }
    measure.setFont(screenFont);
    const TextBlockLayout lines(layout, frame, box, screenPpi, text);
    if (belowFrame) {
        lines.layOut(measure, [](int, int) { return false; }, [](const TextBlockLayout::Line&) {});
    } else {
        const int cut = toY(lines.cutBottom());
        selectTextClip({left, m_clipTop, right, cut});
        // Lines that start below the cut or below the frame show nothing.
        lines.layOut(
            measure, [&](int, int lineTop) { return lineTop < lines.cutBottom() && toY(lineTop) < m_frameHeight; },
            [&](const TextBlockLayout::Line& line) {
                platform::Font f = measure.font();
                f.height = clampCoord(std::nearbyint(line.fontHeight * ratio));
                c.setFont(f);
                c.textOut(toX(line.left), toY(line.top), line.text);
            });
        selectFrameClip();
    }
    // The next block starts from the height the last line was set in.
    m_blockFontOnScreen = measure.font();
    platform::Font leftFont = m_blockFontOnScreen;
    if (leftFont.height != 0)
        leftFont.height = clampCoord(std::nearbyint(leftFont.height * ratio));
    c.setFont(leftFont);
    m_blockFontLeft = leftFont;
}

platform::Canvas& logmf_object::measuringCanvas()
{
    const int screenPpi = std::max(1, ScreenPixelsPerInch);
    if (!m_measure || m_measure->dpiY() != screenPpi) {
        m_measure.reset();
        m_measureImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(screenPpi / 0.0254));
        m_measureImage->setDotsPerMeterX(dotsPerMeter);
        m_measureImage->setDotsPerMeterY(dotsPerMeter);
        m_measure = std::make_unique<platform::PainterCanvas>(m_measureImage.get());
        m_measure->setResolution(screenPpi, screenPpi);
    }
    return *m_measure;
}

void logmf_object::selectTextClip(platform::Rect r)
{
    if (m_frameClip) {
        r.left = std::max(r.left, m_frameClip->left);
        r.top = std::max(r.top, m_frameClip->top);
        r.right = std::min(r.right, m_frameClip->right);
        r.bottom = std::min(r.bottom, m_frameClip->bottom);
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    canvas().setClipRect(r);
}

void logmf_object::selectFrameClip()
{
    if (m_frameClip)
        canvas().setClipRect(*m_frameClip);
    else
        canvas().removeClip();
}

void logmf_object::DrawRotatedText(std::int32_t angle, std::uint8_t mode, double x, double y, double z,
                                   double size, const QByteArray& text, bool draw)
{
    // A turned text of modes 0 and 2 takes its depth-unit size as points at
    // the screen's resolution; at 960 units per inch the same number of
    // points would be ten times larger than on the screen.
    if (draw && angle != 0 && (mode == 0 || mode == 2))
        size = size * std::max(1, ScreenPixelsPerInch) / UnitsPerInch;
    kerno_object::DrawRotatedText(angle, mode, x, y, z, size, text, draw);
}

platform::Point logmf_object::cutAtBox(platform::Point inside, platform::Point outside, const platform::Rect& box)
{
    double ix = inside.x, iy = inside.y;
    double ox = outside.x, oy = outside.y;
    for (int i = 0; i < 100 && std::hypot(ox - ix, oy - iy) >= 1.0; ++i) {
        const double mx = (ix + ox) / 2, my = (iy + oy) / 2;
        if (insideBox(mx, my, box)) {
            ix = mx;
            iy = my;
        } else {
            ox = mx;
            oy = my;
        }
    }
    // The box edges are whole units, so rounding a point inside stays inside.
    return {roundToDevice(ix), roundToDevice(iy)};
}

void logmf_object::DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                  double y2, double xDensity, double yDensity)
{
    const int left = MapX(std::min(x1, x2)), right = MapX(std::max(x1, x2));
    const int bottom = MapY(std::min(y1, y2)), top = MapY(std::max(y1, y2));
    const platform::Rect box{left, top, right, bottom};
    const auto lib = pattern <= 250 && xDensity > 0 && yDensity > 0 ? libraryPattern(pattern) : std::nullopt;
    if (lib && !lib->strokes.empty()) {
        platform::Canvas& c = canvas();
        const double ux = xDensity * 0.02 * UnitsPerInch;
        const double uy = yDensity * 0.02 * UnitsPerInch;
        // A tile steps at least one unit, whatever the file says.
        const double stepX = std::max(1.0, lib->cellWidth * ux);
        const double stepY = std::max(1.0, lib->cellHeight * uy);
        if (lib->cellWidth * ux < 1.0 && lib->cellHeight * uy < 1.0) {
            // Tiles smaller than a unit cover the whole box: one solid fill
            // in the pen colour, as the pattern would look.
            platform::Brush solid;
            solid.style = platform::BrushStyle::Solid;
            solid.color = c.pen().color;
            c.fillRect({left, top, right + 1, bottom + 1}, solid);
        } else if (((right - left) / stepX + 1) * ((bottom - top) / stepY + 1) <= MaxTiles) {
            for (double tx = left; tx <= right; tx += stepX) {
                for (double ty = bottom; ty >= top; ty -= stepY) {
                    for (const LibraryStroke& s : lib->strokes) {
                        const platform::Point a{roundToDevice(tx + ux * s.x1), roundToDevice(ty - uy * s.y1)};
                        const platform::Point b{roundToDevice(tx + ux * s.x2), roundToDevice(ty - uy * s.y2)};
                        const bool aIn = insideBox(a.x, a.y, box), bIn = insideBox(b.x, b.y, box);
                        if (a == b) {
                            if (aIn)
                                c.setPixel(a.x, a.y, c.pen().color);
                        } else if (aIn && bIn) {
                            c.moveTo(a.x, a.y);
                            c.lineTo(b.x, b.y);
                        } else if (aIn || bIn) {
                            const platform::Point from = aIn ? a : b;
                            const platform::Point to = cutAtBox(from, aIn ? b : a, box);
                            c.moveTo(from.x, from.y);
                            c.lineTo(to.x, to.y);
                        }
                    }
                }
            }
        }
    }
    if (frame)
        DrawBox(x1, y1, x2, y2);
}

void logmf_object::DrawArc(double x, double y, double radius, double startBearing, double endBearing)
{
    gd_object::DrawArc(x, y, radius, startBearing, endBearing);
}

void logmf_object::DrawBitmapBox(const QByteArray&, std::uint8_t, double, double, double, double, std::uint8_t) {}

void logmf_object::DrawRectangle(double, double, double, double) {}

void logmf_object::DrawHeaderPattern(std::int32_t, std::uint8_t, double, double, double, double, double, double,
                                     std::uint8_t)
{
}

void logmf_object::DrawHeaderSymbol(std::uint16_t, std::uint8_t, double, double, double, double, double, double) {}

// ------------------------------------------------------------------ header

void logmf_object::DrawHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2)
{
    if (band != HeaderMode)
        return;
    if (deferring()) {
        const platform::Pen& pen = canvas().pen();
        gd_object& s = m_scratch->log;
        s.WritePenColor(pen.color);
        s.WritePenWidth(pen.width);
        s.WritePenStyle(std::uint8_t(pen.style));
        s.WriteHeaderLine(band, x1, y1, x2, y2);
        return;
    }
    kerno_object::DrawHeaderLine(band, x1, y1, x2, y2);
}

void logmf_object::DrawHeaderText(std::int32_t size, std::int32_t angle, double x, double y, const QByteArray& text,
                                  std::uint8_t band)
{
    if (band != HeaderMode)
        return;
    // The scratch file holds the texts with their page fields filled in
    // already; filling them again would replace a second "#p".
    const QByteArray shown = m_secondPass ? text.left(60) : ExpandPageFields(text, PageIndex + 1, LastPageIndex + 1);
    platform::Canvas& c = canvas();
    if (deferring()) {
        const platform::Font& f = c.font();
        const std::uint8_t style = std::uint8_t(platform::fontStyleBits(f));
        gd_object& s = m_scratch->log;
        s.WriteFont(platform::toWindows1252(f.face).left(40), m_fontPoints, style);
        s.WriteHeaderText(size, angle, x, y, shown, band);
        return;
    }
    textOutTurned(MapX(x), MapHeaderY(y), angle, platform::fromWindows1252(shown));
}

void logmf_object::DrawPicture(const QByteArray& block, double x1, double y1, double x2, double y2,
                               std::uint8_t kind, std::uint8_t band)
{
    if (band != HeaderMode)
        return;
    // Deferred like the header lines and texts, so that the white band of a
    // two-pass page does not paint over the picture.
    if (deferring()) {
        m_scratch->log.WritePicture(block, x1, y1, x2, y2, kind, band);
        return;
    }
    kerno_object::DrawPicture(block, x1, y1, x2, y2, kind, band);
}

// ------------------------------------------------------------------ export

MetafilePageSetup metafilePageSetup(const MetafileExportRequest& request, const Extents& extents, double scale)
{
    constexpr int upi = logmf_object::UnitsPerInch;
    MetafilePageSetup s;
    s.width = roundToDevice(request.pageWidthInches * request.screenPpi);
    const double bodyUnits = scale > 0 ? std::fabs(extents.Ymax - extents.Ymin) / (scale / upi) : 0.0;
    switch (request.mode) {
    case MetafileExportMode::PageWithHeader:
        s.height = roundToDevice(request.pageHeightInches * upi);
        s.pageIndex = request.page;
        s.headerMode = request.page > 0 ? 2 : 1;
        break;
    case MetafileExportMode::PageWithoutHeader:
        s.height = roundToDevice(request.pageHeightInches * upi);
        s.pageIndex = request.page;
        s.headerMode = 4;
        break;
    case MetafileExportMode::LogWithFirstHeader:
        s.height = roundToDevice(extents.Zmin * upi + bodyUnits);
        s.pageIndex = 0;
        s.headerMode = 1;
        break;
    case MetafileExportMode::LogWithoutHeaders:
        s.height = roundToDevice(bodyUnits);
        s.pageIndex = 0;
        s.headerMode = 0;
        break;
    }
    return s;
}

void ExportLogMetafile(const MetafileExportRequest& request, const TLogEdSettings& settings)
{
    if (request.sourceFile.isEmpty() || request.targetFile.isEmpty())
        throw base::Error(QStringLiteral("No compiled log or no metafile name was given."));
    if (!(settings.scale > 0) || !(request.pageWidthInches > 0) || !(request.pageHeightInches > 0) ||
        request.screenPpi <= 0 || request.page < 0)
        throw base::Error(QStringLiteral("The page size or the scale does not allow a metafile export."));
    // An existing file of that name is replaced only by a finished metafile:
    // a failed export leaves it as it was.
    logmf_object mf;
    mf.Create(settings.patternLibrary, settings.symbolLibrary);
    try {
        mf.FileName = request.sourceFile;
        if (request.shown && request.shown->HoldsFile())
            mf.ShareHeld(*request.shown);
        // A file that is not a compiled log has been reported by the reader
        // (numbered error 1033); nothing is written.
        mf.OpenRead();
        if (!mf.IsOpen()) {
            mf.Destroy();
            return;
        }
        mf.Close();
        const MetafilePageSetup setup = metafilePageSetup(request, mf.extents(), settings.scale);
        mf.OutputPath = request.targetFile;
        mf.XUnitsPerInch = 1.0;
        mf.YUnitsPerInch = settings.scale;
        mf.UpdateMetafileScales();
        mf.ScreenPixelsPerInch = request.screenPpi;
        mf.PageWidth = setup.width;
        mf.PageHeight = setup.height;
        mf.PageIndex = setup.pageIndex;
        mf.LastPageIndex = request.lastPageIndex;
        mf.HeaderMode = setup.headerMode;
        mf.Play();
        kit::HideStatus();
        mf.Destroy();
    } catch (...) {
        kit::HideStatus();
        mf.OutputPath.clear();
        try {
            mf.Destroy();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace plot
