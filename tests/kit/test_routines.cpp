/*
 * Checks assorted helper routines: splitting text into lines of at most 255 characters, identifier
 * and prefix helpers, axis range rounding and tick choice, plane geometry with bearings, file
 * copying, whole-file reading that fails with IoError, starting programs, and message and grid
 * helpers. Tests that need files use a QTemporaryDir so each run starts empty. Tests that show
 * messages install a ScriptedPrompter through ScopedPrompter, which records them.
 */
#include "kit/fileutil.h"
#include "base/error.h"
#include "kit/geometry.h"
#include "kit/messagebox.h"
#include "kit/ranges.h"
#include "base/real6.h"
#include "kit/textsplit.h"
#include "platform/process.h"
#include "platform/scriptedprompter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(TextSplit, LinesOfAtMost255)
{
    struct Case {
        QString text;
        std::vector<int> lengths;
    };
    const QString words = QString(QStringLiteral("abcdefghi ")).repeated(40);  // 400 characters
    // Each case lists the lengths of the lines appended after an existing line. Without a blank
    // the cut falls at 255. With blanks it falls at the last blank within the first 256
    // characters, and that blank is dropped. So 400 characters of "abcdefghi " give 249 and 150,
    // with the trailing blank kept on the last line. Empty text still appends one empty line.
    const Case cases[] = {
        {QString(300, QLatin1Char('x')), {255, 45}},
        {QString(), {0}},
        {QString(255, QLatin1Char('y')), {255}},
        {words, {249, 150}},  // cut at the blank before character 256; the blank goes
        {QString(255, QLatin1Char('z')) + QLatin1Char(' ') + QStringLiteral("tail"), {255, 4}},
        {QLatin1Char('\t') + QString(300, QLatin1Char('w')), {255, 46}},  // character 1 is never a cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        // The existing first entry shows that SplitText255 appends to the list instead of
        // replacing it.
        QStringList lines{QStringLiteral("existing")};
        kit::SplitText255(c.text, lines);
        ASSERT_EQ(lines.size(), qsizetype(c.lengths.size()) + 1);
        for (size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(lines[qsizetype(i) + 1].size(), c.lengths[i]) << i;
    }
    QStringList lines;
    kit::SplitText255(words, lines);
    // Joining with single blanks rebuilds the original, which shows that only the blanks at the
    // cuts are dropped.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), words);
}

TEST(TextSplit, IdentifiersAndPrefixes)
{
    // ShortToPChar gives one byte per character, so 'é' becomes byte E9, and a terminating zero
    // follows the last byte at index 4.
    const QByteArray c = kit::ShortToPChar(QStringLiteral("Café"));
    EXPECT_EQ(c, QByteArray("Caf\xE9"));
    EXPECT_EQ(c.constData()[4], '\0');
    // Only ASCII letters, digits and underscore are kept; the accented letter goes along with '-',
    // the blank and '!'.
    EXPECT_EQ(kit::KeepIdentChars(QStringLiteral("Sand-stone 2_b!é")), QStringLiteral("Sandstone2_b"));
    // SameFirst3 compares up to the first three characters of each string, ignoring case, so "Li"
    // matches "li" but not "Lim".
    EXPECT_TRUE(kit::SameFirst3(QStringLiteral("LIMestone"), QStringLiteral("lime")));
    EXPECT_FALSE(kit::SameFirst3(QStringLiteral("Li"), QStringLiteral("Lim")));
    EXPECT_TRUE(kit::SameFirst3(QStringLiteral("Li"), QStringLiteral("li")));
}

TEST(Ranges, RoundRangeOut)
{
    struct Case {
        double min, max, step, newMin, newMax;
    };
    // The range is widened outward to multiples of the step: -2.5..7.2 by 2 gives -4..8, and
    // 12.5..97 by 25 gives 0..100. Bounds already on a multiple stay, including a zero-width
    // range.
    const Case cases[] = {
        {-2.5, 7.2, 2, -4, 8}, {0, 10, 5, 0, 10}, {3, 3, 1, 3, 3}, {12.5, 97, 25, 0, 100}, {-100, -1, 10, -100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        double lo = c.min, hi = c.max;
        ASSERT_TRUE(kit::RoundRangeOut(lo, hi, c.step));
        EXPECT_EQ(lo, c.newMin);
        EXPECT_EQ(hi, c.newMax);
    }
    // Steps that would loop for ever are refused and change nothing.
    const std::tuple<double, double, double> refused[] = {
        {0, 10, 0}, {0, 10, -1}, {0, 1e30, 1e-6}, {1e20, 1e20 + 1e5, 1}, {0, 10, std::nan("")},
    };
    // 0..1e30 by 1e-6 would need about 1e36 steps, and near 1e20 a step of 1 is below double
    // resolution, so adding it changes nothing. Zero, negative and NaN steps are refused too.
    for (const auto& [mn, mx, step] : refused) {
        double lo = mn, hi = mx;
        EXPECT_FALSE(kit::RoundRangeOut(lo, hi, step)) << step;
        EXPECT_EQ(lo, mn);
        EXPECT_EQ(hi, mx);
    }
}

TEST(Ranges, ExtentsAndDecimals)
{
    double mn = 0, mx = 0;
    // InitMinMax sets mx to the negative of mn, at values such that the first ExtendRange calls
    // replace both; the byte check fixes mn's exact Real6 form.
    kit::InitMinMax(mn, mx);
    EXPECT_EQ(base::doubleToReal6(mn), (base::Real6Bytes{0xDA, 0xF4, 0x27, 0x8F, 0xCB, 0x4E}));
    EXPECT_EQ(mx, -mn);
    for (double v : {3.0, -2.0, 7.5})
        kit::ExtendRange(mn, mx, v);
    EXPECT_EQ(mn, -2.0);
    EXPECT_EQ(mx, 7.5);

    // With a second argument of 0, smaller first arguments need more decimals: 100 gives 0, 5
    // gives 1 and 0.05 gives 3. A zero first argument gives 9, while (5, 5) gives 0.
    EXPECT_EQ(kit::DecimalsForRange(5, 5), 0);
    EXPECT_EQ(kit::DecimalsForRange(100, 0), 0);
    EXPECT_EQ(kit::DecimalsForRange(5, 0), 1);
    EXPECT_EQ(kit::DecimalsForRange(0.05, 0), 3);
    EXPECT_EQ(kit::DecimalsForRange(0, 1), 9);
}

TEST(Ranges, ChooseTickIntervals)
{
    struct Case {
        int n;
        double lo, hi, minor, major;
    };
    // For n intervals over lo..hi, both steps come out as 1, 2, 2.5 or 5 times a power of ten. For
    // example, 0..100 in 10 gives 10 and 50, 0..3 in 10 gives 0.5 and 2, and 0..2.2 in 1 gives 2.5
    // and 10. Reversed bounds give the same result as ordered ones, and the zero-width 7..7 still
    // gives 1 and 5.
    const Case cases[] = {
        {10, 0, 100, 10, 50},        {10, 0, 3, 0.5, 2},          {10, 100, 0, 10, 50},
        {4, 0, 6, 2, 10},            {1, 0, 2.2, 2.5, 10},        {1, 0, 4e6, 1e6, 5e6},
        {1, 0, 5e-5, 5e-5, 2.5e-4},  {5, 7, 7, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hi);
        double minor = 0, major = 0;
        ASSERT_TRUE(kit::ChooseTickIntervals(c.n, c.lo, c.hi, minor, major));
        EXPECT_NEAR(minor, c.minor, c.minor * 1e-11);  // Real6 precision
        EXPECT_NEAR(major, c.major, c.major * 1e-11);
    }
    // Counts of zero or less are refused, and minor keeps its preset -1.
    double minor = -1, major = -1;
    EXPECT_FALSE(kit::ChooseTickIntervals(0, 0, 10, minor, major));
    EXPECT_FALSE(kit::ChooseTickIntervals(-3, 0, 10, minor, major));
    EXPECT_EQ(minor, -1);
}

TEST(Geometry, AnglesAndBearings)
{
    // VectorAngle takes dy then dx and gives the angle in degrees from the dx axis toward dy,
    // mapped into 0..360, so dy=-1 and dx=1 give 315. A zero vector gives 0.
    const std::tuple<double, double, double> angles[] = {
        {0, 0, 0}, {1, 0, 90}, {-1, 0, 270}, {0, 1, 0}, {0, -1, 180}, {-1, 1, 315}, {1, -1, 135}, {-1, -1, 225},
    };
    for (const auto& [dy, dx, want] : angles)
        EXPECT_NEAR(kit::VectorAngle(dy, dx), want, 1e-6) << dy << " " << dx;

    double x = 0, y = 0;
    // Bearings are compass style, with 0 along +y and 90 along +x, so 10 units at bearing 90 land
    // at (10, 0).
    kit::BearingToXY(x, y, 90, 10);  // east
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    kit::BearingOffset(x, y, 1, 2, 0, 3);  // north of (1, 2)
    EXPECT_NEAR(x, 1, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);

    // Both points turn about the origin: (1, 0) goes to (0, 1) and (0, 2) goes to (-2, 0).
    double x1 = 1, y1 = 0, x2 = 0, y2 = 2;
    kit::RotatePointPair(x1, y1, x2, y2, 0);  // bearing 0 = a quarter turn counter-clockwise
    EXPECT_NEAR(x1, 0, 1e-9);
    EXPECT_NEAR(y1, 1, 1e-9);
    EXPECT_NEAR(x2, -2, 1e-9);
    EXPECT_NEAR(y2, 0, 1e-9);
    EXPECT_NEAR(kit::DegToRad(180), M_PI, 1e-9);
}

TEST(Geometry, TrianglesAndSegments)
{
    // A 3-4-5 triangle gives an exact distance of 5, legs of 4 and 3 give an area of 6, and
    // collinear points give an area of 0.
    EXPECT_EQ(kit::DistanceXY(1, 1, 1, 1), 0);
    EXPECT_EQ(kit::DistanceXY(0, 0, 3, 4), 5);
    EXPECT_NEAR(kit::TriangleArea(0, 0, 4, 0, 0, 3), 6, 1e-9);
    EXPECT_EQ(kit::TriangleArea(0, 0, 1, 1, 2, 2), 0);
    EXPECT_TRUE(kit::PointInTriangle(0, 0, 4, 0, 0, 4, 1, 1));
    EXPECT_FALSE(kit::PointInTriangle(0, 0, 4, 0, 0, 4, 3, 3));
    EXPECT_FALSE(kit::PointInTriangle(0, 0, 1, 1, 2, 2, 1, 1));  // degenerate

    // x and y start at -9 so the checks show that SegmentIntersect writes the crossing point on
    // success.
    double x = -9, y = -9;
    EXPECT_TRUE(kit::SegmentIntersect(x, y, 0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(kit::SegmentIntersect(x, y, 0, 0, 1, 0, 0, 1, 1, 1));  // parallel
    EXPECT_FALSE(kit::SegmentIntersect(x, y, 0, 0, 1, 1, 3, 0, 2, 1));  // crossing off the segments
    // The crossing may lie at the origin, and the two segments may run in either direction.
    EXPECT_TRUE(kit::SegmentIntersect(x, y, -1, 0, 1, 0, 0, -1, 0, 1));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // SafeReciprocal returns 0 instead of a huge value for a divisor as small as 1e-8. IsTiny's
    // limit lies between 1e-7 and 2e-7 in magnitude for these values.
    EXPECT_EQ(kit::SafeReciprocal(1e-8), 0);
    EXPECT_EQ(kit::SafeReciprocal(4), 0.25);
    EXPECT_TRUE(kit::IsTiny(-1e-7));
    EXPECT_FALSE(kit::IsTiny(2e-7));
}

// In a void helper, ASSERT_TRUE ends only this helper, not the calling test, which carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array for a file that cannot be opened, so a comparison with real content then
// fails.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileUtil, CopyFileTo)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("a.knv"));
    const QString dst = dir.filePath(QStringLiteral("b.knv"));
    QByteArray content;
    // A 100000-byte varying pattern makes a partial copy or leftover old bytes visible.
    for (int i = 0; i < 100000; ++i)
        content.append(char(i * 7));
    writeFile(src, content);
    EXPECT_EQ(kit::FileSizeOf(src), content.size());
    EXPECT_EQ(kit::FileSizeOf(dir.filePath(QStringLiteral("none"))), -1);

    // The destination already exists, so the copy must replace its content whole.
    writeFile(dst, "older and longer text that must go entirely");
    int result = -1;
    kit::CopyFileTo(src, dst, result);
    EXPECT_EQ(result, kit::CopyOk);
    EXPECT_EQ(readFile(dst), content);

    // The same file, also through a link, is refused and stays whole.
    const QString link = dir.filePath(QStringLiteral("link.knv"));
    ASSERT_TRUE(QFile::link(src, link));
    // The same path, a symbolic link to it, and a path with "/./" all name the source. Each is
    // refused with CopySameFile and the source keeps its content, which opening it as a target for
    // writing could empty.
    for (const QString& target : {src, link, dir.path() + QStringLiteral("/./a.knv")}) {
        kit::CopyFileTo(src, target, result);
        EXPECT_EQ(result, kit::CopySameFile) << target.toStdString();
        EXPECT_EQ(readFile(src), content);
    }

    // A missing source gives CopySourceMissing and leaves the existing destination untouched.
    kit::CopyFileTo(dir.filePath(QStringLiteral("missing")), dst, result);
    EXPECT_EQ(result, kit::CopySourceMissing);
    EXPECT_EQ(readFile(dst), content);

    // A target inside a folder that does not exist fails, and no folders are made along the way.
    kit::CopyFileTo(src, dir.filePath(QStringLiteral("no/such/folder/c.knv")), result);
    EXPECT_NE(result, kit::CopyOk);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

// Every reader of a whole file (format files, pictures) fails the same way:
// an IoError whose code says why and whose message names the file.
TEST(FileUtil, ReadWholeFileReadsAllOrThrowsOneIoError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\1\2 three", 9));
    }
    EXPECT_EQ(kit::ReadWholeFile(path), QByteArray("\0\1\2 three", 9));

    struct Case {
        QString path;
        int code;
    };
    // Each failure is checked for its code, for the file name carried by the error, and for a
    // message that starts with the caller's description followed by the path.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("none.wdf")), base::IoError::FileNotFound},
        {dir.path(), base::IoError::AccessDenied},  // a folder exists but opens as no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            kit::ReadWholeFile(c.path, QStringLiteral("the format file"));
            ADD_FAILURE() << "no error";
        } catch (const base::IoError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.fileName(), c.path);
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot open the format file ") + c.path));
        }
    }
}

TEST(FileUtil, RunProgramPassesArgumentsUnchanged)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    // A program that cannot start returns false and shows a single message naming the path and an
    // error number.
    EXPECT_FALSE(kit::RunProgram(QStringLiteral("/nonexistent/Demo.Exe"), {QStringLiteral("x")}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Unabled to execute /nonexistent/Demo.Exe.  Error#2."));

    // touch is used because its only effect is to make the named file, which the test can then
    // look for.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        GTEST_SKIP() << "touch not installed";
    QTemporaryDir dir;
    // A shell would split this name and run the second command.
    const QString name = dir.filePath(QStringLiteral("a b; touch pwned"));
    // The test polls for up to ten seconds for the file, so it does not depend on RunProgram
    // waiting for the program to end.
    ASSERT_TRUE(kit::RunProgram(touch, {name}));
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(name) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(name));
    // The whole name, blank and semicolon included, reached touch as a single argument, and no
    // file named after the text following the semicolon was made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pwned"))));
    // A successful start adds no message to the one left by the failed start above.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(KitMessages, MessageBoxAndGridRows)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    // A 100-character title is shortened to 80 characters.
    kit::MessageBoxOK(QString(100, QLatin1Char('c')), QStringLiteral("text"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title.size(), 80);
    EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::Ok);

    // LastFilledGridRow gives 0 both for an empty grid and when only row 0 holds text. Otherwise
    // it gives the highest row with any filled cell, whatever its column.
    QStandardItemModel grid(6, 3);
    EXPECT_EQ(kit::LastFilledGridRow(grid), 0);
    grid.setItem(0, 0, new QStandardItem(QStringLiteral("title")));
    EXPECT_EQ(kit::LastFilledGridRow(grid), 0);
    grid.setItem(4, 2, new QStandardItem(QStringLiteral("x")));
    grid.setItem(2, 0, new QStandardItem(QStringLiteral("y")));
    EXPECT_EQ(kit::LastFilledGridRow(grid), 4);
}

}  // namespace
