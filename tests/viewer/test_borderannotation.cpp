// Border annotation judged on drawings from the test's own TSY writer, its
// records decoded byte by byte.

#include "independenttsy.h"
#include "viewerfixture.h"

#include "viewer/convert/borderannotation.h"

#include "base/error.h"
#include "graphics/g_object.h"
#include "kit/appsettings.h"
#include "kit/numbertext.h"
#include "kit/status.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace viewertest;
using O = kit::TAppSettings::Offset;

// These are the fields of a code 201 text record that the label tests use.
struct Label {
    double x, y;
    int angle;
    QString text;
};

// x and y are the first two reals. The angle is a signed 16-bit value at byte 30, after five real6
// values, and then one byte is skipped before the text's length byte and its Latin-1 bytes.
std::vector<Label> labelsOf(const std::vector<RawRecord>& all)
{
    std::vector<Label> out;
    for (const RawRecord& r : recordsOf(all, 201)) {
        const auto v = r.reals(2);
        base::ByteReader b(r.body);
        b.skip(30);
        const int angle = std::int16_t(b.u16());
        b.skip(1);
        const int n = b.u8();
        out.push_back({v[0], v[1], angle, QString::fromLatin1(b.bytes(n))});
    }
    return out;
}

// Code 12 holds x1, y1, z1, x2, y2, z2. Only indices 0, 1, 3 and 4 are compared, within 1e-6, and
// the direction matters.
bool hasLine(const std::vector<RawRecord>& all, double x1, double y1, double x2, double y2)
{
    for (const RawRecord& r : recordsOf(all, 12)) {
        const auto v = r.reals(6);
        if (std::abs(v[0] - x1) < 1e-6 && std::abs(v[1] - y1) < 1e-6 && std::abs(v[3] - x2) < 1e-6
            && std::abs(v[4] - y2) < 1e-6)
            return true;
    }
    return false;
}

class BorderAnnotationTest : public ProgramFolderTest {
protected:
    // The drawing is one diagonal line across the given extents, saved to map.tsy, which each call
    // replaces.
    QString drawing(double x1, double x2, double y1, double y2)
    {
        IndependentTsy t(x1, x2, y1, y2);
        t.line3d(x1, y1, 0, x2, y2, 0);
        const QString p = path(QStringLiteral("map.tsy"));
        EXPECT_TRUE(t.save(p));
        return p;
    }
    // These settings turn on manual intervals, turn off the dividers, fix the border extents, and
    // give both axes the same minor and major step.
    kit::TAppSettings manual(double x1, double x2, double y1, double y2, double minor, double major)
    {
        kit::TAppSettings s = kit::TAppSettings::Defaults();
        s.setByteAt(O::BorderManualIntervals, 1);
        s.setByteAt(O::BorderHorizontalDividers, 0);
        s.setByteAt(O::BorderVerticalDividers, 0);
        s.setReal6At(O::BorderXMin, x1);
        s.setReal6At(O::BorderXMax, x2);
        s.setReal6At(O::BorderYMin, y1);
        s.setReal6At(O::BorderYMax, y2);
        for (int at : {O::BorderXMinor, O::BorderYMinor})
            s.setReal6At(at, minor);
        for (int at : {O::BorderXMajor, O::BorderYMajor})
            s.setReal6At(at, major);
        return s;
    }
};

// Over 0..1000 by 0..500, a major step of 250 puts ticks at 0, 250, 500, 750 and 1000 along x and
// at 0, 250 and 500 along y.
TEST_F(BorderAnnotationTest, PlainUnitsGiveTicksAndLabelsOnEverySide)
{
    const QString in = drawing(0, 1000, 0, 500);
    kit::TAppSettings s = manual(0, 1000, 0, 500, 50, 250);
    s.setShortStringAt(O::BorderSouthTitle, QStringLiteral("Easting"));
    const QString out = path(QStringLiteral("out.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    const auto all = readRecords(out);

    // Inner ticks: major 1% of the width (10), minor 0.5% of the height (2.5).
    EXPECT_TRUE(hasLine(all, 250, 0, 250, 10));
    EXPECT_TRUE(hasLine(all, 250, 490, 250, 500));
    EXPECT_TRUE(hasLine(all, 0, 250, 10, 250));
    EXPECT_TRUE(hasLine(all, 990, 250, 1000, 250));
    EXPECT_TRUE(hasLine(all, 50, 0, 50, 2.5));
    EXPECT_TRUE(hasLine(all, 1000, 450, 997.5, 450) || hasLine(all, 997.5, 450, 1000, 450));

    // Labels 10 high (1% of the width); the last x label (1000) would stick
    // out past the eastern axis and the last y label past the northern one.
    std::vector<Label> bottom, top, left, right, titles;
    // Labels along x are written at angle 90 and split by side on y. West labels use angle 0 and
    // east labels -180.
    for (const Label& l : labelsOf(all)) {
        if (l.text == QLatin1String("Easting"))
            titles.push_back(l);
        else if (l.angle == 90 && l.y < 0)
            bottom.push_back(l);
        else if (l.angle == 90)
            top.push_back(l);
        else if (l.angle == 0)
            left.push_back(l);
        else if (l.angle == -180)
            right.push_back(l);
    }
    // Of 0..1000 in steps of 250, the last label is dropped, leaving four per side.
    ASSERT_EQ(bottom.size(), 4u);
    ASSERT_EQ(top.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(bottom[i].x, 250.0 * i);
        EXPECT_NEAR(bottom[i].y, -11, 1e-9);
        EXPECT_NEAR(top[i].y, 505, 1e-9);
        EXPECT_EQ(bottom[i].text, kit::FloatToStrSep(250.0 * i, 0));
    }
    // Of 0, 250 and 500 on y, 500 is dropped, leaving two per side.
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_DOUBLE_EQ(left[1].y, 250);
    EXPECT_LT(left[1].x, 0);
    EXPECT_GT(right[1].x, 1000);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NEAR(titles[0].x, 500, 25);  // the middle of all drawn so far
    EXPECT_LT(titles[0].y, -16);  // below the labels

    // The header grew to hold the labels and the outer frame.
    const auto h = all.front().reals(4);
    EXPECT_LT(h[0], 0);
    EXPECT_LT(h[2], -11);
    EXPECT_GT(h[1], 1000);
}

TEST_F(BorderAnnotationTest, DegreesLabelTheirPositions)
{
    const QString in = drawing(-10.6, -9.4, 45.2, 46.1);
    kit::TAppSettings s = kit::TAppSettings::Defaults();
    // Tick style 2 puts the labels beyond outer ticks.
    s.setByteAt(O::BorderTickStyle, 2);  // outer ticks: labels beyond them
    const QString out = path(QStringLiteral("deg.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    // In automatic mode, AnnotateToFile writes the chosen intervals back into s, so they can be
    // read here.
    const double xMajor = s.real6At(O::BorderXMajor), yMajor = s.real6At(O::BorderYMajor);
    ASSERT_GT(xMajor, 0);
    ASSERT_LT(xMajor, 1);  // automatic intervals, stored back
    int xLabels = 0, yLabels = 0;
    for (const Label& l : labelsOf(readRecords(out))) {
        // Each label's text must read back as its own position, and that position must be a whole
        // multiple of the major step.
        const double value = kit::TextToReal(l.text);
        if (l.angle == 90) {
            EXPECT_NEAR(value, l.x, 1e-6) << l.text.toStdString();
            EXPECT_NEAR(std::remainder(l.x, xMajor), 0, 1e-6);
            ++xLabels;
        } else {
            EXPECT_NEAR(value, l.y, 1e-6) << l.text.toStdString();
            EXPECT_NEAR(std::remainder(l.y, yMajor), 0, 1e-6);
            ++yLabels;
        }
    }
    EXPECT_GT(xLabels, 4);
    EXPECT_GT(yLabels, 4);
    // Annotating to another file leaves the input in place.
    EXPECT_TRUE(QFile::exists(in));
}

TEST_F(BorderAnnotationTest, NoAxesGivesOnlyTheFrames)
{
    const QString in = drawing(0, 100, 0, 100);
    kit::TAppSettings s = manual(0, 100, 0, 100, 5, 20);
    for (int at : {O::BorderWestAxis, O::BorderNorthAxis, O::BorderEastAxis, O::BorderSouthAxis})
        s.setByteAt(at, 0);
    const QString out = path(QStringLiteral("frame.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    const auto all = readRecords(out);
    EXPECT_EQ(recordsOf(all, 12).size(), 1u);  // the drawing's own line
    EXPECT_TRUE(recordsOf(all, 201).empty());
    // The two frames are code 21 rectangles.
    EXPECT_EQ(recordsOf(all, 21).size(), 2u);
}

TEST_F(BorderAnnotationTest, ManualIntervalOfZeroIsRefused)
{
    for (double bad : {0.0, -5.0}) {
        kit::TAppSettings s = manual(0, 100, 0, 100, 5, bad);
        // A manual major step of zero or below is a problem.
        EXPECT_TRUE(viewer::borderOptionsProblem(s).has_value());
    }
    EXPECT_FALSE(viewer::borderOptionsProblem(manual(0, 100, 0, 100, 5, 20)).has_value());
    kit::TAppSettings automatic = kit::TAppSettings::Defaults();
    automatic.setReal6At(O::BorderXMajor, 0);
    // In automatic mode a zero step is not checked, because the steps are chosen.
    EXPECT_FALSE(viewer::borderOptionsProblem(automatic).has_value());
}

TEST_F(BorderAnnotationTest, NotADrawingIsReportedAndNoTargetWritten)
{
    const QString in = path(QStringLiteral("junk.tsy"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a drawing at all");
    f.close();
    kit::TAppSettings s = kit::TAppSettings::Defaults();
    EXPECT_FALSE(viewer::AnnotateToFile(in, path(QStringLiteral("o.tsy")), s));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o.tsy"))));
    // Exactly one error is shown, and no target file is created.
    EXPECT_EQ(errorsShown().size(), 1);
}

namespace {

struct Text {
    double x, y, height, widthFactor;
    int angle;
    QString text;
};

// Indices 3 and 4 of the first five reals are the height and the width factor. The angle and the
// text sit at the same offsets as in labelsOf.
Text textOf(const RawRecord& r)
{
    const auto v = r.reals(5);
    base::ByteReader b(r.body);
    b.skip(30);
    const int angle = std::int16_t(b.u16());
    b.skip(1);
    const int n = b.u8();
    return {v[0], v[1], v[3], v[4], angle, QString::fromLatin1(b.bytes(n))};
}

}  // namespace

// The records follow the drawing's own, exactly those of the annotation:
// one font record, the graphic font. The titles stand against what had been
// drawn when each was written (the labels too), which the test measures by
// writing the same records through a writer of its own.
TEST_F(BorderAnnotationTest, RecordsFollowTheDrawingAndTitlesStandAgainstWhatWasDrawn)
{
    struct Case {
        const char* what;
        double x1, x2, y1, y2;
        int tickStyle;
    };
    const Case cases[] = {
        {"plain units", 0, 1000, 0, 500, 1},
        {"degrees", -10.6, -9.4, 45.2, 46.1, 2},
    };
    const QStringList titles{QStringLiteral("West side"), QStringLiteral("North side"), QStringLiteral("East side"),
                             QStringLiteral("South side")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString in = drawing(c.x1, c.x2, c.y1, c.y2);
        kit::TAppSettings s = kit::TAppSettings::Defaults();
        s.setInt32At(O::BorderTickStyle, c.tickStyle);
        s.setShortStringAt(O::BorderWestTitle, titles[0]);
        s.setShortStringAt(O::BorderNorthTitle, titles[1]);
        s.setShortStringAt(O::BorderEastTitle, titles[2]);
        s.setShortStringAt(O::BorderSouthTitle, titles[3]);
        const QString out = path(QStringLiteral("titled.tsy"));
        ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
        const auto all = readRecords(out);
        const std::size_t own = readRecords(in).size();
        ASSERT_GT(all.size(), own + 5);
        // After the drawing's own records come these codes in this order, with the font record
        // (code 30) at the fifth place.
        const int opening[] = {3, 14, 15, 16, 30, 3, 14, 15};
        for (std::size_t i = 0; i < std::size(opening); ++i)
            EXPECT_EQ(all[own + i].code, opening[i]) << i;
        // Only one font record is written, and it names the graphic font.
        ASSERT_EQ(recordsOf(all, 30).size(), 1u);
        {
            base::ByteReader f(recordsOf(all, 30)[0].body);
            const int n = f.u8();
            EXPECT_EQ(QString::fromLatin1(f.bytes(n)), s.graphicFontName());
        }

        // Replay what came before the titles into a writer that starts with
        // the drawing's extents.
        gfx::g_object g;
        g.FileName = path(QStringLiteral("measure.tsy"));
        g.OpenWrite();
        g.Xmin = c.x1;
        g.Xmax = c.x2;
        g.Ymin = c.y1;
        g.Ymax = c.y2;
        g.WriteFont(s.graphicFontName(), 12, 0);
        std::vector<Text> placed;
        double westX = 0, eastX = 0, y1 = 0, y2 = 0, lh = 0;
        for (std::size_t i = own; i < all.size(); ++i) {
            const RawRecord& r = all[i];
            if (r.code == 12) {
                const auto v = r.reals(6);
                g.WriteLine3D(v[0], v[1], v[2], v[3], v[4], v[5]);
            } else if (r.code == 21) {
                const auto v = r.reals(4);
                g.WriteRectangle(v[0], v[1], v[2], v[3]);
            } else if (r.code == 201) {
                const Text t = textOf(r);
                const qsizetype title = titles.indexOf(t.text);
                if (title >= 0) {
                    // y1 and y2 are taken at the first title, before any title's own text can
                    // widen them.
                    if (placed.empty()) {
                        y1 = g.Ymin;
                        y2 = g.Ymax;
                    }
                    // The west title is measured against xmin at the moment it comes, and the east
                    // title against xmax at its own moment.
                    if (title == 0)
                        westX = g.Xmin;
                    if (title == 2)
                        eastX = g.Xmax;
                    placed.push_back(t);
                } else {
                    // Any text that is not a title is a label, and the last label's height is the
                    // reference height.
                    lh = t.height;
                }
                g.WriteAlignedText(t.angle, 122, t.x, t.y, 0, t.height, t.widthFactor, false, t.text);
            }
        }
        // The measuring file is thrown away.
        g.Abandon();
        ASSERT_EQ(placed.size(), 4u);
        ASSERT_GT(lh, 0);
        // The tolerance grows with the width, so the degree case is not held to 1e-6 on a width of
        // 1.2.
        const double tol = 1e-6 * std::max(1.0, std::abs(c.x2 - c.x1));
        // Titles are 1.5 times the label height with width factor 0.7.
        for (const Text& t : placed) {
            EXPECT_NEAR(t.height, 1.5 * lh, tol);
            EXPECT_NEAR(t.widthFactor, 0.7, 1e-9);
        }
        // Titles come in the order West, East, South, North. South stands 1.6 label heights below
        // the drawn extent, and North stands 0.1 above it.
        EXPECT_EQ(placed[0].text, titles[0]);
        EXPECT_NEAR(placed[0].x, westX, tol);
        EXPECT_NEAR(placed[0].y, (y1 + y2) / 2, tol);
        EXPECT_EQ(placed[1].text, titles[2]);
        EXPECT_NEAR(placed[1].x, eastX, tol);
        EXPECT_EQ(placed[1].angle, 180);
        EXPECT_EQ(placed[2].text, titles[3]);
        EXPECT_NEAR(placed[2].y, y1 - 1.6 * lh, tol);
        EXPECT_EQ(placed[3].text, titles[1]);
        EXPECT_NEAR(placed[3].y, y2 + 0.1 * lh, tol);
        // The labels lie beyond the frame, so the titles do too.
        EXPECT_LT(y1, c.y1 - lh);
    }
}

namespace {

// Lists the target's folder while the annotation is being written.
class FolderWatch : public kit::StatusSink {
public:
    // Constructing the watch installs it as the status sink, and destroying it removes it, so each
    // scope watches one annotation.
    explicit FolderWatch(QString folder) : m_folder(std::move(folder)) { kit::SetStatusSink(this); }
    ~FolderWatch() override { kit::SetStatusSink(nullptr); }
    bool isLarge() const override { return false; }
    void showWindow() override {}
    void hideWindow() override {}
    void clearLines() override {}
    void appendLine(const QString& text) override
    {
        // The folder is listed when this status line appears.
        if (text == QLatin1String("Adding border annotation to ..."))
            during = QDir(m_folder).entryList(QDir::Files);
    }
    void setCaption(const QString&) override {}
    void setGauge(int) override {}
    void processEvents() override {}
    QStringList during;

private:
    QString m_folder;
};

}  // namespace

// Nothing but the finished target ever carries a name beside it, so a
// killed run leaves nothing behind; the result is made like any new file
// (the umask) or keeps the mode of the one it replaces.
TEST_F(BorderAnnotationTest, WorkNeverShowsBesideTheTargetAndModesAreKept)
{
    const QString in = drawing(0, 100, 0, 100);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("annotated.tsy"));
    // With a umask of 002, a new file made with mode 0666 ends up 0664.
    const mode_t oldMask = ::umask(002);
    {
        FolderWatch watch(folder.path());
        kit::TAppSettings s = manual(0, 100, 0, 100, 5, 20);
        ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
        // The target does not exist yet, so an empty listing means nothing was written beside it
        // at that point.
        EXPECT_TRUE(watch.during.isEmpty()) << watch.during.join(u' ').toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);

    ::chmod(QFile::encodeName(out).constData(), 0640);
    {
        FolderWatch watch(folder.path());
        kit::TAppSettings s = manual(0, 100, 0, 100, 5, 20);
        // Annotating in place must keep the 0640 set just before.
        ASSERT_TRUE(viewer::AnnotateGraphicFile(out, s));
        // Only the existing target is listed while the annotation is written.
        EXPECT_EQ(watch.during, QStringList{QStringLiteral("annotated.tsy")});
    }
    ::umask(oldMask);
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Only the target remains in the folder afterwards.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("annotated.tsy")});
    // Annotated twice: two frames and two outer frames besides the line.
    EXPECT_EQ(recordsOf(readRecords(out), 21).size(), 4u);
}

// Far from zero a step below the values' precision would not move a tick:
// such a drawing is refused with a message before a tick is written, in
// either mode, and an older target stays as it was.
TEST_F(BorderAnnotationTest, ADrawingWhoseIntervalsCannotBeSteppedIsRefused)
{
    // Near 1e20, neighbouring doubles are 16384 apart, so a step of 1 or 10 over a width of 1e5
    // cannot move a tick.
    const QString in = drawing(1e20, 1e20 + 1e5, 0, 100);
    const QString out = path(QStringLiteral("far.tsy"));
    // An older target already exists, so the test can check that it survives.
    ASSERT_TRUE(QFile::copy(in, out));
    const QByteArray before = readRecords(out).front().body;
    kit::TAppSettings automatic = kit::TAppSettings::Defaults();
    kit::TAppSettings fixed = manual(1e20, 1e20 + 1e5, 0, 100, 1, 10);
    for (kit::TAppSettings* s : {&automatic, &fixed}) {
        try {
            viewer::AnnotateToFile(in, out, *s);
            // Reaching this line means the refusal did not come.
            ADD_FAILURE() << "annotated";
        } catch (const base::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("cannot be divided"))) << e.message().toStdString();
        }
        // The old target still holds its header and its one line, with the header unchanged.
        const auto after = readRecords(out);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after.front().body, before);
    }
}

}  // namespace
