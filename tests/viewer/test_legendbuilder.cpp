// The legend builder judged by decoding the records it writes.

#include "fixtures/boundedrun.h"
#include "independenttsy.h"
#include "viewerfixture.h"

#include "viewer/convert/appendgraphicfile.h"
#include "viewer/legend/legendbuilder.h"
#include "viewer/options/tgeneraloptions.h"

#include "base/error.h"
#include "platform/codecs/bmpio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace viewertest;

struct Text {
    double x, y, height;
    int align;
    QString text;
};

std::vector<Text> textsOf(const std::vector<RawRecord>& all)
{
    std::vector<Text> out;
    for (const RawRecord& r : recordsOf(all, 201)) {
        const auto v = r.reals(4);
        base::ByteReader b(r.body);
        b.skip(32);
        const int align = b.u8();
        const int n = b.u8();
        out.push_back({v[0], v[1], v[3], align, QString::fromLatin1(b.bytes(n))});
    }
    return out;
}

class LegendBuilderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        viewer::FillDefaultGeneralOptions(o);
        o.legendWidthMode = 2;
        o.legendWidthPercent = 25;
        o.legendNorthArrow = 0;
    }
    std::vector<RawRecord> build()
    {
        const QString file = path(QStringLiteral("legend.tsy"));
        viewer::BuildLegend(file, o, e, viewer::LegendWidth(o, e, 0));
        return readRecords(file);
    }
    // The drawing spans 0 to 1000 by 0 to 500: u is 10, the box runs from
    // 1010 to 1260 and its top is at 490.
    viewer::LegendExtents e{0, 1000, 0, 500};
    viewer::TGeneralOptions o;
};

TEST_F(LegendBuilderTest, NothingSwitchedOnIsOnlyTheFrame)
{
    const auto all = build();
    const auto rects = recordsOf(all, 21);
    ASSERT_EQ(rects.size(), 1u);
    const auto v = rects[0].reals(4);
    EXPECT_DOUBLE_EQ(std::min(v[0], v[2]), 1010);
    EXPECT_DOUBLE_EQ(std::max(v[0], v[2]), 1260);
    EXPECT_DOUBLE_EQ(std::min(v[1], v[3]), 470);
    EXPECT_DOUBLE_EQ(std::max(v[1], v[3]), 490);
}

TEST_F(LegendBuilderTest, TitleNotesAndScaleBarsSitWhereTheyBelong)
{
    o.legendMainTitle = 1;
    o.legendMainTitleText = "Site map";
    o.legendNotes = 1;
    o.legendNoteLines[2] = "Surveyed 1998";
    o.legendHScaleBar = 1;  // 0 to 100, major 10, ticks up
    o.legendVScaleBar = 1;  // 0 to 100 downwards, major 10, left side
    const auto all = build();
    const auto texts = textsOf(all);

    auto find = [&](const QString& t) {
        return std::find_if(texts.begin(), texts.end(), [&](const Text& x) { return x.text == t; });
    };
    const auto title = find(QStringLiteral("Site map"));
    ASSERT_NE(title, texts.end());
    EXPECT_DOUBLE_EQ(title->x, 1135);
    EXPECT_DOUBLE_EQ(title->y, 470);
    EXPECT_DOUBLE_EQ(title->height, 40);
    EXPECT_EQ(title->align, 112);
    // Two empty lines first: 2 x 1.2 x 15 below the cursor after the title.
    const auto note = find(QStringLiteral("Surveyed 1998"));
    ASSERT_NE(note, texts.end());
    EXPECT_DOUBLE_EQ(note->x, 1030);
    EXPECT_NEAR(note->y, 420 - 36, 1e-9);
    EXPECT_EQ(note->align, 111);

    // The horizontal bar: 100 drawing units, centred on the box, 60 below
    // the cursor (351 after the notes), labels 4.5u above it.
    std::vector<Text> hLabels, vLabels;
    for (const Text& t : texts)
        if (t.align == 112 && t.text != QLatin1String("Site map"))
            hLabels.push_back(t);
        else if (t.align == 121)
            vLabels.push_back(t);
    ASSERT_EQ(hLabels.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(hLabels[i].x, 1085 + 10 * i, 1e-9);
        EXPECT_NEAR(hLabels[i].y, 336, 1e-9);
        EXPECT_EQ(hLabels[i].text, QString::number(10 * i));
    }
    bool hBar = false, vBar = false;
    for (const RawRecord& r : recordsOf(all, 12)) {
        const auto v = r.reals(6);
        hBar = hBar || (std::abs(v[0] - 1085) < 1e-9 && std::abs(v[3] - 1185) < 1e-9 && std::abs(v[1] - 291) < 1e-9
                        && std::abs(v[4] - 291) < 1e-9);
        vBar = vBar || (std::abs(v[0] - 1020) < 1e-9 && std::abs(v[3] - 1020) < 1e-9 && std::abs(v[1] - 261) < 1e-9
                        && std::abs(v[4] - 161) < 1e-9);
    }
    EXPECT_TRUE(hBar);
    EXPECT_TRUE(vBar);
    // The vertical bar: 11 labels from the bar's top down, 4.5u right of it.
    ASSERT_EQ(vLabels.size(), 11u);
    EXPECT_NEAR(vLabels[0].x, 1065, 1e-9);
    EXPECT_NEAR(vLabels[0].y, 261 - 20.0 / 3, 1e-9);
    EXPECT_NEAR(vLabels[10].y, 161 - 20.0 / 3, 1e-9);
    // The frame closes 110 + u below where the vertical bar began.
    const auto v = recordsOf(all, 21).back().reals(4);
    EXPECT_NEAR(std::min(v[1], v[3]), 141, 1e-9);
}

TEST_F(LegendBuilderTest, AutomaticWidthOfAHorizontalBar)
{
    o.legendWidthMode = 1;
    o.legendHScaleBar = 1;
    EXPECT_NEAR(viewer::AutoLegendWidth(o, e), 106, 1e-9);
}

TEST_F(LegendBuilderTest, RefusedChoices)
{
    const auto widthProblem = viewer::legendProblem(o, e, 0);
    ASSERT_TRUE(widthProblem);
    EXPECT_EQ(widthProblem->message, QStringLiteral("The Legend width must be greater than 0"));
    EXPECT_FALSE(viewer::legendProblem(o, e, 10).has_value());
    o.legendWidthMode = 1;  // the automatic width is not checked at OK
    EXPECT_FALSE(viewer::legendProblem(o, e, 0).has_value());
    o.legendVScaleBar = 1;
    for (double bad : {0.0, -1.0}) {
        o.legendVMajor = bad;
        EXPECT_TRUE(viewer::legendProblem(o, e, 10).has_value());
    }
}

TEST_F(LegendBuilderTest, ScaleBarsWhoseTicksCannotBeSteppedAreRefused)
{
    using P = viewer::LegendProblem;
    struct Case {
        const char* what;
        viewer::LegendExtents e;
        bool vertical;
        double from, to, minor, major;
        std::optional<P::Page> refused;
    };
    const Case cases[] = {
        {"an ordinary bar", {0, 1000, 0, 500}, false, 0, 100, 1, 10, std::nullopt},
        {"an ordinary vertical bar", {0, 1000, 0, 500}, true, 0, 100, 1, 10, std::nullopt},
        {"a drawing far right of zero", {0, 1.3e38, 0, 500}, false, 0, 100, 1, 10, P::HScaleBar},
        {"a drawing far above zero", {0, 1000, 0, 1e30}, true, 0, 100, 1, 10, P::VScaleBar},
        {"values far from zero", {0, 1000, 0, 500}, false, 1e20, 1e20 + 1e6, 1, 10, P::HScaleBar},
        {"ten million minor ticks", {0, 1000, 0, 500}, false, 0, 1e7, 1, 1e6, P::HScaleBar},
        {"no ticks at all", {0, 1.3e38, 0, 500}, false, 0, 100, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer::FillDefaultGeneralOptions(o);
        o.legendWidthMode = 2;
        o.legendNorthArrow = 0;
        o.legendHScaleBar = !c.vertical;
        o.legendVScaleBar = c.vertical;
        (c.vertical ? o.legendVTop : o.legendHMinimum) = c.from;
        (c.vertical ? o.legendVBottom : o.legendHMaximum) = c.to;
        (c.vertical ? o.legendVMinor : o.legendHMinor) = c.minor;
        (c.vertical ? o.legendVMajor : o.legendHMajor) = c.vertical && c.major == 0 ? 10 : c.major;
        const auto p = viewer::legendProblem(o, c.e, viewer::LegendWidth(o, c.e, 0));
        ASSERT_EQ(p.has_value(), c.refused.has_value()) << (p ? p->message.toStdString() : "");
        if (p) {
            EXPECT_EQ(p->page, *c.refused);
            EXPECT_TRUE(p->message.contains(QStringLiteral("cannot be stepped"))) << p->message.toStdString();
        }
    }
}

TEST_F(LegendBuilderTest, LegendBesideAFarDrawingIsRefusedBeforeAnythingIsWritten)
{
    // A drawing whose header reaches 1.3e38: ticks 10 apart cannot move on
    // from there. Were they walked, the cap would stop the writer.
    testfix::FileSizeCap cap(16 << 20);
    IndependentTsy t(0, 1.3e38, 0, 500);
    t.line3d(0, 0, 0, 1.3e38, 500, 0);
    const QString in = path(QStringLiteral("far.tsy"));
    ASSERT_TRUE(t.save(in));
    o.legendHScaleBar = 1;
    const QString out = path(QStringLiteral("farlegend.tsy"));
    try {
        viewer::LegendToFile(in, out, o);
        ADD_FAILURE() << "the legend was written";
    } catch (const base::Error& err) {
        EXPECT_TRUE(err.message().contains(QStringLiteral("horizontal scale bar cannot be stepped")))
            << err.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(LegendBuilderTest, LogoIsReadAndCheckedOrNamedAsMissing)
{
    o.legendLogo = 1;
    o.legendLogoSize = 20;  // 200 drawing units wide
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString good = path(QStringLiteral("logo.bmp"));
    platform::writeBmp(good, image, 24);
    o.legendLogoFile = good.toLatin1();
    auto bitmaps = recordsOf(build(), 33);
    ASSERT_EQ(bitmaps.size(), 1u);
    const auto v = bitmaps[0].reals(4);
    EXPECT_DOUBLE_EQ(v[0], 1035);
    EXPECT_DOUBLE_EQ(v[2], 1235);
    EXPECT_DOUBLE_EQ(v[1], 470);
    EXPECT_DOUBLE_EQ(v[3], 370);

    const QString bad = path(QStringLiteral("bad.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM this is no bitmap");
    f.close();
    o.legendLogoFile = bad.toLatin1();
    // A logo that cannot be read leaves a square frame in its place, and
    // the box closes below it as below a square logo.
    for (const std::int16_t widthMode : {std::int16_t(2), std::int16_t(1)}) {
        SCOPED_TRACE(widthMode);
        o.legendWidthMode = widthMode;
        const auto all = build();
        EXPECT_TRUE(recordsOf(all, 33).empty());
        const auto rects = recordsOf(all, 21);
        ASSERT_EQ(rects.size(), 2u);
        const auto box = rects[0].reals(4), frame = rects[1].reals(4);
        // Automatic: the box is the logo's width and 6 percent (1010 to 1222).
        const double right = widthMode == 1 ? 1010 + 200 * 1.06 : 1260, centre = (1010 + right) / 2;
        EXPECT_NEAR(std::min(box[0], box[2]), centre - 100, 1e-9);
        EXPECT_NEAR(std::max(box[0], box[2]), centre + 100, 1e-9);
        EXPECT_NEAR(std::max(box[1], box[3]), 470, 1e-9);
        EXPECT_NEAR(std::min(box[1], box[3]), 270, 1e-9);
        EXPECT_NEAR(std::max(frame[0], frame[2]), right, 1e-9);
        EXPECT_NEAR(std::min(frame[1], frame[3]), 260, 1e-9);
    }
    o.legendWidthMode = 2;
    o.legendLogoFile = path(QStringLiteral("gone.bmp")).toLatin1();
    EXPECT_EQ(recordsOf(build(), 21).size(), 1u);  // no placeholder box either
    QStringList warnings;
    for (const auto& m : ui.messages())
        if (m.kind == platform::MessageKind::Warning)
            warnings << m.text;
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0], QStringLiteral("Missing bitmap [") + bad + QStringLiteral("]"));
    EXPECT_EQ(warnings[1], warnings[0]);
    EXPECT_EQ(warnings[2], QStringLiteral("No Logo file was selected.\r\nThe Logo will be skipped."));
}

// tsytool legend writes what the viewer's Legend command makes: a copy of
// the drawing with the legend file appended, the legend built for the whole
// drawing with its half-percent margin. After the drawing's own records come
// those of the legend file after its header: the default font its writer
// starts with, then pen colour, width and style, fill style and the legend's
// font.
TEST_F(LegendBuilderTest, LegendIsAppendedBesideTheDrawing)
{
    IndependentTsy t(0, 1000, 0, 500);
    t.line3d(0, 0, 0, 1000, 500, 0);
    const QString in = path(QStringLiteral("map.tsy"));
    ASSERT_TRUE(t.save(in));
    o.legendHScaleBar = 1;
    const QString out = path(QStringLiteral("withlegend.tsy"));
    ASSERT_TRUE(viewer::LegendToFile(in, out, o));

    const viewer::LegendExtents window{-5, 1005, -5, 505};
    const QString legend = path(QStringLiteral("LGND1.tmp")), copy = path(QStringLiteral("apnd1.tmp"));
    viewer::BuildLegend(legend, o, window, viewer::LegendWidth(o, window, 0));
    ASSERT_TRUE(QFile::copy(in, copy));
    viewer::AppendGraphicFile(copy, legend);
    QFile a(out), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    const auto all = readRecords(out);
    const auto drawing = readRecords(in);
    ASSERT_GT(all.size(), drawing.size() + 6);
    for (std::size_t i = 1; i < drawing.size(); ++i)
        EXPECT_EQ(all[i].body, drawing[i].body) << i;
    const int codes[] = {30, 14, 16, 15, 4, 30};  // font, pen colour, width, style, fill style, font
    for (std::size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(all[drawing.size() + i].code, codes[i]) << i;
    EXPECT_TRUE(all[drawing.size()].body.contains("Arial"));
    EXPECT_TRUE(all[drawing.size() + 5].body.contains("Courier New"));

    // The box starts one hundredth of the window's width (10.1) right of it
    // and is a quarter of that width (252.5) wide.
    const auto h = all.front().reals(4);
    EXPECT_DOUBLE_EQ(h[0], 0);
    EXPECT_NEAR(h[1], 1005 + 10.1 + 252.5, 1e-6);
    EXPECT_DOUBLE_EQ(h[3], 500);
    EXPECT_EQ(recordsOf(all, 21).size(), 1u);

    // Written again in place of itself, a shared drawing keeps its mode.
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(out, shared));
    ASSERT_TRUE(viewer::LegendToFile(out, out, o));
    EXPECT_EQ(QFile::permissions(out) & 0x7077, shared);
    EXPECT_EQ(recordsOf(readRecords(out), 21).size(), 2u);
}

TEST_F(LegendBuilderTest, LegendStoppedPartWayLeavesNoFileBehind)
{
    // The tool is stopped by a cap on the size of the files it writes, as
    // ulimit -f does, once the drawing is copied and the legend is on its way.
    IndependentTsy t(0, 1000, 0, 500);
    for (int i = 0; i < 400; ++i)
        t.line3d(i, 0, 0, 1000 - i, 500, 0);
    const QString in = path(QStringLiteral("big.tsy"));
    ASSERT_TRUE(t.save(in));
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    const testfix::BoundedRun r = testfix::runBounded(
        QStringLiteral("tsytool"), {QStringLiteral("legend"), in, path(QStringLiteral("out.tsy"))}, 20000,
        rlim_t(QFileInfo(in).size() + 200), env);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.crashed || r.exitCode != 0);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(QFileInfo(in).absolutePath()).entryList({QStringLiteral("*.t*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("big.tsy")});
}

TEST_F(LegendBuilderTest, ALegendThatFailsPartWayLeavesTheOlderFileAsItWas)
{
    // An arrow of 1e38 % of a drawing 1000 wide is beyond what a drawing
    // holds: the legend fails once its first records are written, says so,
    // and the file the viewer named for it keeps what it held.
    const QString file = path(QStringLiteral("legend.tsy"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an older file");
    f.close();
    o.legendNorthArrow = 1;
    o.legendArrowSize = 1.0e38;
    EXPECT_THROW(viewer::BuildLegend(file, o, e, viewer::LegendWidth(o, e, 0)), base::Error);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("an older file"));
    f.close();
    EXPECT_EQ(QDir(path(QString())).entryList({QStringLiteral("legend*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("legend.tsy")});
}

}  // namespace
