// The pattern and symbol pictures of the dialogs against what the log
// renderer draws: they must be the same pixels.

#include "kernopage.h"
#include "graphics/drawlibrary.h"
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "plotter/render/kerno_object.h"
#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"

#include <QImage>
#include <QTemporaryDir>
#include <vector>
#include <gtest/gtest.h>

namespace {

const QString PatternLib = QStringLiteral(PROGRAM_DIR "/Kelvane.Pat");
const QString SymbolLib = QStringLiteral(PROGRAM_DIR "/Kelvane.Sym");

QImage blank()
{
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int inkPixels(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

class LibraryDrawing : public ::testing::Test {
protected:
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scope{prompter};
    plot::kerno_object k;

    void SetUp() override
    {
        k.Create(PatternLib, SymbolLib);
        testfix::setPage(k, 96, 400, 400);
    }

    template <class F>
    QImage renderer(F draw)
    {
        QImage img = blank();
        platform::PainterCanvas canvas(&img);
        k.Canvas = &canvas;
        k.HeaderMode = 1;
        draw();
        k.Canvas = nullptr;
        return img;
    }
};

}  // namespace

TEST_F(LibraryDrawing, PatternsOfThePickerAreThoseOfTheLog)
{
    // The log's tile rows grow up from a box's bottom, the picker's down from
    // its top. With a density that makes a tile exactly 48 pixels high and
    // boxes a whole number of tiles high, both put their rows on the same
    // lines: inside the box (its edge rows aside) the pixels must agree.
    gfx::TPatternLib lib;
    ASSERT_TRUE(lib.Open(PatternLib));
    struct Case {
        int pattern;
        double x1, y1, x2, y2;  // inches; heights are multiples of half an inch
    };
    for (const Case& c : {Case{1, 0.5, 0.5, 2.5, 1.5}, Case{7, 1.0, 0.25, 3.0, 2.75}, Case{20, 0.3, 0.3, 3.9, 3.8},
                          Case{42, 0.75, 1.0, 2.0, 2.0}}) {
        SCOPED_TRACE(c.pattern);
        ASSERT_TRUE(lib.Get(c.pattern));
        ASSERT_GT(lib.rec().cellHeight, 0);
        const double density = 25.0 / lib.rec().cellHeight;  // 48 / cell height pixels a unit
        const QImage log = renderer([&] { k.DrawHeaderPattern(c.pattern, 0, c.x1, c.y1, c.x2, c.y2, density, density, 1); });
        QImage picker = blank();
        const int top = plot::roundToDevice(c.y1 * 96), bottom = plot::roundToDevice(c.y2 * 96);
        {
            platform::PainterCanvas canvas(&picker);
            gfx::DrawLibraryPattern(PatternLib, canvas, c.pattern, density, 0, true, plot::roundToDevice(c.x1 * 96),
                                    top, plot::roundToDevice(c.x2 * 96), bottom, false, true);
        }
        EXPECT_GT(inkPixels(log), 20);
        EXPECT_EQ(differingPixels(log.copy(0, top + 1, 400, bottom - top - 2),
                                  picker.copy(0, top + 1, 400, bottom - top - 2)),
                  0);
    }
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(LibraryDrawing, SymbolsOfThePickerAreThoseOfTheLog)
{
    // A symbol drawn into a square of side s with divisor 20 is the log's
    // symbol of size s/2 inch... in pixels: 0.1 x size x 96 = s / 20.
    for (int symbol : {1, 35, 65, 120, 300}) {
        for (int side : {24, 48, 96}) {
            SCOPED_TRACE(symbol * 1000 + side);
            const double size = side / 20.0 / 0.1 / 96.0;
            const QImage log = renderer([&] { k.DrawHeaderSymbol(std::uint16_t(symbol), 1, 2.0, 2.0, 0, size, size, 0); });
            QImage picker = blank();
            {
                platform::PainterCanvas canvas(&picker);
                gfx::DrawLibrarySymbol(SymbolLib, symbol, 0, canvas, 192 - side / 2, 192 - side / 2, 192 + side / 2,
                                       192 + side / 2, 20);
            }
            EXPECT_EQ(differingPixels(log, picker), 0);
        }
    }
}

TEST(LibraryDrawingDots, APatternDensityOfOneTenthIsOnePixelPerUnit)
{
    // 0.1 x 96 x 0.02 = 0.192 pixels per unit is raised to one: a pattern of
    // one dot at (0, 0) in a 1 x 1 cell then covers the box with dots 1 apart.
    gfx::TPatternRec rec;
    rec.count = 1;
    rec.cellWidth = 2;
    rec.cellHeight = 2;
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&img);
        gfx::drawPatternRecord(canvas, rec, 0.1, 0, true, {0, 0, 20, 20}, false, true, 96);
    }
    EXPECT_EQ(img.pixel(0, 20 - 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 20 - 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 20 - 2), qRgb(255, 255, 255));
}

TEST(LibraryDrawingRows, PickerTileRowsStartOneStepBelowTheTop)
{
    // A horizontal stroke along the bottom of a 5 x 5 cell at density 1.0:
    // 1.92 pixels a unit, a row step of 9.6. Rows lie at top + k x step down
    // to the first one below the bottom edge: 10, 19 and 29 in a box from
    // 0 to 20; none on the box's top or bottom edge.
    gfx::TPatternRec rec;
    rec.cellWidth = 5;
    rec.cellHeight = 5;
    ASSERT_TRUE(rec.addStroke({0, 0, 5, 0}));
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&img);
        gfx::drawPatternRecord(canvas, rec, 1.0, 0, true, {0, 0, 40, 20}, false, false, 96);
    }
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(20, y) == qRgb(0, 0, 0))
            rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{10, 19, 29}));
}
