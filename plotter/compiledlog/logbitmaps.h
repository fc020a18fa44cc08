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

class QIODevice;

namespace plot {

// The names of the bitmap records of a compiled log read from its start,
// each once, in the order they first appear. A damaged log gives the names
// before the damage (drawing it stops there too). The records are read a
// piece at a time: the memory taken does not grow with the log.
QStringList BitmapNamesOfLog(QIODevice& log);
QStringList BitmapNamesOfLog(const QByteArray& file);

// The bitmap names as the log's bitmap records hold them (Windows-1252
// bytes), each once and none empty, in the order given.
QStringList BitmapNames(const std::vector<QByteArray>& paths);

// The named bitmaps as inputs of a run that draws the log: a relative name
// counts from folder, where the drawing looks for it, and each is
// described as what (for the middle of a sentence).
std::vector<kit::NamedFile> BitmapInputs(const QStringList& names, const QString& folder, const QString& what);

// The bitmaps the compiled log at knv names, as BitmapInputs gives them.
// They are taken from the index kept beside the log when it holds for
// this log, without reading the log; else from the log's records. A log
// that cannot be read names nothing (opening it fails later).
std::vector<kit::NamedFile> LogBitmapInputs(const QString& knv, const QString& folder, const QString& what);

}  // namespace plot
