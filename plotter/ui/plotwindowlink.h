#pragma once
// The seam between the data editor's compile and the plot window, so that
// neither window includes the other and tests can stand in for either.

#include <QString>

namespace plot {

// What the editor hands a compiled log to. The plot window implements it;
// without one the compile road reports errors and stops after a success.
class PlotWindowLink {
public:
    virtual ~PlotWindowLink() = default;
    // Checks printer and page size; false ends the compile.
    virtual bool checkPrinterAndPage() = 0;
    // Asks whether to save the plot shown; false (Cancel) ends the compile.
    virtual bool askSavePlot() = 0;
    // Takes the finished compiled log in outputFile, draws page 1 and shows it.
    virtual void showCompiledLog(const QString& outputFile) = 0;
    // The compile failed: the plot window disables what needs a compiled log
    // until a compile or an open succeeds.
    virtual void compileFailed() {}
};

}  // namespace plot
