#pragma once
// The printable indexes of the pattern and symbol libraries: one letter-size
// page (8.5 x 11 inches) as a TSY file, every pattern or symbol with its
// number, shown in a viewer window from which it can be printed.

#include <QString>

namespace gfx {

// Write the index into the file (replacing it) and return its name.
// Throws base::Error when the file cannot be written.
void WritePatternIndex(const QString& fileName);
void WriteSymbolIndex(const QString& fileName);

// Write the index into a new temporary file and open it in a viewer window,
// which deletes the file when it closes. Errors are shown; false when no
// window could be opened.
bool ShowPatternIndex();
bool ShowSymbolIndex();

}  // namespace gfx
