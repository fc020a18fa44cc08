/*
 * Plays a Windows metafile onto a Canvas, scaled so that the file's frame fills a destination
 * rectangle. readMetafileInfo reads the optional placeable header and the standard header, and for
 * files without a placeable header takes the frame from the first window origin and extent, or
 * else from the bounds of what is drawn. forEachMetafileRecord walks the records after the header
 * and hands each one to a visitor. playMetafile joins the two through a Player: begin() saves the
 * canvas and sets defaults, play() runs once per record, and end() unwinds every save. Player
 * holds the object table, the window-to-device mapping and the device-context state that SaveDc
 * and RestoreDc stack.
 */
#include "platform/codecs/wmfplayer.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codepage.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <variant>
#include <vector>

namespace platform {

namespace {

// Caps the object table, both when it is sized from the header's count and when addObject grows
// it.
constexpr int MaxObjects = 65535;
// Checked against the width and height in the DIB header before decodeDib is called, so a huge
// pattern is never decoded.
constexpr int MaxPatternSide = 256;       // pattern brush tiles larger than this are refused
// clampCoord limits every mapped value to this before it is rounded to int, so a large scale
// cannot overflow. For example, 32767 at a scale of 1000 gives 3.2767e7, which becomes 4e6.
constexpr double MaxDeviceCoordinate = 4.0e6;

// Filled by CreatePalette. color() looks entries up here when a colour's top byte is 1.
struct Palette {
    std::vector<ColorRef> entries;
};
// Only the bounding rectangle of a region is kept, so clipping to a region clips to that
// rectangle.
struct Region {
    Rect bounds;
};
using Object = std::variant<std::monostate, Pen, Brush, Font, Palette, Region>;

// Swaps the corners where needed so that left <= right and top <= bottom. For example, (10, 20, 0,
// 5) gives {0, 5, 10, 20}.
Rect normalizedRect(int l, int t, int r, int b)
{
    return Rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Bounds of the drawing, for files without placeable header or window extent.
class BoundsScan {
public:
    // The first point makes a zero-size rectangle at itself, and each later point widens it.
    // Coordinates are logical and unmapped.
    void add(int x, int y)
    {
        if (m_empty) {
            m_r = Rect{x, y, x, y};
            m_empty = false;
        } else {
            m_r.left = std::min(m_r.left, x);
            m_r.top = std::min(m_r.top, y);
            m_r.right = std::max(m_r.right, x);
            m_r.bottom = std::max(m_r.bottom, y);
        }
    }
    bool empty() const { return m_empty; }
    Rect rect() const { return m_r; }

private:
    Rect m_r;
    // True until the first add; rect() means nothing while it is true.
    bool m_empty = true;
};

// Interprets one record at a time against shared state. Objects live in m_objects under the index
// GDI would give them, and all coordinates go through X, Y, W and H from the current window to
// m_dest.
class Player {
public:
    // The header's object count, clamped to 0..MaxObjects, gives the table's starting size. The
    // initial window is the frame from readMetafileInfo, so drawing maps before any SetWindowOrg
    // or SetWindowExt arrives.
    Player(Canvas& canvas, const Rect& dest, const MetafileInfo& info) : m_canvas(canvas), m_dest(dest)
    {
        m_objects.resize(std::size_t(std::clamp(info.objectCount, 0, MaxObjects)));
        setWindow(info.bounds.left, info.bounds.top, info.bounds.width(), info.bounds.height());
    }

    void begin();
    void end();
    void play(const MetafileRecord& rec);

private:
    // --- mapping from logical units to the canvas ---
    void setWindow(int x, int y, int cx, int cy)
    {
        m_winX = x;
        m_winY = y;
        // A zero extent leaves the previous extent in place, so the scale below never divides by
        // zero. The fallback of 1 covers only an extent that is still zero.
        if (cx != 0)
            m_winCx = cx;
        if (cy != 0)
            m_winCy = cy;
        // Scale is device pixels per logical unit. A destination 800 wide over a window extent of
        // 1600 gives 0.5. A negative extent gives a negative scale, which flips that axis.
        m_sx = double(m_dest.width()) / (m_winCx ? m_winCx : 1);
        m_sy = double(m_dest.height()) / (m_winCy ? m_winCy : 1);
    }
    static int clampCoord(double v)
    {
        return int(std::lround(std::clamp(v, -MaxDeviceCoordinate, MaxDeviceCoordinate)));
    }
    // Positions are offsets from the window origin. With dest.left 10, window x 100, scale 0.5 and
    // x 300, this gives 10 + 200 * 0.5 = 110.
    int X(int x) const { return clampCoord(m_dest.left + (double(x) - m_winX) * m_sx); }
    int Y(int y) const { return clampCoord(m_dest.top + (double(y) - m_winY) * m_sy); }
    Point P(int x, int y) const { return Point{X(x), Y(y)}; }
    // Sizes are lengths rather than positions: no origin is applied and the sign is dropped, so a
    // flipped axis still gives a positive width.
    int W(int w) const { return clampCoord(std::abs(w * m_sx)); }
    int H(int h) const { return clampCoord(std::abs(h * m_sy)); }
    // True when exactly one axis is flipped. The arc records then swap their start and end points
    // so that the drawing direction stays the file's.
    bool mirrored() const { return (m_sx < 0) != (m_sy < 0); }
    Rect mapRect(int l, int t, int r, int b) const { return normalizedRect(X(l), Y(t), X(r), Y(b)); }

    // A top byte of 1 marks a palette index in the low 16 bits, looked up in the selected palette.
    // With no palette, an object that is not a palette, or an index past its end, the result is 0.
    // Otherwise the top byte is dropped. For example, 0x01000003 gives palette entry 3, and
    // 0x02FF8000 gives 0xFF8000.
    ColorRef color(std::uint32_t c) const
    {
        if ((c >> 24) == 1) {  // palette index
            const Palette* p = m_palette >= 0 ? std::get_if<Palette>(&m_objects[std::size_t(m_palette)]) : nullptr;
            const std::size_t i = c & 0xFFFF;
            return (p && i < p->entries.size()) ? p->entries[i] : 0;
        }
        return c & 0x00FFFFFF;
    }

    // Takes the lowest free slot, the numbering that later SelectObject and DeleteObject records
    // expect. When the table is full it returns -1 and the object is dropped, which the callers
    // ignore.
    int addObject(Object o)
    {
        for (std::size_t i = 0; i < m_objects.size(); ++i)
            if (std::holds_alternative<std::monostate>(m_objects[i])) {
                m_objects[i] = std::move(o);
                return int(i);
            }
        // The header understated the table; grow it within the format's limit.
        if (m_objects.size() < std::size_t(MaxObjects)) {
            m_objects.push_back(std::move(o));
            return int(m_objects.size() - 1);
        }
        return -1;
    }
    // Null for any index outside the table. A slot that exists but is free still returns its
    // monostate.
    Object* object(int index)
    {
        if (index < 0 || std::size_t(index) >= m_objects.size())
            return nullptr;
        return &m_objects[std::size_t(index)];
    }

    void selectObject(int index);
    // dx: the logical advance of each character; empty to draw the text as
    // the font spaces it.
    void drawText(int x, int y, const QByteArray& bytes, unsigned options, const Rect* rect,
                  const std::vector<int>& dx = {});
    // advances: the logical advance of each character.
    void drawSpacedText(int x, int y, const QString& text, const std::vector<double>& advances);
    void drawBitmap(const Rect& dest, const QImage& image, int sx, int sy, int sw, int sh, std::uint32_t rop);
    void patBlt(const Rect& dest, std::uint32_t rop);
    // Reads count points of two 16-bit values each, x then y, and maps them to device coordinates.
    std::vector<Point> readPoints(base::ByteReader& r, int count);

    Canvas& m_canvas;
    // The destination rectangle on the canvas that the window maps onto.
    Rect m_dest;
    int m_winX = 0, m_winY = 0, m_winCx = 1, m_winCy = 1;
    // Derived by setWindow from m_dest and the window extent; never set directly.
    double m_sx = 1, m_sy = 1;
    // A monostate entry is a free slot, either never used or released by DeleteObject.
    std::vector<Object> m_objects;
    // Index into m_objects of the palette chosen by SelectPalette, or -1 for none. Cleared when
    // that slot is deleted.
    int m_palette = -1;
    // Number of SaveDc levels still open; always equal to m_savedStates.size(), since both change
    // together.
    int m_saves = 0;
    // Kept here because ExtTextOut's opaque rectangle needs the colour and drawText reads it from
    // this field.
    ColorRef m_bkColor = 0xFFFFFF;
    // Only the low five alignment bits, as SetTextAlign masks them.
    unsigned m_textAlign = TextAlign::Left | TextAlign::Top;
    // Logical units added after every character of a text.
    int m_charExtra = 0;
    // Justification: device pixels added at each break character of a text
    // without its own spacing, plus one more at each of the first m_breakRem.
    int m_breakExtra = 0;
    // Counted down per text, in drawText's local copy, so every text starts again from the same
    // remainder.
    int m_breakRem = 0;
    // What a device context keeps beyond the canvas's own state: SAVEDC
    // saves it, RESTOREDC brings it back. The window origin and extent are
    // part of it, so a file may change its scale between the two.
    struct Saved {
        ColorRef bkColor;
        unsigned textAlign;
        int charExtra, breakExtra, breakRem;
        int winX, winY, winCx, winCy;
    };
    // One entry per open SaveDc level, popped by RestoreDc in the same order as the canvas
    // restores.
    std::vector<Saved> m_savedStates;
};

// The save here pairs with the last restore in end(), so the caller's canvas state comes back
// after playback.
void Player::begin()
{
    m_canvas.save();
    // A new device context's defaults.
    m_canvas.setPen(Pen{});
    m_canvas.setBrush(Brush{});
    Font f;
    f.face = QStringLiteral("System");
    // Scales 240 logical units through H, so the default font follows the file's frame.
    f.height = -H(12 * 20);  // about 12 points at twips; replaced by any file that writes text
    // When the scale is so small that H rounds to 0, for example 240 * 0.001, a fixed 12-pixel
    // height is used instead.
    if (f.height == 0)
        f.height = -12;
    m_canvas.setFont(f);
    m_canvas.setTextColor(0);
    m_canvas.setBkColor(0xFFFFFF);
    m_canvas.setBkMode(BkMode::Opaque);
    m_canvas.setTextAlign(m_textAlign);
    m_canvas.setPolyFillMode(PolyFillMode::Alternate);
}

// Unwinds any SaveDc levels the file left open, then the save made in begin(), leaving the canvas
// as it was before playback.
void Player::end()
{
    while (m_saves > 0) {
        m_canvas.restore();
        --m_saves;
    }
    m_canvas.restore();
}

std::vector<Point> Player::readPoints(base::ByteReader& r, int count)
{
    // Checks the count against the bytes left, at 4 bytes a point, before reserving anything. A
    // bogus count therefore throws instead of allocating.
    if (count < 0 || qsizetype(count) * 4 > r.remaining())
        throw base::FormatError(QString(), r.pos(), QStringLiteral("point count past the record"));
    std::vector<Point> pts;
    pts.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int x = r.i16();
        const int y = r.i16();
        pts.push_back(P(x, y));
    }
    return pts;
}

// Missing or free slots are ignored. Palettes are not selected here; that is done by
// SelectPalette.
void Player::selectObject(int index)
{
    Object* o = object(index);
    if (!o)
        return;
    if (const Pen* pen = std::get_if<Pen>(o)) {
        Pen p = *pen;
        // Widths 0 and 1 pass unscaled. Wider pens are scaled but never drop below 1: width 20 at
        // scale 0.1 becomes 2, and at 0.01 becomes 1.
        p.width = p.width <= 1 ? p.width : std::max(1, W(p.width));
        m_canvas.setPen(p);
    } else if (const Brush* b = std::get_if<Brush>(o)) {
        m_canvas.setBrush(*b);
    } else if (const Font* f = std::get_if<Font>(o)) {
        Font g = *f;
        // The sign of the height is kept, and only its size is scaled, with a minimum of 1.
        if (g.height != 0) {
            const int h = std::max(1, H(g.height));
            g.height = g.height < 0 ? -h : h;
        }
        if (g.width != 0)
            g.width = std::max(1, W(g.width));
        m_canvas.setFont(g);
    } else if (const Region* rg = std::get_if<Region>(o)) {
        // SelectObject of a region acts as SelectClipRgn.
        m_canvas.setClipRect(mapRect(rg->bounds.left, rg->bounds.top, rg->bounds.right, rg->bounds.bottom));
    }
}

void Player::drawText(int x, int y, const QByteArray& bytes, unsigned options, const Rect* rect,
                      const std::vector<int>& dx)
{
    // The bytes are always decoded as Windows-1252, one character per byte, whatever charSet the
    // font names.
    const QString text = fromWindows1252(bytes);
    if (rect && (options & wmf::EtoOpaque)) {
        Brush bk{BrushStyle::Solid, 0, HatchStyle::Horizontal, {}};
        // The background colour of the device context, as ExtTextOut uses it.
        // Canvas has no getter for it in general, so keep what the file set.
        bk.color = m_bkColor;
        m_canvas.fillRect(mapRect(rect->left, rect->top, rect->right, rect->bottom), bk);
    }
    // The save and restore around the clipped text keep the clip from lasting past this record.
    const bool clip = rect && (options & wmf::EtoClipped);
    if (clip) {
        m_canvas.save();
        m_canvas.intersectClipRect(mapRect(rect->left, rect->top, rect->right, rect->bottom));
    }
    if (!text.isEmpty()) {
        // The file's advances are used only when there is exactly one per character. Otherwise
        // they are ignored and the font's widths are used.
        const bool spaced = !dx.empty() && std::size_t(text.size()) == dx.size();
        if (spaced || m_charExtra != 0 || m_breakExtra != 0 || m_breakRem != 0) {
            // The file's advances, or the font's, widened by the character
            // extra; the justification only widens text without advances.
            std::vector<double> advances(std::size_t(text.size()));
            // Device pixels per logical unit, used to convert the canvas's pixel extents and the
            // pixel justification into logical units.
            const double unit = std::abs(m_sx) > 0 ? std::abs(m_sx) : 1.0;
            int breakRem = m_breakRem;
            for (qsizetype i = 0; i < text.size(); ++i) {
                double& a = advances[std::size_t(i)];
                a = spaced ? double(dx[std::size_t(i)]) : m_canvas.textExtent(text.mid(i, 1)).cx / unit;
                a += m_charExtra;
                // Break space is added only at spaces, and only when the file gave no advances.
                if (!spaced && text[i] == QLatin1Char(' ')) {
                    int extra = m_breakExtra;
                    if (breakRem > 0) {
                        --breakRem;
                        ++extra;
                    }
                    // For example, with a break extra of 3 pixels, 2 remaining and a unit of 2,
                    // the first two spaces get 4 / 2 = 2 logical units each and later spaces get
                    // 1.5.
                    a += extra / unit;
                }
            }
            drawSpacedText(x, y, text, advances);
        } else {
            m_canvas.textOut(X(x), Y(y), text);
        }
    }
    if (clip)
        m_canvas.restore();
}

void Player::drawSpacedText(int x, int y, const QString& text, const std::vector<double>& dx)
{
    // Each character starts where the advances of those before it end, along
    // the baseline (turned by the font's escapement). Centred and
    // right-aligned text is placed by the sum of the advances, the width
    // GDI gives it; each character is then drawn left-aligned from its place.
    double total = 0;
    for (double d : dx)
        total += d;
    double start = 0;
    // For example, advances totalling 100 start centred text 50 units before the reference point
    // and right-aligned text 100 units before it.
    const unsigned horizontal = m_textAlign & TextAlign::HorizontalMask;
    if (horizontal == TextAlign::Center)
        start = -total / 2;
    else if (horizontal == TextAlign::Right)
        start = -total;
    // Escapement is in tenths of a degree: 900 gives pi / 2, so ux is 0 and uy is -|sy|, and the
    // characters step up the page.
    const double angle = m_canvas.font().escapement * M_PI / 1800.0;
    // One logical unit along the baseline in device pixels; device y grows downwards.
    const double ux = std::cos(angle) * std::abs(m_sx), uy = -std::sin(angle) * std::abs(m_sy);
    // Text that updates the current position starts from it (the record's
    // point is not used) and leaves it after the last advance.
    const bool updateCp = m_textAlign & TextAlign::UpdateCP;
    const Point cp = m_canvas.currentPosition();
    const double ox = updateCp ? cp.x : m_dest.left + (double(x) - m_winX) * m_sx;
    const double oy = updateCp ? cp.y : m_dest.top + (double(y) - m_winY) * m_sy;
    // Each character is placed at its own computed point, so the canvas is set to left alignment
    // and keeps only the vertical part. The file's alignment is restored after the loop.
    m_canvas.setTextAlign((m_textAlign & TextAlign::VerticalMask) | TextAlign::Left);
    double along = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each character is drawn on its own, at its computed position.
        m_canvas.textOut(clampCoord(ox + along * ux), clampCoord(oy + along * uy), text.mid(i, 1));
        along += dx[std::size_t(i)];
    }
    m_canvas.setTextAlign(m_textAlign);
    if (updateCp)
        m_canvas.moveTo(clampCoord(ox + (start + total) * ux), clampCoord(oy + (start + total) * uy));
}

void Player::drawBitmap(const Rect& dest, const QImage& image, int sx, int sy, int sw, int sh, std::uint32_t rop)
{
    // A null image, which is what an unreadable or unsupported bitmap gives, draws nothing. So
    // does a zero-area destination.
    if (image.isNull() || dest.width() == 0 || dest.height() == 0)
        return;
    QImage src = image;
    // Source rectangle within the image; a whole-image source is the usual case.
    if (sw > 0 && sh > 0) {
        // The source rectangle is cut to the image. A copy is made only when the part differs from
        // the whole image.
        const QRect part = QRect(sx, sy, sw, sh).intersected(image.rect());
        if (part.isEmpty())
            return;
        if (part != image.rect())
            src = image.copy(part);
    }
    // The mask pair of transparent bitmaps: AND keeps what is under white,
    // OR keeps what is under black; other operations copy.
    const std::uint32_t op = rop >> 16;
    if (op == 0x88 || op == 0xEE) {
        const QRgb keep = op == 0x88 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        src = src.convertToFormat(QImage::Format_ARGB32);
        // Each pixel equal to the kept colour, ignoring its alpha, becomes fully transparent, so
        // what is underneath shows through. Every other pixel is drawn over it.
        for (int y = 0; y < src.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if ((line[x] | 0xFF000000u) == keep)
                    line[x] = 0;
        }
    }
    m_canvas.stretchDraw(dest, src);
}

void Player::patBlt(const Rect& dest, std::uint32_t rop)
{
    // Mapped corners can be reversed by a negative scale or a negative width or height, so they
    // are put in order first.
    Rect r = normalizedRect(dest.left, dest.top, dest.right, dest.bottom);
    // Only black, white and the brush are drawn. Other raster operations do nothing.
    if (rop == wmf::Blackness)
        m_canvas.fillRect(r, Brush{BrushStyle::Solid, 0, HatchStyle::Horizontal, {}});
    else if (rop == wmf::Whiteness)
        m_canvas.fillRect(r, Brush{BrushStyle::Solid, 0xFFFFFF, HatchStyle::Horizontal, {}});
    else if ((rop >> 16) == 0xF0)  // PATCOPY
        m_canvas.fillRect(r, m_canvas.brush());
}

void Player::play(const MetafileRecord& rec)
{
    // Reads only this record's parameter bytes. A read past them raises the FormatError that
    // playMetafile catches.
    base::ByteReader r(rec.params, QStringLiteral("metafile record"));
    // Parameters come in reverse order of the call's arguments, so rectangles are read bottom,
    // right, top, left.
    auto rectParams = [&](int& l, int& t, int& rr, int& b) {
        b = r.i16();
        rr = r.i16();
        t = r.i16();
        l = r.i16();
    };
    switch (rec.function) {
    case wmf::SetBkColor:
        m_bkColor = color(r.u32());
        m_canvas.setBkColor(m_bkColor);
        break;
    case wmf::SetBkMode: {
        const int mode = r.u16();
        // Mode 1 is transparent, and any other value is opaque.
        m_canvas.setBkMode(mode == 1 ? BkMode::Transparent : BkMode::Opaque);
        break;
    }
    case wmf::SetTextColor: m_canvas.setTextColor(color(r.u32())); break;
    case wmf::SetTextAlign:
        m_textAlign = r.u16() & 0x1F;
        m_canvas.setTextAlign(m_textAlign);
        break;
    case wmf::SetTextCharExtra: m_charExtra = r.i16(); break;
    case wmf::SetTextJustification: {
        // The total extra space of a line, shared out in whole device pixels
        // over its break characters.
        const int count = r.u16();
        // The extra space is converted to device pixels and capped at 1e6. With a count of 3 and
        // 10 pixels, each break gets 3 and the first one gets 1 more.
        const int extra = int(std::min<double>(std::abs(std::lround(double(r.u16()) * m_sx)), 1.0e6));
        m_breakExtra = count > 0 ? extra / count : 0;
        m_breakRem = count > 0 ? extra - count * m_breakExtra : 0;
        break;
    }
    case wmf::SetPolyFillMode:
        m_canvas.setPolyFillMode(r.u16() == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate);
        break;
    // The origin is stored y first. The extent is passed through unchanged.
    case wmf::SetWindowOrg: {
        const int y = r.i16();
        const int x = r.i16();
        setWindow(x, y, m_winCx, m_winCy);
        break;
    }
    case wmf::SetWindowExt: {
        const int cy = r.i16();
        const int cx = r.i16();
        setWindow(m_winX, m_winY, cx, cy);
        break;
    }
    case wmf::OffsetWindowOrg: {
        const int dy = r.i16();
        const int dx = r.i16();
        setWindow(m_winX + dx, m_winY + dy, m_winCx, m_winCy);
        break;
    }
    // Each extent is multiplied by its numerator and divided by its denominator in 64 bits, then
    // clamped to the 16-bit range. For example, 1000 * 3 / 2 = 1500. A zero denominator leaves the
    // window as it is, and a result of 0 keeps the old extent inside setWindow.
    case wmf::ScaleWindowExt: {
        const int yDen = r.i16(), yNum = r.i16(), xDen = r.i16(), xNum = r.i16();
        if (xDen != 0 && yDen != 0)
            setWindow(m_winX, m_winY, int(std::clamp(qint64(m_winCx) * xNum / xDen, qint64(-32768), qint64(32767))),
                      int(std::clamp(qint64(m_winCy) * yNum / yDen, qint64(-32768), qint64(32767))));
        break;
    }
    case wmf::MoveTo: {
        const int y = r.i16();
        const int x = r.i16();
        m_canvas.moveTo(X(x), Y(y));
        break;
    }
    case wmf::LineTo: {
        const int y = r.i16();
        const int x = r.i16();
        m_canvas.lineTo(X(x), Y(y));
        break;
    }
    case wmf::IntersectClipRect:
    case wmf::ExcludeClipRect: {
        int l, t, rr, b;
        rectParams(l, t, rr, b);
        const Rect m = mapRect(l, t, rr, b);
        if (rec.function == wmf::IntersectClipRect)
            m_canvas.intersectClipRect(m);
        else
            m_canvas.excludeClipRect(m);
        break;
    }
    case wmf::Rectangle:
    case wmf::Ellipse: {
        int l, t, rr, b;
        rectParams(l, t, rr, b);
        const Rect m = mapRect(l, t, rr, b);
        if (rec.function == wmf::Rectangle)
            m_canvas.rectangle(m.left, m.top, m.right, m.bottom);
        else
            m_canvas.ellipse(m.left, m.top, m.right, m.bottom);
        break;
    }
    // The corner size is read before the rectangle, height first.
    case wmf::RoundRect: {
        const int ch = r.i16(), cw = r.i16();
        int l, t, rr, b;
        rectParams(l, t, rr, b);
        const Rect m = mapRect(l, t, rr, b);
        // Corners as quarter ellipses, the outline as one polygon.
        const double rx = std::min(W(cw) / 2.0, m.width() / 2.0), ry = std::min(H(ch) / 2.0, m.height() / 2.0);
        std::vector<Point> pts;
        // Corner centres, in the order top-right, top-left, bottom-left, bottom-right. The right
        // and bottom edges are taken as exclusive, hence the minus 1.
        const double cx[4] = {m.right - 1 - rx, m.left + rx, m.left + rx, m.right - 1 - rx};
        const double cy[4] = {m.top + ry, m.top + ry, m.bottom - 1 - ry, m.bottom - 1 - ry};
        for (int q = 0; q < 4; ++q)
            for (int k = 0; k <= 8; ++k) {
                // Corner q covers the angles from q * 90 to q * 90 + 90 in nine steps of 11.25
                // degrees, giving 36 points that join into one closed outline.
                const double a = (q * 90 + k * 11.25) * M_PI / 180.0;
                pts.push_back(Point{int(std::lround(cx[q] + rx * std::cos(a))), int(std::lround(cy[q] - ry * std::sin(a)))});
            }
        m_canvas.polygon(pts);
        break;
    }
    case wmf::Arc:
    case wmf::Pie:
    case wmf::Chord: {
        // The end point comes before the start point, each y before x, and the rectangle follows.
        const int ye = r.i16(), xe = r.i16(), ys = r.i16(), xs = r.i16();
        int l, t, rr, b;
        rectParams(l, t, rr, b);
        const Rect m = mapRect(l, t, rr, b);
        Point s = P(xs, ys), e = P(xe, ye);
        if (mirrored())
            std::swap(s, e);  // the direction is the file's, in its own axes
        if (rec.function == wmf::Arc)
            m_canvas.arc(m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y);
        else if (rec.function == wmf::Pie)
            m_canvas.pie(m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y);
        else
            m_canvas.chord(m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y);
        break;
    }
    case wmf::SetPixel: {
        // The colour comes before the point.
        const ColorRef c = color(r.u32());
        const int y = r.i16();
        const int x = r.i16();
        m_canvas.setPixel(X(x), Y(y), c);
        break;
    }
    case wmf::Polygon:
    case wmf::Polyline: {
        // A negative count is rejected by readPoints.
        const int n = r.i16();
        const auto pts = readPoints(r, n);
        if (rec.function == wmf::Polygon)
            m_canvas.polygon(pts);
        else
            m_canvas.polyline(pts);
        break;
    }
    case wmf::PolyPolygon: {
        // All the counts are read before any points, since the points of every polygon follow the
        // whole count list.
        const int n = r.u16();
        if (qsizetype(n) * 2 > r.remaining())
            throw base::FormatError(QString(), r.pos(), QStringLiteral("polygon count past the record"));
        std::vector<int> counts;
        for (int i = 0; i < n; ++i)
            counts.push_back(r.u16());
        std::vector<std::vector<Point>> polys;
        for (int c : counts)
            polys.push_back(readPoints(r, c));
        m_canvas.polyPolygon(polys);
        break;
    }
    // The canvas save and the pushed Saved entry always go together, so RestoreDc can undo both in
    // step.
    case wmf::SaveDc:
        m_canvas.save();
        m_savedStates.push_back(
            Saved{m_bkColor, m_textAlign, m_charExtra, m_breakExtra, m_breakRem, m_winX, m_winY, m_winCx, m_winCy});
        ++m_saves;
        break;
    case wmf::RestoreDc: {
        const int n = r.i16();
        // Negative: that many levels back; positive: back to that level.
        int pops = n < 0 ? -n : (n > 0 ? m_saves - n + 1 : 0);
        pops = std::clamp(pops, 0, m_saves);
        for (int i = 0; i < pops; ++i) {
            m_canvas.restore();
            const Saved saved = m_savedStates.back();
            m_savedStates.pop_back();
            m_bkColor = saved.bkColor;
            m_textAlign = saved.textAlign;
            m_charExtra = saved.charExtra;
            m_breakExtra = saved.breakExtra;
            m_breakRem = saved.breakRem;
            setWindow(saved.winX, saved.winY, saved.winCx, saved.winCy);
            --m_saves;
        }
        break;
    }
    // The length comes first, then the bytes, padded to a whole word, then y and x.
    case wmf::TextOut: {
        const int n = r.i16();
        if (n < 0 || n > r.remaining())
            throw base::FormatError(QString(), r.pos(), QStringLiteral("text past the record"));
        const QByteArray bytes = r.bytes(n);
        // The padding byte is skipped only when it plus both coordinates, 5 bytes, remain, so
        // records without padding still read their point.
        if (n % 2 && r.remaining() >= 5)
            r.u8();
        const int y = r.i16();
        const int x = r.i16();
        drawText(x, y, bytes, 0, nullptr);
        break;
    }
    // Unlike TextOut, the point and the length come first.
    case wmf::ExtTextOut: {
        const int y = r.i16();
        const int x = r.i16();
        const int n = r.i16();
        const unsigned opts = r.u16();
        Rect rect;
        bool haveRect = false;
        // The rectangle is read only when a flag asks for it and room remains for it and the text.
        // Its fields come in plain left, top, right, bottom order.
        if ((opts & (wmf::EtoOpaque | wmf::EtoClipped)) && r.remaining() >= 8 + std::max(n, 0)) {
            rect.left = r.i16();
            rect.top = r.i16();
            rect.right = r.i16();
            rect.bottom = r.i16();
            haveRect = true;
        }
        if (n < 0 || n > r.remaining())
            throw base::FormatError(QString(), r.pos(), QStringLiteral("text past the record"));
        const QByteArray bytes = r.bytes(n);
        // The spacing array, when the record holds one: a logical advance
        // per character, after the text padded to a whole word.
        std::vector<int> dx;
        if (n % 2 && r.remaining() > 0)
            r.u8();
        // The spacing array is read only if a full two bytes per character remain. Otherwise dx
        // stays empty and the font spaces the text.
        if (n > 0 && r.remaining() >= qsizetype(n) * 2) {
            dx.reserve(std::size_t(n));
            for (int i = 0; i < n; ++i)
                dx.push_back(r.i16());
        }
        drawText(x, y, bytes, opts, haveRect ? &rect : nullptr, dx);
        break;
    }
    case wmf::SelectObject: selectObject(r.u16()); break;
    // When the index names a slot, that index is read again from the first two parameter bytes and
    // kept. Otherwise no palette is selected. color() later checks that the slot actually holds a
    // palette.
    case wmf::SelectPalette: m_palette = object(r.u16()) ? int(rec.params.size() >= 2 ? std::uint8_t(rec.params[0]) | (std::uint8_t(rec.params[1]) << 8) : -1) : -1; break;
    // Any index that is not a region, including a free or missing slot, removes the clip.
    case wmf::SelectClipRegion: {
        const int index = r.u16();
        Object* o = object(index);
        if (const Region* rg = o ? std::get_if<Region>(o) : nullptr)
            m_canvas.setClipRect(mapRect(rg->bounds.left, rg->bounds.top, rg->bounds.right, rg->bounds.bottom));
        else
            m_canvas.removeClip();
        break;
    }
    // The freed slot becomes the first one addObject reuses. Deleting the selected palette also
    // deselects it.
    case wmf::DeleteObject: {
        const int index = r.u16();
        if (Object* o = object(index)) {
            *o = std::monostate{};
            if (index == m_palette)
                m_palette = -1;
        }
        break;
    }
    case wmf::CreatePenIndirect: {
        Pen p;
        // The low four bits are the style. Values 0 to 6 map directly and anything higher becomes
        // solid. Only the x of the width point is kept.
        const int style = r.u16() & 0x0F;
        p.style = style <= 6 ? PenStyle(style) : PenStyle::Solid;
        p.width = std::abs(int(r.i16()));
        r.i16();
        p.color = color(r.u32());
        addObject(p);
        break;
    }
    case wmf::CreateBrushIndirect: {
        Brush b;
        const int style = r.u16();
        b.color = color(r.u32());
        // The hatch word is optional. Style 1 is null, style 2 is hatched, and every other style
        // is drawn solid.
        const int hatch = r.remaining() >= 2 ? r.u16() : 0;
        if (style == 1)
            b.style = BrushStyle::Null;
        else if (style == 2) {
            b.style = BrushStyle::Hatched;
            b.hatch = hatch <= 5 ? HatchStyle(hatch) : HatchStyle::Horizontal;
        } else {
            b.style = BrushStyle::Solid;
        }
        addObject(b);
        break;
    }
    case wmf::CreateFontIndirect: {
        Font f;
        // Fields are read in LOGFONT order, each byte field as a single byte.
        f.height = r.i16();
        f.width = r.i16();
        f.escapement = r.i16();
        f.orientation = r.i16();
        f.weight = r.i16();
        f.italic = r.u8();
        f.underline = r.u8();
        f.strikeOut = r.u8();
        f.charSet = r.u8();
        r.skip(3);  // precisions and quality
        f.pitchAndFamily = r.u8();
        // The face name takes at most 32 bytes and ends at the first NUL.
        QByteArray face = r.bytes(std::min<qsizetype>(32, r.remaining()));
        const qsizetype nul = face.indexOf('\0');
        if (nul >= 0)
            face.truncate(nul);
        f.face = fromWindows1252(face);
        addObject(f);
        break;
    }
    case wmf::CreatePalette: {
        Palette p;
        r.u16();  // version
        // Each entry is red, green, blue and a flags byte that is skipped.
        const int n = r.u16();
        if (qsizetype(n) * 4 > r.remaining())
            throw base::FormatError(QString(), r.pos(), QStringLiteral("palette past the record"));
        for (int i = 0; i < n; ++i) {
            const int red = r.u8(), green = r.u8(), blue = r.u8();
            r.u8();
            p.entries.push_back(rgb(red, green, blue));
        }
        addObject(p);
        break;
    }
    case wmf::CreateRegion: {
        Region g;
        // Fourteen bytes of region header come before the bounds. A shorter record still adds a
        // region, with default bounds, so later indices stay aligned.
        if (r.remaining() >= 22) {
            r.skip(14);
            g.bounds.left = r.i16();
            g.bounds.top = r.i16();
            g.bounds.right = r.i16();
            g.bounds.bottom = r.i16();
        }
        addObject(g);
        break;
    }
    case wmf::CreatePatternBrush: {
        // The old device-dependent pattern: grey stands in for it.
        addObject(Brush{BrushStyle::Solid, rgb(128, 128, 128), HatchStyle::Horizontal, {}});
        break;
    }
    case wmf::DibCreatePatternBrush: {
        r.u16();  // style
        r.u16();  // colour usage
        Brush b{BrushStyle::Solid, rgb(128, 128, 128), HatchStyle::Horizontal, {}};
        try {
            const QByteArray dib = r.bytes(r.remaining());
            base::ByteReader h(dib);
            h.u32();
            // The DIB header's width and height are read without decoding. The absolute values are
            // checked, since a negative height is still a valid size, and decodeDib runs only for
            // patterns no larger than MaxPatternSide on each side.
            const qint64 w = std::abs(h.i32()), hh = std::abs(h.i32());
            if (w > 0 && hh > 0 && w <= MaxPatternSide && hh <= MaxPatternSide) {
                b.pattern = decodeDib(dib.constData(), dib.size()).convertToFormat(QImage::Format_RGB32);
                b.style = BrushStyle::Pattern;
            }
        } catch (const base::FormatError&) {
            // an unreadable pattern leaves the grey brush
        }
        addObject(b);
        break;
    }
    case wmf::PatBlt: {
        const std::uint32_t rop = r.u32();
        // The height and width come before the point. A mapped rectangle reversed by the sign is
        // put in order in patBlt.
        const int h = r.i16(), w = r.i16(), y = r.i16(), x = r.i16();
        patBlt(Rect{X(x), Y(y), X(x + w), Y(y + h)}, rop);
        break;
    }
    case wmf::DibBitBlt:
    case wmf::DibStretchBlt:
    case wmf::StretchDib:
    case wmf::StretchBlt:
    case wmf::BitBlt: {
        const bool stretch = rec.function != wmf::DibBitBlt && rec.function != wmf::BitBlt;
        // Without a source bitmap the record is one word longer than its
        // parameter count and paints with the brush.
        const bool noBitmap = rec.function != wmf::StretchDib && rec.sizeInWords == std::uint32_t((rec.function >> 8) + 3);
        const std::uint32_t rop = r.u32();
        // StretchDib carries a colour-usage word here, and a bitmap-less record carries a reserved
        // word. Both are skipped.
        if (rec.function == wmf::StretchDib || noBitmap)
            r.u16();  // colour usage, or the reserved word
        int sh = 0, sw = 0;
        if (stretch) {
            sh = r.i16();
            sw = r.i16();
        }
        const int sy = r.i16(), sx = r.i16();
        int dh = r.i16(), dw = r.i16();
        const int dy = r.i16(), dx = r.i16();
        // Plain blits copy a source the size of the destination.
        if (!stretch) {
            sw = dw;
            sh = dh;
        }
        const Rect dest{X(dx), Y(dy), X(dx + dw), Y(dy + dh)};
        if (noBitmap) {
            patBlt(dest, rop);
            break;
        }
        QImage img;
        if (rec.function == wmf::StretchBlt || rec.function == wmf::BitBlt) {
            // Device-dependent BITMAP16: only the monochrome form is portable.
            r.i16();
            const int w = r.i16(), h = r.i16(), widthBytes = r.i16();
            const int planes = r.u8(), bpp = r.u8();
            r.u32();
            // Only one plane at one bit per pixel is accepted, with rows wide enough for the
            // pixels, all the rows present, and a size within MaxBitmapPixels. Any other form
            // leaves img null, so drawBitmap draws nothing.
            if (planes == 1 && bpp == 1 && w > 0 && h > 0 && widthBytes >= (w + 7) / 8
                && qint64(widthBytes) * h <= r.remaining() && qint64(w) * h <= MaxBitmapPixels) {
                img = QImage(w, h, QImage::Format_Mono);
                img.setColorCount(2);
                img.setColor(0, qRgb(0, 0, 0));
                img.setColor(1, qRgb(255, 255, 255));
                for (int y = 0; y < h; ++y) {
                    const std::uint8_t* line = r.raw(widthBytes);
                    // Only the bytes that hold pixels are copied. r.raw still steps over the row's
                    // full widthBytes, padding included.
                    std::copy(line, line + (w + 7) / 8, img.scanLine(y));
                }
            }
        } else {
            // The DIB fills the rest of the record, and decodeDib finds the bits after its colour
            // table.
            const QByteArray dib = r.bytes(r.remaining());
            img = decodeDib(dib.constData(), dib.size());
        }
        drawBitmap(dest, img, sx, sy, sw, sh, rop);
        break;
    }
    default:
        // Mapping modes, viewport, ROP2, stretch mode, palettes realised,
        // escapes and unknown records: nothing to draw; the record size
        // already skips them.
        break;
    }
}

}  // namespace

MetafileInfo readMetafileInfo(const QByteArray& data)
{
    const QString what = QStringLiteral("metafile");
    base::ByteReader r(data, what);
    MetafileInfo info;
    // A file starting with the placeable key has that header first, and the standard header
    // follows it.
    if (data.size() >= 4 && r.u32() == wmf::PlaceableKey) {
        info.placeable = true;
        r.seek(0);
        const auto h = base::readFields<wmf::PlaceableHeader>(r);
        info.bounds = Rect{h.left, h.top, h.right, h.bottom};
        info.unitsPerInch = h.unitsPerInch;
        info.headerOffset = wmf::PlaceableHeaderSize;
    } else {
        // Undoes the four bytes read while checking for the key, so the standard header is read
        // from the start.
        r.seek(0);
    }
    if (r.remaining() < wmf::HeaderSize)
        throw base::FormatError(what, r.pos(), QStringLiteral("Not a Windows metafile"));
    const auto header = base::readFields<wmf::MetaHeader>(r);
    const int type = header.type;
    const int headerWords = header.headerWords;
    const int version = header.version;
    info.sizeInWords = header.sizeInWords;
    info.objectCount = header.objectCount;
    info.maxRecordWords = header.maxRecordWords;
    // Only these types, a nine-word header and these two versions are accepted. Anything else
    // throws before any record is read.
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        throw base::FormatError(what, info.headerOffset, QStringLiteral("Not a Windows metafile"));
    info.recordsOffset = info.headerOffset + qsizetype(headerWords) * 2;

    if (!info.placeable) {
        // The frame: the window the file sets before drawing, else the
        // bounds of what it draws.
        bool haveOrg = false, haveExt = false;
        Rect window;
        BoundsScan scan;
        // Estimated text boxes use the last font's height, and 12 before any font is created.
        int fontHeight = 12;  // text counts with a rough box of its last font
        // A record too short for the fields read here throws inside the lambda. The error is
        // caught there, so the scan goes on with the next record.
        forEachMetafileRecord(data, info, [&](const MetafileRecord& rec) {
            base::ByteReader p(rec.params);
            try {
                switch (rec.function) {
                case wmf::SetWindowOrg:
                    if (!haveOrg) {
                        // Only the first origin and the first extent count. The origin is read y
                        // first.
                        window.top = p.i16();
                        window.left = p.i16();
                        haveOrg = true;
                    }
                    break;
                case wmf::SetWindowExt:
                    if (!haveExt) {
                        // The extent is held in bottom and right for the moment and turned into
                        // corners below.
                        window.bottom = p.i16();
                        window.right = p.i16();
                        haveExt = true;
                    }
                    break;
                case wmf::MoveTo:
                case wmf::LineTo:
                case wmf::SetPixel: {
                    if (rec.function == wmf::SetPixel)
                        p.u32();
                    const int y = p.i16();
                    scan.add(p.i16(), y);
                    break;
                }
                case wmf::Rectangle:
                case wmf::Ellipse:
                case wmf::Arc:
                case wmf::Pie:
                case wmf::Chord:
                case wmf::RoundRect: {
                    // For all six of these records the bounding rectangle is the last eight bytes.
                    p.seek(p.size() - 8);
                    const int b = p.i16(), rr = p.i16(), t = p.i16(), l = p.i16();
                    scan.add(l, t);
                    scan.add(rr, b);
                    break;
                }
                case wmf::CreateFontIndirect: {
                    const int h = std::abs(int(p.i16()));
                    fontHeight = h ? h : 12;
                    break;
                }
                case wmf::TextOut:
                case wmf::ExtTextOut: {
                    int x, y, n;
                    if (rec.function == wmf::TextOut) {
                        n = std::max(0, int(p.i16()));
                        p.skip(n + (n % 2));
                        y = p.i16();
                        x = p.i16();
                    } else {
                        y = p.i16();
                        x = p.i16();
                        n = std::max(0, int(p.i16()));
                    }
                    scan.add(x, y);
                    // The text box is about 0.6 of the font height per character, capped at 32767.
                    // For example, 10 characters at height 20 give 120 units. ExtTextOut's
                    // rectangle is not used.
                    scan.add(x + int(std::min<qint64>(qint64(n) * fontHeight * 6 / 10, 32767)), y + fontHeight);
                    break;
                }
                case wmf::Polygon:
                case wmf::Polyline: {
                    const int n = p.i16();
                    // Stops early when the bytes run out, so a count larger than the record is
                    // harmless.
                    for (int i = 0; i < n && p.remaining() >= 4; ++i) {
                        const int x = p.i16();
                        scan.add(x, p.i16());
                    }
                    break;
                }
                default: break;
                }
            } catch (const base::FormatError&) {
            }
        });
        // The window is used only when both extents are nonzero. Failing that, the scanned bounds
        // are used. If neither exists, info.bounds stays as it was.
        if (haveExt && window.right != 0 && window.bottom != 0)
            info.bounds = Rect{window.left, window.top, window.left + window.right, window.top + window.bottom};
        else if (!scan.empty())
            info.bounds = scan.rect();
    }
    return info;
}

// Returns true on reaching an EOF record or the exact end of the data, and false when a record is
// cut off or its size cannot be valid. Every record before that point is still visited.
bool forEachMetafileRecord(const QByteArray& data, const MetafileInfo& info,
                           const std::function<void(const MetafileRecord&)>& visit)
{
    qsizetype pos = info.recordsOffset;
    const qsizetype size = data.size();
    const auto* d = reinterpret_cast<const std::uint8_t*>(data.constData());
    while (pos < size) {
        // Fewer than 6 bytes cannot hold a record's size and function.
        if (size - pos < 6)
            return false;
        // The record size is a little-endian count of 16-bit words, header included.
        const std::uint32_t words = std::uint32_t(d[pos]) | (std::uint32_t(d[pos + 1]) << 8)
            | (std::uint32_t(d[pos + 2]) << 16) | (std::uint32_t(d[pos + 3]) << 24);
        const std::uint16_t function = std::uint16_t(d[pos + 4] | (d[pos + 5] << 8));
        // A size under 3 words, or one past the data, ends the walk. It counts as complete only
        // for an EOF record, and only when its size is under 3 words.
        if (words < 3 || qint64(words) * 2 > size - pos)
            return function == wmf::Eof && words < 3 ? true : false;
        MetafileRecord rec;
        rec.offset = pos;
        rec.function = function;
        rec.sizeInWords = words;
        // The parameters are the record minus its 6-byte header, copied so that each visit owns
        // them.
        rec.params = QByteArray(data.constData() + pos + 6, qsizetype(words) * 2 - 6);
        visit(rec);
        // The EOF record is visited too and then ends the walk, even if data follows it.
        if (function == wmf::Eof)
            return true;
        pos += qsizetype(words) * 2;
    }
    return true;
}

// A header readMetafileInfo cannot read throws out of here before the canvas is touched.
PlayResult playMetafile(const QByteArray& data, Canvas& canvas, const Rect& dest)
{
    const MetafileInfo info = readMetafileInfo(data);
    PlayResult result;
    Player player(canvas, dest, info);
    player.begin();
    // complete comes from the record walk. records counts only the records that played without a
    // FormatError.
    result.complete = forEachMetafileRecord(data, info, [&](const MetafileRecord& rec) {
        try {
            player.play(rec);
            ++result.records;
        } catch (const base::FormatError&) {
            // A record whose contents disagree with its size draws nothing.
        }
    });
    player.end();
    return result;
}

}  // namespace platform
