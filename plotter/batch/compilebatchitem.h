#pragma once
// Compiling the items of a batch list, one after the other, into a batch
// log of one line per item.

#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

class BatchOutput;
struct TBatchObj;
struct TLogEdSettings;

// Compiles one item (number counts from 1) with the item's depths, scale,
// header mode and format file put into settings. The compile writes a
// temporary file that replaces the item's output file only when it
// succeeded; an item without an output file leaves nothing behind. Then the
// pages are counted and printed through output. Every failure, thrown or
// returned by the compiler, is one line of the log; nothing is shown.
// Texts are measured at measurePpi. Returns whether the item succeeded.
bool CompileBatchItem(const TBatchObj& item, int number, QStringList& log, TLogEdSettings& settings,
                      BatchOutput& output, int measurePpi = 96);

// Every item in list order, with status lines and progress; relative paths
// count from the current folder at the start, which is put back at the end.
// Returns the number of items that failed.
int RunBatchItems(const std::vector<TBatchObj>& items, QStringList& log, TLogEdSettings& settings,
                  BatchOutput& output, int measurePpi = 96);

// The first lines of every batch log.
QStringList BatchLogStart();
// "Batchlog.txt" in folder.
QString BatchLogPath(const QString& folder);
// Writes the lines (Windows text) through a temporary file; throws base::IoError.
void SaveBatchLog(const QString& fileName, const QStringList& log);

}  // namespace plot
