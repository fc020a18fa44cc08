#pragma once
// The batch list run's printing on the plot window's printer, without the
// print dialog; where the system has no printer, PDF files beside the
// outputs as on the command line.

#include "plotter/batch/batchoutput.h"

namespace plot {

class TKernavoFrm;

class PrinterBatchOutput : public plot::BatchOutput {
public:
    explicit PrinterBatchOutput(TKernavoFrm& plotWindow) : m_plotWindow(plotWindow) {}
    int finish(const plot::TBatchObj& item, const QString& knv, const plot::TLogEdSettings& settings) override;
    std::vector<kit::NamedFile> filesFor(const plot::TBatchObj& item) const override;

private:
    TKernavoFrm& m_plotWindow;
};

}  // namespace plot
