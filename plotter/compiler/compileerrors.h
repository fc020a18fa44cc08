#pragma once
// The log compiler's error codes and the texts the programs show for them.
// A compile never shows its own failure: it hands back the code with the
// place of the error, and the data editor and the batch runs report it.

#include <QString>

namespace plot {

enum CompileError : int {
    ceNone = 0,
    ceKeyFileMissing = 10,
    ceKeyFileTooLong = 11,
    ceFormatFileMissing = 12,  // also a format file that cannot be read whole
    ceNoSetup = 13,
    ceEntityName = 14,
    ceNumberFormat = 15,
    ceBadBlockType = 16,
    ceDescriptionEndmark = 17,
    ceKeywordTooLong = 18,
    ceMissingEndData = 19,
    ceLogarithmic = 20,
    ceDescriptionTerminator = 21,
    ceEditTextNoData = 22,
    cePercentKeywords = 23,
    cePercentData = 24,
    ceSymbolData = 25,
    ceCurveData = 26,
    ceLithologyData = 27,
    ceHistogramData = 28,
    ceFillBarData = 29,
    ceTextColumnDepth = 30,
    ceCurveNames = 31,
    ceDepthColumn = 32,
    ceHistogramName = 33,
    ceWellData = 34,
};

// The text of a code from 10 to 34; empty for any other code.
QString compileErrorText(int code);

// What CompileLog hands back. lineNumber and section keep the caller's
// values when the compile ends before the data pass (codes 10, 11, 13).
struct CompileResult {
    int errorCode = 0;
    int lineNumber = 0;     // data-file lines read when the data pass ended
    QString section;        // heading line of the block being processed
    int errorRow = -1;      // row of the block's grid (1 = first), -1 before the data pass
    int errorColumn = -1;   // value in the row (0 = first), -1 for the whole row or block
    // Set when the format file could not be read whole: says what was wrong
    // with it, and is shown in place of the code's text.
    QString detail;

    bool ok() const { return errorCode == 0; }
    // The message to show: the detail when there is one, else the code's text.
    QString text() const;
};

}  // namespace plot
