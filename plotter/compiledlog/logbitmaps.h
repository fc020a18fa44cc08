#pragma once
// The bitmap files a compiled log names. A bitmap column keeps only the
// file's name: the file is read again each time a page is drawn, so every
// run that draws, prints or exports the log reads it, and no output of
// such a run may take its name.

#include "kit/fileutil.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

// The names of the bitmap records of a compiled log's bytes, each once, in
// the order they first appear. A damaged log gives the names before the
// damage (drawing it stops there too).
QStringList BitmapNamesOfLog(const QByteArray& file);

// The bitmaps the compiled log at knv names, as inputs of a run that draws
// it: a relative name counts from folder, where the drawing looks for it,
// and each is described as what (for the middle of a sentence). A log that
// cannot be read names nothing (opening it fails later).
std::vector<kit::NamedFile> LogBitmapInputs(const QString& knv, const QString& folder, const QString& what);

}  // namespace plot
