#pragma once
// The block readers of the log compiler, one per data block keyword. The
// data pass calls the reader of a block with its heading read (see
// compilestate.h for what a reader finds there and the helpers it uses).
//
// blocks_text.cpp: lithology, text column, edit text; blocks_curve.cpp:
// curves and histograms; blocks_columns.cpp: the rest.

namespace plot {

struct CompileState;

void ReadLithologyBlock(CompileState& s);       // "LITH:"
void ReadHistogramBlock(CompileState& s);       // "HISTOGRAM:"
void ReadCurveBlock(CompileState& s);           // "CURVE:"
void ReadFillBarBlock(CompileState& s);         // "FILLBAR:"
void ReadWellBlock(CompileState& s);            // "WELL-COLUMN:"
void ReadTextColumnBlock(CompileState& s);      // "TEXT-COLUMN:"
void ReadEditTextBlock(CompileState& s);        // "EDIT-TEXT:"
void ReadMultiCurveBlock(CompileState& s);      // "MULTICURVE:"
void ReadMultiHistogramBlock(CompileState& s);  // "MULTIHISTOGRAM:"
void ReadBitmapBlock(CompileState& s);          // "BITMAP:"
void ReadPercentBlock(CompileState& s);         // "PERCENT:"
void ReadSymbolBlock(CompileState& s);          // "SYMBOL-COLUMN:"

// Passes over a block's rows up to its end, handling a missing terminator
// like every reader does.
void SkipBlockRows(CompileState& s);

}  // namespace plot
