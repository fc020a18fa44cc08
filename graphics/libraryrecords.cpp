#include "graphics/libraryrecords.h"

#include "base/byteio.h"

namespace gfx {

namespace {

template <typename Rec>
bool appendStroke(Rec& rec, const Stroke& s)
{
    const int n = rec.strokeCount();
    if (n >= MaxLibraryStrokes)
        return false;
    rec.strokes[size_t(n)] = s;
    rec.count = std::uint16_t(n + 1);
    return true;
}

}  // namespace

bool TPatternRec::addStroke(const Stroke& s)
{
    return appendStroke(*this, s);
}

QByteArray TPatternRec::toBytes() const
{
    kit::ByteWriter w;
    kit::writeFields(w, *this);
    return w.data();
}

TPatternRec TPatternRec::fromBytes(const QByteArray& bytes)
{
    kit::ByteReader r(bytes, QStringLiteral("pattern record"));
    return kit::readFields<TPatternRec>(r);
}

bool TSymbolRec::addStroke(const Stroke& s)
{
    return appendStroke(*this, s);
}

QByteArray TSymbolRec::toBytes() const
{
    kit::ByteWriter w;
    kit::writeFields(w, *this);
    return w.data();
}

TSymbolRec TSymbolRec::fromBytes(const QByteArray& bytes)
{
    kit::ByteReader r(bytes, QStringLiteral("symbol record"));
    return kit::readFields<TSymbolRec>(r);
}

}  // namespace gfx
