#pragma once
// The viewer's DXF import and export without their dialogs. The File menu
// and the developer tool "tsytool" both come through here.

#include "viewer/exchange/dxfoptions.h"

#include <QString>
#include <functional>

namespace viewer {

// Converts the DXF file source into the TSY file target. False when the
// import failed (what went wrong has been said); target is then untouched.
bool ImportDxf(const QString& source, const QString& target);

enum class DxfExportResult { Written, Cancelled, NotGraphicsFile };
// Writes the TSY file source as the DXF file target. choose, when given,
// shows the options first (see TDXF_Obj::BeginExport). Throws base::Error
// when the options cannot be used or the file cannot be written.
DxfExportResult ExportDxf(const QString& source, const QString& target, DxfOptions& options,
                          const std::function<bool(DxfOptions&)>& choose = {});

}  // namespace viewer
