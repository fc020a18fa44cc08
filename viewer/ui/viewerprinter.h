#pragma once
// The printer of the viewer windows and of printing at scale: the system's
// default printer, set up once for the whole run. Where the system has no
// printer, printing at scale writes PDF files on Letter paper.

class QPrinter;

namespace viewer {

QPrinter& ViewerPrinter();
bool SystemHasPrinter();

}  // namespace viewer
