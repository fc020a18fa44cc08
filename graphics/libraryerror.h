#pragma once
// Numbered errors of the pattern and symbol libraries.

#include <QString>

namespace gfx {

inline constexpr int ErrPatternLibraryMissing = 1034;
inline constexpr int ErrSymbolLibraryMissing = 1035;
inline constexpr int ErrLibraryNumberBeyondEnd = 1037;

// Shows a numbered error with its detail text.
void reportLibraryError(int number, const QString& detail);

}  // namespace gfx
