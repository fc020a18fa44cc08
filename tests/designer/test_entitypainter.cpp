// How entity boxes paint: pixels of the drawing for the shapes and colours,
// the recorded calls where positions and texts matter.

#include "../designfile/designfixture.h"

#include "designer/design/designroutines.h"
#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/designrenderer.h"
#include "designer/paint/designsession.h"
#include "designer/paint/entitypainter.h"
#include "designer/paint/penbrush.h"
#include "designer/paint/gridpreview.h"
#include "designer/paint/rotatedtext.h"
#include "graphics/drawlibrary.h"
#include "platform/codecs/bmpio.h"
#include "platform/paintercanvas.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;

// Sets only the right and bottom edges, so the box is w by h only while x1 and y1 keep their
// defaults. Tests that move a box set x1, y1, x2 and y2 together afterwards, as the page and scale
// bar tests do.
TWDComp boxOf(const TDesignEntity& record, int w, int h)
{
    TWDComp b;
    b.record = record;
    b.x2 = w;
    b.y2 = h;
    return b;
}

// Paints the box at 96 dpi onto a white image of the box's size, with no symbol or pattern library
// paths. The inner braces end the canvas before the image is returned, so every stroke is on the
// image when the test reads its pixels.
QImage paint(const TWDComp& box, bool selected = false)
{
    QImage img(box.width(), box.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&img);
        canvas.setResolution(96, 96);
        designer::PaintEntityBox(canvas, box, box.width(), box.height(), {96, selected, {}, {}});
    }
    return img;
}

// Sends the same paint call to a recording canvas and returns its calls as text lines. Tests use
// this where exact positions or strings matter more than pixels.
QStringList record(const TWDComp& box)
{
    platform::RecordingCanvas c;
    designer::PaintEntityBox(c, box, box.width(), box.height(), {96, false, {}, {}});
    return c.lines();
}

// A curve fixture with value and depth grids whose style field is then overwritten. The tests use
// style 0 for the plain zig-zag and 4 for the filled one.
TDesignEntity curveRecord(int style)
{
    TDesignEntity e = testfix::curve("GR", 0, 1, 0, 100, true, testfix::valueGrid(true, 5, 10, false),
                                     testfix::depthGrid(10, 50, false));
    e.set(layout::curve.style, std::uint8_t(style));
    return e;
}

TEST(EntityPainter, CurveColumnDrawsItsZigZagAndFrame)
{
    const QImage img = paint(boxOf(curveRecord(0), 100, 200));
    const QColor red(255, 0, 0);  // the fixture's line colour 0x0000FF
    for (const QPoint p : {QPoint(20, 20), QPoint(30, 40), QPoint(50, 60), QPoint(25, 30)})
        EXPECT_EQ(img.pixelColor(p), red) << p.x() << "," << p.y();
    // Column 99 is the last of a 100-wide box, so the black frame sits there; (70, 100) is inside
    // the box but off the zig-zag and stays white.
    EXPECT_EQ(img.pixelColor(99, 100), QColor(Qt::black));  // the frame
    EXPECT_EQ(img.pixelColor(70, 100), QColor(Qt::white));

    // Filled: the polygon between the zig-zag and the left edge.
    const QImage filled = paint(boxOf(curveRecord(4), 100, 200));
    // In the filled style the area left of the zig-zag takes the line colour, so (10, 60) is red
    // while (80, 60) on the right stays white.
    EXPECT_EQ(filled.pixelColor(10, 60), red);
    EXPECT_EQ(filled.pixelColor(80, 60), QColor(Qt::white));
}

TEST(EntityPainter, SelectionMarksAndHandleByKind)
{
    const QImage curve = paint(boxOf(curveRecord(0), 100, 200), true);
    const QColor aqua(0, 255, 255);
    // The three corners at (1,1), (97,1) and (1,197) hold black selection marks; only the curve's
    // bottom-right corner at (96,196) holds the aqua handle.
    EXPECT_EQ(curve.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(curve.pixelColor(97, 1), QColor(Qt::black));
    EXPECT_EQ(curve.pixelColor(1, 197), QColor(Qt::black));
    EXPECT_EQ(curve.pixelColor(96, 196), aqua);

    const QImage text = paint(boxOf(testfix::staticText(daHeader1, "x", 0, 0), 60, 30), true);
    // A selected static text still gets a black mark near its bottom-right corner, but the scan
    // over all 60 x 30 pixels shows it never gets the aqua handle.
    EXPECT_EQ(text.pixelColor(57, 27), QColor(Qt::black));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(text.pixelColor(x, y), aqua) << x << "," << y;
}

TEST(EntityPainter, HeaderLinesRunByTheirDirection)
{
    TDesignEntity line = testfix::headerLine(daHeader1, 0, 0, 1, 1, 0x000000, 1, 0);
    // Direction 0 runs from the bottom-left to the top-right, 2 pixels in from each edge of the 44
    // x 24 box; the middle is checked over rows 10 to 13 to allow for rounding.
    line.set(layout::headerLine.direction, 0);
    const QImage up = paint(boxOf(line, 44, 24));
    EXPECT_EQ(up.pixelColor(2, 22), QColor(Qt::black));  // bottom-left end, 2 in
    bool crossesTheMiddle = false;
    for (int y = 10; y <= 13; ++y)
        crossesTheMiddle |= up.pixelColor(22, y) == QColor(Qt::black);
    EXPECT_TRUE(crossesTheMiddle);
    EXPECT_EQ(up.pixelColor(2, 2), QColor(Qt::white));
    // Direction 1 mirrors the line: the top-left end is drawn and the bottom-left corner stays
    // white.
    line.set(layout::headerLine.direction, 1);
    const QImage down = paint(boxOf(line, 44, 24));
    EXPECT_EQ(down.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(down.pixelColor(2, 22), QColor(Qt::white));
}

TEST(EntityPainter, ColumnPlaceholdersShowTheirKind)
{
    // Lithology: the limestone swatch, black and white inside the frame.
    const QImage lith = paint(boxOf(testfix::named(ekLithology, "L", 0, 1), 65, 200));
    // Counts black pixels in the 55 x 55 square from (5,5) to (59,59). A pattern must give more
    // than 100 of them and fewer than half, 1512, so neither a blank nor a solid fill passes.
    int black = 0;
    for (int y = 5; y < 60; ++y)
        for (int x = 5; x < 60; ++x)
            black += lith.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(black, 100);
    EXPECT_LT(black, 55 * 55 / 2);

    // Edit texts are grey boxes, fill bars take their colour.
    const QImage edit = paint(boxOf(testfix::editText(daHeader1, "N", "", 0, 0), 60, 30));
    EXPECT_EQ(edit.pixelColor(30, 15), QColor(192, 192, 192));
    TDesignEntity fill = testfix::named(ekFillBar, "F", 0, 1);
    // Colour 0x008000 comes out as RGB (0,128,0); the middle byte is green in either byte order.
    fill.set(layout::fillBar.color, 0x008000);
    fill.set(layout::fillBar.brushStyle, 0);
    EXPECT_EQ(paint(boxOf(fill, 25, 200)).pixelColor(12, 100), QColor(0, 128, 0));

    const std::pair<TEntityKind, QStringList> captions[] = {
        {ekBitmapColumn, {"Bitmap"}}, {ekWellColumn, {"Well", "Construction"}}, {ekTextColumn, {"Text Col."}},
        {ekDescription, {"Lith Desc."}}};
    // Each placeholder column writes only its caption. A recorded textOut line holds the text
    // between its first two double quotes, which section('"', 1, 1) takes out; the well column
    // writes two lines.
    for (const auto& [kind, texts] : captions) {
        SCOPED_TRACE(int(kind));
        QStringList shown;
        platform::RecordingCanvas c;
        designer::PaintEntityBox(c, boxOf(testfix::named(kind, "C", 0, 1), 65, 200), 65, 200, {});
        for (const QString& l : c.linesOf("textOut"))
            shown << l.section('"', 1, 1);
        EXPECT_EQ(shown, texts);
    }
}

// The symbol and pattern libraries in the program folder. The tests draw with them directly to
// build the pixels they expect.
const QString ShippedSymbols = QStringLiteral(PROGRAM_DIR "/Kelvane.Sym");
const QString ShippedPatterns = QStringLiteral(PROGRAM_DIR "/Kelvane.Pat");

// Like paint, but the test passes the whole context, so it can give library paths.
QImage paintWith(const TWDComp& box, const designer::EntityPaintContext& context)
{
    QImage img(box.width(), box.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::PainterCanvas canvas(&img);
    canvas.setResolution(96, 96);
    designer::PaintEntityBox(canvas, box, box.width(), box.height(), context);
    return img;
}

// Counts pixels exactly equal to color inside area, both edges included. QRect's right() is left +
// width - 1, so QRect(2, 2, 76, 46) covers x 2 to 77 and y 2 to 47. A null area means the whole
// image.
int countOf(const QImage& img, QColor color, QRect area = {})
{
    if (area.isNull())
        area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == color;
    return n;
}

TEST(EntityPainter, HeaderSymbolsAndPatternsComeFromTheLibraries)
{
    const QColor red(255, 0, 0), green(0, 255, 0);
    const TWDComp symbol = boxOf(testfix::headerSymbol(daHeader1, 131, true, 0, 0, 1, 1), 60, 60);
    QImage expected(60, 60, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        platform::PainterCanvas c(&expected);
        // The expected image is the library's own drawing of symbol 131 over 0..59 plus a 1-pixel
        // black frame. The painted box must match it pixel for pixel.
        gfx::DrawLibrarySymbol(ShippedSymbols, 131, 0x0000FF, c, 0, 0, 59, 59, 20);
        designer::SetPen(c, 1, 0, 0x000000);
        designer::ClearBrush(c);
        c.rectangle(0, 0, 59, 59);
    }
    const QImage sym = paintWith(symbol, {96, false, ShippedSymbols, {}});
    EXPECT_GT(countOf(sym, red), 30);
    EXPECT_EQ(sym, expected);
    EXPECT_EQ(sym.pixelColor(0, 30), QColor(Qt::black));  // the frame
    EXPECT_EQ(sym.pixelColor(58, 30), QColor(Qt::black));
    // Without any library (the tests do not run in the program folder) the
    // box keeps its frame, and no message stops the repaint.
    platform::ScriptedPrompter ui;
    // The scoped prompter collects any message the paint would show, so the check below can prove
    // the missing library raised none.
    platform::ScopedPrompter scope(ui);
    const QImage none = paintWith(symbol, {96, false, "/nonexistent/x.sym", {}});
    EXPECT_EQ(countOf(none, red), 0);
    EXPECT_EQ(none.pixelColor(0, 30), QColor(Qt::black));
    TDesignEntity lost = testfix::headerPattern(daHeader1, 5, true, 0, 0, 1, 1);
    // A pattern box whose library is missing keeps its black frame at the left edge, as the symbol
    // box does.
    EXPECT_EQ(paintWith(boxOf(lost, 80, 50), {96, false, {}, "/nonexistent/x.pat"}).pixelColor(0, 25),
              QColor(Qt::black));
    EXPECT_TRUE(ui.messages().empty());

    TDesignEntity unframed = testfix::headerPattern(daHeader1, 5, false, 0, 0, 1, 1);
    // This pattern is unframed, so (0, 25) must not be black, and the whole image must equal the
    // library's direct drawing.
    const QImage pat = paintWith(boxOf(unframed, 80, 50), {96, false, {}, ShippedPatterns});
    QImage expectedPattern(80, 50, QImage::Format_RGB32);
    expectedPattern.fill(Qt::white);
    {
        platform::PainterCanvas c(&expectedPattern);
        gfx::DrawLibraryPattern(ShippedPatterns, c, 5, 3.0, 0x00FF00, true, 0, 0, 79, 49, false, false);
    }
    EXPECT_GT(countOf(pat, green), 15);
    EXPECT_EQ(pat, expectedPattern);
    EXPECT_NE(pat.pixelColor(0, 25), QColor(Qt::black));
    // Colour mode 0: black strokes on a fill of the colour, framed.
    TDesignEntity filled = testfix::headerPattern(daHeader1, 5, true, 0, 0, 1, 1);
    filled.set(layout::headerPattern.colorMode, 0);
    const QImage fill = paintWith(boxOf(filled, 80, 50), {96, false, {}, ShippedPatterns});
    // In colour mode 0 more than a quarter of the 80 x 50 box, 1000 pixels, must be the fill
    // colour, and black strokes must show inside the 2-pixel inset.
    EXPECT_GT(countOf(fill, green), 80 * 50 / 4);
    EXPECT_GT(countOf(fill, QColor(Qt::black), QRect(2, 2, 76, 46)), 10);
    EXPECT_EQ(fill.pixelColor(0, 25), QColor(Qt::black));
}

TEST(PageRenderer, EveryHeaderKindPrintsInItsBox)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    designer::DesignState state;
    // A design with no window. The library settings point at the shipped files so that the symbol
    // and pattern boxes draw on the page.
    designer::SetUpWindowlessDesign(state);
    state.DesignerDef.Settings.symbolLibrary = designer::TWyvanerDef::FieldText(ShippedSymbols);
    state.DesignerDef.Settings.patternLibrary = designer::TWyvanerDef::FieldText(ShippedPatterns);
    // Turns an inclusive QRect into box edges with x2 and y2 one past the last pixel: QRect(10,
    // 10, 120, 30) gives x1 10 and x2 130.
    auto add = [&](const TDesignEntity& e, QRect r) {
        auto b = std::make_unique<TWDComp>();
        b->record = e;
        b->area = daHeader1;
        b->x1 = r.left();
        b->y1 = r.top();
        b->x2 = r.right() + 1;
        b->y2 = r.bottom() + 1;
        state.EntityList.push_back(std::move(b));
    };
    const QRect textBox(10, 10, 120, 30), lineBox(150, 10, 60, 40), rectBox(230, 10, 60, 40),
        symbolBox(310, 10, 60, 60), patternBox(390, 10, 80, 50);
    add(testfix::staticText(daHeader1, "WELL", 0, 0), textBox);
    TDesignEntity line = testfix::headerLine(daHeader1, 0, 0, 1, 1, 0x0000FF, 2, 0);
    line.set(layout::headerLine.direction, 1);
    add(line, lineBox);
    add(testfix::headerRect(daHeader1, 0, 0, 1, 1), rectBox);
    add(testfix::headerSymbol(daHeader1, 131, false, 0, 0, 1, 1), symbolBox);
    add(testfix::headerPattern(daHeader1, 5, false, 0, 0, 1, 1), patternBox);
    const QImage page = designer::RenderDesignPage(state, 1, 1.0);
    const QColor red(255, 0, 0), green(0, 255, 0), darkGreen(0, 128, 0);
    EXPECT_GT(countOf(page, QColor(Qt::black), textBox), 20);
    // The line runs down to the right: its top-left end is drawn, its bottom-left corner not.
    EXPECT_GT(countOf(page, red, QRect(152, 12, 6, 6)), 0);
    EXPECT_EQ(countOf(page, red, QRect(152, 42, 6, 6)), 0);
    EXPECT_GT(countOf(page, darkGreen, rectBox), 100);
    EXPECT_GT(countOf(page, red, symbolBox), 30);
    EXPECT_GT(countOf(page, green, patternBox), 15);
    // Nothing of the symbol or pattern leaks out of its box.
    const QRect around = patternBox.adjusted(-6, -6, 6, 6);
    // The green count in the pattern box grown by 6 on all sides must equal the count grown by 1
    // at the right and bottom. This leaves room for the exclusive far edge and nothing more.
    EXPECT_EQ(countOf(page, green, around), countOf(page, green, patternBox.adjusted(0, 0, 1, 1)));
}

TEST(PageRenderer, KindsTheBoxShowsAsPrintedMatchTheBoxAtScaleOne)
{
    // The page draws each entity at its place, the box at its own corner:
    // for the kinds the designer shows as they print, the page at scale 1
    // holds the box's pixels where the box stands.
    QImage bitmap(16, 12, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // A 16 x 12 white bitmap with a red diagonal from (2,0) to (13,11), stored as a 24-bit BMP for
    // the picture entity.
    for (int i = 0; i < 12; ++i)
        bitmap.setPixel(i + 2, i, qRgb(255, 0, 0));
    TDesignEntity down = testfix::headerLine(daHeader1, 0, 0, 1, 1, 0x0000FF, 3, 0);
    down.set(layout::headerLine.direction, 1);
    TDesignEntity hatched = testfix::named(ekFillBar, "F", 0, 1);
    hatched.set(layout::fillBar.color, 0x008000);
    hatched.set(layout::fillBar.brushStyle, 4);
    // A pen wider than a pixel would reach out of the box on the page only.
    TDesignEntity rect = testfix::headerRect(daHeader1, 0, 0, 1, 1);
    // A 1-pixel pen keeps the rectangle's stroke inside its box on both drawings.
    rect.set(layout::headerRect.thickness, 1);
    const TDesignEntity kinds[] = {testfix::staticText(daHeader1, "Turned", 0, 0, 12, 30),
                                   testfix::staticText(daHeader1, "Down", 0, 0, 12, -90),
                                   testfix::headerLine(daHeader1, 0, 0, 1, 1, 0xFF0000, 2, 1),
                                   down,
                                   rect,
                                   testfix::headerPicture(daHeader1, 0, platform::encodeBmp(bitmap, 24), 0, 0, 1, 1),
                                   testfix::named(ekLithology, "L", 0, 1),
                                   testfix::named(ekPercent, "P", 0, 1),
                                   hatched};
    for (const TDesignEntity& e : kinds) {
        SCOPED_TRACE(e.kind());
        TWDComp box = boxOf(e, 70, 90);
        // Kinds up to ekHeaderPicture go in the first header and the rest in the body, so this
        // depends on the enum's order.
        box.area = std::uint8_t(e.kind() <= ekHeaderPicture ? daHeader1 : daBody);
        // Patterns are laid from the canvas's corner: a place on their
        // period keeps them in step with the box's.
        box.x1 = 32;
        box.y1 = 16;
        box.x2 = box.x1 + 70;
        box.y2 = box.y1 + 90;
        designer::DesignState state;
        state.EntityList.push_back(std::make_unique<TWDComp>(box));
        QImage page(160, 140, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            platform::PainterCanvas c(&page);
            c.setResolution(96, 96);
            designer::RenderDesign(c, state, 2, 0, 1.0f, 1);
        }
        const QImage shown = paint(box);
        // Each kind must leave some white and some colour in its 70 x 90 box, so an empty or solid
        // paint cannot pass.
        EXPECT_GT(countOf(shown, QColor(Qt::white)), 0);
        EXPECT_LT(countOf(shown, QColor(Qt::white)), 70 * 90);
        EXPECT_EQ(page.copy(box.rect()), shown);
        // Nothing of it lands outside its place.
        EXPECT_EQ(countOf(page, QColor(Qt::white)), 160 * 140 - 70 * 90 + countOf(shown, QColor(Qt::white)));
    }
}

TEST(EntityPainter, ScaleBarLabelsItsMajorTicksAndDrawsTheMinorOnes)
{
    TDesignEntity bar = testfix::scaleBar(false, 0.5, 100, 20);
    // The box spans x 10 to 30, so barX 30 puts the bar at local x 20. With minorLeft -4 the minor
    // ticks start at x 16, which the moveTo filter counts.
    bar.set(layout::scaleBar.barX, 30);  // pixels while in the designer
    bar.set(layout::scaleBar.majorLeft, -8);
    bar.set(layout::scaleBar.minorLeft, -4);
    bar.set(layout::scaleBar.labelOffset, 5);
    bar.set(layout::scaleBar.angle, 0);
    TWDComp box = boxOf(bar, 20, 210);
    box.x1 = 10;
    box.x2 = 30;
    QStringList labels;
    int minorTicks = 0;
    const QStringList calls = record(box);
    for (int i = 0; i < calls.size(); ++i) {
        if (calls[i].startsWith("textOut"))
            labels << calls[i].section('"', 1, 1);
        if (calls[i].startsWith("moveTo 16 "))  // bar at 20, minor ticks from 4 to its left
            ++minorTicks;
    }
    // Five major labels from 0 to 400, one every 100, and 20 minor ticks. The bar runs from y 2 to
    // 202 in the 210-high box.
    EXPECT_EQ(labels, (QStringList{"0", "100", "200", "300", "400"}));
    EXPECT_EQ(minorTicks, 20);
    EXPECT_TRUE(calls.contains("moveTo 20 2"));
    EXPECT_TRUE(calls.contains("lineTo 20 202"));

    // A minor increment of 0 draws the bar and its major ticks only.
    box.record.set(layout::scaleBar.minorIncrement, 0);
    const QStringList bare = record(box);
    EXPECT_EQ(bare.filter("moveTo 16 ").size(), 0);
    EXPECT_EQ(bare.filter("textOut").size(), 5);
}

TEST(EntityPainter, LogarithmicValueGridDrawsDecadesAndMirrors)
{
    const TValueGrid grid = testfix::valueGrid(false, 1, 1);
    platform::RecordingCanvas c;
    // Value range 1 to 1000 across 300 pixels gives 100 pixels a decade: four decade lines at 0,
    // 100, 200 and 300, plus 8 lines inside each of the three decades.
    designer::DrawValueGridPreview(c, grid, 0, 300, 0, 200, 1, 1000, 1);
    const QStringList moves = c.linesOf("moveTo");
    EXPECT_EQ(moves.size(), 4 + 3 * 8);
    EXPECT_EQ(moves.first(), "moveTo 0 0");
    EXPECT_TRUE(moves.contains("moveTo 100 0"));
    EXPECT_TRUE(moves.contains("moveTo 30 0"));  // log10(2) x 100
    c.clear();
    // Reversed bounds mirror the grid: decade 1 goes to x 300 and the line for 2 to 300 - 30 =
    // 270.
    designer::DrawValueGridPreview(c, grid, 0, 300, 0, 200, 1000, 1, 1);
    EXPECT_EQ(c.linesOf("moveTo").first(), "moveTo 300 0");
    EXPECT_TRUE(c.linesOf("moveTo").contains("moveTo 270 0"));
    // No decade, or a bound not above 0: no lines at all.
    for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{{1, 2}, {0, 100}, {-5, 100}}) {
        c.clear();
        designer::DrawValueGridPreview(c, grid, 0, 300, 0, 200, lo, hi, 1);
        EXPECT_TRUE(c.linesOf("moveTo").isEmpty()) << lo << " " << hi;
    }
    // A depth grid whose minor interval gives no divisions draws only its majors.
    c.clear();
    // Only the major lines are drawn here, 3 moveTo calls.
    designer::DrawDepthGridPreview(c, testfix::depthGrid(1000, 10), 0, 100, 0, 1);
    EXPECT_EQ(c.linesOf("moveTo").size(), 3);
}

TEST(RotatedText, BoxesOfTurnedTexts)
{
    platform::RecordingCanvas c;  // characters half as wide as high
    // 12 points at 96 dpi is 12 * 96 / 72 = 16 pixels, and four 8-pixel characters make 32.
    const platform::Font f = designer::EntityFont("Arial", 12, 0, 96);  // 16 pixels high
    const QString text = "abcd";                                         // 32 wide
    EXPECT_EQ(designer::MeasureRotatedText(c, QRect(10, 50, 1, 1), text, 0, f), QRect(10, 50, 32, 16));
    // At 30 degrees the box starts Trunc(16 cos 30) + 1 = 14 above.
    const QRect r30 = designer::MeasureRotatedText(c, QRect(10, 50, 1, 1), text, 30, f);
    EXPECT_EQ(r30.top(), 36);
    EXPECT_EQ(r30.left(), 10);
    // The width is 1 + Trunc(32 cos 30 + 16 sin 30) = 1 + Trunc(27.71 + 8) = 36.
    EXPECT_EQ(r30.width(), 1 + int(32 * std::cos(30 * 0.01745329) + 16 * std::sin(30 * 0.01745329)));
    // At -90 degrees about t wide and w tall.
    const QRect r90 = designer::MeasureRotatedText(c, QRect(10, 50, 1, 1), text, -90, f);
    EXPECT_EQ(r90.width(), 17);
    EXPECT_EQ(r90.height(), 31);
}

TEST(DesignRoutines, VgaColoursAndLog10)
{
    EXPECT_EQ(designer::ColorToVgaIndex(0x000000), 0);
    EXPECT_EQ(designer::ColorToVgaIndex(0x000080), 1);
    EXPECT_EQ(designer::ColorToVgaIndex(0xFFFF00), 14);
    EXPECT_EQ(designer::ColorToVgaIndex(0xFFFFFF), 15);
    // A colour that matches none of the sixteen gives index 0, the same as black.
    EXPECT_EQ(designer::ColorToVgaIndex(0x123456), 0);
    // Every index from 0 to 15 survives VgaColor and comes back from ColorToVgaIndex unchanged.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(designer::ColorToVgaIndex(designer::VgaColor(i)), i);
    // The stored constant is a little above log10(e): three decades come out a hair over 3.
    EXPECT_NEAR(designer::Log10(1000), 3.0000001212, 1e-9);
}

}  // namespace
