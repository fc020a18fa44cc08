/*
 * Implements stroke appending and byte conversion for the pattern and symbol library records. Both
 * types share one append template and serialise through their fields() descriptions with
 * base::ByteWriter and ByteReader.
 */
#include "graphics/libraryrecords.h"

#include "base/byteio.h"

namespace gfx {

namespace {

template <typename Rec>
bool appendStroke(Rec& rec, const Stroke& s)
{
    const int n = rec.strokeCount();
    // A stored count above 50 makes strokeCount() 50, so such a record counts as full and the
    // append fails.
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
    base::ByteWriter w;
    base::writeFields(w, *this);
    return w.data();
}

TPatternRec TPatternRec::fromBytes(const QByteArray& bytes)
{
    base::ByteReader r(bytes, QStringLiteral("pattern record"));
    return base::readFields<TPatternRec>(r);
}

bool TSymbolRec::addStroke(const Stroke& s)
{
    return appendStroke(*this, s);
}

QByteArray TSymbolRec::toBytes() const
{
    base::ByteWriter w;
    base::writeFields(w, *this);
    return w.data();
}

TSymbolRec TSymbolRec::fromBytes(const QByteArray& bytes)
{
    base::ByteReader r(bytes, QStringLiteral("symbol record"));
    return base::readFields<TSymbolRec>(r);
}

}  // namespace gfx
