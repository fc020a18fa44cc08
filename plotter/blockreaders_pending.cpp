// Block readers still to be written: each passes over its rows so that a
// data file with every kind of block compiles. Delete an entry here when its
// reader gets its own file.

#include "plotter/blockreaders.h"
#include "plotter/compilestate.h"

namespace plot {

void ReadLithologyBlock(CompileState& s) { SkipBlockRows(s); }
void ReadHistogramBlock(CompileState& s) { SkipBlockRows(s); }
void ReadCurveBlock(CompileState& s) { SkipBlockRows(s); }
void ReadFillBarBlock(CompileState& s) { SkipBlockRows(s); }
void ReadWellBlock(CompileState& s) { SkipBlockRows(s); }
void ReadTextColumnBlock(CompileState& s) { SkipBlockRows(s); }
void ReadMultiCurveBlock(CompileState& s) { SkipBlockRows(s); }
void ReadMultiHistogramBlock(CompileState& s) { SkipBlockRows(s); }
void ReadBitmapBlock(CompileState& s) { SkipBlockRows(s); }
void ReadPercentBlock(CompileState& s) { SkipBlockRows(s); }
void ReadSymbolBlock(CompileState& s) { SkipBlockRows(s); }

// An edit-text block is one text line, not rows up to "END-DATA:".
void ReadEditTextBlock(CompileState& s)
{
    s.scanner.ReadLine();
    if (s.scanner.atEnd())
        return;
    switch (s.CheckBlockLine()) {
    case BlockLine::Abort: s.fail(ceEditTextNoData); break;
    case BlockLine::Ignore: s.reuseLine = true; break;
    case BlockLine::End:
    case BlockLine::Data: break;
    }
}

}  // namespace plot
