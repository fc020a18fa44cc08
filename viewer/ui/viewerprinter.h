#pragma once
// The printer of the viewer windows and of printing at scale: the system's
// default printer, set up once for the whole run. Where the system has no
// printer, printing at scale writes PDF files on the paper chosen in Print
// Setup, kept for the whole run as the printer's set-up is.

#include "platform/prompter.h"

class QPrinter;
class QWidget;

namespace viewer {

QPrinter& ViewerPrinter();
bool SystemHasPrinter();
// The paper and orientation of the PDF files (Letter, portrait at first).
platform::PageChoice& ViewerPdfPage();
// Print Setup where there is no printer: the paper and orientation of the
// PDF files, through the prompter's page set-up dialog. True when chosen.
bool ChooseViewerPdfPage();

}  // namespace viewer
