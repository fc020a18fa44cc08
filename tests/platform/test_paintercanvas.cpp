/*
 * Tests PainterCanvas drawing into a QImage against exact pixels: lines leave out their end pixel,
 * rectangles and ellipses leave out the right and bottom edge, pen widths and styles, hatch
 * brushes under both background modes, counter-clockwise arcs, text alignment and rotation,
 * mirrored stretch drawing and clipping. Pixels are read only after the canvas has left its block
 * or its painter has been ended. The last test covers font family substitution, point-to-height
 * conversion and font metrics.
 */
#include "platform/paintercanvas.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 32-bit RGB image, so pixel() compares exactly against qRgb values.
QImage whiteImage(int w = 60, int h = 60)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Exact colour match, so blended or coloured pixels count as neither black nor white.
bool isBlack(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); }
bool isWhite(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }

// Pixels x0 up to but not including x1 of row y, '.' for white and '#' for anything else, so a row
// compares as one string.
QString rowText(const QImage& img, int y, int x0, int x1)
{
    QString s;
    for (int x = x0; x < x1; ++x)
        s += isWhite(img, x, y) ? QLatin1Char('.') : QLatin1Char('#');
    return s;
}

}  // namespace

TEST(PainterCanvas, LineExcludesEndPixel)
{
    QImage img = whiteImage();
    {
        PainterCanvas c(&img);
        c.moveTo(10, 10);
        c.lineTo(20, 10);
        c.moveTo(30, 5);
        c.lineTo(30, 15);
        c.moveTo(40, 40);
        c.lineTo(50, 50);
    }
    // Columns 8 to 21: the line from x 10 to x 20 inks 10 to 19, ten '#', and leaves x 20 white.
    EXPECT_EQ(rowText(img, 10, 8, 22), "..##########..");
    EXPECT_TRUE(isBlack(img, 30, 5));
    EXPECT_TRUE(isBlack(img, 30, 14));
    EXPECT_TRUE(isWhite(img, 30, 15));
    EXPECT_TRUE(isBlack(img, 49, 49));
    EXPECT_TRUE(isWhite(img, 50, 50));
}

TEST(PainterCanvas, RectangleAndEllipseExcludeRightAndBottomEdges)
{
    QImage img = whiteImage();
    {
        PainterCanvas c(&img);
        c.setBrush(Brush{BrushStyle::Solid, rgb(255, 0, 0), {}, {}});
        c.rectangle(10, 10, 20, 20);  // outline on 10..19, red inside
        c.setPen(Pen{PenStyle::Null, 0, 0});
        c.rectangle(30, 10, 41, 21);  // no outline: red fill 30..39, one less than the box
        c.setPen(Pen{});
        c.ellipse(10, 30, 31, 51);
    }
    EXPECT_TRUE(isBlack(img, 10, 10));
    EXPECT_TRUE(isBlack(img, 19, 19));
    EXPECT_TRUE(isWhite(img, 20, 15));
    EXPECT_TRUE(isWhite(img, 15, 20));
    EXPECT_EQ(img.pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(30, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(39, 19), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(img, 40, 15));
    EXPECT_TRUE(isWhite(img, 35, 20));
    // Ellipse in 10..30 x 30..50: extreme points on the box, none beyond.
    EXPECT_TRUE(isBlack(img, 10, 40));
    EXPECT_TRUE(isBlack(img, 30, 40));
    EXPECT_TRUE(isBlack(img, 20, 30));
    EXPECT_TRUE(isBlack(img, 20, 50));
    EXPECT_TRUE(isWhite(img, 31, 40));
    EXPECT_TRUE(isWhite(img, 20, 51));
}

TEST(PainterCanvas, PenWidthsAndStyles)
{
    QImage img = whiteImage(100, 60);
    {
        PainterCanvas c(&img);
        c.setPen(Pen{PenStyle::Dash, 1, 0});
        c.moveTo(0, 5);
        c.lineTo(100, 5);
        c.setPen(Pen{PenStyle::Dash, 3, 0});  // styled and wide: solid
        c.moveTo(0, 20);
        c.lineTo(100, 20);
        c.setPen(Pen{PenStyle::Solid, 5, 0});
        c.moveTo(10, 40);
        c.lineTo(90, 40);
        c.setPen(Pen{PenStyle::Dot, 0, 0});
        c.setBkMode(BkMode::Opaque);
        c.setBkColor(rgb(0, 255, 0));
        c.moveTo(0, 55);
        c.lineTo(30, 55);
    }
    // Dash: 18 on, 6 off.
    EXPECT_EQ(rowText(img, 5, 0, 26), "##################......##");
    // The three-pixel dashed line at y 20 must show no gap anywhere across the width.
    EXPECT_EQ(rowText(img, 20, 0, 100).count(QLatin1Char('.')), 0);
    // A five-pixel pen centred on y 40 covers rows 38 to 42, while 36 and 44 stay white.
    for (int y = 38; y <= 42; ++y)
        EXPECT_TRUE(isBlack(img, 50, y)) << y;
    EXPECT_TRUE(isWhite(img, 50, 36));
    EXPECT_TRUE(isWhite(img, 50, 44));
    // Gaps of a styled pen take the background colour in opaque mode.
    EXPECT_TRUE(isBlack(img, 0, 55));
    // At x 4 the dotted pen is in a gap, so opaque mode paints it with the green background
    // instead of leaving it white.
    EXPECT_EQ(img.pixel(4, 55), qRgb(0, 255, 0));
}

TEST(PainterCanvas, HatchBrushWithBackgroundMode)
{
    QImage img = whiteImage(40, 20);
    {
        PainterCanvas c(&img);
        c.setBkColor(rgb(0, 0, 255));
        c.setBkMode(BkMode::Opaque);
        c.fillRect(Rect{0, 0, 16, 16}, Brush{BrushStyle::Hatched, rgb(255, 0, 0), HatchStyle::Horizontal, {}});
        c.setBkMode(BkMode::Transparent);
        c.fillRect(Rect{20, 0, 36, 16}, Brush{BrushStyle::Hatched, rgb(255, 0, 0), HatchStyle::Horizontal, {}});
    }
    // Rows 0 to 15 are sampled at x 5 in the opaque fill and x 25 in the transparent one. A
    // horizontal hatch makes 2 of the 16 rows red, and the other 14 are blue when opaque and white
    // when transparent.
    int redRowsOpaque = 0, blueRows = 0, redRowsClear = 0, whiteRows = 0;
    for (int y = 0; y < 16; ++y) {
        redRowsOpaque += img.pixel(5, y) == qRgb(255, 0, 0);
        blueRows += img.pixel(5, y) == qRgb(0, 0, 255);
        redRowsClear += img.pixel(25, y) == qRgb(255, 0, 0);
        whiteRows += isWhite(img, 25, y);
    }
    EXPECT_EQ(redRowsOpaque, 2);  // one line every 8 pixels
    EXPECT_EQ(blueRows, 14);
    EXPECT_EQ(redRowsClear, 2);
    EXPECT_EQ(whiteRows, 14);
}

TEST(PainterCanvas, ArcsRunCounterClockwise)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        bool ne, nw, sw, se;  // quarters reached
    };
    const Case cases[] = {
        {"east to north", 100, 50, 50, 0, true, false, false, false},
        {"north to east", 50, 0, 100, 50, false, true, true, true},
        {"equal points", 100, 50, 100, 50, true, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QImage img = whiteImage(101, 101);
        {
            PainterCanvas c(&img);
            // The box 0,0 to 101,101 gives centre 50,50 and radius 50. Running counter-clockwise
            // from the ray through (x1, y1) to the ray through (x2, y2), east to north covers only
            // the north-east quarter. North to east goes the long way through the other three, and
            // equal points draw the whole circle.
            c.arc(0, 0, 101, 101, k.x1, k.y1, k.x2, k.y2);
        }
        // Probe the points at 45 degrees in each quarter (radius 50, centre 50).
        auto hit = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (isBlack(img, x + dx, y + dy))
                        return true;
            return false;
        };
        EXPECT_EQ(hit(85, 15), k.ne);
        EXPECT_EQ(hit(15, 15), k.nw);
        EXPECT_EQ(hit(15, 85), k.sw);
        EXPECT_EQ(hit(85, 85), k.se);
    }
}

TEST(PainterCanvas, TextAlignmentEscapementAndBackground)
{
    Font f;
    // A negative height asks for a 20-pixel em size, as the font test below spells out.
    f.height = -20;
    // Top alignment puts the ink below y; baseline alignment mostly above.
    auto inkRows = [&](unsigned align, int escapement, BkMode mode) {
        QImage img = whiteImage(200, 200);
        PainterCanvas c(&img);
        Font g = f;
        g.escapement = escapement;
        c.setFont(g);
        c.setTextAlign(align);
        c.setBkMode(mode);
        c.setBkColor(rgb(0, 255, 0));
        c.textOut(100, 100, QStringLiteral("HHHH"));
        // Painting ends here, before the scan, because the canvas itself lives until the lambda
        // returns.
        c.painter()->end();
        QRect ink;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (!isWhite(img, x, y))
                    ink |= QRect(x, y, 1, 1);
        return std::make_pair(ink, img);
    };
    auto [top, imgTop] = inkRows(TextAlign::Left | TextAlign::Top, 0, BkMode::Transparent);
    EXPECT_GE(top.top(), 100);
    EXPECT_GE(top.left(), 100);
    auto [base, imgBase] = inkRows(TextAlign::Left | TextAlign::Baseline, 0, BkMode::Transparent);
    // With baseline alignment, ink starting above y 90 shows the ascent sits above the reference
    // point.
    EXPECT_LT(base.top(), 90);
    EXPECT_LE(base.bottom(), 100);
    auto [right, imgRight] = inkRows(TextAlign::Right | TextAlign::Top, 0, BkMode::Transparent);
    EXPECT_LE(right.right(), 100);
    // Right alignment ends the run at x 100, and four letters at a 20-pixel em reach left past x
    // 70.
    EXPECT_LT(right.left(), 70);
    // 90 degrees: the text reads upwards from the reference point.
    auto [up, imgUp] = inkRows(TextAlign::Left | TextAlign::Baseline, 900, BkMode::Transparent);
    EXPECT_LT(up.top(), 70);
    EXPECT_LE(up.bottom(), 101);
    // Rotated by 900 tenths, the run rises above y 70 and is under 25 pixels wide.
    EXPECT_LT(up.width(), 25);
    // Opaque: the text cell is painted in the background colour.
    auto [opaque, imgOpaque] = inkRows(TextAlign::Left | TextAlign::Top, 0, BkMode::Opaque);
    // The pixel at the reference point lies in the text cell, so it shows the green background.
    EXPECT_EQ(imgOpaque.pixel(100, 100), qRgb(0, 255, 0));
}

TEST(PainterCanvas, StretchDrawMirrorsAndClipLimits)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 0, 255));
    QImage img = whiteImage(40, 40);
    {
        PainterCanvas c(&img);
        c.stretchDraw(Rect{0, 0, 20, 10}, src);
        // Left 20 and right 0 give a width of -20, so the image flips: blue lands on the left at
        // (2, 15) and red on the right at (18, 15).
        c.stretchDraw(Rect{20, 10, 0, 20}, src);  // negative width: mirrored
        c.setClipRect(Rect{0, 30, 10, 40});
        // The fill covers 0,20 to 40,40, but the clip keeps only 0 to 9 by 30 to 39, which is why
        // (5, 25) and (15, 35) stay white.
        c.fillRect(Rect{0, 20, 40, 40}, Brush{BrushStyle::Solid, 0, {}, {}});
        EXPECT_EQ(c.clipBox(), (Rect{0, 30, 10, 40}));
        c.removeClip();
        // With no clip, the clip box is the whole 40x40 image.
        EXPECT_EQ(c.clipBox(), (Rect{0, 0, 40, 40}));
    }
    EXPECT_EQ(img.pixel(2, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(18, 5), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(2, 15), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(18, 15), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(img, 5, 25));
    EXPECT_TRUE(isWhite(img, 15, 35));
    EXPECT_TRUE(isBlack(img, 5, 35));
    EXPECT_TRUE(isBlack(img, 9, 39));
}

TEST(Fonts, SubstitutionHeightsAndResolution)
{
    // Family names are matched without regard to case, as "times new roman" shows.
    EXPECT_EQ(substituteFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(substituteFontFamily(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(substituteFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(substituteFontFamily(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(substituteFontFamily(QStringLiteral("Symbol")), QStringLiteral("Symbol"));
    // 12 points at 96 dpi is 12 × 96 / 72 = 16 pixels, and 10 points at 600 dpi is 83.3, giving
    // 83. The negative sign marks a character height, and pointsForFontHeight reverses the first
    // case.
    EXPECT_EQ(fontHeightForPoints(12, 96), -16);
    EXPECT_EQ(fontHeightForPoints(10, 600), -83);
    EXPECT_EQ(pointsForFontHeight(-16, 96), 12);
    EXPECT_EQ(screenPixelsPerInch(), 96);

    QImage img = whiteImage(10, 10);
    PainterCanvas c(&img);
    Font f;
    f.height = -40;  // character height: the em size
    c.setFont(f);
    const FontMetrics neg = c.fontMetrics();
    EXPECT_GT(neg.height, 40);
    // The cell is taller than the 40-pixel em, and the internal leading is exactly that excess.
    EXPECT_EQ(neg.internalLeading, neg.height - 40);
    f.height = 40;  // cell height
    c.setFont(f);
    const FontMetrics pos = c.fontMetrics();
    // A positive height asks for the cell, so the cell comes within one pixel of 40, and the text
    // extent height matches it.
    EXPECT_NEAR(pos.height, 40, 1);
    EXPECT_EQ(c.textExtent(QStringLiteral("Xy")).cy, pos.height);
    EXPECT_GT(pos.aveCharWidth, 0);
    EXPECT_GE(pos.maxCharWidth, pos.aveCharWidth);
}
