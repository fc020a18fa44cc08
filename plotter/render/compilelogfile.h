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

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace plot {

struct TLogEdSettings;
class gd_object;

// Asked with the finished log before it takes its name: false drops it, and
// a file of that name stays as it was.
using LogLandCheck = std::function<bool(const gd_object& log)>;

// Compiles dataFile into the compiled-log file outputFile, texts measured
// at measurePpi (real fonts at the resolution the log will be shown at):
// the object is made and opened, compiled and, on success, finished and
// closed. The log is written once, beside outputFile, and takes its name
// when it is whole (and land, when given, lets it). started is called once
// the output is open, before the compile itself (the editor reports
// progress there). Throws as NewPlotObject and CompileLog do; compile
// errors are in result. Returns the bitmap names the log's records hold
// (gd_object::bitmapsWritten), for a caller that checks its outputs.
std::vector<QByteArray> CompileLogFile(const TLogEdSettings& settings, const QString& dataFile,
                                       const QString& outputFile, int measurePpi, CompileResult& result,
                                       const std::function<void()>& started = {}, const LogLandCheck& land = {});

}  // namespace plot
