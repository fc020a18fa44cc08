#include "plotter/batch/batchoutput.h"

#include "base/error.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/render/plotview.h"
#include "platform/ownfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace plot {

QString PdfBatchOutput::pdfFileFor(const TBatchObj& item)
{
    const QFileInfo base(item.outputFile.isEmpty() ? item.dataFile : item.outputFile);
    return base.dir().filePath(base.completeBaseName() + QStringLiteral(".pdf"));
}

std::vector<kit::NamedFile> PdfBatchOutput::filesFor(const TBatchObj& item) const
{
    if (!item.print)
        return {};
    return {{QStringLiteral("the PDF file"), pdfFileFor(item)}};
}

int PdfBatchOutput::finish(const TBatchObj& item, const QString& knv, const TLogEdSettings& settings)
{
    PlotView view(settings, 96);
    if (view.checkPageSetup(defaultPrinterPage()) != PageSetupResult::Ready || !view.openLog(knv))
        throw base::Error(QStringLiteral("The pages of the compiled log could not be counted."));
    if (item.print) {
        // The PDF's name is made from the item's, in a folder that may be
        // shared: it is written only as a file of the run's own, never
        // through a link or a second name put there.
        QBuffer pdfBuffer;
        pdfBuffer.open(QIODevice::WriteOnly);
        view.printToPdf(pdfBuffer, 0, view.lastPage(), 1);
        platform::saveOwnFile(pdfFileFor(item), {pdfBuffer.data()}, QStringLiteral("the PDF file"));
    }
    return view.lastPage() + 1;
}

}  // namespace plot
