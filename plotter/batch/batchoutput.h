#pragma once
// What a batch run does with each finished compiled log: count its pages and
// print them when the item asks. The plot window prints on its printer; the
// command-line run, and the program where there is no printer, print to PDF.

#include "kit/fileutil.h"

#include <QString>
#include <vector>

namespace plot {

struct TBatchObj;
struct TLogEdSettings;

class BatchOutput {
public:
    virtual ~BatchOutput() = default;
    // knv is the finished compiled log of item, compiled with settings.
    // Returns the number of pages; throws base::Error when the pages cannot
    // be counted or printed.
    virtual int finish(const TBatchObj& item, const QString& knv, const TLogEdSettings& settings) = 0;
    // The files finish writes for item, so that none of them is let over a
    // file the run reads.
    virtual std::vector<kit::NamedFile> filesFor(const TBatchObj&) const { return {}; }
};

// Prints to a PDF file beside the item's output file, or beside its data
// file when the compiled log is not kept: same name, extension ".pdf".
class PdfBatchOutput : public BatchOutput {
public:
    int finish(const TBatchObj& item, const QString& knv, const TLogEdSettings& settings) override;
    std::vector<kit::NamedFile> filesFor(const TBatchObj& item) const override;
    static QString pdfFileFor(const TBatchObj& item);
};

}  // namespace plot
