#include "designer/design/pagesize.h"

#include "platform/printerpage.h"

#include <cmath>

namespace designer {

namespace {

// The old printer interface gave sizes in whole millimetres, which the
// designer turned into inches with this factor.
constexpr double InchesPerMM = 0.03937;

int roundEven(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

DesignPage DefaultDesignPage(int screenPpi)
{
    const platform::PrinterPage p = platform::defaultPrinterPage();
    return PageFromPrinter(p.widthMM(), p.heightMM(), p.widthDots, screenPpi);
}

DesignPage PageFromPrinter(int widthMM, int heightMM, int widthDots, int screenPpi)
{
    if (widthMM <= 0 || heightMM <= 0 || widthDots <= 0)
        return DefaultDesignPage(screenPpi);
    DesignPage page;
    page.widthInches = widthMM * InchesPerMM;
    page.heightInches = heightMM * InchesPerMM;
    page.printerDpi = roundEven(widthDots / page.widthInches);
    page.widthPixels = roundEven(page.widthInches * screenPpi);
    return page;
}

}  // namespace designer
