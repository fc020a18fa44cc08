// The base class's drawings that use the symbol and pattern libraries:
// stroke text, symbols, pattern boxes and polygons.

#include "gd_recorder.h"

#include "graphics/libraryrecords.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_plot::GdRecorder;

namespace {

struct ParsedLine {
    double x1, y1, x2, y2;
};

// Reads the four numbers after the call name of a "DrawLine x1 y1 x2 y2" record; a missing field
// reads as 0.
ParsedLine parse(const QString& line)
{
    const QStringList p = line.trimmed().split(QLatin1Char(' '));
    return ParsedLine{p.value(1).toDouble(), p.value(2).toDouble(), p.value(3).toDouble(), p.value(4).toDouble()};
}

class GdDefaults : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scope{prompter};
    GdRecorder rec;

    // Both libraries are written into the temporary directory, so each test gets its own.
    QString symPath() const { return dir.filePath(QStringLiteral("Kelvane.Sym")); }
    QString patPath() const { return dir.filePath(QStringLiteral("Kelvane.Pat")); }

    void SetUp() override
    {
        // Symbols: '!' (33) a dot-like tick, '1' (49) a vertical bar from -5
        // to 5, symbol 5 a cross; the library ends at 60, so 'A' (65) is missing.
        std::vector<gfx::TSymbolRec> symbols(60);
        symbols[33].addStroke({0, 0, 1, 0});
        symbols[49].addStroke({0, -5, 0, 5});
        symbols[5].addStroke({-10, 0, 10, 0});
        symbols[5].addStroke({0, -10, 0, 10});
        QFile s(symPath());
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // Records are written back to back in index order, so a symbol's number is its position in
        // the file.
        for (const auto& r : symbols)
            s.write(r.toBytes());
        s.close();
        // Patterns: 3 is a horizontal line through the middle of a 10 by 10
        // cell; 4 a diagonal across it.
        std::vector<gfx::TPatternRec> patterns(251);
        patterns[3].cellWidth = patterns[3].cellHeight = 10;
        patterns[3].addStroke({0, 5, 10, 5});
        patterns[4].cellWidth = patterns[4].cellHeight = 10;
        patterns[4].addStroke({0, 0, 10, 10});
        QFile p(patPath());
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        for (const auto& r : patterns)
            p.write(r.toBytes());
        p.close();
        // Create takes the pattern library first, then the symbol library.
        rec.Create(patPath(), symPath());
    }
    void TearDown() override { rec.Destroy(); }

    // Clears earlier calls, draws the text at (10, 20) with the given width and height, and
    // returns only the recorded lines.
    QStringList strokeText(std::int32_t bearing, const QByteArray& text, double w, double h)
    {
        rec.calls.clear();
        rec.DrawStrokeText(bearing, text, 10, 20, 0, w, h, true);
        return rec.lines();
    }
};

TEST_F(GdDefaults, StrokeTextDrawsLibraryCharacters)
{
    struct Case {
        const char* name;
        std::int32_t bearing;
        QByteArray text;
        QStringList lines;
    };
    // A grave accent or a vertical bar moves the next character up or down by half the height,
    // which is 6.5 for a height of 13 (15 becomes 21.5 or 8.5). A space advances the cursor like
    // any character, so the second '1' is two advances on: 10 + 2 × 1.2 = 12.4.
    const std::vector<Case> cases = {
        {"plain", 90, "1", {"DrawLine 10 15 10 25"}},
        {"grave accent raises by half the height", 90, "`1", {"DrawLine 10 21.5 10 31.5"}},
        {"vertical bar lowers by half the height", 90, "|1", {"DrawLine 10 8.5 10 18.5"}},
        {"cursor moves 1.2 widths; a space draws nothing", 90, "1 1", {"DrawLine 10 15 10 25", "DrawLine 12.4 15 12.4 25"}},
        {"bearing 0 turns the text a quarter counterclockwise", 0, "1", {"DrawLine 15 20 5 20"}},
        {"bearing 180 turns it clockwise", 180, "1", {"DrawLine 5 20 15 20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strokeText(c.bearing, c.text, 1, 13), c.lines);
    }
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(GdDefaults, StrokeTextStopsAtAMissingSymbolWithOneMessage)
{
    // Drawing stops at the first 'A'. The '!' tick is drawn, while the missing characters and the
    // '1' after them add no lines and only one message.
    EXPECT_EQ(strokeText(90, "!AAA1", 1, 13), QStringList{"DrawLine 10 20 10.2 20"});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QStringLiteral("Symbol = ")));
}

TEST_F(GdDefaults, MeasuringDrawsNothing)
{
    rec.calls.clear();
    // Two bars measure 1.2 wide and 10 high, the height of their -5..5 stroke.
    const auto size = rec.MeasureStrokeText(90, "11", 1, 13);
    EXPECT_DOUBLE_EQ(size.width, 1.2);
    EXPECT_DOUBLE_EQ(size.height, 10);
    EXPECT_TRUE(rec.lines().isEmpty());
    // Nothing drawable measures as nothing.
    const auto empty = rec.MeasureStrokeText(90, "  ", 1, 13);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

TEST_F(GdDefaults, SymbolStrokesScaleByTheSizes)
{
    rec.calls.clear();
    // The cross's arms of 10 units each way become 0.5 wide and 2 high around (1, 2).
    rec.DrawSymbol(5, 1, 2, 0, 0.5, 2, 0);
    EXPECT_EQ(rec.lines(), (QStringList{"DrawLine 0.5 2 1.5 2", "DrawLine 1 0 1 4"}));
}

TEST_F(GdDefaults, PatternBoxTilesFromTheLowerLeftAndCutsAtTheEdge)
{
    rec.calls.clear();
    // Cells of 10 units x 0.05 = 0.5; the box's corners given in reverse.
    rec.DrawPatternBox(3, 0, 1, 0.5, 0, 0, 0.05, 0.05);
    const QStringList lines = rec.lines();
    // Pattern 3's line at height 5 lands at y 0.25. The box, 1 wide and 0.5 high, holds two whole
    // cells; the third starts at the right edge and is cut to nearly nothing, so its x2 is only
    // near 1.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("DrawLine 0 0.25 0.5 0.25"));
    EXPECT_EQ(lines[1], QStringLiteral("DrawLine 0.5 0.25 1 0.25"));
    const ParsedLine cut = parse(lines[2]);
    EXPECT_EQ(cut.x1, 1);
    EXPECT_NEAR(cut.x2, 1, 1e-6);

    // Numbers above 250 draw no fill; the frame still comes.
    rec.calls.clear();
    rec.DrawPatternBox(251, 1, 0, 0, 1, 1, 0.05, 0.05);
    EXPECT_EQ(rec.lines().size(), 4);

    // A zero density cannot make the tiling loop forever.
    rec.calls.clear();
    rec.DrawPatternBox(3, 0, 0, 0, 1, 1, 0, 0);
    EXPECT_LE(rec.lines().size(), 1);
}

TEST_F(GdDefaults, PolygonFillStaysInsideThePolygon)
{
    QTemporaryDir d;
    rec.FileName = d.filePath(QStringLiteral("p.knv"));
    rec.OpenWrite();
    rec.WritePolygon(4, 0.02, 0.02, 0);  // diagonals in cells of 0.2
    rec.WritePoint(0, 0);
    rec.WritePoint(1, 0);
    rec.WritePoint(0, 1);
    // The triangle (0,0), (1,0), (0,1) is filled with pattern 4, and the replay must clip every
    // diagonal to it.
    rec.WritePolyFill();
    rec.Finish();
    rec.Close();
    rec.calls.clear();
    rec.Play();
    const QStringList lines = rec.lines();
    ASSERT_GE(lines.size(), 5);
    // Every end must keep x ≥ 0, y ≥ 0 and x + y ≤ 1, with small slack for rounding.
    for (const QString& l : lines) {
        const ParsedLine p = parse(l);
        for (const auto& [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
            EXPECT_GE(x, -1e-9) << l.toStdString();
            EXPECT_GE(y, -1e-9) << l.toStdString();
            EXPECT_LE(x + y, 1 + 1e-5) << l.toStdString();
        }
    }
}

TEST(GdLibraries, MissingLibrariesAreReportedOnceAndDrawNothing)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scope(prompter);
    QTemporaryDir dir;
    GdRecorder rec;
    rec.Create(dir.filePath(QStringLiteral("none.pat")), dir.filePath(QStringLiteral("none.sym")));
    // With both libraries missing, Create gives one message for each, the pattern library's first.
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QStringLiteral("none.pat")));
    EXPECT_TRUE(prompter.messages()[1].text.contains(QStringLiteral("none.sym")));
    rec.DrawStrokeText(90, "abc", 0, 0, 0, 1, 1, true);
    rec.DrawSymbol(5, 0, 0, 0, 1, 1, 0);
    rec.DrawPatternBox(3, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_TRUE(rec.lines().isEmpty());
    // Later drawings add no message, so each missing library is reported only once, at Create.
    EXPECT_EQ(prompter.messages().size(), 2u);
    rec.Destroy();
}

}  // namespace
