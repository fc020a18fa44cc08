#pragma once
// The symbol library: symbols as records of 202 bytes, symbol n at byte
// n x 202. It doubles as the stroke font: the symbol numbered with a
// character's code draws that character.

#include "graphics/libraryfile.h"
#include "graphics/libraryrecords.h"

#include <QString>

namespace gfx {

class TSymbolLib : public TLibraryFile<TSymbolRec> {
public:
    static constexpr int HighestNumber = 325;

    // When the file cannot be opened, shows error 1035 with
    // "File Name = <path>" and leaves the library closed.
    bool Open(const QString& path);

    // Reads symbol n into the current record. Numbers outside 0..325 do
    // nothing (false, no message). A number not below count() shows error
    // 1037 ("Symbol = n") and leaves the current record as it was.
    // Throws base::IoError when the library is not open.
    bool Get(int n);
};

}  // namespace gfx
