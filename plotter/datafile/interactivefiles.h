#pragma once
// The files of the editor's interactive compile, in the run's work folder
// (kit::TempDir, never the program folder): the pages written as a data
// file for the compiler, and the compiled log the plot window shows. A
// second instance of the program that runs beside the first uses names of
// its own as well, so neither overwrites or deletes the other's.

#include <QString>

namespace plot {

// "~Kernav.da$" in the work folder (a second instance: its own name).
QString InteractiveDataFile();
// "~Kernav.lp$" in the work folder (a second instance: its own name).
QString InteractiveOutputFile();

// Removes both files of this process; the settings file stays.
void RemoveInteractiveFiles();

// From now on this process uses names carrying tag ("~Kernav-<tag>.da$").
// An empty tag goes back to the shared names.
void UseInstanceTag(const QString& tag);

}  // namespace plot
