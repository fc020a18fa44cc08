/*
 * Opens the pattern library and reads patterns, reporting failures through the library-file
 * helpers.
 */
#include "graphics/patternlib.h"

namespace gfx {

bool TPatternLib::Open(const QString& path)
{
    return openOrReport(path, ErrPatternLibraryMissing);
}

bool TPatternLib::Get(int n)
{
    return readOrReport(n, QStringLiteral("Pattern"));
}

}  // namespace gfx
