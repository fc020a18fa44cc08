/*
 * Opens the symbol library and reads symbols; numbers outside 0 to HighestNumber are refused
 * silently.
 */
#include "graphics/symbollib.h"

namespace gfx {

bool TSymbolLib::Open(const QString& path)
{
    return openOrReport(path, ErrSymbolLibraryMissing);
}

bool TSymbolLib::Get(int n)
{
    if (n < 0 || n > HighestNumber)
        return false;
    return readOrReport(n, QStringLiteral("Symbol"));
}

}  // namespace gfx
