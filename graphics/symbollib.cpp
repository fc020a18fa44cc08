#include "graphics/symbollib.h"

#include "graphics/libraryerror.h"
#include "kit/numbertext.h"

namespace gfx {

bool TSymbolLib::Open(const QString& path)
{
    if (m_file.open(path))
        return true;
    reportLibraryError(ErrSymbolLibraryMissing, QStringLiteral("File Name = ") + path);
    return false;
}

void TSymbolLib::Close()
{
    m_file.close();
}

bool TSymbolLib::Get(int n)
{
    if (n < 0 || n > HighestNumber)
        return false;
    if (n >= m_file.count()) {
        reportLibraryError(ErrLibraryNumberBeyondEnd, QStringLiteral("Symbol = ") + kit::IntToStrSep(n));
        return false;
    }
    m_rec = TSymbolRec::fromBytes(m_file.read(n));
    return true;
}

void TSymbolLib::Put(int n)
{
    m_file.write(n, m_rec.toBytes());
}

}  // namespace gfx
