/*
 * Finishes a batch item on the plot window's printer when there is one, and otherwise hands the
 * item to the PDF output; filesFor and finish both branch on hasPrinter in the same way. With a
 * printer, a fresh PlotView opens the compiled log and prints all its pages once if the item asks
 * for printing. It then reports the page count.
 */
#include "plotter/ui/printerbatchoutput.h"

#include "base/error.h"
#include "platform/fonts.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/render/plotview.h"
#include "plotter/ui/tkernavofrm.h"

#include <QPrinter>

namespace plot {

std::vector<kit::NamedFile> PrinterBatchOutput::filesFor(const plot::TBatchObj& item) const
{
    // A printer writes no file of ours.
    return m_plotWindow.hasPrinter() ? std::vector<kit::NamedFile>{} : plot::PdfBatchOutput().filesFor(item);
}

int PrinterBatchOutput::finish(const plot::TBatchObj& item, const QString& knv, const plot::TLogEdSettings& settings)
{
    if (!m_plotWindow.hasPrinter())
        return plot::PdfBatchOutput().finish(item, knv, settings);
    // A view of its own: the log the plot window shows stays as it is.
    QPrinter& printer = m_plotWindow.currentPrinter();
    plot::PlotView view(settings, platform::screenPixelsPerInch());
    if (view.checkPageSetup(plot::measurePrinter(printer)) != plot::PageSetupResult::Ready || !view.openLog(knv))
        throw base::Error(QStringLiteral("The pages of the compiled log could not be counted."));
    if (item.print) {
        printer.setDocName(QStringLiteral("Kernavo"));
        printer.setCopyCount(1);
        if (view.print(printer, 0, view.lastPage(), 1) == plot::PrintResult::Cancelled)
            throw base::Error(plot::printAbortedMessage());
    }
    // The range printed above runs from page 0 to lastPage, so a log whose last page is 2 reports
    // 3 pages, whether printed or not.
    return view.lastPage() + 1;
}

}  // namespace plot
