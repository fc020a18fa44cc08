#include "designer/paint/designprinting.h"

#include "designer/design/designstate.h"
#include "designer/design/headerextents.h"
#include "designer/paint/designrenderer.h"
#include "designer/paint/penbrush.h"
#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "platform/ownfile.h"
#include "platform/paintercanvas.h"
#include "platform/savefile.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

constexpr int PreviewQuality = 30;
constexpr int PdfResolution = 600;

// The page in screen pixels; a state without a page (no printer measured
// yet) uses US Letter less quarter-inch margins.
QSize pageInScreenPixels(const DesignState& state)
{
    const double w = state.PageWidthInches > 0 ? state.PageWidthInches : 8.0;
    const double h = state.PageHeightInches > 0 ? state.PageHeightInches : 10.5;
    return QSize(std::max(1, RoundEven(w * state.ScreenPpi)), std::max(1, RoundEven(h * state.ScreenPpi)));
}

void renderPage(platform::Canvas& canvas, const DesignState& state, double s, int page)
{
    const HeaderExtents e = GetHeaderExtents(state);
    const int bottom = page == 1 ? e.header1Bottom : e.header2Bottom;
    RenderDesign(canvas, state, RoundEven(2 * s), RoundEven(bottom * s), float(s), page);
}

}  // namespace

int PrintDesign(QPagedPaintDevice& device, const DesignState& state, const DesignPrintRange& range)
{
    const int dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : state.ScreenPpi;
    const double s = double(dpi) / state.ScreenPpi;
    const int last = std::clamp(range.lastPage, 1, DesignHasSecondPage(state) ? 2 : 1);
    const int first = std::clamp(range.firstPage, 1, last);
    platform::PainterCanvas canvas(&device);
    canvas.setResolution(dpi, dpi);
    int sheets = 0;
    for (int copy = 0; copy < std::max(1, range.copies); ++copy)
        for (int page = first; page <= last; ++page) {
            // A new sheet before every page but the first, so that no
            // empty sheet ends the job.
            if (sheets > 0)
                device.newPage();
            renderPage(canvas, state, s, page);
            ++sheets;
        }
    return sheets;
}

QPageLayout DesignPdfLayout(const DesignState& state)
{
    const QSize px = pageInScreenPixels(state);
    const QSizeF inches(double(px.width()) / state.ScreenPpi, double(px.height()) / state.ScreenPpi);
    // The printable page with quarter-inch margins around it.
    return QPageLayout(QPageSize(inches + QSizeF(0.5, 0.5), QPageSize::Inch), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

int PrintDesignToPdf(const QString& path, const DesignState& state, const QString& title, const QPageLayout& layout,
                     const DesignPrintRange& range)
{
    platform::OutputFile file(path);
    file.openOrThrow();
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Wyvn98"));
        writer.setPageLayout(layout);
        pages = PrintDesign(writer, state, range);
    }
    file.commitOrThrow();
    return pages;
}

QImage RenderDesignPage(const DesignState& state, int page, double scale)
{
    const QSize px = pageInScreenPixels(state);
    QImage image(std::max(1, RoundEven(px.width() * scale)), std::max(1, RoundEven(px.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dpi = RoundEven(state.ScreenPpi * scale);
    image.setDotsPerMeterX(RoundEven(dpi / 0.0254));
    image.setDotsPerMeterY(RoundEven(dpi / 0.0254));
    {
        platform::PainterCanvas canvas(&image);
        canvas.setResolution(dpi, dpi);
        renderPage(canvas, state, scale, page);
    }
    return image;
}

QImage RenderDesignPreview(const DesignState& state)
{
    const QImage page = RenderDesignPage(state, 1, 1.0);
    // The preview is kept to the 16 colours of a 4-bit bitmap, which keeps
    // the picture beside each design file small.
    QList<QRgb> table;
    for (QRgb c : platform::vgaPalette())
        table.push_back(c);
    return page.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither)
        .convertToFormat(QImage::Format_RGB32);
}

QString DesignPreviewPath(const QString& designFile)
{
    const QFileInfo fi(designFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".jpg");
}

void WriteDesignPreview(const QString& designFile, const DesignState& state)
{
    // The preview's name is made up by the program, in the design's folder:
    // a link or anything else of that name is not written through.
    platform::saveOwnFile(DesignPreviewPath(designFile),
                          {platform::encodeJpeg(RenderDesignPreview(state), PreviewQuality)},
                          QStringLiteral("the preview"));
}

}  // namespace designer
