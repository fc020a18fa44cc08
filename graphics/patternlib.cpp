#include "graphics/patternlib.h"

#include "graphics/libraryerror.h"
#include "kit/numbertext.h"

namespace gfx {

bool TPatternLib::Open(const QString& path)
{
    if (m_file.open(path))
        return true;
    reportLibraryError(ErrPatternLibraryMissing, QStringLiteral("File Name = ") + path);
    return false;
}

void TPatternLib::Close()
{
    m_file.close();
}

bool TPatternLib::Get(int n)
{
    if (n < 0 || n >= m_file.count()) {
        reportLibraryError(ErrLibraryNumberBeyondEnd, QStringLiteral("Pattern = ") + kit::IntToStrSep(n));
        return false;
    }
    m_rec = TPatternRec::fromBytes(m_file.read(n));
    return true;
}

void TPatternLib::Put(int n)
{
    m_file.write(n, m_rec.toBytes());
}

}  // namespace gfx
