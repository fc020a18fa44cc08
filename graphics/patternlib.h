#pragma once
// The pattern library: fill patterns as records of 206 bytes, pattern n at
// byte n x 206. Get fills the current record, Put writes it back.

#include "graphics/libraryfile.h"
#include "graphics/libraryrecords.h"

#include <QString>

namespace gfx {

class TPatternLib : public TLibraryFile<TPatternRec> {
public:
    static constexpr int HighestNumber = 250;  // the numbers the system uses

    // When the file cannot be opened, shows error 1034 with
    // "File Name = <path>" and leaves the library closed.
    bool Open(const QString& path);

    // Reads pattern n into the current record. A number that is negative or
    // not below count() shows error 1037 ("Pattern = 1,234"), leaves the
    // current record as it was and returns false.
    // Throws base::IoError when the library is not open.
    bool Get(int n);
};

}  // namespace gfx
