/*
 * Runs the DXF reader and writer from start to end. Import opens, runs and closes the reader,
 * checking its failure flag both before and after the run. Export lets BeginExport show the
 * choices and open the output, replays the drawing, hides the status line, and only after that
 * commits the DXF file.
 */
#include "viewer/exchange/graphicexchange.h"

#include "kit/status.h"
#include "viewer/exchange/tdxf_obj.h"
#include "viewer/exchange/tdxf_reader.h"

namespace viewer {

bool ImportDxf(const QString& source, const QString& target)
{
    TDxf_Reader reader;
    reader.OutputName = target;
    reader.Open(source);
    if (reader.failed())
        return false;
    reader.Run();
    reader.Close();
    return !reader.failed();
}

DxfExportResult ExportDxf(const QString& source, const QString& target, DxfOptions& options,
                          const std::function<bool(DxfOptions&)>& choose)
{
    TDXF_Obj writer;
    writer.FileName = source;
    writer.DxfFileName = target;
    switch (writer.BeginExport(options, choose)) {
    case DxfExportStart::Cancelled: return DxfExportResult::Cancelled;
    case DxfExportStart::NotGraphicsFile: return DxfExportResult::NotGraphicsFile;
    case DxfExportStart::Started: break;
    }
    const gfx::PlayResult r = writer.Play();
    kit::HideStatus();
    if (r == gfx::PlayResult::Cancelled)
        return DxfExportResult::Cancelled;
    if (r == gfx::PlayResult::NotGraphicsFile)
        return DxfExportResult::NotGraphicsFile;
    writer.Finish();
    return DxfExportResult::Written;
}

}  // namespace viewer
