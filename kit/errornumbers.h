#pragma once
// The numbered errors that the shared modules report through
// ShowNumberedError. Their titles and explanations live in the error table
// file "QUARVEX.ERR" beside the programs; keep the two in step.

namespace kit {

enum class NumberedError : int {
    TextFileNotFound = 1025,       // a text file to be imported cannot be found
    TextFileCannotOpen = 1026,     // a text file to be imported cannot be opened
    NotGraphicsFile = 1033,        // no header record first (TSY file, compiled log)
    PatternLibraryMissing = 1034,
    SymbolLibraryMissing = 1035,
    LibraryNumberBeyondEnd = 1037, // pattern or symbol number past the library's end
};

constexpr int errorNumber(NumberedError e) { return static_cast<int>(e); }

}  // namespace kit
