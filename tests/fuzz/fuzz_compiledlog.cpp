// The compiled log: opened in the plot view (header check, page count,
// first page drawn), the last page drawn, and the first page exported as a
// metafile, as the plot window does.
#include "fuzzcommon.h"

#include "plotter/datafile/logedsettings.h"
#include "plotter/render/logmf_object.h"
#include "plotter/render/pagegeometry.h"
#include "plotter/render/plotview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    // The view draws at 24 pixels per inch: a quarter of the screen's, so
    // that a page costs little.
    static const plot::TLogEdSettings settings = plot::DefaultLogEdSettings(kit::ProgramDir());
    FUZZ_GUARDED({
        const QString knv = s.file(QStringLiteral("in.knv"), data, size);
        plot::PlotView view(settings, 24);
        if (view.checkPageSetup(plot::defaultPrinterPage()) == plot::PageSetupResult::Ready && view.openLog(knv)) {
            view.goToPage(view.lastPage());
            plot::MetafileExportRequest request;
            request.sourceFile = knv;
            request.targetFile = s.scratch + QStringLiteral("/out.wmf");
            request.lastPageIndex = view.lastPage();
            request.screenPpi = 24;
            plot::ExportLogMetafile(request, settings);
        }
    });
    return 0;
}
