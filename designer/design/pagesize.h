#pragma once
// The designer's page: the printable size of the printer page in inches,
// the printer's dots per inch and the page width in screen pixels, which
// sets the horizontal range of every page area and the ruler's width.

#include <cstdint>

namespace designer {

struct DesignPage {
    double widthInches = 0;
    double heightInches = 0;
    std::int32_t printerDpi = 0;
    std::int32_t widthPixels = 0;
};

// From the printer's printable size in whole millimetres and its width in
// dots. A size or width of 0 or less (no printer set up) takes the
// platform's default page instead, so nothing is divided by zero.
DesignPage PageFromPrinter(int widthMM, int heightMM, int widthDots, int screenPpi);
// The page where there is no printer at all.
DesignPage DefaultDesignPage(int screenPpi);

}  // namespace designer
