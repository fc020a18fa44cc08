// The lines the compiler wraps, as the page draws them: each fits the text
// area it is set in, so that none is drawn in a smaller font than its block.

#include "everyblock.h"

#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/compilelogfile.h"
#include "plotter/render/kerno_object.h"
#include "plotter/render/pagegeometry.h"
#include "plotter/render/plotview.h"
#include "plotter/render/textblocklayout.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace plot;

namespace {

constexpr int Ppi = 96;

// A page canvas that notes each text it draws with the font in force.
struct NotingCanvas : platform::PainterCanvas {
    struct Out {
        QString text;
        platform::Font font;
    };
    std::vector<Out> outs;
    using PainterCanvas::PainterCanvas;
    void textOut(int x, int y, const QString& text) override
    {
        outs.push_back({text, font()});
        PainterCanvas::textOut(x, y, text);
    }
};

// One text block as a page drew it: the font its log set for it, its text
// area, and the lines drawn.
struct DrawnBlock {
    QString firstLine;
    int fontHeight = 0;
    int areaWidth = 0;
    std::vector<NotingCanvas::Out> lines;
};

// Draws every page of the compiled log as the plot window does and gives
// each text block that drew a line.
std::vector<DrawnBlock> drawnBlocks(const TLogEdSettings& settings, const QString& knv, int& pages)
{
    PlotView view(settings, Ppi);
    EXPECT_EQ(view.checkPageSetup(defaultPrinterPage()), PageSetupResult::Ready);
    EXPECT_TRUE(view.openLog(knv));
    pages = view.lastPage() + 1;
    QImage image(view.pageImage().size(), QImage::Format_RGB32);
    struct Noting : kerno_object {
        NotingCanvas* canvas = nullptr;
        int fontHeight = 0;
        std::vector<DrawnBlock> blocks;
        void SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style) override
        {
            kerno_object::SetFont(name, size, style);
            fontHeight = canvas->font().height;
        }
        void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           const QByteArray& text) override
        {
            const std::size_t from = canvas->outs.size();
            kerno_object::DrawTextBlock(layout, frame, x1, y1, x2, y2, text);
            if (canvas->outs.size() == from)
                return;
            const TextBlockLayout set(layout, frame, {MapX(x1), MapY(y1), MapX(x2), MapY(y2)}, PixelsPerInch, text);
            DrawnBlock b{QString::fromLatin1(text.left(text.indexOf('\r'))), fontHeight, set.area().width(), {}};
            b.lines.assign(canvas->outs.begin() + std::ptrdiff_t(from), canvas->outs.end());
            blocks.push_back(std::move(b));
        }
    };
    std::vector<DrawnBlock> out;
    for (int page = 0; page < pages; ++page) {
        image.fill(Qt::white);
        NotingCanvas canvas(&image);
        canvas.setResolution(Ppi, Ppi);
        Noting k;
        k.canvas = &canvas;
        k.FileName = knv;
        k.Canvas = &canvas;
        k.PixelsPerInch = k.ScreenPixelsPerInch = Ppi;
        k.XUnitsPerInch = 1.0;
        k.YUnitsPerInch = settings.scale;
        k.HeaderMargin = settings.headerMargin;
        k.UpdateScales();
        k.PageWidth = image.width();
        k.PageHeight = image.height();
        k.LastPageIndex = pages - 1;
        k.PageIndex = page;
        k.HeaderMode = std::uint8_t(headerModeForPage(page, settings.headerOnEveryPage));
        k.Play();
        out.insert(out.end(), k.blocks.begin(), k.blocks.end());
    }
    return out;
}

}  // namespace

// The shipped sample's descriptions, and a log with descriptions set plain
// and offset and a text column: compiled at the screen's resolution, every
// line the pages draw is in its block's font and no wider than its area.
TEST(WrappedLines, EveryLineOfATextBlockFitsItsAreaInTheBlocksFont)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    testfix::CompileFixture fx;
    testfix::useEveryBlockFormat(fx);
    const QString everyBlock = fx.writeData(testfix::everyBlockData(fx.dir.path()));
    TLogEdSettings sample = DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    sample.topDepth = 0;
    sample.bottomDepth = -500;
    const struct {
        const char* name;
        const TLogEdSettings& settings;
        QString data;
    } logs[] = {
        {"sample", sample, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat")},
        {"every block", fx.settings, everyBlock},
    };
    QImage measureImage(1, 1, QImage::Format_RGB32);
    platform::PainterCanvas measure(&measureImage);
    measure.setResolution(Ppi, Ppi);
    for (const auto& log : logs) {
        SCOPED_TRACE(log.name);
        const QString knv = fx.dir.filePath(QLatin1String(log.name) + QStringLiteral(".knv"));
        CompileResult result;
        CompileLogFile(log.settings, log.data, knv, Ppi, result);
        ASSERT_TRUE(result.ok()) << result.text().toStdString();
        int pages = 0;
        const std::vector<DrawnBlock> blocks = drawnBlocks(log.settings, knv, pages);
        std::size_t lines = 0, wrapped = 0, words = 0;
        for (const DrawnBlock& b : blocks) {
            SCOPED_TRACE(b.firstLine.toStdString());
            for (const NotingCanvas::Out& line : b.lines) {
                SCOPED_TRACE('"' + line.text.toStdString() + '"');
                platform::Font blockFont = line.font;
                blockFont.height = b.fontHeight;
                measure.setFont(blockFont);
                const int width = measure.textExtent(line.text).cx;
                // Only a word wider than the area, which stays whole on its
                // own line, is drawn smaller.
                if (line.text.contains(QLatin1Char(' ')) || width <= b.areaWidth) {
                    EXPECT_EQ(line.font.height, b.fontHeight);
                    EXPECT_LE(width, b.areaWidth);
                } else {
                    ++words;
                    measure.setFont(line.font);
                    EXPECT_LE(measure.textExtent(line.text).cx, b.areaWidth);
                }
            }
            lines += b.lines.size();
            wrapped += b.lines.size() > 1;
        }
        // The logs wrap many descriptions over several pages.
        EXPECT_GE(pages, 2);
        EXPECT_GE(wrapped, 5u);
        EXPECT_GE(lines, 20u);
        EXPECT_LE(words, 2u);
    }
}
