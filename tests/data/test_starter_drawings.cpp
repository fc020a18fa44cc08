// The shipped libraries drawn the way logs draw them: the stroke font
// through the stroke-text drawing, the fill patterns through the pattern
// box drawing, both onto an image canvas.

#include "graphics/patternlib.h"
#include "graphics/stroketext.h"
#include "graphics/symbollib.h"
#include "platform/paintercanvas.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/datafile/keyfile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace {

QString programFile(const char* name) { return QStringLiteral(PROGRAM_DIR "/") + QLatin1String(name); }

constexpr int Ppi = 100;

// Draws every line of a compiled-log drawing onto an image: x inches to the
// right, y inches upwards from the image's bottom edge.
class InkLog : public plot::gd_object {
public:
    explicit InkLog(QImage& image) : m_height(image.height()), m_canvas(&image)
    {
        m_canvas.setPen(platform::Pen{platform::PenStyle::Solid, 1, 0});
        Create(programFile("Kelvane.Pat"), programFile("Kelvane.Sym"));
    }

    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        const int ax = px(x1), ay = py(y1), bx = px(x2), by = py(y2);
        m_canvas.moveTo(ax, ay);
        m_canvas.lineTo(bx, by);
        m_canvas.setPixel(bx, by, 0);  // the canvas leaves out a line's last pixel
    }

    int px(double x) const { return int(std::lround(x * Ppi)); }
    int py(double y) const { return m_height - int(std::lround(y * Ppi)); }

private:
    int m_height;
    platform::PainterCanvas m_canvas;
};

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool inkNear(const QImage& image, int x, int y, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int X = x + dx, Y = y + dy;
            if (X >= 0 && Y >= 0 && X < image.width() && Y < image.height() && qGray(image.pixel(X, Y)) < 128)
                return true;
        }
    return false;
}

}  // namespace

TEST(StarterLibraries, HoldEveryNumberTheSystemUses)
{
    EXPECT_EQ(QFileInfo(programFile("Kelvane.Pat")).size(), 251 * 206);
    EXPECT_EQ(QFileInfo(programFile("Kelvane.Sym")).size(), 326 * 202);
}

// Probes in the font's own units (x 0..5 across the character, y 0 on the
// baseline, capitals 10 high): where each letter has ink and where it has
// none. The probes sit well clear of the strokes' neighbours, so that the
// test reads the shapes and not their exact rounding.
// Both stroke-text drawings, that of the vector graphics files and that of
// the compiled logs, read the same library.
class StrokeText : public testing::TestWithParam<bool> {};

TEST_P(StrokeText, DrawsRecognisableLetters)
{
    const bool compiledLog = GetParam();
    QImage image = whiteImage(400, 120);
    InkLog log(image);
    const double x0 = 0.2, baseline = 0.4, cw = 0.5, ch = 0.65;
    if (compiledLog) {
        log.DrawStrokeText(90, "AaZz09", x0, baseline, 0, cw, ch, true);
    } else {
        gfx::TSymbolLib lib;
        ASSERT_TRUE(lib.Open(programFile("Kelvane.Sym")));
        gfx::drawStrokeText(&lib, 90, QStringLiteral("AaZz09"), x0, baseline, cw, ch,
                            [&](double x1, double y1, double x2, double y2) { log.DrawLine(x1, y1, x2, y2); });
    }

    struct Probe {
        double x, y;
        bool ink;
    };
    const std::vector<std::vector<Probe>> probes = {
        // A: apex, both legs and the bar; nothing in the top corners or between the feet
        {{3, 10, true}, {1.5, 5, true}, {4, 5, true}, {2.5, 3, true}, {0, 9, false}, {5, 9, false}, {2.5, 0.5, false}},
        // a: the stem and the bowl's left side, all below the x-height
        {{4, 3, true}, {0, 3.5, true}, {2, 9, false}, {4, 9.5, false}},
        // Z: the bars and the diagonal; nothing at the middle of either side
        {{0, 10, true}, {5, 10, true}, {0, 0, true}, {5, 0, true}, {2.5, 5, true}, {0, 5, false}, {5, 5, false}},
        // z: the small bars; nothing above the x-height
        {{1, 7, true}, {4, 7, true}, {1, 0, true}, {4, 0, true}, {2.5, 9.5, false}},
        // 0: both sides, top and bottom; an empty middle
        {{0, 5, true}, {5, 5, true}, {3, 10, true}, {2.5, 0, true}, {2.5, 5, false}},
        // 9: the stem on the right, the top and the tail; an empty bowl
        {{4, 5, true}, {2, 10, true}, {2, 0, true}, {2, 7, false}},
    };
    for (size_t i = 0; i < probes.size(); ++i) {
        const double left = x0 + i * 1.2 * cw;
        for (const Probe& p : probes[i]) {
            SCOPED_TRACE(testing::Message() << "character " << "AaZz09"[i] << " probe (" << p.x << ", " << p.y << ")");
            const int x = log.px(left + 0.2 * cw * p.x);
            const int y = log.py(baseline + ch * p.y / 13);
            EXPECT_EQ(inkNear(image, x, y, p.ink ? 3 : 2), p.ink);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StarterLibraries, StrokeText, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "CompiledLog" : "VectorGraphics";
                         });

// Every pattern that has strokes fills a box with ink, and the first 40 of
// them all look different, so that a log's lithologies can be told apart.
TEST(StarterLibraries, PatternsAreDistinct)
{
    gfx::TPatternLib lib;
    ASSERT_TRUE(lib.Open(programFile("Kelvane.Pat")));
    std::vector<int> numbers;
    for (int n = 0; n <= 250; ++n) {
        ASSERT_TRUE(lib.Get(n));
        if (lib.rec().strokeCount() > 0)
            numbers.push_back(n);
    }
    lib.Close();
    ASSERT_GE(numbers.size(), 40u);

    std::vector<QImage> images;
    for (int n : numbers) {
        SCOPED_TRACE(n);
        QImage image = whiteImage(130, 130);
        InkLog log(image);
        log.DrawPatternBox(n, 0, 0.05, 0.05, 1.25, 1.25, 0.06, 0.06);  // density 3 at 0.02 inch per unit
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 0);
        images.push_back(image);
    }
    for (size_t i = 0; i < 40; ++i)
        for (size_t j = i + 1; j < 40; ++j)
            EXPECT_NE(images[i], images[j]) << "patterns " << numbers[i] << " and " << numbers[j];
}

TEST(StarterLibraries, KeywordsFillWithPatternsThatExist)
{
    const std::vector<plot::TKeyRec> keys = plot::readKeyFile(programFile("Kernavo.Key"));
    ASSERT_GE(keys.size(), 30u);
    gfx::TPatternLib lib;
    ASSERT_TRUE(lib.Open(programFile("Kelvane.Pat")));
    for (const plot::TKeyRec& k : keys) {
        SCOPED_TRACE(qPrintable(k.keyword));
        ASSERT_TRUE(lib.Get(k.pattern));
        EXPECT_GT(lib.rec().strokeCount(), 0);
        EXPECT_GT(k.density, 0.0);
        EXPECT_GE(k.fillWidth, 1);
        EXPECT_LE(k.fillWidth, 100);
    }
}
