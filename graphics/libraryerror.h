#pragma once
// Numbered errors of the pattern and symbol libraries.

#include "kit/errornumbers.h"

#include <QString>

namespace gfx {

inline constexpr int ErrPatternLibraryMissing = kit::errorNumber(kit::NumberedError::PatternLibraryMissing);
inline constexpr int ErrSymbolLibraryMissing = kit::errorNumber(kit::NumberedError::SymbolLibraryMissing);
inline constexpr int ErrLibraryNumberBeyondEnd = kit::errorNumber(kit::NumberedError::LibraryNumberBeyondEnd);

// Shows a numbered error from the error table with its detail text.
void reportLibraryError(int number, const QString& detail);

}  // namespace gfx
