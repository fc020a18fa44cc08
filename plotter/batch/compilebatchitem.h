#pragma once
// Compiling the items of a batch list, one after the other, into a batch
// log of one line per item.

#include "kit/fileutil.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

class BatchOutput;
struct TBatchObj;
struct TLogEdSettings;

// The files of a run besides its items: the list the items came from (empty
// when they were never saved) and the batch log the run's report goes to.
struct BatchRunFiles {
    QString listFile;
    QString logFile;
};

// Every file the run reads: the list, the keyword file, the two libraries,
// and the data and format file of every item (an item's output must not
// destroy a later item's input either).
std::vector<kit::NamedFile> BatchRunInputs(const std::vector<TBatchObj>& items, const TLogEdSettings& settings,
                                           const QString& listFile);

// Compiles one item (number counts from 1) with the item's depths, scale,
// header mode and format file put into settings. An item whose output, or
// a file its printing writes, names one of inputs or the batch log is
// refused before anything is read or written, as a single compile refuses
// it. The compile writes a temporary file that replaces the item's output
// file only when it succeeded; an item without an output file leaves
// nothing behind. Then the pages are counted and printed through output.
// Every failure, thrown or returned by the compiler, is one line of the
// log; nothing is shown. Texts are measured at measurePpi. Returns whether
// the item succeeded.
bool CompileBatchItem(const TBatchObj& item, int number, QStringList& log, TLogEdSettings& settings,
                      BatchOutput& output, int measurePpi = 96, const std::vector<kit::NamedFile>& inputs = {},
                      const QString& logFile = QString());

// Every item in list order, with status lines and progress; relative paths
// count from the current folder at the start, which is put back at the end.
// No item writes over a file of the run (BatchRunInputs and files.logFile).
// Returns the number of items that failed.
int RunBatchItems(const std::vector<TBatchObj>& items, QStringList& log, TLogEdSettings& settings,
                  BatchOutput& output, int measurePpi = 96, const BatchRunFiles& files = {});

// The first lines of every batch log.
QStringList BatchLogStart();
// "Batchlog.txt" in folder.
QString BatchLogPath(const QString& folder);
// Writes the lines (Windows text) through a temporary file; throws base::IoError.
void SaveBatchLog(const QString& fileName, const QStringList& log);

}  // namespace plot
