// The designer's developer tools and the format files it saves, judged from
// outside: the shipped format through the designer and back, the page
// renderer's images and PDF pages, and Kernav98 compiling a log with a
// format the designer saved.

#include "../designer/independentwdf.h"

#include "designer/storage/designloader.h"
#include "base/real6.h"
#include "platform/recordingcanvas.h"
#include "designer/paint/designrenderer.h"
#include "designer/design/headerextents.h"
#include "designer/design/boxunits.h"
#include "designer/design/designstate.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/designsession.h"
#include "designfile/designformat.h"
#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/knvdump.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/makeplot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace layout = designfile::layout;

// The format shipped in the build's program folder; the tests read it or copy it and never write
// to it.
const QString ShippedFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

// exitCode stays -1 when the tool times out or crashes, so a hang or a crash fails every exit-code
// check just as a wrong code would.
struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

// Runs a tool from the program folder to the end and collects its exit code and both output
// streams, waiting up to 120 seconds.
ToolRun run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PROGRAM_DIR "/") + tool, args);
    ToolRun r;
    // On a timeout the defaults are returned; QProcess kills the still-running tool when p is
    // destroyed.
    if (!p.waitForFinished(120000))
        return r;
    // An abnormal exit maps to -1, so a crash can never pass as exit code 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Returns an empty array for a missing or unreadable file, so a comparison against a file that was
// never written fails rather than throws.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The six-byte reals a save computes from the box: the box itself, text
// anchors, header line ends, a body line's x.
std::vector<int> computedReals(int kind)
{
    // The byte offsets within a record of the six-byte reals a save recomputes. Every kind has its
    // four box edges, and the other offsets are added only for the kinds listed.
    std::vector<int> at{layout::box.x1.offset, layout::box.y1.offset, layout::box.x2.offset, layout::box.y2.offset};
    if (kind == designfile::ekStaticText || kind == designfile::ekEditText)
        at.insert(at.end(), {layout::text.anchorX.offset, layout::text.anchorY.offset});
    if (kind == designfile::ekHeaderLine)
        at.insert(at.end(), {layout::headerLine.lineX1.offset, layout::headerLine.lineY1.offset, layout::headerLine.lineX2.offset, layout::headerLine.lineY2.offset});
    if (kind == designfile::ekBodyLine)
        at.push_back(layout::bodyLine.x.offset);
    if (kind == designfile::ekScaleBar)
        at.insert(at.end(), {layout::scaleBar.barX.offset, layout::scaleBar.majorLeft.offset, layout::scaleBar.majorRight.offset,
                             layout::scaleBar.minorLeft.offset, layout::scaleBar.minorRight.offset, layout::scaleBar.labelOffset.offset});
    return at;
}

// Each test gets its own temporary folder; path() names a file inside it.
class DesignTools : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(DesignTools, ShippedFormatSitsOnThePixelGridSoOpenAndSaveChangeNothing)
{
    // wdf-roundtrip reads a format and writes it back, with a preview under the output's name
    // ending in .jpg, which is why gen1.jpg is checked. The 1000-byte floor asks only for a real
    // picture.
    const ToolRun first = run("wdf-roundtrip", {ShippedFormat, path("gen1.wdf")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(QFileInfo(path("gen1.jpg")).size() > 1000);
    const QByteArray shipped = readAll(ShippedFormat);
    const QByteArray saved = readAll(path("gen1.wdf"));
    // The sizes are checked first: a different size means records were gained or lost, and pairing
    // records by index below would then mislead.
    ASSERT_EQ(saved.size(), shipped.size());
    // Only when the bytes differ are the records compared field by field, so that a failure names
    // the record (counted from 1) and the offset whose computed real moved. The last EXPECT still
    // fails on the byte difference itself.
    if (saved != shipped) {
        // Name the first record that moved, for the reader of the failure.
        const designfile::DesignFile a = designfile::readDesignFile(ShippedFormat);
        const designfile::DesignFile b = designfile::readDesignFile(path("gen1.wdf"));
        EXPECT_EQ(a.header.header1Height, b.header.header1Height);
        EXPECT_EQ(a.header.header2Height, b.header.header2Height);
        // Pairs records by index up to the shorter list.
        for (std::size_t i = 0; i < a.entities.size() && i < b.entities.size(); ++i)
            for (int at : computedReals(a.entities[i].kind()))
                EXPECT_EQ(a.entities[i].real6(at), b.entities[i].real6(at)) << "record " << i + 1 << " field " << at;
        EXPECT_EQ(saved, shipped);
    }
}

TEST_F(DesignTools, RoundTripOfAnIndependentFileAndRefusalOfADamagedOne)
{
    using indep::Record;
    // The input is built byte by byte with the independent writer. Each Record chain sets fields
    // at byte offsets, and bytes() gives the finished record.
    QByteArray f = indep::header(3, 30, 0);
    f += Record(3).box(5, 6, 100, 30).u8(25, 1).i16(26, 2).i32(29, 0xFF).filler(33).bytes();
    f += Record(8).box(100, 0, 200, 200).real(31, 100).u8(37, 1).str(85, 20, "GR").u8(108, 2).bytes();
    f += Record(14).box(199, 0, 202, 300).px(25, 200).i16(31, 1).bytes();
    QFile in(path("in.wdf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(f);
    in.close();
    const ToolRun r = run("wdf-roundtrip", {path("in.wdf"), path("out.wdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The round trip has to reproduce the hand-built bytes exactly.
    EXPECT_EQ(readAll(path("out.wdf")), f);

    // A damaged file: nothing is written.
    in.open(QIODevice::WriteOnly);
    // Cutting off the last 20 bytes leaves the third and last record short, which the tool must
    // name as rec 3.
    in.write(f.left(f.size() - 20));
    in.close();
    const ToolRun bad = run("wdf-roundtrip", {path("in.wdf"), path("bad.wdf")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains("Error on rec 3")) << bad.err.toStdString();
    // A refused input leaves behind neither an output nor its preview.
    EXPECT_FALSE(QFileInfo::exists(path("bad.wdf")));
    EXPECT_FALSE(QFileInfo::exists(path("bad.jpg")));

    const ToolRun dump = run("wdfdump", {path("out.wdf")});
    ASSERT_EQ(dump.exitCode, 0);
    // wdfdump prints one line for the header and one per record, so three records give four lines.
    const QStringList lines = dump.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("DesignHeader count=3 header1=0.3125")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("HeaderRect x1=")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("name=\"GR\"")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains("valuegrid.linear=")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("BodyLine") && lines[3].contains("thickness=1")) << lines[3].toStdString();
    // Every tool must succeed on --help and fail when given no arguments.
    for (const char* tool : {"wdfdump", "wdf-roundtrip", "wyvn-render"}) {
        EXPECT_EQ(run(tool, {"--help"}).exitCode, 0) << tool;
        EXPECT_NE(run(tool, {}).exitCode, 0) << tool;
    }
}

TEST_F(DesignTools, AnOutputWhosePreviewWouldNameItselfOrTheInputIsRefused)
{
    // The preview takes the output's name with ".jpg": an output of that
    // extension would be written twice, the design lost under its picture;
    // an output beside an input of the preview's name would replace the
    // input, however that is reached.
    ASSERT_TRUE(QFile::copy(ShippedFormat, path("in.wdf")));
    // With the format copied under a .jpg name, an output beside it named design.wdf would have
    // its preview replace the input.
    ASSERT_TRUE(QFile::copy(ShippedFormat, path("design.jpg")));
    // alias.jpg is a symbolic link to in.wdf, so the preview of alias.wdf would overwrite the
    // input through the link.
    ASSERT_TRUE(QFile::link(path("in.wdf"), path("alias.jpg")));
    // well.jpg holds known bytes, so a run that writes the first case's output or preview over it
    // is caught.
    QFile old(path("well.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"in.wdf", "well.jpg"},
        {"design.jpg", "design.wdf"},
        {"design.jpg", "design.jpg"},
        {"in.wdf", "alias.wdf"},
    };
    // Listed once before the cases. System also lists entries such as dangling links, and every
    // refused run must leave this list unchanged.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::System);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
        const QByteArray in = readAll(path(c.in)), well = readAll(path("well.jpg"));
        const ToolRun r = run("wdf-roundtrip", {path(c.in), path(c.out)});
        // Each refusal exits with code 2 and mentions the preview in its error text.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("preview")) << r.err.toStdString();
        EXPECT_EQ(readAll(path(c.in)), in);
        EXPECT_EQ(readAll(path("well.jpg")), well);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), files);
    }
    // An output of its own extension is saved with its preview beside it.
    const ToolRun ok = run("wdf-roundtrip", {path("in.wdf"), path("well.wdf")});
    ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(readAll(path("well.wdf")), readAll(ShippedFormat));
    // well.wdf's preview is well.jpg, so the older picture is replaced and the file must now begin
    // with the JPEG start-of-image marker FF D8.
    EXPECT_TRUE(readAll(path("well.jpg")).startsWith("\xFF\xD8"));
}

TEST_F(DesignTools, RenderFromAnotherFolderDrawsHeaderSymbolsAndPatternsFromTheProgramFolder)
{
    // A header symbol and a header pattern without frames: all their ink
    // comes from the libraries.
    using indep::Record;
    QByteArray f = indep::header(2, 100, 0);
    f += Record(19).box(20, 20, 80, 80).u8(25, 0).i32(26, 42).i32(30, 0).u8(34, 1).filler(35).bytes();
    f += Record(20).box(300, 20, 400, 80).u8(25, 0).i32(26, 7).f32(30, 3.0f).i32(34, 0).u8(38, 0).u8(39, 1)
             .filler(40).bytes();
    QFile in(path("libs.wdf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(f);
    in.close();
    // Runs the renderer in the given working folder. The input path is absolute, so only the
    // working folder differs between the two runs.
    auto render = [&](const QString& folder, const QString& out) {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral(PROGRAM_DIR "/wyvn-render"), {path("libs.wdf"), "--png", out});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Converted to RGB32 so that the two images compare by pixel values, whatever format each
        // file loaded in.
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    };
    const QImage elsewhere = render(m_dir.path(), path("elsewhere.png"));
    ASSERT_FALSE(elsewhere.isNull());
    // Counts pixels darker than mid-grey in columns left to right-1 over the first 200 rows.
    auto inked = [&](int left, int right) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = left; x < right; ++x)
                n += qGray(elsewhere.pixel(x, y)) < 128;
        return n;
    };
    // The symbol's box spans x 20 to 80 and the pattern's spans 300 to 400, each inside its
    // counted band.
    EXPECT_GT(inked(0, 200), 20) << "the header symbol";
    EXPECT_GT(inked(250, 500), 20) << "the header pattern";
    // Rendering from the program folder must give the same image, so the libraries are found
    // through the program folder and not through the working folder.
    EXPECT_EQ(render(QStringLiteral(PROGRAM_DIR), path("home.png")), elsewhere);
}

TEST_F(DesignTools, RenderDrawsPagesAndThePdfHasOneOrTwo)
{
    const ToolRun png = run("wyvn-render", {ShippedFormat, "--png", path("p1.png"), "--dpi", "192"});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    ASSERT_EQ(run("wyvn-render", {ShippedFormat, "--png", path("p1-96.png")}).exitCode, 0);
    ASSERT_EQ(run("wyvn-render", {ShippedFormat, "--png", path("p2.png"), "--page", "2"}).exitCode, 0);
    const QImage p1(path("p1-96.png")), p1Fine(path("p1.png")), p2(path("p2.png"));
    ASSERT_FALSE(p1.isNull());
    // The default render is half the width of the 192 dpi one, so the default resolution is 96
    // dpi, as the file name says.
    EXPECT_EQ(p1Fine.width(), 2 * p1.width());
    // Page 2 has the same size as page 1 but different content.
    EXPECT_EQ(p2.size(), p1.size());
    EXPECT_NE(p2.convertToFormat(QImage::Format_RGB32), p1.convertToFormat(QImage::Format_RGB32));
    // Something is drawn in the header and in the body of each page.
    auto inked = [](const QImage& img, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inked(p1, 0, 100), 500);
    EXPECT_GT(inked(p1, p1.height() / 2, p1.height()), 500);
    EXPECT_GT(inked(p2, 0, 60), 200);

    // Empty when pdfinfo is not on PATH. The page counts are then skipped at the end, after the
    // renderer's own page-count output has been checked.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    // Reads the page count from pdfinfo's "Pages:" line, or gives -1 when there is no such line.
    auto pages = [&](const QString& pdf) {
        QProcess p;
        p.start(pdfinfo, {pdf});
        p.waitForFinished(30000);
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromLatin1(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const ToolRun two = run("wyvn-render", {ShippedFormat, "--pdf", path("two.pdf")});
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    EXPECT_EQ(two.out.trimmed(), "2 pages");

    // Without header-2 items there is one page, and no page 2 to draw.
    using indep::Record;
    QByteArray f = indep::header(2, 40, 0);
    f += Record(3).box(5, 6, 100, 40).u8(25, 1).i16(26, 1).bytes();
    f += Record(5).box(100, 0, 200, 200).str(25, 20, "L").bytes();
    QFile in(path("one.wdf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(f);
    in.close();
    const ToolRun one = run("wyvn-render", {path("one.wdf"), "--pdf", path("one.pdf")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_EQ(one.out.trimmed(), "1 page");
    // Asking for page 2 of a one-page design fails and writes no file.
    EXPECT_NE(run("wyvn-render", {path("one.wdf"), "--png", path("none.png"), "--page", "2"}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(path("none.png")));
    // The skip comes last, so every check that does not need pdfinfo has already run.
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pages(path("two.pdf")), 2);
    EXPECT_EQ(pages(path("one.pdf")), 1);
}

// Drawn through the library instead of the tool, at scale 1.0, so that image pixels equal design
// coordinates.
TEST(PageRenderer, HeadersOnTheirPagesBodyBelowTheHeaderFooterOnBoth)
{
    using indep::Record;
    // The header heights used below are 40 on page 1 and 30 on page 2, as the body and footer
    // checks add them.
    QByteArray f = indep::header(5, 40, 30);
    f += Record(3).box(10, 10, 60, 40).u8(25, 1).i16(26, 1).bytes();     // header 1
    f += Record(3).box(200, 5, 260, 30).u8(25, 2).i16(26, 1).bytes();    // header 2
    f += Record(5).box(400, 4, 460, 104).str(25, 20, "L").bytes();        // body, top 4
    f += Record(3).box(600, 0, 650, 20).u8(25, 3).i16(26, 1).bytes();     // footer at 0
    f += Record(15).box(500, 4, 560, 104).str(27, 20, "B").bytes();       // bitmap column: not printed
    QTemporaryDir dir;
    QFile in(dir.filePath("r.wdf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(f);
    in.close();
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    designer::DesignState state;
    designer::SetUpWindowlessDesign(state);
    designer::LoadDesignEntities(in.fileName(), state);
    const QImage p1 = designer::RenderDesignPage(state, 1, 1.0);
    const QImage p2 = designer::RenderDesignPage(state, 2, 1.0);
    // A pixel counts as black only when its grey level is below 64.
    auto black = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 64; };
    EXPECT_TRUE(black(p1, 10, 20));     // header-1 rectangle's left edge
    EXPECT_FALSE(black(p2, 10, 20));
    EXPECT_TRUE(black(p2, 200, 20));    // header-2 rectangle
    EXPECT_FALSE(black(p1, 200, 20));
    // The body column's top (4) lies below header 1 on page 1, below header 2 on page 2.
    EXPECT_TRUE(black(p1, 400, 4 + 40 + 1));
    EXPECT_FALSE(black(p1, 400, 4 + 40 - 2));
    EXPECT_TRUE(black(p2, 400, 4 + 30 + 1));
    EXPECT_FALSE(black(p2, 400, 4 + 30 - 2));
    // The footer is found at the same offset below each page's header.
    EXPECT_TRUE(black(p1, 600, 40 + 210 + 10));  // the footer on both pages
    EXPECT_TRUE(black(p2, 600, 30 + 210 + 10));
    // At a row inside the body, the bitmap column stays blank across its whole width.
    for (int x = 500; x < 560; ++x)
        ASSERT_FALSE(black(p1, x, 4 + 40 + 50)) << x;
}

// A saved design whose six-byte reals were turned to the largest a real
// holds (a damaged file) still loads and draws: every distance is held
// within the pixel range, so none overflows an int on its way to the page.
TEST_F(DesignTools, RealsNearTheTopOfTheirRangeLoadAndDrawWithinThePixelRange)
{
    using indep::Record;
    QByteArray f = indep::header(5, 40, 0);
    f += Record(3).box(10, 10, 60, 40).u8(25, 1).i16(26, 1).bytes();  // header 1
    f += Record(7).box(90, 0, 150, 200).px(26, 100).px(32, 0).px(38, 8).px(44, 0).px(50, 4).real(56, 100).real(62, 20)
             .px(68, 10).str(74, 32, "Arial").i16(107, 8).bytes();  // scale bar at 100
    f += Record(5).box(200, 4, 260, 104).str(25, 20, "L").bytes();
    f += Record(14).box(299, 4, 302, 104).real(25, 3.125).i16(31, 1).bytes();  // body line
    f += Record(8).box(320, 4, 400, 104).str(85, 20, "GR").real(31, 150).u8(37, 1).bytes();
    // The byte where each record starts in f. For example, record 2 starts at 14 + 2 × 161 = 336.
    const int recordAt[] = {14, 14 + 161, 14 + 2 * 161, 14 + 3 * 161, 14 + 4 * 161};
    // Writes value as a six-byte real into f at the record's field offset, overwriting the value
    // the writer put there.
    auto mutate = [&](int record, int offset, double value) {
        base::doubleToReal6(value, reinterpret_cast<std::uint8_t*>(f.data() + recordAt[record] + offset));
    };
    // The largest value a six-byte real holds; its negative stands for far left and far up.
    const double top = base::Real6Max;
    mutate(0, layout::box.y2.offset, top);                   // header 1 reaches down without end
    mutate(1, layout::scaleBar.majorRight.offset, top);      // ticks right of the bar ...
    mutate(1, layout::scaleBar.minorLeft.offset, -top);      // ... and left of it
    mutate(1, layout::scaleBar.labelOffset.offset, -top);
    mutate(2, layout::box.x1.offset, -top);                  // a column from far left ...
    mutate(2, layout::box.y2.offset, top);                   // ... and far down
    mutate(3, layout::box.y1.offset, top);                   // a line that starts far down
    mutate(4, layout::curve.minimum.offset, -top);
    mutate(4, layout::curve.maximum.offset, top);
    QFile in(path("huge.wdf"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(f);
    in.close();

    // The road a user takes: the tool draws it (the preview on save draws
    // the same way).
    const ToolRun png = run("wyvn-render", {in.fileName(), "--png", path("huge.png")});
    EXPECT_EQ(png.exitCode, 0) << png.err.toStdString();
    EXPECT_FALSE(QImage(path("huge.png")).isNull());
    const ToolRun pdf = run("wyvn-render", {in.fileName(), "--pdf", path("huge.pdf")});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();

    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    designer::DesignState state;
    designer::SetUpWindowlessDesign(state);
    // Loading must report no problem and keep all five records.
    const designer::LoadReport loaded = designer::LoadDesignEntities(in.fileName(), state);
    EXPECT_TRUE(loaded.problem.isEmpty()) << loaded.problem.toStdString();
    ASSERT_EQ(loaded.loaded, 5);
    // Every loaded edge is held within ±PixelLimit, and header 1's bottom and the column's left
    // edge sit exactly on that bound.
    for (const auto& box : state.EntityList)
        for (const int edge : {box->x1, box->y1, box->x2, box->y2})
            EXPECT_LE(std::abs(edge), designer::PixelLimit);
    EXPECT_EQ(state.EntityList[0]->y2, designer::PixelLimit);
    EXPECT_EQ(state.EntityList[2]->x1, -designer::PixelLimit);

    platform::RecordingCanvas c(platform::Rect{0, 0, 816, 1056});
    const int headerBottom = designer::GetHeaderExtents(state).header1Bottom;
    designer::RenderDesign(c, state, 2, headerBottom, 1.0f, 1);
    // Nothing of the page lies above its top: a sum that overflowed would.
    // The scale bar's major ticks reach right of the bar at 100, its minor
    // ticks and labels left of it.
    int majorTicksRight = 0, minorTicksLeft = 0;
    QString previous;
    // Each recorded line is a call name followed by its numbers. For moveTo and lineTo the third
    // word is y, and a y below 0 would lie above the page.
    for (const QString& line : c.lines()) {
        const QStringList w = line.split(QLatin1Char(' '));
        // Read with toLongLong so that values beyond the int range come through as they are
        // instead of wrapping.
        if (w[0] == "moveTo" || w[0] == "lineTo") {
            EXPECT_GE(w[2].toLongLong(), 0) << line.toStdString();
        }
        if (w[0] == "rectangle") {
            EXPECT_GE(w[2].toLongLong(), 0) << line.toStdString();
            // For a rectangle the third and fifth words are compared as top and bottom, and the
            // bottom must not lie above the top.
            EXPECT_GE(w[4].toLongLong(), w[2].toLongLong()) << line.toStdString();
        }
        // A major tick is a lineTo that follows a moveTo at the bar's x of 100 and reaches
        // PixelLimit or beyond to the right.
        if (w[0] == "lineTo" && previous.startsWith("moveTo 100 ") && w[1].toLongLong() >= designer::PixelLimit)
            ++majorTicksRight;
        // A minor tick or a label starts at least half of PixelLimit to the left.
        if (w[0] == "moveTo" && w[1].toLongLong() <= -designer::PixelLimit / 2)
            ++minorTicksLeft;
        previous = line;
    }
    EXPECT_EQ(majorTicksRight, 5);
    EXPECT_EQ(minorTicksLeft, 20);
}

TEST_F(DesignTools, KernavCompilesWithADesignerSavedFormatAsWithTheOriginal)
{
    // A designer-saved copy of the shipped format, compiled below against the original.
    ASSERT_EQ(run("wdf-roundtrip", {ShippedFormat, path("saved.wdf")}).exitCode, 0);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    // Compiles the sample data with the given format into out and returns its knvdump lines. A
    // painter canvas on an 850 × 1100 image serves for measuring.
    auto compile = [&](const QString& format, const QString& out) {
        plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        settings.formatFile = format;
        QImage page(850, 1100, QImage::Format_RGB32);
        platform::PainterCanvas measure(&page);
        std::unique_ptr<plot::gd_object> log;
        plot::NewPlotObject(log, {}, out, true, settings);
        plot::CompileResult result;
        plot::CompileLog(*log, settings, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), &measure, true, result);
        EXPECT_TRUE(result.ok()) << qPrintable(result.text());
        // Finish and Close run before the file is read, so the dump sees the finished file.
        log->Finish();
        log->Close();
        return plot::dumpKnv(readAll(out));
    };
    const QStringList original = compile(ShippedFormat, path("original.knv"));
    const QStringList saved = compile(path("saved.wdf"), path("saved.knv"));
    EXPECT_TRUE(prompter.messages().empty());
    // Equal line counts let the records be paired by index.
    ASSERT_EQ(saved.size(), original.size());
    ASSERT_GT(saved.size(), 100);
    // The same records with the same texts; positions move by at most half
    // a screen pixel (in inches) where the format's coordinates moved onto
    // the pixel grid.
    static const QRegularExpression token("(\\w+)=(\"(?:[^\"\\\\]|\\\\.)*\"|\\S+)");
    int moved = 0;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i] == original[i])
            continue;
        // A line that differs must be the same record kind with the same field names in the same
        // order; only the values may differ.
        const QString name = original[i].section(' ', 0, 0);
        ASSERT_EQ(saved[i].section(' ', 0, 0), name) << i;
        auto a = token.globalMatch(original[i]);
        auto b = token.globalMatch(saved[i]);
        while (a.hasNext() && b.hasNext()) {
            const auto ma = a.next(), mb = b.next();
            ASSERT_EQ(ma.captured(1), mb.captured(1)) << original[i].toStdString();
            if (ma.captured(2) == mb.captured(2))
                continue;
            bool okA = false, okB = false;
            const double va = ma.captured(2).toDouble(&okA), vb = mb.captured(2).toDouble(&okB);
            ASSERT_TRUE(okA && okB) << original[i].toStdString() << "\n" << saved[i].toStdString();
            // A changed value must be numeric and within half a pixel at 96 per inch. For example,
            // 1.25 against 1.2552 differs by 0.0052, within 0.5/96 + 1e-6 ≈ 0.00521.
            EXPECT_NEAR(va, vb, 0.5 / 96 + 1e-6) << original[i].toStdString() << "\n" << saved[i].toStdString();
            ++moved;
        }
        // Both lines must run out of fields at the same time.
        EXPECT_FALSE(a.hasNext() || b.hasNext()) << i;
    }
    // The number of moved values is recorded as a test property for the report; the test puts no
    // bound on it.
    RecordProperty("moved_values", moved);
}

}  // namespace
