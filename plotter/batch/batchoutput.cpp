#include "plotter/batch/batchoutput.h"

#include "base/error.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/render/plotview.h"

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
    return {{QStringLiteral("The PDF file"), pdfFileFor(item)}};
}

int PdfBatchOutput::finish(const TBatchObj& item, const QString& knv, const TLogEdSettings& settings)
{
    PlotView view(settings, 96);
    if (view.checkPageSetup(defaultPrinterPage()) != PageSetupResult::Ready || !view.openLog(knv))
        throw base::Error(QStringLiteral("The pages of the compiled log could not be counted."));
    if (item.print)
        view.printToPdf(pdfFileFor(item), 0, view.lastPage(), 1);
    return view.lastPage() + 1;
}

}  // namespace plot
