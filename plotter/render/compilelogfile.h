#pragma once
// The whole compile of a data file into a compiled-log file, the one road
// of the data editor's compile, the batch runs and the command-line tool.
//
// The log is written through the screen renderer pointed at a measuring
// canvas, as the plot window's own object would be: its measuring gives
// every rotated text (the depth scale's labels) its box in the log's
// extents, so that exports that start the picture at the log's leftmost x
// keep the labels inside it.

#include "plotter/compiler/compileerrors.h"

#include <QString>
#include <functional>

namespace plot {

struct TLogEdSettings;

// Compiles dataFile into the compiled-log file outputFile, texts measured
// at measurePpi (real fonts at the resolution the log will be shown at):
// the object is made and opened, compiled and, on success, finished and
// closed. started is called once the output is open, before the compile
// itself (the editor reports progress there). Throws as NewPlotObject and
// CompileLog do; compile errors are in result.
void CompileLogFile(const TLogEdSettings& settings, const QString& dataFile, const QString& outputFile,
                    int measurePpi, CompileResult& result, const std::function<void()>& started = {});

}  // namespace plot
