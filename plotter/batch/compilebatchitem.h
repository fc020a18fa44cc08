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
// and the data and format file of every item and the bitmaps its data file
// names (an item's output must not destroy a later item's input either).
// Reads every item's data file once.
std::vector<kit::NamedFile> BatchRunInputs(const std::vector<TBatchObj>& items, const TLogEdSettings& settings,
                                           const QString& listFile);

// What the items of one run have taken so far, for the items after them.
struct BatchRunClaims {
    // Every file the run reads: BatchRunInputs, and the bitmaps the logs of
    // earlier items name (each drawing of those logs reads them again).
    std::vector<kit::NamedFile> inputs;
    // The batch log the run's report goes to (written last).
    QString logFile;
    // The files earlier items write: no later item writes over them.
    std::vector<kit::NamedFile> outputs;
};

// Compiles one item (number counts from 1) with the item's depths, scale,
// header mode and format file put into settings. An item whose output, or
// a file its printing writes, names one of the claimed inputs, the batch
// log or an earlier item's output is refused before anything is read or
// written, as a single compile refuses it; so is one whose output names a
// bitmap its own log draws, once the compile has named them. The compile
// writes a temporary file that replaces the item's output file only when
// it succeeded; an item without an output file leaves nothing behind. Then
// the pages are counted and printed through output. Every failure, thrown
// or returned by the compiler, is one line of the log; nothing is shown.
// Texts are measured at measurePpi. The item's bitmaps and outputs join
// claims. Returns whether the item succeeded.
bool CompileBatchItem(const TBatchObj& item, int number, QStringList& log, TLogEdSettings& settings,
                      BatchOutput& output, int measurePpi, BatchRunClaims& claims);

// Every item in list order, with status lines and progress; relative paths
// count from the current folder at the start, which is put back at the end.
// No item writes over a file of the run (BatchRunInputs, the bitmaps the
// items' logs name, files.logFile and the outputs of the items before it).
// Returns the number of items that failed.
// Every file the run read ends up in claimed when it is given: the caller
// checks the batch log against it again before saving the log (the bitmaps
// the compiled logs name are those their data files name, read again).
int RunBatchItems(const std::vector<TBatchObj>& items, QStringList& log, TLogEdSettings& settings,
                  BatchOutput& output, int measurePpi = 96, const BatchRunFiles& files = {},
                  BatchRunClaims* claimed = nullptr);

// The first lines of every batch log.
QStringList BatchLogStart();
// "Batchlog.txt" in folder.
QString BatchLogPath(const QString& folder);
// Writes the lines (Windows text) through a temporary file; throws base::IoError.
void SaveBatchLog(const QString& fileName, const QStringList& log);

}  // namespace plot
