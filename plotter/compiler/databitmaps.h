#pragma once
// The bitmap files a log data file names in its BITMAP: blocks. The compile
// opens each of them, and the compiled log keeps only the name, so every
// later drawing of the log reads it again: no output of a run that compiles
// the data file may take such a name. Known from the data file alone, they
// are counted before the run writes anything.

#include "kit/fileutil.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

// The third word of every row of the data file's BITMAP: blocks, each once,
// in the order they first appear, read through the compiler's own scanner:
// comment lines pass, a "{" cuts a line and a name may stand in quotes. A
// block ends where the compiler ends it (END-DATA: or another heading in a
// row); the file ends at END-LOG:. A file that cannot be read names nothing
// (the compile says why). One pass over the file's lines, as many steps as
// it has lines.
QStringList BitmapNamesOfDataFile(const QString& dataFile);

// The bitmaps of dataFile as inputs of a run that compiles it: a relative
// name counts from the data file's folder, where the compile looks for it,
// and each is described as what (for the middle of a sentence).
std::vector<kit::NamedFile> DataFileBitmapInputs(const QString& dataFile, const QString& what);

}  // namespace plot
