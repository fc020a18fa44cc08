/*
 * Records a standard 16-bit Windows metafile in memory while the canvas is drawn on, one record
 * per drawing or state call, and assembles the file around those records on demand. The
 * StatefulCanvas base keeps the logical state, and m_written mirrors what the recorded device
 * context has in force. Each draw first calls sync, which writes only the pens, brushes, fonts,
 * colours and modes that differ from m_written. Object slots are reused and deleted once neither
 * m_written nor any saved level in m_levels refers to them. Clips are stacked SaveDc levels marked
 * forClip, which restore, setClipRect and removeClip pop with RestoreDc.
 */
#include "platform/codecs/wmfwriter.h"

#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/savefile.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>

namespace platform {

namespace {

// Metafile coordinates are 16-bit.
std::int16_t c16(int v) { return std::int16_t(std::clamp(v, -32768, 32767)); }

// Only the low 24 bits are written, so the top byte of a ColorRef never reaches the file:
// 0x01FF0000 is written as 0x00FF0000.
void writeColor(base::ByteWriter& w, ColorRef c) { w.u32(c & 0x00FFFFFF); }

}  // namespace

// Every bound is clamped to 16 bits (40000 becomes 32767), and unitsPerInch is clamped to
// 0..65535.
QByteArray placeableHeader(const Rect& bounds, int unitsPerInch)
{
    wmf::PlaceableHeader h;
    h.left = c16(bounds.left);
    h.top = c16(bounds.top);
    h.right = c16(bounds.right);
    h.bottom = c16(bounds.bottom);
    h.unitsPerInch = std::uint16_t(std::clamp(unitsPerInch, 0, 65535));
    // The header is serialized twice: once to sum its bytes, then again with the checksum filled
    // in.
    base::ByteWriter unsummed;
    base::writeFields(unsummed, h);
    h.checksum = placeableChecksum(unsummed.data());
    base::ByteWriter w;
    base::writeFields(w, h);
    return w.data();
}

// XORs little-endian 16-bit words over at most the first 20 bytes; for a 22-byte header that is
// ten words, and an odd trailing byte is ignored.
std::uint16_t placeableChecksum(const QByteArray& header)
{
    std::uint16_t sum = 0;
    for (int i = 0; i + 1 < std::min<qsizetype>(header.size(), 20); i += 2)
        sum ^= std::uint16_t(std::uint8_t(header[i]) | (std::uint8_t(header[i + 1]) << 8));
    return sum;
}

MetafileCanvas::MetafileCanvas(Size extent, int unitsPerInch)
    : StatefulCanvas(Rect{0, 0, extent.cx, extent.cy}), m_extent(extent), m_unitsPerInch(unitsPerInch)
{
    // These three records come first, so the window spans the whole extent before any drawing is
    // recorded.
    record(wmf::SetMapMode, {wmf::MmAnisotropic});
    record(wmf::SetWindowOrg, {0, 0});                   // y, x
    record(wmf::SetWindowExt, {extent.cy, extent.cx});  // height, width
}

// The size counts 16-bit words: three for the 4-byte size and 2-byte function, plus the parameters
// rounded up. For example, 5 parameter bytes give 3 + 3 = 6 words, and one zero byte is padded
// after them. Padding keeps m_records an even length, which headers relies on when it halves the
// size.
void MetafileCanvas::record(std::uint16_t function, const base::ByteWriter& params)
{
    const std::uint32_t words = std::uint32_t(3 + (params.size() + 1) / 2);
    m_records.u32(words);
    m_records.u16(function);
    m_records.bytes(params.data());
    if (params.size() % 2)
        m_records.u8(0);
    m_maxRecordWords = std::max(m_maxRecordWords, words);
    ++m_recordCount;
}

// Each int is clamped to a 16-bit word, so a record is 3 + n words; the assert caps n at 16, which
// the fixed buffer is sized for.
void MetafileCanvas::record(std::uint16_t function, std::initializer_list<int> words)
{
    // Put together on the stack and appended in one piece: a page of a long
    // log writes millions of these.
    constexpr std::size_t MaxWords = 16;
    Q_ASSERT(words.size() <= MaxWords);
    std::array<std::uint8_t, 6 + 2 * MaxWords> bytes;
    base::BufferWriter w(bytes.data(), qsizetype(bytes.size()));
    const std::uint32_t size = std::uint32_t(3 + words.size());
    w.u32(size);
    w.u16(function);
    for (int v : words)
        w.i16(c16(v));
    m_records.bytes(bytes.data(), w.size());
    m_maxRecordWords = std::max(m_maxRecordWords, size);
    ++m_recordCount;
}

QByteArray MetafileCanvas::headers(bool placeable) const
{
    base::ByteWriter out;
    if (placeable)
        out.bytes(placeableHeader(Rect{0, 0, m_extent.cx, m_extent.cy}, m_unitsPerInch));
    // The placeable header is not counted here; the total is the standard header plus all records
    // plus the EOF record, in words.
    const std::uint32_t totalWords = std::uint32_t(wmf::HeaderSize / 2 + m_records.size() / 2 + EofWords);
    wmf::MetaHeader header;
    header.sizeInWords = totalWords;
    // m_slots only ever grows, with freed slots merely marked false, so its size is the largest
    // number of slots ever in use at once.
    header.objectCount = std::uint16_t(m_slots.size());
    // The EOF record is also a record, so the maximum can never be smaller than its three words.
    header.maxRecordWords = std::max(m_maxRecordWords, EofWords);
    base::writeFields(out, header);
    return out.data();
}

QByteArray MetafileCanvas::eofRecord()
{
    base::ByteWriter out;
    out.u32(EofWords);
    out.u16(wmf::Eof);
    return out.data();
}

QByteArray MetafileCanvas::metafile(bool placeable) const
{
    return headers(placeable) + m_records.data() + eofRecord();
}

// Passing the three pieces separately avoids first joining headers, records and EOF into one more
// copy.
void MetafileCanvas::writeFile(const QString& path, bool placeable) const
{
    // The records go to the file as they are: a whole-log metafile is large.
    saveFile(path, {QByteArrayView(headers(placeable)), QByteArrayView(m_records.data()), QByteArrayView(eofRecord())});
}

// --- objects ---------------------------------------------------------------------------

int MetafileCanvas::allocateSlot()
{
    // Takes the lowest free slot: with slots {used, free, used} it returns 1. A new slot is
    // appended only when none is free.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i]) {
            m_slots[i] = true;
            return int(i);
        }
    m_slots.push_back(true);
    return int(m_slots.size() - 1);
}

// A slot selected in any saved level must survive, because a RestoreDc reselects it during
// playback.
bool MetafileCanvas::referenced(int slot) const
{
    auto uses = [slot](const Written& w) { return w.pen == slot || w.brush == slot || w.font == slot; };
    if (uses(m_written))
        return true;
    return std::any_of(m_levels.begin(), m_levels.end(), [&](const SavedLevel& l) { return uses(l.written); });
}

// Called after every select and restore. The object that was replaced is deleted only after its
// successor has been selected, and slots still referenced anywhere are kept.
void MetafileCanvas::releaseUnused()
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i] && !referenced(int(i))) {
            record(wmf::DeleteObject, {int(i)});
            m_slots[i] = false;
        }
}

void MetafileCanvas::selectPen(const Pen& pen)
{
    // An unchanged pen is not recreated. The slot check makes the first pen always get written,
    // because the DC starts with its stock object.
    if (m_written.pen >= 0 && m_written.penValue == pen)
        return;
    const int slot = allocateSlot();
    base::ByteWriter w;
    w.u16(std::uint16_t(pen.style));
    // The width is written as a point whose y is 0.
    w.i16(c16(pen.width));
    w.i16(0);
    writeColor(w, pen.color);
    record(wmf::CreatePenIndirect, w);
    record(wmf::SelectObject, {slot});
    m_written.pen = slot;
    m_written.penValue = pen;
    releaseUnused();
}

void MetafileCanvas::selectBrush(const Brush& brush)
{
    // Skipped when this brush is already selected.
    if (m_written.brush >= 0 && m_written.brushValue == brush)
        return;
    const int slot = allocateSlot();
    // A pattern brush without an image falls to the other branch and is written with style 0.
    if (brush.style == BrushStyle::Pattern && !brush.pattern.isNull()) {
        // A monochrome pattern takes the colours it would have on the screen
        // now: 0 bits text colour, 1 bits background colour.
        QImage tile = brush.pattern;
        if (tile.depth() == 1) {
            tile = tile.convertToFormat(QImage::Format_Mono);
            tile.setColorCount(2);
            const ColorRef t = textColor(), b = bkColor();
            tile.setColor(0, qRgb(redOf(t), greenOf(t), blueOf(t)));
            tile.setColor(1, qRgb(redOf(b), greenOf(b), blueOf(b)));
        }
        base::ByteWriter w;
        w.u16(5);  // BS_DIBPATTERN
        w.u16(0);  // DIB_RGB_COLORS
        // A monochrome tile is encoded at 1 bit per pixel; any other depth is encoded at 24 bits.
        w.bytes(encodeDib(tile, tile.depth() == 1 ? 1 : 24));
        record(wmf::DibCreatePatternBrush, w);
    } else {
        base::ByteWriter w;
        w.u16(brush.style == BrushStyle::Pattern ? 0 : std::uint16_t(brush.style));
        writeColor(w, brush.color);
        w.u16(std::uint16_t(brush.hatch));
        record(wmf::CreateBrushIndirect, w);
    }
    record(wmf::SelectObject, {slot});
    m_written.brush = slot;
    m_written.brushValue = brush;
    releaseUnused();
}

void MetafileCanvas::selectFont(const Font& f)
{
    // Skipped when this font is already selected.
    if (m_written.font >= 0 && m_written.fontValue == f)
        return;
    const int slot = allocateSlot();
    base::ByteWriter w;
    w.i16(c16(f.height));
    w.i16(c16(f.width));
    w.i16(c16(f.escapement));
    w.i16(c16(f.orientation));
    w.i16(c16(f.weight));
    w.u8(f.italic);
    w.u8(f.underline);
    w.u8(f.strikeOut);
    w.u8(std::uint8_t(f.charSet));
    w.u8(0);  // output precision
    w.u8(0);  // clip precision
    w.u8(0);  // quality
    w.u8(std::uint8_t(f.pitchAndFamily));
    // The face is cut to 31 bytes and padded to exactly 32, so it always ends in a NUL: "Arial"
    // becomes 5 bytes plus 27 zeros.
    QByteArray face = toWindows1252(f.face).left(31);
    face.resize(32, '\0');
    w.bytes(face);
    record(wmf::CreateFontIndirect, w);
    record(wmf::SelectObject, {slot});
    m_written.font = slot;
    m_written.fontValue = f;
    releaseUnused();
}

// Text needs the font, text colour and alignment. Line needs the pen, and Fill also needs the
// brush and fill mode. Every kind needs the background mode and colour. The optionals in m_written
// start empty, so the first use of each value is always written.
void MetafileCanvas::sync(Need need)
{
    const CanvasState& s = state();
    if (need == Need::Text) {
        selectFont(s.font);
        if (m_written.textColor != s.textColor) {
            base::ByteWriter w;
            writeColor(w, s.textColor);
            record(wmf::SetTextColor, w);
            m_written.textColor = s.textColor;
        }
        if (m_written.textAlign != s.textAlign) {
            record(wmf::SetTextAlign, {int(s.textAlign), 0});
            m_written.textAlign = s.textAlign;
        }
    } else {
        selectPen(s.pen);
        if (need == Need::Fill) {
            selectBrush(s.brush);
            if (m_written.polyFillMode != s.polyFillMode) {
                record(wmf::SetPolyFillMode, {int(s.polyFillMode), 0});
                m_written.polyFillMode = s.polyFillMode;
            }
        }
    }
    if (m_written.bkMode != s.bkMode) {
        record(wmf::SetBkMode, {int(s.bkMode), 0});
        m_written.bkMode = s.bkMode;
    }
    if (m_written.bkColor != s.bkColor) {
        base::ByteWriter w;
        writeColor(w, s.bkColor);
        record(wmf::SetBkColor, w);
        m_written.bkColor = s.bkColor;
    }
}

// --- save, restore and clip ---------------------------------------------------------------

void MetafileCanvas::save()
{
    // The level records m_written as it stands, so restore can return the mirror to what RestoreDc
    // reinstates.
    StatefulCanvas::save();
    record(wmf::SaveDc, {});
    m_levels.push_back(SavedLevel{m_written, false});
}

void MetafileCanvas::restore()
{
    // A restore with no matching save() on the stack, when only clip levels or none are left,
    // records nothing.
    const bool any = std::any_of(m_levels.begin(), m_levels.end(), [](const SavedLevel& l) { return !l.forClip; });
    if (!any)
        return;
    // Clip levels above the save are popped first, so that the following RestoreDc -1 undoes the
    // save() level itself.
    popClipLevels();
    record(wmf::RestoreDc, {-1});
    m_written = m_levels.back().written;
    m_levels.pop_back();
    StatefulCanvas::restore();
    releaseUnused();
}

void MetafileCanvas::popClipLevels()
{
    bool popped = false;
    // Only the consecutive clip levels on top are popped; a save() level stops the loop, so a clip
    // set before a save survives.
    while (!m_levels.empty() && m_levels.back().forClip) {
        record(wmf::RestoreDc, {-1});
        m_written = m_levels.back().written;
        m_levels.pop_back();
        popped = true;
    }
    if (popped)
        releaseUnused();
}

void MetafileCanvas::pushClipLevel()
{
    // At most one clip level sits on top. Further intersect or exclude calls add to that same
    // SaveDc, so one RestoreDc undoes them all.
    if (!m_levels.empty() && m_levels.back().forClip)
        return;
    record(wmf::SaveDc, {});
    m_levels.push_back(SavedLevel{m_written, true});
}

// The coordinates are written in reverse order (bottom, right, top, left), as the records that go
// through here take them.
void MetafileCanvas::writeRect(std::uint16_t function, const Rect& r)
{
    record(function, {r.bottom, r.right, r.top, r.left});
}

void MetafileCanvas::setClipRect(const Rect& r)
{
    StatefulCanvas::setClipRect(r);
    // Old clip levels are popped first so the new rectangle replaces the earlier clip instead of
    // intersecting with it; it is still bounded by any clip from before the last save().
    popClipLevels();
    pushClipLevel();
    writeRect(wmf::IntersectClipRect, r);
}

void MetafileCanvas::intersectClipRect(const Rect& r)
{
    // Intersects with the clip already in force, so no levels are popped.
    StatefulCanvas::intersectClipRect(r);
    pushClipLevel();
    writeRect(wmf::IntersectClipRect, r);
}

void MetafileCanvas::excludeClipRect(const Rect& r)
{
    StatefulCanvas::excludeClipRect(r);
    pushClipLevel();
    writeRect(wmf::ExcludeClipRect, r);
}

void MetafileCanvas::setClipPolygon(std::span<const Point> points, PolyFillMode mode)
{
    StatefulCanvas::setClipPolygon(points, mode);
    popClipLevels();
    pushClipLevel();
    // The polygon's bounding box less the bands of it outside the polygon.
    const QRegion inside = state().clip;
    // QRect::right() is left + width - 1, so right is rebuilt as left + width: a box at 10 that is
    // 5 wide gives right 15.
    const QRect box = inside.boundingRect();
    writeRect(wmf::IntersectClipRect, Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    // The region difference splits into rectangles, and each one is excluded in turn.
    for (const QRect& q : QRegion(box).subtracted(inside))
        writeRect(wmf::ExcludeClipRect, Rect{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()});
}

void MetafileCanvas::removeClip()
{
    // Clips set before the last save() stay in force in the file.
    StatefulCanvas::removeClip();
    popClipLevels();
}

// --- drawing -------------------------------------------------------------------------------

void MetafileCanvas::moveTo(int x, int y)
{
    StatefulCanvas::moveTo(x, y);
    // Draws nothing, so no sync is needed.
    record(wmf::MoveTo, {y, x});
}

void MetafileCanvas::lineTo(int x, int y)
{
    StatefulCanvas::lineTo(x, y);
    sync(Need::Line);
    record(wmf::LineTo, {y, x});
}

void MetafileCanvas::polyline(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    sync(Need::Line);
    // A record holds at most 32767 points; longer lines continue from the
    // last point of the previous record.
    constexpr std::size_t MaxPoints = 32767;
    // Each chunk after the first starts at the previous chunk's last point. With 40000 points, the
    // first record holds points 0..32766 and the next starts at 32766 and holds 7234. The start +
    // 1 < size test stops a chunk of a single point from being written.
    for (std::size_t start = 0; start + 1 < points.size(); start += MaxPoints - 1) {
        const std::size_t n = std::min(MaxPoints, points.size() - start);
        base::ByteWriter w;
        w.i16(std::int16_t(n));
        for (std::size_t i = start; i < start + n; ++i) {
            w.i16(c16(points[i].x));
            w.i16(c16(points[i].y));
        }
        record(wmf::Polyline, w);
    }
}

void MetafileCanvas::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    sync(Need::Fill);
    // Points past 32767 are dropped rather than split over records.
    const std::size_t n = std::min<std::size_t>(points.size(), 32767);  // the record's limit
    base::ByteWriter w;
    w.i16(std::int16_t(n));
    for (std::size_t i = 0; i < n; ++i) {
        w.i16(c16(points[i].x));
        w.i16(c16(points[i].y));
    }
    record(wmf::Polygon, w);
}

void MetafileCanvas::polyPolygon(std::span<const std::vector<Point>> polygons)
{
    std::vector<std::size_t> counts;
    std::size_t total = 0;
    for (const auto& p : polygons) {
        const std::size_t n = std::min<std::size_t>(p.size(), 32767);
        // Polygons are taken in order until one would push the total past 32767 points or the
        // count past 16383; that polygon and all later ones are left out. A polygon too long on
        // its own is cut to 32767 points first.
        if (total + n > 32767 || counts.size() >= 16383)
            break;
        counts.push_back(n);
        total += n;
    }
    // Nothing was taken, so nothing is written, not even a state change.
    if (counts.empty())
        return;
    sync(Need::Fill);
    base::ByteWriter w;
    // All the counts come first, then every polygon's points in the same order.
    w.u16(std::uint16_t(counts.size()));
    for (std::size_t n : counts)
        w.u16(std::uint16_t(n));
    for (std::size_t k = 0; k < counts.size(); ++k)
        for (std::size_t i = 0; i < counts[k]; ++i) {
            w.i16(c16(polygons[k][i].x));
            w.i16(c16(polygons[k][i].y));
        }
    record(wmf::PolyPolygon, w);
}

void MetafileCanvas::rectangle(int left, int top, int right, int bottom)
{
    sync(Need::Fill);
    writeRect(wmf::Rectangle, Rect{left, top, right, bottom});
}

void MetafileCanvas::ellipse(int left, int top, int right, int bottom)
{
    sync(Need::Fill);
    writeRect(wmf::Ellipse, Rect{left, top, right, bottom});
}

void MetafileCanvas::writeArc(std::uint16_t function, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    // The eight values are written in reverse: end point, start point, then the bounding
    // rectangle.
    record(function, {y2, x2, y1, x1, bottom, right, top, left});
}

void MetafileCanvas::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    sync(Need::Line);
    writeArc(wmf::Arc, left, top, right, bottom, x1, y1, x2, y2);
}

void MetafileCanvas::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    sync(Need::Fill);
    writeArc(wmf::Pie, left, top, right, bottom, x1, y1, x2, y2);
}

void MetafileCanvas::chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    sync(Need::Fill);
    writeArc(wmf::Chord, left, top, right, bottom, x1, y1, x2, y2);
}

// The colour travels in the record itself, so no state is synced.
void MetafileCanvas::setPixel(int x, int y, ColorRef color)
{
    base::ByteWriter w;
    writeColor(w, color);
    w.i16(c16(y));
    w.i16(c16(x));
    record(wmf::SetPixel, w);
}

void MetafileCanvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    sync(Need::Text);
    // Text is capped at 32000 bytes. The count field holds the unpadded length, and one zero byte
    // keeps the points aligned.
    QByteArray bytes = toWindows1252(text).left(32000);
    base::ByteWriter w;
    w.i16(std::int16_t(bytes.size()));
    w.bytes(bytes);
    if (bytes.size() % 2)
        w.u8(0);
    w.i16(c16(y));
    w.i16(c16(x));
    record(wmf::TextOut, w);
    // With UpdateCP set, the canvas's own current position advances by the text's measured width.
    // The record itself is still written with x and y.
    if (textAlign() & TextAlign::UpdateCP) {
        const Point cp = currentPosition();
        StatefulCanvas::moveTo(cp.x + textExtent(text).cx, cp.y);
    }
}

void MetafileCanvas::fillRect(const Rect& r, const Brush& b)
{
    // No FillRect record: a rectangle without outline, which GDI fills one
    // unit short to the right and below, hence the extra unit.
    const QRect q = normalized(r);
    if (q.isEmpty())
        return;
    const Pen keepPen = pen();
    const Brush keepBrush = brush();
    // Only the base state is swapped, so m_written is left holding the null pen and this brush
    // until a later sync writes the canvas's own again.
    StatefulCanvas::setPen(Pen{PenStyle::Null, 0, 0});
    StatefulCanvas::setBrush(b);
    sync(Need::Fill);
    writeRect(wmf::Rectangle, Rect{q.left(), q.top(), q.left() + q.width() + 1, q.top() + q.height() + 1});
    StatefulCanvas::setPen(keepPen);
    StatefulCanvas::setBrush(keepBrush);
}

void MetafileCanvas::stretchDraw(const Rect& dest, const QImage& image)
{
    if (image.isNull() || dest.width() == 0 || dest.height() == 0)
        return;
    // A negative width or height mirrors the image, and the destination is then normalized so both
    // sizes written are positive.
    const bool mirrorX = dest.width() < 0, mirrorY = dest.height() < 0;
    const QImage src = (mirrorX || mirrorY) ? image.mirrored(mirrorX, mirrorY) : image;
    // The encoding depth is 1 bit for monochrome, 8 bits for Indexed8, and 24 bits for anything
    // else.
    const int bpp = src.depth() == 1 ? 1 : (src.format() == QImage::Format_Indexed8 ? 8 : 24);
    const QByteArray dib = encodeDib(src, bpp);
    const QRect d = normalized(dest);
    base::ByteWriter w;
    w.u32(wmf::SrcCopy);
    w.u16(0);  // DIB_RGB_COLORS
    // The parameters are written in reverse: source height, width and origin (0,0), then
    // destination height, width, top and left.
    w.i16(c16(src.height()));
    w.i16(c16(src.width()));
    w.i16(0);
    w.i16(0);
    w.i16(c16(d.height()));
    w.i16(c16(d.width()));
    w.i16(c16(d.top()));
    w.i16(c16(d.left()));
    w.bytes(dib);
    record(wmf::StretchDib, w);
}

// --- measuring ------------------------------------------------------------------------------

Size MetafileCanvas::textExtent(const QString& text)
{
    // Measures with a Qt font built for m_unitsPerInch, so widths are in the picture's logical
    // units. The height is ascent plus descent.
    const QFontMetrics fm(toQFont(font(), m_unitsPerInch));
    return Size{fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

FontMetrics MetafileCanvas::fontMetrics()
{
    const QFont f = toQFont(font(), m_unitsPerInch);
    const QFontMetrics fm(f);
    return canvasFontMetrics(f, fm);
}

}  // namespace platform
