#pragma once
// The log compiler: a log data file, the current format file and the keyword
// file become a compiled log. Always two steps: NewPlotObject makes the
// compiled-log object, CompileLog fills it; the caller finishes (on success)
// or frees it (on failure).
//
//   std::unique_ptr<gd_object> log;
//   NewPlotObject(log, makeRenderer, outputFile, true, settings);
//   CompileResult r;
//   CompileLog(*log, settings, dataFile, measureCanvas, false, r);
//   if (r.ok()) { log->Finish(); log->Close(); } else { log.reset(); show r.text(); }

#include "plotter/compiler/compileerrors.h"
#include "plotter/compiler/compilestate.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Canvas;
}

namespace plot {

class gd_object;
struct TLogEdSettings;

using PlotObjectFactory = std::function<std::unique_ptr<gd_object>()>;

// Frees the object in slot, makes a new one with make (the plot window
// makes its screen renderer, already set up for its page image; an empty
// factory makes a plain gd_object), opens the settings' pattern and symbol
// libraries, names it outputFile and, when asked, opens it for writing
// (which writes the header record). Returns the new object.
gd_object& NewPlotObject(std::unique_ptr<gd_object>& slot, const PlotObjectFactory& make, const QString& outputFile,
                         bool openForWriting, const TLogEdSettings& settings);

// Compiles dataFile into log (opened for writing). measureBox measures and
// wraps description and column texts (null: texts are not measured).
// useFileDepths: plot the setup line's depths instead of the settings' top
// and bottom depth of the next plot. result carries in the caller's line
// number and section, which stay unchanged for codes 10, 11 and 13.
// Throws base::IoError when the data file cannot be read or the compiled log
// cannot be written; every other failure is an error code in result.
void CompileLog(gd_object& log, const TLogEdSettings& settings, const QString& dataFile,
                platform::Canvas* measureBox, bool useFileDepths, CompileResult& result,
                int pixelsPerInch = 96);

}  // namespace plot
