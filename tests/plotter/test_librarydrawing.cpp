// The pattern and symbol pictures of the dialogs against what the log
// renderer draws: they must be the same pixels.

#include "kernopage.h"
#include "graphics/drawlibrary.h"
#include "graphics/symbollib.h"
#include "plotter/render/kerno_object.h"
#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"

#include <QImage>
#include <QTemporaryDir>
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
    // Boxes in inches on a 96 pixels-per-inch page, patterns of the shipped
    // library at several densities.
    struct Case {
        int pattern;
        double density;
        double x1, y1, x2, y2;
    };
    for (const Case& c : {Case{1, 3.0, 0.5, 0.5, 2.5, 1.75}, Case{7, 2.0, 1.0, 0.25, 3.0, 3.0},
                          Case{20, 5.5, 0.3, 0.3, 3.9, 3.9}, Case{42, 1.0, 0.75, 1.0, 2.0, 2.2}}) {
        SCOPED_TRACE(c.pattern);
        const QImage log = renderer([&] { k.DrawHeaderPattern(c.pattern, 0, c.x1, c.y1, c.x2, c.y2, c.density, c.density, 1); });
        QImage picker = blank();
        {
            platform::PainterCanvas canvas(&picker);
            gfx::DrawLibraryPattern(PatternLib, canvas, c.pattern, c.density, 0, true, plot::roundToDevice(c.x1 * 96),
                                    plot::roundToDevice(c.y1 * 96), plot::roundToDevice(c.x2 * 96),
                                    plot::roundToDevice(c.y2 * 96), false, true);
        }
        EXPECT_GT(inkPixels(log), 20);
        EXPECT_EQ(differingPixels(log, picker), 0);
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
