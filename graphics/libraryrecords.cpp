#include "graphics/libraryrecords.h"

#include "base/byteio.h"

namespace gfx {

namespace {

void writeStrokes(kit::ByteWriter& w, const StrokeArray& strokes)
{
    for (const Stroke& s : strokes) {
        w.i8(s.x1);
        w.i8(s.y1);
        w.i8(s.x2);
        w.i8(s.y2);
    }
}

void readStrokes(kit::ByteReader& r, StrokeArray& strokes)
{
    for (Stroke& s : strokes) {
        s.x1 = r.i8();
        s.y1 = r.i8();
        s.x2 = r.i8();
        s.y2 = r.i8();
    }
}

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
    w.u16(count);
    w.u16(cellWidth);
    w.u16(cellHeight);
    writeStrokes(w, strokes);
    return w.data();
}

TPatternRec TPatternRec::fromBytes(const QByteArray& bytes)
{
    kit::ByteReader r(bytes, QStringLiteral("pattern record"));
    TPatternRec rec;
    rec.count = r.u16();
    rec.cellWidth = r.u16();
    rec.cellHeight = r.u16();
    readStrokes(r, rec.strokes);
    return rec;
}

bool TSymbolRec::addStroke(const Stroke& s)
{
    return appendStroke(*this, s);
}

QByteArray TSymbolRec::toBytes() const
{
    kit::ByteWriter w;
    w.u16(count);
    writeStrokes(w, strokes);
    return w.data();
}

TSymbolRec TSymbolRec::fromBytes(const QByteArray& bytes)
{
    kit::ByteReader r(bytes, QStringLiteral("symbol record"));
    TSymbolRec rec;
    rec.count = r.u16();
    readStrokes(r, rec.strokes);
    return rec;
}

}  // namespace gfx
