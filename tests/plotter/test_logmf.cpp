// Metafile export of compiled logs: page set-up per export choice, the
// renderer's own clipping, the two-pass page with the following-page
// header, text sizes against the screen, and the exports of the sample log
// as an outside reader sees them.

#include "../platform_codecs/libwmffonts.h"
#include "biglog.h"
#include "compilefixture.h"
#include "kernopage.h"
#include "userlog.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"
#include "plotter/render/kerno_object.h"
#include "plotter/render/compilelogfile.h"
#include "plotter/render/logmf_object.h"
#include "plotter/render/plotview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <climits>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace plot;

namespace {

// Points the kit's program folder at a folder of the test and back
// afterwards.
struct WorkFolder {
    QTemporaryDir dir;
    QString oldFolder = kit::WorkDir();
    QString oldName = kit::ExeBaseName();
    WorkFolder() { kit::SetProgramFolder(dir.path() + QLatin1Char('/'), QStringLiteral("Kernav98")); }
    ~WorkFolder() { kit::SetProgramFolder(oldFolder, oldName); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Files left in the program folder or the run's work folder whose
    // names start with prefix.
    QStringList leftovers(const QString& prefix) const
    {
        QStringList left;
        for (const QString& folder : {dir.path(), kit::TempDir()})
            left += QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
        return left;
    }
};

// Writes a compiled log through the writer; Zmin and Zmax are the header heights.
void writeKnv(const QString& path, double zmin, double zmax, const std::function<void(gd_object&)>& body)
{
    gd_object log;
    log.FileName = path;
    log.OpenWrite();
    body(log);
    log.extents().Zmin = zmin;
    log.extents().Zmax = zmax;
    log.Finish();
    log.Close();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<platform::MetafileRecord> recordsOf(const QByteArray& wmf)
{
    std::vector<platform::MetafileRecord> out;
    const platform::MetafileInfo info = platform::readMetafileInfo(wmf);
    platform::forEachMetafileRecord(wmf, info, [&](const platform::MetafileRecord& r) { out.push_back(r); });
    return out;
}

int word(const platform::MetafileRecord& r, int i)
{
    return int(std::int16_t(std::uint8_t(r.params[2 * i]) | (std::uint8_t(r.params[2 * i + 1]) << 8)));
}

QString textOf(const platform::MetafileRecord& r)
{
    const int n = std::clamp(word(r, 0), 0, int(r.params.size()) - 2);
    return platform::fromWindows1252(r.params.mid(2, n));
}

// TEXTOUT: its top-left corner (the text is drawn top-aligned).
platform::Point textPoint(const platform::MetafileRecord& r)
{
    const int n = word(r, 0);
    const int at = 1 + (n + 1) / 2;
    return {word(r, at + 1), word(r, at)};
}

// A renderer set up as the export sets it, on a 96 per inch screen at scale 50.
void setUp(logmf_object& mf, const QString& knv, int pageIndex, int headerMode, double pageWidthInches = 8.0,
           double pageHeightInches = 10.5, double scale = 50.0)
{
    mf.FileName = knv;
    mf.XUnitsPerInch = 1.0;
    mf.YUnitsPerInch = scale;
    mf.UpdateMetafileScales();
    mf.ScreenPixelsPerInch = 96;
    mf.PageWidth = int(std::lround(pageWidthInches * 96));
    mf.PageHeight = int(std::lround(pageHeightInches * 960));
    mf.PageIndex = pageIndex;
    mf.LastPageIndex = 2;
    mf.HeaderMode = std::uint8_t(headerMode);
}

}  // namespace

// ------------------------------------------------------------------ set-up

TEST(LogMetafile, ExportChoicesGiveHeightPageAndHeaderMode)
{
    Extents e;
    e.Xmin = 0.5;
    e.Xmax = 8;
    e.Ymin = -500;
    e.Ymax = 0;
    e.Zmin = 1.5;
    e.Zmax = 0.75;
    struct Case {
        MetafileExportMode mode;
        int page;
        int height, pageIndex, headerMode;
    } cases[] = {
        // 10 inch of body at 50 units per inch = 9600 units.
        {MetafileExportMode::PageWithHeader, 0, 10080, 0, 1},
        {MetafileExportMode::PageWithHeader, 2, 10080, 2, 2},
        {MetafileExportMode::PageWithoutHeader, 2, 10080, 2, 4},
        {MetafileExportMode::LogWithFirstHeader, 2, 1440 + 9600, 0, 1},
        {MetafileExportMode::LogWithoutHeaders, 2, 9600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        MetafileExportRequest rq;
        rq.mode = c.mode;
        rq.page = c.page;
        const MetafilePageSetup s = metafilePageSetup(rq, e, 50.0);
        EXPECT_EQ(s.width, 768);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.pageIndex, c.pageIndex);
        EXPECT_EQ(s.headerMode, c.headerMode);
    }
}

TEST(LogMetafile, PlaySetsUpThePageByHeaderMode)
{
    WorkFolder work;
    // Body 0..-100 at 50 per inch: 2 inches = 1920 units.
    struct Case {
        double zmin, zmax;
        int mode, page;
        int clipTop, headerPart, modeAfter;
    } cases[] = {
        {1.5, 0.75, 0, 1, 0, 0, 0},
        // The whole log with a first header of 1.5 inch: body 1.5 x 960 + 0.05 x 960 below the top.
        {1.5, 0.75, 1, 0, 0, 1440, 1},
        {1.5, 0.75, 2, 2, 720, 2 * 720 + 1440, 2},
        // No following-page header: every page carries the first one.
        {1.5, 0.0, 2, 2, 1440, 3 * 1440, 1},
        {1.5, 0.75, 4, 2, 0, 2 * 720 + 1440, 0},
        {1.5, 0.0, 4, 2, 0, 3 * 1440, 0},
    };
    const QString knv = work.path(QStringLiteral("setup.knv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " zmax " << c.zmax);
        writeKnv(knv, c.zmin, c.zmax, [](gd_object& g) { g.WriteLine(0.5, 0, 0, 1.5, -100, 0); });
        logmf_object mf;
        setUp(mf, knv, c.page, c.mode);
        mf.Play();
        const int topMargin = 25;  // 10.5 x 960 x 0.0025, rounded
        EXPECT_EQ(mf.TopMargin(), topMargin);
        EXPECT_EQ(mf.MetafileClipTop(), c.clipTop);
        EXPECT_EQ(mf.MetafileBodyOffset(), c.headerPart + 1920 + 48);
        EXPECT_EQ(mf.HeaderMode, c.modeAfter);
        EXPECT_EQ(mf.MapX(0.5), 0);  // the log's leftmost x is the metafile's left edge
        if (c.page == 0) {
            EXPECT_EQ(mf.MapY(0), c.headerPart + 48 + topMargin);
        }
        EXPECT_TRUE(work.leftovers(QStringLiteral("$wmf")).isEmpty());
    }
}

// ------------------------------------------------------------------ clipping

TEST(LogMetafile, PatternStrokeIsCutAtTheBoxWithinOneUnit)
{
    const platform::Rect box{100, 200, 400, 600};
    struct Case {
        platform::Point in, out;
        double ex, ey;  // where the stroke crosses the edge
    } cases[] = {
        {{300, 400}, {500, 400}, 400, 400},      // right edge
        {{150, 250}, {50, 250}, 100, 250},       // left edge
        {{200, 300}, {200, 100}, 200, 200},      // top edge
        {{120, 580}, {180, 640}, 140, 600},      // bottom edge, slanted
        {{390, 590}, {1390, 1590}, 400, 600},    // through the corner
        {{399, 201}, {30000, -29000}, 399.03, 200},  // long and flat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.out.x << "," << c.out.y);
        const platform::Point p = logmf_object::cutAtBox(c.in, c.out, box);
        EXPECT_GE(p.x, box.left);
        EXPECT_LE(p.x, box.right);
        EXPECT_GE(p.y, box.top);
        EXPECT_LE(p.y, box.bottom);
        EXPECT_LE(std::hypot(p.x - c.ex, p.y - c.ey), 1.5);
    }
}

TEST(LogMetafile, PatternBoxStaysInsideItsBoxWithoutClipRegions)
{
    WorkFolder work;
    const TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    const QString knv = work.path(QStringLiteral("pattern.knv"));
    writeKnv(knv, 0, 0, [](gd_object& g) {
        g.WritePatternBox(0.5, 0, 1.5, -30, 1, 1.0, 1.0, 0);
        g.WritePatternBox(2.0, -10, 3.1, -35, 2, 0.7, 1.3, 1);
    });
    logmf_object mf;
    mf.Create(settings.patternLibrary, settings.symbolLibrary);
    setUp(mf, knv, 0, 0);
    mf.Play();
    const platform::Rect boxes[] = {{mf.MapX(0.5), mf.MapY(0), mf.MapX(1.5), mf.MapY(-30)},
                                    {mf.MapX(2.0), mf.MapY(-10), mf.MapX(3.1), mf.MapY(-35)}};
    int points = 0, clips = 0, touchingEdge = 0;
    for (const auto& r : recordsOf(mf.Metafile()->metafile(false))) {
        if (r.function == platform::wmf::IntersectClipRect || r.function == platform::wmf::ExcludeClipRect)
            ++clips;
        if (r.function != platform::wmf::MoveTo && r.function != platform::wmf::LineTo && r.function != platform::wmf::SetPixel)
            continue;
        // MOVETO/LINETO: y, x; SETPIXEL: y, x after the colour.
        const int at = r.function == platform::wmf::SetPixel ? 2 : 0;
        const platform::Point p{word(r, at + 1), word(r, at)};
        ++points;
        bool inside = false;
        for (const platform::Rect& b : boxes) {
            if (p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom) {
                inside = true;
                if (p.x == b.left || p.x == b.right || p.y == b.top || p.y == b.bottom)
                    ++touchingEdge;
            }
        }
        EXPECT_TRUE(inside) << p.x << "," << p.y;
    }
    EXPECT_GT(points, 50);
    EXPECT_GT(touchingEdge, 4);  // strokes cut at the edges, and the second box's frame
    EXPECT_EQ(clips, 1);         // the page's own clip rectangle only
}

TEST(LogMetafile, PatternTilesSmallerThanAUnitFillTheBox)
{
    // Pattern 1 has 8-unit cells: 8 x 0.005 x 0.02 x 960 = 0.77 metafile units.
    WorkFolder work;
    const TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    auto records = [&](double density) {
        const QString knv = work.path(QStringLiteral("dense.knv"));
        writeKnv(knv, 0, 0, [&](gd_object& g) {
            g.WritePenColor(0x00FF00);
            g.WritePatternBox(0.5, 0, 1.5, -30, 1, density, density, 0);
        });
        logmf_object mf;
        mf.Create(settings.patternLibrary, settings.symbolLibrary);
        setUp(mf, knv, 0, 0);
        mf.Play();
        std::map<int, int> count;
        for (const auto& r : recordsOf(mf.Metafile()->metafile(false)))
            ++count[r.function];
        return count;
    };
    auto dense = records(0.005);
    auto none = records(0);
    EXPECT_EQ(dense[platform::wmf::SetPixel], 0);
    EXPECT_EQ(dense[platform::wmf::LineTo], none[platform::wmf::LineTo]);
    EXPECT_EQ(dense[platform::wmf::Rectangle], none[platform::wmf::Rectangle] + 1);
    EXPECT_GT(records(1.0)[platform::wmf::SetPixel], 50);
}

// ------------------------------------------------------------------ texts

TEST(LogMetafile, TextsComeOutAtTheScreenSize)
{
    WorkFolder work;
    const QString knv = work.path(QStringLiteral("texts.knv"));
    writeKnv(knv, 0, 0, [](gd_object& g) {
        g.WriteFont("Arial", 10, 0);
        g.WriteLine(0.5, 0, 0, 4, -100, 0);
        g.WriteRotatedText(12, 0, 1.0, -10, 0, 5, "pointsFlat");
        g.WriteRotatedText(12, 90, 1.0, -20, 0, 5, "pointsTurned");
        g.WriteRotatedText(3, 0, 1.0, -30, 0, 0, "depthFlat");
        g.WriteRotatedText(3, 90, 1.0, -40, 0, 0, "depthTurned");
        g.WriteFont("Arial", 14, 1);
        g.WriteTextBlock(0, 1, 2.0, -50, 3.5, -70, "block\r");
    });
    // On the screen.
    struct Drawn {
        QString text;
        int height;
    };
    struct ScreenCanvas : platform::RecordingCanvas {
        std::vector<Drawn> drawn;
        void textOut(int x, int y, const QString& text) override
        {
            drawn.push_back({text, font().height});
            RecordingCanvas::textOut(x, y, text);
        }
    } screen;
    kerno_object k;
    k.FileName = knv;
    k.Canvas = &screen;
    testfix::setPage(k, 96, 768, 1008, 50.0);
    k.HeaderMode = 0;
    k.Play();

    logmf_object mf;
    setUp(mf, knv, 0, 0);
    mf.Play();
    std::vector<Drawn> metafile;
    int lastFontHeight = 0;
    for (const auto& r : recordsOf(mf.Metafile()->metafile(false))) {
        if (r.function == platform::wmf::CreateFontIndirect)
            lastFontHeight = word(r, 0);
        else if (r.function == platform::wmf::TextOut)
            metafile.push_back({textOf(r), lastFontHeight});
    }
    ASSERT_EQ(screen.drawn.size(), 5u);
    ASSERT_EQ(metafile.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(screen.drawn[i].text.toStdString());
        EXPECT_EQ(metafile[i].text, screen.drawn[i].text);
        // Ten metafile units to a screen pixel, less the screen's rounding.
        EXPECT_NEAR(metafile[i].height, 10 * screen.drawn[i].height, 10);
    }
}

namespace {

// A text block as a surface shows it: each line drawn above the block's
// cut, with its font size in points and how far below the block's first
// line it starts, and the cut below the first line (inches).
struct SetLine {
    QString text;
    double points = 0;
    double below = 0;
    bool operator==(const SetLine&) const = default;
};
struct SetBlock {
    std::vector<SetLine> lines;
    double cut = 0;
    bool cutByPage = false;  // the page's own edge cut it
};
// By the place of the block's record in the compiled log.
using SetBlocks = std::map<qint64, SetBlock>;

std::ostream& operator<<(std::ostream& o, const SetLine& l)
{
    return o << '"' << l.text.toStdString() << "\" " << l.points << "pt +" << l.below << "in";
}

// A recording canvas that measures texts as the page image does, and keeps
// each text drawn with its font height and the clip in force.
struct PageRecording : platform::RecordingCanvas {
    struct Out {
        QString text;
        int x = 0, y = 0, height = 0;
        platform::Rect clip;
    };
    std::vector<Out> outs;
    QImage image{1, 1, QImage::Format_RGB32};
    std::unique_ptr<platform::PainterCanvas> measure;
    PageRecording(int width, int height, int ppi) : RecordingCanvas(platform::Rect{0, 0, width, height}, ppi)
    {
        image.setDotsPerMeterX(int(std::lround(ppi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(ppi / 0.0254)));
        measure = std::make_unique<platform::PainterCanvas>(&image);
        measure->setResolution(ppi, ppi);
    }
    platform::Size textExtent(const QString& text) override
    {
        measure->setFont(font());
        return measure->textExtent(text);
    }
    platform::FontMetrics fontMetrics() override
    {
        measure->setFont(font());
        return measure->fontMetrics();
    }
    void textOut(int x, int y, const QString& text) override
    {
        outs.push_back({text, x, y, font().height, clipBox()});
        RecordingCanvas::textOut(x, y, text);
    }
};

SetBlock setBlock(const std::vector<PageRecording::Out>& outs, std::size_t from, std::size_t to, double ppi,
                  int pageHeight)
{
    SetBlock b;
    for (std::size_t i = from; i < to; ++i) {
        const PageRecording::Out& o = outs[i];
        // A line starting at or below the clip's bottom shows nothing.
        if (o.y >= o.clip.bottom)
            continue;
        if (b.lines.empty()) {
            b.cut = (o.clip.bottom - o.y) / ppi;
            b.cutByPage = o.clip.bottom >= pageHeight;
        }
        b.lines.push_back({o.text.trimmed(), o.height * 72.0 / ppi, (o.y - outs[from].y) / ppi});
    }
    return b;
}

// The blocks of one page drawn by the screen renderer on a recording canvas
// at 96 pixels per inch, as the page image draws them.
SetBlocks pageBlocks(const QString& knv, double scale, double widthInches, double heightInches, int page,
                     int headerMode)
{
    constexpr int ppi = 96;
    PageRecording canvas(int(widthInches * ppi), int(heightInches * ppi), ppi);
    struct Noting : kerno_object {
        PageRecording* rec = nullptr;
        std::vector<std::tuple<qint64, std::size_t, std::size_t>> blocks;
        void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           const QByteArray& text) override
        {
            const std::size_t from = rec->outs.size();
            kerno_object::DrawTextBlock(layout, frame, x1, y1, x2, y2, text);
            blocks.emplace_back(recordStart(), from, rec->outs.size());
        }
    } k;
    k.rec = &canvas;
    k.FileName = knv;
    k.Canvas = &canvas;
    testfix::setPage(k, ppi, canvas.clipBox().right, canvas.clipBox().bottom, scale);
    k.PageIndex = page;
    k.HeaderMode = std::uint8_t(headerMode);
    k.Play();
    SetBlocks out;
    for (const auto& [at, from, to] : k.blocks)
        out[at] = setBlock(canvas.outs, from, to, ppi, k.PageHeight);
    return out;
}

// The blocks of a metafile page, read back through the project's player:
// which text records each block wrote is noted while it draws.
struct MetafileBlocks {
    SetBlocks blocks;
    QByteArray wmf;
};
MetafileBlocks metafileBlocks(const QString& knv, double scale, double widthInches, double heightInches, int page,
                              MetafileExportMode mode)
{
    struct Noting : logmf_object {
        std::vector<std::tuple<qint64, int, int>> blocks;  // record place, metafile records from, to
        void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           const QByteArray& text) override
        {
            const int from = Metafile()->recordCount();
            logmf_object::DrawTextBlock(layout, frame, x1, y1, x2, y2, text);
            blocks.emplace_back(recordStart(), from, Metafile()->recordCount());
        }
    } mf;
    MetafileExportRequest rq;
    rq.mode = mode;
    rq.page = page;
    rq.pageWidthInches = widthInches;
    rq.pageHeightInches = heightInches;
    mf.FileName = knv;
    mf.OpenRead();
    mf.Close();
    const MetafilePageSetup setup = metafilePageSetup(rq, mf.extents(), scale);
    mf.XUnitsPerInch = 1.0;
    mf.YUnitsPerInch = scale;
    mf.UpdateMetafileScales();
    mf.ScreenPixelsPerInch = 96;
    mf.PageWidth = setup.width;
    mf.PageHeight = setup.height;
    mf.PageIndex = setup.pageIndex;
    mf.LastPageIndex = 1;
    mf.HeaderMode = setup.headerMode;
    mf.Play();
    MetafileBlocks out;
    out.wmf = mf.Metafile()->metafile(true);
    // The text records in order, and the block each belongs to.
    const platform::MetafileInfo info = platform::readMetafileInfo(out.wmf);
    std::vector<int> recordOfText;
    int index = 0;
    platform::forEachMetafileRecord(out.wmf, info, [&](const platform::MetafileRecord& r) {
        if (r.function == platform::wmf::TextOut)
            recordOfText.push_back(index);
        ++index;
    });
    PageRecording played(info.bounds.right, info.bounds.bottom, 960);
    platform::playMetafile(out.wmf, played, info.bounds);
    EXPECT_EQ(played.outs.size(), recordOfText.size());
    for (const auto& [at, from, to] : mf.blocks) {
        const auto first = std::lower_bound(recordOfText.begin(), recordOfText.end(), from);
        const auto last = std::lower_bound(recordOfText.begin(), recordOfText.end(), to);
        out.blocks[at] = setBlock(played.outs, std::size_t(first - recordOfText.begin()),
                                  std::size_t(last - recordOfText.begin()), 960, INT_MAX);
    }
    return out;
}

// Every block the page shows whole (or, with every false, every one that
// both show) is in the metafile with the same lines in the same sizes and
// the same cut; returns how many were compared.
int expectSameBlocks(const SetBlocks& page, const SetBlocks& metafile, bool every = true)
{
    int compared = 0;
    for (const auto& [at, block] : page) {
        if (block.lines.empty() || block.cutByPage)
            continue;
        SCOPED_TRACE(testing::Message() << "block at " << at << " " << block.lines.front().text.toStdString());
        const auto it = metafile.find(at);
        if (it == metafile.end() || it->second.lines.empty()) {
            if (every)
                ADD_FAILURE() << "not in the metafile";
            continue;
        }
        EXPECT_EQ(it->second.lines, block.lines);
        EXPECT_DOUBLE_EQ(it->second.cut, block.cut);
        ++compared;
    }
    return compared;
}

}  // namespace

// A text block is set in the metafile as on the page: lines a font's
// height apart in a framed box and spread over an open one, a line too wide
// for the box in a smaller font that the next block goes on from, and the
// lines below the text area cut off rather than squeezed in.
TEST(LogMetafile, TextBlockIsSetAsOnThePage)
{
    WorkFolder work;
    const QString knv = work.path(QStringLiteral("block.knv"));
    // The last line is too wide for the 1.6 inch box.
    const QByteArray text = "Sandy shale, grey,\rthroughout,\rwith streaks of very fine sandstone and shell debris\r";
    struct Case {
        std::uint8_t layout, frame;
        double bottom;  // depth units at 50 per inch; the top is 0
        int shown;      // lines above the cut
    } cases[] = {
        {0, 1, -80, 3},  // room for every line
        {0, 1, -12, 2},  // a framed box too short for three lines
        {0, 1, -6, 1},
        {0, 0, -6, 3},   // lines spread over a short box
        {1, 0, -80, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " frame " << int(c.frame) << " bottom "
                                        << c.bottom);
        writeKnv(knv, 0, 0, [&](gd_object& g) {
            g.WriteFont("Arial", 10, 0);
            g.WriteLine(0.5, 0, 0, 4, -100, 0);
            g.WriteTextBlock(c.layout, c.frame, 1.0, 0, 2.6, c.bottom, text);
            g.WriteTextBlock(0, 1, 3.0, 0, 7.0, -80, "after\r");
        });
        const SetBlocks page = pageBlocks(knv, 50, 8, 10.5, 0, 0);
        const MetafileBlocks metafile = metafileBlocks(knv, 50, 8, 10.5, 0, MetafileExportMode::LogWithoutHeaders);
        EXPECT_EQ(expectSameBlocks(page, metafile.blocks), 2);
        ASSERT_EQ(page.size(), 2u);
        const SetBlock& block = page.begin()->second;
        ASSERT_EQ(block.lines.size(), std::size_t(c.shown));
        EXPECT_NEAR(block.lines.front().points, -9.75, 1e-9);  // 10 points at 96 pixels per inch
        if (c.shown == 3) {
            EXPECT_GT(block.lines[2].points, -9.75);  // shrunk to fit the width
            // The next block starts from the font the last line was set in.
            EXPECT_EQ(std::prev(page.end())->second.lines.front().points, block.lines[2].points);
        }
    }
}

namespace {

QStringList textOuts(const QByteArray& wmf)
{
    QStringList out;
    for (const auto& r : recordsOf(wmf))
        if (r.function == platform::wmf::TextOut)
            out << textOf(r).trimmed();
    return out;
}

// The texts wmf2svg reads from a metafile; empty when it is not installed.
QStringList svgTexts(const WorkFolder& work, const QString& fonts, const QString& wmf)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty())
        return {};
    const QString svgPath = wmf + QStringLiteral(".svg");
    QProcess p;
    p.start(wmf2svg, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), svgPath, wmf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression re(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    QStringList out;
    for (auto it = re.globalMatch(QString::fromUtf8(readAll(svgPath))); it.hasNext();) {
        QString t = it.next().captured(1).trimmed();
        t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        out << t;
    }
    return out;
}

}  // namespace

// The descriptions of the shipped sample log and of a log made through the
// programs' own windows: on each of the first two pages every text block
// that the page shows whole is in the page's metafile with the same lines,
// font sizes and cut, and libwmf reads the same words back.
TEST(LogMetafile, DescriptionsOfAPageAreSetInItsMetafileAsOnThePage)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    const QString outside = QStringLiteral(TEST_SOURCE_DIR "/fixtures/outside/logs/");
    struct Log {
        const char* name;
        QString data, format;  // an empty format: the sample's own
        double bottom;
    } logs[] = {
        {"sample", QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), {}, -500},
        {"mylog2", outside + QStringLiteral("my.dat"), outside + QStringLiteral("mylog2.wdf"), -100},
    };
    const QString fonts = testfix::makeLibwmfFontDir(work.dir);
    const bool libwmf = !QStandardPaths::findExecutable(QStringLiteral("wmf2svg")).isEmpty() &&
                        QFile::exists(testfix::liberationSansPath());
    for (const Log& log : logs) {
        SCOPED_TRACE(log.name);
        TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        if (!log.format.isEmpty())
            settings.formatFile = log.format;
        settings.topDepth = 0;
        settings.bottomDepth = log.bottom;
        const QString knv = work.path(QLatin1String(log.name) + QStringLiteral(".knv"));
        CompileResult result;
        CompileLogFile(settings, log.data, knv, 96, result);
        ASSERT_TRUE(result.ok()) << result.text().toStdString();
        for (int page : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "page " << page + 1);
            const SetBlocks onPage = pageBlocks(knv, settings.scale, 8, 10.5, page, page ? 2 : 1);
            const MetafileBlocks metafile =
                metafileBlocks(knv, settings.scale, 8, 10.5, page, MetafileExportMode::PageWithHeader);
            // The metafile's later pages carry no header margin, so the page's
            // first blocks may lie in the metafile's header band.
            EXPECT_GT(expectSameBlocks(onPage, metafile.blocks, page == 0), 0);
            if (!libwmf)
                continue;
            const QString wmf = work.path(QStringLiteral("%1-%2.wmf").arg(QLatin1String(log.name)).arg(page));
            QFile f(wmf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(metafile.wmf) == metafile.wmf.size());
            f.close();
            QStringList drawn = textOuts(metafile.wmf), read = svgTexts(work, fonts, wmf);
            drawn.removeAll(QString());
            read.removeAll(QString());
            drawn.sort();
            read.sort();
            EXPECT_EQ(read, drawn);
        }
    }
}

// ------------------------------------------------------------------ depth labels

namespace {

struct TextFrame {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // metafile units
};

// Where each text of a metafile lies: its extent in the font in force,
// turned by the font's escapement about its top-left anchor.
std::vector<TextFrame> textFrames(const QByteArray& wmf)
{
    std::vector<TextFrame> out;
    platform::MetafileCanvas measure(platform::Size{100, 100}, 960);
    platform::Font font;
    for (const auto& r : recordsOf(wmf)) {
        if (r.function == platform::wmf::CreateFontIndirect) {
            font.height = word(r, 0);
            font.escapement = word(r, 2);
            font.face = QString::fromLatin1(r.params.mid(18, 32)).section(QLatin1Char('\0'), 0, 0);
            continue;
        }
        if (r.function != platform::wmf::TextOut)
            continue;
        const QString text = textOf(r);
        platform::Font flat = font;
        flat.escapement = 0;
        measure.setFont(flat);
        const platform::Size ext = measure.textExtent(text);
        const platform::Point at = textPoint(r);
        const double t = qDegreesToRadians(font.escapement / 10.0);
        TextFrame f{text, 1e9, 1e9, -1e9, -1e9};
        for (const double u : {0.0, double(ext.cx)})
            for (const double v : {0.0, double(ext.cy)}) {
                const double x = at.x + u * std::cos(t) + v * std::sin(t);
                const double y = at.y - u * std::sin(t) + v * std::cos(t);
                f.left = std::min(f.left, x);
                f.right = std::max(f.right, x);
                f.top = std::min(f.top, y);
                f.bottom = std::max(f.bottom, y);
            }
        out.push_back(f);
    }
    return out;
}

bool isDepthLabel(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

// The pages of a compiled log as the plot window counts them.
int pageCount(const TLogEdSettings& settings, const QString& knv)
{
    PlotView view(settings, 96);
    if (view.checkPageSetup(defaultPrinterPage()) != PageSetupResult::Ready || !view.openLog(knv))
        return 0;
    return view.lastPage() + 1;
}

// Exports the log in every choice (each page with and without its header,
// the whole log with and without the first header) and checks that every
// depth label lies inside the picture's frame. Returns the labels seen.
QStringList expectLabelsInsideEveryExport(const WorkFolder& work, const QString& knv, const TLogEdSettings& settings,
                                          int pages)
{
    using M = MetafileExportMode;
    struct Choice {
        M mode;
        int page;
    };
    std::vector<Choice> choices = {{M::LogWithFirstHeader, 0}, {M::LogWithoutHeaders, 0}};
    for (int page = 0; page < pages; ++page) {
        choices.push_back({M::PageWithHeader, page});
        choices.push_back({M::PageWithoutHeader, page});
    }
    QStringList seen;
    for (const Choice& c : choices) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " page " << c.page + 1);
        MetafileExportRequest rq;
        rq.sourceFile = knv;
        rq.targetFile = work.path(QStringLiteral("labels.wmf"));
        rq.mode = c.mode;
        rq.page = c.page;
        rq.lastPageIndex = pages - 1;
        ExportLogMetafile(rq, settings);
        const QByteArray wmf = readAll(rq.targetFile);
        const platform::Rect frame = platform::readMetafileInfo(wmf).bounds;
        const bool wholeLog = c.mode == M::LogWithFirstHeader || c.mode == M::LogWithoutHeaders;
        for (const TextFrame& f : textFrames(wmf)) {
            if (!isDepthLabel(f.text))
                continue;
            seen << f.text;
            // A page cuts a label that straddles its edge with the next
            // page, as the screen does; across the page it lies inside.
            EXPECT_GE(f.left, frame.left) << f.text.toStdString();
            EXPECT_LE(f.right, frame.right) << f.text.toStdString();
            if (wholeLog || c.page == 0) {
                EXPECT_GE(f.top, frame.top) << f.text.toStdString();
            }
            if (wholeLog || c.page == pages - 1) {
                EXPECT_LE(f.bottom, frame.bottom) << f.text.toStdString();
            }
        }
    }
    return seen;
}

// A format with the depth scale leftmost, its labels left of everything,
// and a second scale rightmost, its labels right of everything.
designfile::DesignFile labelledFormat()
{
    designfile::DesignFile d;
    d.header.header1Height = 1.0;
    d.header.header2Height = 0.5;
    d.entities.push_back(testfix::staticText(designfile::daHeader1, QStringLiteral("LABELS"), 3.0, 0.3, 14));
    d.entities.push_back(testfix::scaleBar(false, 0.625, 50, 10));
    d.entities.push_back(testfix::named(designfile::ekLithology, QStringLiteral("Lith"), 0.8, 1.4));
    designfile::TDesignEntity right = testfix::scaleBar(false, 7.5, 50, 0);
    right.set(designfile::layout::scaleBar.labelOffset, 0.2);
    d.entities.push_back(right);
    return d;
}

}  // namespace

// The compile measures the depth labels where they are drawn, so every
// export, which starts its picture at the log's leftmost x, holds them: the
// leftmost and the rightmost, and those on the top and the bottom tick.
TEST(LogMetafile, DepthLabelsLieInsideEveryExport)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    testfix::CompileFixture fx;
    fx.writeFormat(labelledFormat());
    fx.settings.topDepth = -1600;
    fx.settings.bottomDepth = -2200;
    const QString knv = fx.dir.filePath(QStringLiteral("labels.knv"));
    CompileResult result;
    CompileLogFile(fx.settings,
                   fx.writeData("SETUP:\t-1600\t-2200\t0\t0\t0\nLITH: Lith\n-1600\t-2200\tSHALE^\nEND-DATA:\n"), knv,
                   96, result);
    ASSERT_TRUE(result.ok()) << result.text().toStdString();
    // The labels' own box is in the extents: the leftmost label's left
    // edge is the log's.
    gd_object log;
    log.FileName = knv;
    log.OpenRead();
    ASSERT_TRUE(log.IsOpen());
    log.Close();
    EXPECT_DOUBLE_EQ(log.extents().Xmin, 0.625 - 0.25);
    EXPECT_GT(log.extents().Ymax, -1600.0);
    EXPECT_LT(log.extents().Ymin, -2200.0);
    const int pages = pageCount(fx.settings, knv);
    EXPECT_EQ(pages, 2);
    const QStringList seen = expectLabelsInsideEveryExport(work, knv, fx.settings, pages);
    for (const char* label : {"-1600", "-1650", "-2200"})
        EXPECT_TRUE(seen.contains(QLatin1String(label))) << label;
}

// The same for a log made through the programs' own windows, whose labels
// lie left of everything else.
TEST(LogMetafile, DepthLabelsOfADesignerMadeLogLieInsideEveryExport)
{
    const QString dir = QStringLiteral(TEST_SOURCE_DIR "/fixtures/outside/logs/");
    ASSERT_TRUE(QFile::exists(dir + QStringLiteral("mylog2.wdf")) && QFile::exists(dir + QStringLiteral("my.dat")));
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    settings.formatFile = dir + QStringLiteral("mylog2.wdf");
    settings.topDepth = 0;
    settings.bottomDepth = -100;
    const QString knv = work.path(QStringLiteral("my.knv"));
    CompileResult result;
    CompileLogFile(settings, dir + QStringLiteral("my.dat"), knv, 96, result);
    ASSERT_TRUE(result.ok()) << result.text().toStdString();
    const QStringList seen = expectLabelsInsideEveryExport(work, knv, settings, pageCount(settings, knv));
    for (const char* label : {"0", "-50", "-100"})
        EXPECT_TRUE(seen.contains(QLatin1String(label))) << label;
}

// ------------------------------------------------------------------ two passes

namespace {

// A small log whose page 2 carries the following-page header: a page of
// 2 x 2 inch, a body line that reaches into the header band, header lines,
// a header text with page fields and a header picture of both bands.
void writeTwoPassLog(const QString& path)
{
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QByteArray bmp = platform::encodeBmp(img, 24);
    writeKnv(path, 0.5, 0.25, [&](gd_object& g) {
        g.WritePenColor(0x000000);
        g.WritePenWidth(1);
        g.WriteHeaderLine(1, 0.5, 0.1, 2.0, 0.1);
        g.WritePenColor(0x0000FF);
        g.WritePenWidth(2);
        g.WriteHeaderLine(2, 0.5, 0.2, 2.0, 0.2);
        g.WriteFont("Arial", 10, 1);
        g.WriteHeaderText(10, 0, 0.6, 0.05, "Page #p of #t, #p", 2);
        g.WritePicture(bmp, 1.5, 0.02, 1.9, 0.2, 1, 2);
        g.WriteHeaderText(10, 0, 0.6, 0.05, "First page", 1);
        g.WritePenColor(0x000000);
        g.WritePenWidth(1);
        g.WriteLine(0.5, 0, 0, 0.5, -200, 0);
        g.WriteLine(1.0, -60, 0, 2.0, -80, 0);
    });
}

}  // namespace

TEST(LogMetafile, TwoPassPageDrawsBodyWhiteBandAndHeaderAgain)
{
    const QString tool = QStringLiteral(PROGRAM_DIR "/wmfdump");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "wmfdump not built";
    WorkFolder work;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    settings.scale = 50;
    const QString knv = work.path(QStringLiteral("twopass.knv"));
    writeTwoPassLog(knv);
    MetafileExportRequest rq;
    rq.sourceFile = knv;
    rq.targetFile = work.path(QStringLiteral("twopass.wmf"));
    rq.mode = MetafileExportMode::PageWithHeader;
    rq.page = 1;
    rq.lastPageIndex = 2;
    rq.pageWidthInches = 2;
    rq.pageHeightInches = 2;
    ExportLogMetafile(rq, settings);
    EXPECT_TRUE(work.leftovers(QStringLiteral("$wmf")).isEmpty());
    EXPECT_TRUE(work.leftovers(QStringLiteral("~bmp")).isEmpty());
    EXPECT_TRUE(prompter.messages().empty());

    QProcess p;
    p.start(tool, {rq.targetFile});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    const QString golden = QStringLiteral(TEST_SOURCE_DIR "/golden/logmf_twopass.txt");
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(out);
    }
    EXPECT_EQ(QString::fromUtf8(out).toStdString(), QString::fromUtf8(readAll(golden)).toStdString());
}

TEST(LogMetafile, PageWithoutHeaderKeepsTheHeaderBandEmpty)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    const QString knv = work.path(QStringLiteral("noheader.knv"));
    writeTwoPassLog(knv);
    logmf_object mf;
    // Page 2 of 2 x 2 inch: the slanted body line runs from 5 to 389 units
    // down, through the 240 units of the following-page header.
    setUp(mf, knv, 1, 4, 2.0, 2.0);
    mf.Play();
    EXPECT_EQ(mf.HeaderMode, 0);
    QImage img(192, 202, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&img);
        platform::playMetafile(mf.Metafile()->metafile(true), canvas, {0, 0, 192, 202});
    }
    auto darkInRows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_EQ(darkInRows(0, 24), 0);
    EXPECT_GT(darkInRows(25, 39), 5);
    EXPECT_TRUE(work.leftovers(QStringLiteral("$wmf")).isEmpty());
}

TEST(LogMetafile, ScratchLogIsGoneWhenTheReplayFails)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    const QString knv = work.path(QStringLiteral("cut.knv"));
    writeTwoPassLog(knv);
    // Cut the file inside its last record.
    QByteArray bytes = readAll(knv);
    bytes.chop(10);
    {
        QFile f(knv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    MetafileExportRequest rq;
    rq.sourceFile = knv;
    rq.targetFile = work.path(QStringLiteral("cut.wmf"));
    {
        QFile old(rq.targetFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    rq.page = 1;
    rq.lastPageIndex = 2;
    rq.pageWidthInches = 2;
    rq.pageHeightInches = 2;
    EXPECT_THROW(ExportLogMetafile(rq, settings), base::Error);
    EXPECT_TRUE(work.leftovers(QStringLiteral("$wmf")).isEmpty());
    // The failed export leaves the older one whole and nothing beside it.
    EXPECT_EQ(readAll(rq.targetFile), QByteArray("an older export"));
    EXPECT_EQ(QDir(QFileInfo(rq.targetFile).path()).entryList({QStringLiteral("cut.wmf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cut.wmf")});
}

TEST(LogMetafile, ForeignFileIsReportedOnceAndNothingIsWritten)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    const TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    MetafileExportRequest rq;
    rq.sourceFile = work.path(QStringLiteral("foreign.knv"));
    rq.targetFile = work.path(QStringLiteral("foreign.wmf"));
    {
        QFile f(rq.sourceFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x0a\x00\x24\x00", 4) + QByteArray(36, '\0'));
    }
    EXPECT_NO_THROW(ExportLogMetafile(rq, settings));
    EXPECT_FALSE(QFile::exists(rq.targetFile));
    // The reader's numbered error, and no second message on top of it.
    EXPECT_EQ(prompter.messages().size(), 1u);
}

// ------------------------------------------------------------------ sample log

namespace {

// The longest run of <line> elements that join end to start and are neither
// horizontal nor vertical: a curve drawn segment by segment.
int longestSlantedChain(const QByteArray& svg)
{
    static const QRegularExpression re(
        QStringLiteral("<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\""));
    int best = 0, run = 0;
    double lastX = 0, lastY = 0;
    for (auto it = re.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
        const auto m = it.next();
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        const bool slanted = std::fabs(x1 - x2) > 1e-6 && std::fabs(y1 - y2) > 1e-6;
        const bool joined = run > 0 && std::fabs(x1 - lastX) < 1e-3 && std::fabs(y1 - lastY) < 1e-3;
        run = slanted ? (joined ? run + 1 : 1) : 0;
        best = std::max(best, run);
        lastX = x2;
        lastY = y2;
    }
    return best;
}

}  // namespace

TEST(LogMetafile, EveryExportOfTheSampleLogReadsInWmf2svg)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty())
        GTEST_SKIP() << "wmf2svg not installed";
    if (!QFile::exists(testfix::liberationSansPath()))
        GTEST_SKIP() << "Liberation fonts for libwmf not installed";
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    TLogEdSettings settings = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    settings.topDepth = 0;
    settings.bottomDepth = -500;
    const QString knv = work.path(QStringLiteral("sample.knv"));
    {
        std::unique_ptr<gd_object> log;
        NewPlotObject(log, {}, knv, true, settings);
        CompileResult result;
        CompileLog(*log, settings, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), nullptr, false, result);
        ASSERT_TRUE(result.ok()) << result.text().toStdString();
        log->Finish();
        log->Close();
    }
    const QString fonts = testfix::makeLibwmfFontDir(work.dir);
    struct Case {
        const char* name;
        MetafileExportMode mode;
        int page;
        QStringList present, absent;
    } cases[] = {
        {"page2", MetafileExportMode::PageWithHeader, 1, {"Lithology", "Resistivity (ohm-m)", "Quarry Ridge No. 1"},
         {"BOREHOLE LOG"}},
        {"page1", MetafileExportMode::PageWithHeader, 0, {"BOREHOLE LOG", "Location:", "Gamma Ray (API)"}, {}},
        {"page2-noheader", MetafileExportMode::PageWithoutHeader, 1, {}, {"BOREHOLE LOG", "Lithology"}},
        {"log", MetafileExportMode::LogWithFirstHeader, 1, {"BOREHOLE LOG", "Lithology", "Gamma Ray (API)"}, {}},
        {"log-noheader", MetafileExportMode::LogWithoutHeaders, 1, {}, {"BOREHOLE LOG", "Lithology"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetafileExportRequest rq;
        rq.sourceFile = knv;
        rq.targetFile = work.path(QLatin1String(c.name) + QStringLiteral(".wmf"));
        rq.mode = c.mode;
        rq.page = c.page;
        rq.lastPageIndex = 1;
        ExportLogMetafile(rq, settings);
        const QString svgPath = work.path(QLatin1String(c.name) + QStringLiteral(".svg"));
        QProcess p;
        p.start(wmf2svg, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), svgPath, rq.targetFile});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(err.trimmed().isEmpty()) << err.toStdString();
        const QByteArray svg = readAll(svgPath);
        for (const QString& t : c.present)
            EXPECT_TRUE(svg.contains(">" + t.toUtf8() + "<")) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(svg.contains(">" + t.toUtf8() + "<")) << t.toStdString();
        EXPECT_GE(longestSlantedChain(svg), 20);
    }
    EXPECT_TRUE(work.leftovers(QStringLiteral("$wmf")).isEmpty());
    EXPECT_TRUE(prompter.messages().empty());
}

namespace {

// Replays every run, as a page did before it left out what lies beyond its
// frame: the picture a page must still draw.
class WholeReplay : public logmf_object {
public:
    RunPass PassRun(const RecordRun&) override { return RunPass::Draw; }
    bool TextBlockUnseen(const knv::TextBlock&) override { return false; }
    bool PolygonUnseen(std::span<const platform::Point>) const override { return false; }
};

QByteArray exportPage(logmf_object& mf, const QString& knv, int pageIndex, int headerMode, double scale = 50.0)
{
    mf.Create(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), QStringLiteral(PROGRAM_DIR "/Kelvane.Sym"));
    setUp(mf, knv, pageIndex, headerMode, 8.0, 10.5, scale);
    mf.LastPageIndex = 9;
    mf.Play();
    const QByteArray wmf = mf.Metafile()->metafile(true);
    mf.Destroy();
    return wmf;
}

// Our player's drawing of a metafile, 1000 pixels wide.
QImage playedImage(const QByteArray& wmf)
{
    const platform::MetafileInfo info = platform::readMetafileInfo(wmf);
    const int w = 1000;
    const int h = std::max(1, int(std::lround(double(w) * std::abs(info.bounds.height()) /
                                              std::max(1, std::abs(info.bounds.width())))));
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::PainterCanvas c(&img);
    platform::playMetafile(wmf, c, platform::Rect{0, 0, w, h});
    return img;
}

// libwmf's drawing of a metafile (wmf2gd), 1000 pixels wide; null when
// wmf2gd is not installed or fails.
QImage libwmfImage(const WorkFolder& work, const QString& fonts, const QString& name, const QByteArray& wmf)
{
    const QString wmf2gd = QStandardPaths::findExecutable(QStringLiteral("wmf2gd"));
    if (wmf2gd.isEmpty())
        return {};
    const QString in = work.path(name + QStringLiteral(".wmf")), out = work.path(name + QStringLiteral(".png"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(wmf) != wmf.size())
        return {};
    f.close();
    QProcess p;
    p.start(wmf2gd, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("--maxwidth=1000"),
                     QStringLiteral("--maxpect"), QStringLiteral("-o"), out, in});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return QImage(out);
}

}  // namespace

// A page of a long log leaves out the records wholly above or below it:
// the metafile is a small part of the whole log's, and the picture, as our
// player and libwmf draw it, is the one the whole replay gives.
TEST(LogMetafile, PageLeavesOutWhatLiesBeyondItsFrame)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    testfix::CompileFixture fx;
    fx.writeFormat(testfix::bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(testfix::BigLogBottom);
    const testfix::CompileRun run = fx.compile(testfix::bigLogData(20000, 400));
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
    const QString knv = fx.dir.filePath(QStringLiteral("log.knv"));
    const QString fonts = QFile::exists(testfix::liberationSansPath()) ? testfix::makeLibwmfFontDir(work.dir) : QString();
    struct Case {
        const char* name;
        int pageIndex, headerMode;
    } cases[] = {{"first", 0, 1}, {"middle", 4, 2}, {"middle-noheader", 4, 4}, {"last", 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logmf_object page;
        WholeReplay whole;
        const QByteArray left = exportPage(page, knv, c.pageIndex, c.headerMode);
        const QByteArray all = exportPage(whole, knv, c.pageIndex, c.headerMode);
        EXPECT_LT(left.size() * 4, all.size()) << left.size() << " of " << all.size();
        const QImage ours = playedImage(left);
        EXPECT_TRUE(ours == playedImage(all));
        // Not a blank page: the curves and boxes are there.
        int ink = 0;
        for (int y = 0; y < ours.height(); y += 2)
            for (int x = 0; x < ours.width(); x += 2)
                ink += ours.pixel(x, y) != qRgb(255, 255, 0xFF);
        EXPECT_GT(ink, 2000);
        if (fonts.isEmpty())
            continue;
        const QImage libwmfLeft = libwmfImage(work, fonts, QLatin1String(c.name) + QStringLiteral("-page"), left);
        const QImage libwmfAll = libwmfImage(work, fonts, QLatin1String(c.name) + QStringLiteral("-whole"), all);
        if (!libwmfLeft.isNull() || !libwmfAll.isNull()) {
            EXPECT_FALSE(libwmfLeft.isNull());
            EXPECT_TRUE(libwmfLeft == libwmfAll);
        }
    }
}

namespace {

// The rectangles and clip rectangles of a metafile that lie wholly below
// its frame: what a text block writes besides its lines (and those start
// inside its clip).
int boxesBelowFrame(const QByteArray& wmf)
{
    const platform::MetafileInfo info = platform::readMetafileInfo(wmf);
    const int frameBottom = std::max(info.bounds.top, info.bounds.bottom);
    int below = 0;
    for (const platform::MetafileRecord& r : recordsOf(wmf))
        if (r.function == platform::wmf::Rectangle || r.function == platform::wmf::IntersectClipRect)
            below += std::min(word(r, 0), word(r, 2)) > frameBottom;
    return below;
}

}  // namespace

// Page 1 of a long described log holds its page and no more: nothing of
// the descriptions below it is written, whatever the log's length, and the
// picture, as our player and libwmf draw it, is the one every record gives.
TEST(LogMetafile, FirstPageOfALongDescribedLogHoldsOnlyItsPage)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    const QString fonts = QFile::exists(testfix::liberationSansPath()) ? testfix::makeLibwmfFontDir(work.dir) : QString();
    // Descriptions ten to a depth unit, drawn at one unit an inch, and an
    // offset description every hundred, whose first block on the page
    // reads the font the last of the others left: some ten pages, and ten
    // times as many.
    auto compile = [](testfix::CompileFixture& fx, int intervals) {
        testfix::useUserLogFormat(fx);
        const int depth = intervals / 10;
        fx.settings.topDepth = 0;
        fx.settings.bottomDepth = float(-depth);
        QByteArray data = "SETUP:\t0\t" + QByteArray::number(-depth) + "\t0\t0\t0\nLITH: Lith\n";
        for (int i = 0; i < intervals; ++i)
            data += QByteArray::number(-0.1 * i, 'f', 1) + '\t' + QByteArray::number(-0.1 * (i + 1), 'f', 1)
                    + "\tSHALE\n" + testfix::userDescription(i) + "^\n";
        data += "END-DATA:\nLITH: Off\n";
        for (int i = 0; i < intervals; i += 100)
            data += QByteArray::number(-0.1 * i, 'f', 1) + '\t' + QByteArray::number(-0.1 * (i + 100), 'f', 1)
                    + "\tSANDSTONE\n" + testfix::userDescription(7 * i + 3) + "^\n";
        data += "END-DATA:\nEND-LOG:\n";
        const testfix::CompileRun run = fx.compile(data);
        EXPECT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
        return fx.dir.filePath(QStringLiteral("log.knv"));
    };
    testfix::CompileFixture shortFx, longFx;
    const QString shortKnv = compile(shortFx, 1000), longKnv = compile(longFx, 10000);
    logmf_object shortPage, longPage;
    WholeReplay whole;
    const QByteArray shortWmf = exportPage(shortPage, shortKnv, 0, 1, 1.0);
    const QByteArray longWmf = exportPage(longPage, longKnv, 0, 1, 1.0);
    const QByteArray all = exportPage(whole, longKnv, 0, 1, 1.0);
    EXPECT_EQ(boxesBelowFrame(shortWmf), 0);
    EXPECT_EQ(boxesBelowFrame(longWmf), 0);
    EXPECT_GT(boxesBelowFrame(all), 5000);
    EXPECT_LE(std::abs(longWmf.size() - shortWmf.size()), shortWmf.size() / 10)
        << longWmf.size() << " bytes against " << shortWmf.size();
    const QImage ours = playedImage(longWmf);
    EXPECT_TRUE(ours == playedImage(all));
    if (fonts.isEmpty())
        return;
    const QImage libwmfPage = libwmfImage(work, fonts, QStringLiteral("page"), longWmf);
    const QImage libwmfAll = libwmfImage(work, fonts, QStringLiteral("whole"), all);
    if (!libwmfPage.isNull() || !libwmfAll.isNull()) {
        EXPECT_FALSE(libwmfPage.isNull());
        EXPECT_TRUE(libwmfPage == libwmfAll);
    }
}

// The fills of a user's log reach from far below page 1 onto it: the page's
// metafile holds only the parts of them that reach the frame, and draws
// what every part drawn gives.
TEST(LogMetafile, FirstPageHoldsNoFillBelowItsFrame)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    testfix::CompileFixture fx;
    testfix::useUserLogFormat(fx);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -1000;
    const testfix::CompileRun run = fx.compile(testfix::userLogData(10000, 1000));
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
    const QString knv = fx.dir.filePath(QStringLiteral("log.knv"));
    logmf_object page;
    WholeReplay whole;
    const QByteArray left = exportPage(page, knv, 0, 1, 10.0);
    const QByteArray all = exportPage(whole, knv, 0, 1, 10.0);
    auto polygonsBelowFrame = [](const QByteArray& wmf) {
        const platform::MetafileInfo info = platform::readMetafileInfo(wmf);
        const int frameBottom = std::max(info.bounds.top, info.bounds.bottom);
        int below = 0;
        for (const platform::MetafileRecord& r : recordsOf(wmf)) {
            if (r.function != platform::wmf::Polygon)
                continue;
            int top = INT_MAX;
            for (int i = 0; i < word(r, 0); ++i)
                top = std::min(top, word(r, 2 + 2 * i));
            below += top > frameBottom;
        }
        return below;
    };
    EXPECT_GT(polygonsBelowFrame(all), 0);
    EXPECT_EQ(polygonsBelowFrame(left), 0);
    EXPECT_TRUE(playedImage(left) == playedImage(all));
}

TEST(LogMetafile, CompileToolExportsEachChoice)
{
    const QString tool = QStringLiteral(PROGRAM_DIR "/kernav-compile");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "kernav-compile not built";
    QTemporaryDir dir;
    const QString bin = QStringLiteral(PROGRAM_DIR);
    const QStringList common = {QStringLiteral("--data"), bin + QStringLiteral("/LogFiles/Sample1.dat"),
                                QStringLiteral("--top"), QStringLiteral("0"), QStringLiteral("--bottom"),
                                QStringLiteral("-500"), QStringLiteral("--out"), dir.filePath(QStringLiteral("s.knv"))};
    struct Case {
        const char* mode;
        const char* page;
        int exitCode;
    } cases[] = {{"page", "2", 0}, {"page-noheader", "1", 0}, {"log", "1", 0}, {"log-noheader", "1", 0},
                 {"page", "3", 1}, {"pages", "1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.page);
        const QString wmf = dir.filePath(QLatin1String(c.mode) + QLatin1String(c.page) + QStringLiteral(".wmf"));
        QProcess p;
        p.start(tool, common + QStringList{QStringLiteral("--wmf"), wmf, QStringLiteral("--wmf-mode"),
                                           QLatin1String(c.mode), QStringLiteral("--page"), QLatin1String(c.page)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QFile::exists(wmf), c.exitCode == 0);
        if (c.exitCode == 0) {
            EXPECT_EQ(platform::readMetafileInfo(readAll(wmf)).unitsPerInch, 960);
        }
    }
}

// ------------------------------------------------------------------ speed

// Run with --gtest_also_run_disabled_tests --gtest_filter='LogMetafile.DISABLED_*'.
TEST(LogMetafile, DISABLED_WholeBigLogExportSpeed)
{
    WorkFolder work;
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    testfix::CompileFixture fx;
    fx.writeFormat(testfix::bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(testfix::BigLogBottom);
    const testfix::CompileRun run = fx.compile(testfix::bigLogData());
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
    MetafileExportRequest rq;
    rq.sourceFile = fx.dir.filePath(QStringLiteral("log.knv"));
    rq.targetFile = work.path(QStringLiteral("big.wmf"));
    rq.mode = MetafileExportMode::LogWithFirstHeader;
    qint64 best = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        ExportLogMetafile(rq, fx.settings);
        const qint64 ms = t.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    std::printf("exported the whole log of %d curve samples (%lld bytes of metafile) in %lld ms (best of 3)\n",
                2 * testfix::BigLogRows, (long long)QFileInfo(rq.targetFile).size(), (long long)best);
    EXPECT_LT(best, 2000);
}
