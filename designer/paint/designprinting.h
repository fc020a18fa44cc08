#pragma once
// Printing a design and its JPEG preview. The first page carries header 1,
// a second page (only when header 2 has items reaching more than a pixel
// down) carries header 2; both carry the body's placeholders and the
// footer. The preview is page 1 at screen resolution in the 16 VGA
// colours, as a JPEG of quality 30 beside the design file.

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace designer {

class DesignState;

// The pages and copies a print asks for: pages 1 and 2, each copy of the
// whole range printed before the next begins.
struct DesignPrintRange {
    int firstPage = 1;
    int lastPage = 2;
    int copies = 1;
};

// Draws the pages of the range that the design has (page 2 only when it
// has a second page) on a printer or PDF writer whose painting has not
// begun; the caller names the job. Returns the number of sheets drawn.
int PrintDesign(QPagedPaintDevice& device, const DesignState& state, const DesignPrintRange& range = {});

// The PDF page of a design without a chosen paper: the state's printable
// page with quarter-inch margins around it.
QPageLayout DesignPdfLayout(const DesignState& state);

// Writes a PDF of the printed pages on the given page through a temporary
// file; throws base::IoError.
int PrintDesignToPdf(const QString& path, const DesignState& state, const QString& title, const QPageLayout& layout,
                     const DesignPrintRange& range = {});

// A page rendered at a screen-pixel scale, white where nothing is drawn.
// page is 1 or 2; scale output pixels per screen pixel.
QImage RenderDesignPage(const DesignState& state, int page, double scale);

// The preview image: page 1 at scale 1 on the printer page, in 16 colours.
QImage RenderDesignPreview(const DesignState& state);
// The preview's file: the design file with the extension ".jpg".
QString DesignPreviewPath(const QString& designFile);
// Writes the preview beside the design file, replacing an older one;
// throws base::Error when it cannot be written.
void WriteDesignPreview(const QString& designFile, const DesignState& state);

}  // namespace designer
