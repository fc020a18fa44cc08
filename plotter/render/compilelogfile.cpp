/*
 * Compiles a data file into a compiled-log file through a screen-renderer object drawing on a
 * measuring canvas, so rotated texts get real boxes in the log's extents. Setup, compile, finish,
 * the optional land check and close must run in this order.
 */
#include "plotter/render/compilelogfile.h"

#include "plotter/compiledlog/savedindex.h"
#include "plotter/compiler/makeplot.h"
#include "plotter/compiler/measurecanvas.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/kerno_object.h"

#include <memory>

namespace plot {

std::vector<QByteArray> CompileLogFile(const TLogEdSettings& settings, const QString& dataFile,
                                       const QString& outputFile, int measurePpi, CompileResult& result,
                                       const std::function<void()>& started, const LogLandCheck& land)
{
    MeasureCanvas measure(measurePpi);
    std::unique_ptr<gd_object> log;
    auto& writer = static_cast<kerno_object&>(
        NewPlotObject(log, [] { return std::make_unique<kerno_object>(); }, outputFile, true, settings));
    // Set up as the plot window sets up its object, on the measuring canvas.
    writer.Canvas = measure.canvas();
    writer.PixelsPerInch = measure.pixelsPerInch();
    writer.ScreenPixelsPerInch = measure.pixelsPerInch();
    writer.XUnitsPerInch = 1.0;
    writer.YUnitsPerInch = settings.scale;
    writer.HeaderMargin = settings.headerMargin;
    // Divides the units per inch by PixelsPerInch, so it must follow the lines above: a scale of
    // 50 at 100 ppi gives YScale 0.5.
    writer.UpdateScales();
    if (started)
        started();
    CompileLog(writer, settings, dataFile, measure.canvas(), false, result, measure.pixelsPerInch());
    // The measuring canvas dies with measure on return, so the writer drops its pointer first.
    writer.Canvas = nullptr;
    // On compile errors the log is neither finished nor closed; the errors are in result.
    if (!result.ok())
        return {};
    writer.Finish();
    if (land && !land(writer)) {
        // A refused log is dropped, and a file already under that name stays unchanged.
        writer.Abandon();
        return {};
    }
    // An index kept beside the log it replaces would not be this log's.
    RemoveSavedIndex(outputFile);
    writer.Close();
    return writer.bitmapsWritten();
}

}  // namespace plot
