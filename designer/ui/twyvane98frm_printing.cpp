// The designer window's printer: the page size it gives the design, Print
// Setup and Print, with PDF files on a system without a printer.

#include "designer/ui/twyvane98frm.h"

#include "designer/design/pagesize.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/designrenderer.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tscrolltrack.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savename.h"

#include <QPrinter>

#include <algorithm>

namespace designer {

void TWyvane98Frm::UpdatePageSize()
{
    // When measurePrinterPage is not set, the platform's default printer page is measured instead.
    const platform::PrinterPage p = measurePrinterPage ? measurePrinterPage() : platform::defaultPrinterPage();
    const DesignPage page = PageFromPrinter(p.widthMM(), p.heightMM(), p.widthDots, m_state.ScreenPpi);
    m_state.PageWidthInches = page.widthInches;
    m_state.PageHeightInches = page.heightInches;
    // The dpi goes into the shared state along with the page's inches.
    m_state.PrinterDpi = page.printerDpi;
    m_pageWidthPixels = page.widthPixels;
    // Every horizontal scroller and the ruler get the page's width in screen pixels.
    BodyScroll->SetHorzRange(m_pageWidthPixels);
    ScrollTrack2->SetHorzRange(m_pageWidthPixels);
    ScrollTrack3->SetHorzRange(m_pageWidthPixels);
    HRuler1->resize(m_pageWidthPixels, HRuler1->height());
    fitHorzReach();
}

// Created on first use at high resolution and then kept, so settings changed through Print Setup
// are the ones Print uses.
QPrinter& TWyvane98Frm::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// False whenever no printerAvailable hook is set.
bool TWyvane98Frm::hasPrinter() const
{
    return printerAvailable && printerAvailable();
}

// With a printer, runs the setup hook on the kept QPrinter. Without one, the page-setup dialog
// edits m_pdfPage, and a cancel leaves it as it was. Either way the page is measured again and
// horizontal scrolling goes back to 0.
void TWyvane98Frm::PrintSetup1Click()
{
    // Without a printer the paper of the PDF pages is chosen instead.
    if (hasPrinter()) {
        if (runPrinterSetup)
            runPrinterSetup(printer());
    } else if (const auto choice = platform::prompter().pageSetupDialog(m_pdfPage)) {
        m_pdfPage = *choice;
    }
    platform::prompter().setBusy(true);
    UpdatePageSize();
    // The scroll positions go back to the left edge, since the page width may have changed.
    for (TScrollTrack* area : {BodyScroll, ScrollTrack2, ScrollTrack3})
        area->SetHorizPos(0);
    m_horizPos = 0;
    placeRuler();
    platform::prompter().setBusy(false);
}

void TWyvane98Frm::Print1Click()
{
    const bool toPrinter = hasPrinter();
    platform::PrintRequest request;
    request.printerName = toPrinter ? printer().printerName() : QStringLiteral("PDF file");
    // The dialog's page range is 1 to 2 only when the design has a second page.
    request.maxPage = DesignHasSecondPage(m_state) ? 2 : 1;
    const std::optional<platform::PrintChoice> choice = platform::prompter().printDialog(request);
    // A cancelled dialog, or zero or fewer copies, prints nothing.
    if (!choice || choice->copies <= 0)
        return;
    DesignPrintRange range;
    // The pages are clamped so that 1 <= first <= last <= maxPage. For example, with maxPage 2,
    // from 3 to 5 becomes 2 to 2.
    range.lastPage = std::clamp(choice->toPage, 1, request.maxPage);
    range.firstPage = std::clamp(choice->fromPage, 1, range.lastPage);
    range.copies = choice->copies;
    // Measured again just before drawing, so the output uses the current page.
    UpdatePageSize();
    try {
        if (toPrinter) {
            platform::prompter().setBusy(true);
            QPrinter& device = printer();
            device.setDocName(windowTitle());
            // The copies are drawn one after the other, collated.
            device.setCopyCount(1);
            PrintDesign(device, m_state, range);
        } else {
            // No printer on this system: the pages go to a PDF file on the
            // paper chosen in Print Setup.
            const std::optional<QString> file = platform::askSaveName(
                QStringLiteral("Print to PDF File"), QStringLiteral("PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"),
                QStringLiteral("pdf"), QString(), m_workFolder);
            // A cancelled file name returns before the busy state is set, so nothing is left to
            // clear.
            if (!file)
                return;
            platform::prompter().setBusy(true);
            // The PDF page takes the paper and orientation chosen in Print Setup.
            PrintDesignToPdf(*file, m_state, windowTitle(),
                                       platform::pdfPageLayout(m_pdfPage.paper, m_pdfPage.orientation), range);
        }
    } catch (...) {
        // Errors from drawing are reported here instead of escaping the click handler.
        platform::reportCurrentException();
    }
    // Reached after success or a reported error alike, so the busy state is always cleared.
    platform::prompter().setBusy(false);
}

}  // namespace designer
