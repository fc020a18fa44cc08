/*
 * Writes and replays a graphic file made of records, each a 16-bit code, a 16-bit length and a
 * body. On the writing side, every Write method appends one record through WriteRecord and widens
 * the running X, Y and Z extents. WriteHeader later puts those extents into the header record at
 * the start of the file. On the replay side, Play reads each record header through
 * nextRecordHeader, and dispatch decodes the body into a Draw, Set or Begin handler. The default
 * handlers here either do nothing or reduce arcs, circles, grids, rectangles, pies, patterns,
 * symbols and stroke text to DrawLine calls. Polyline points are pulled in by BeginPolyline
 * through ReadListRecord, which pushes a non-point header back through m_hasPending so the main
 * loop dispatches it next.
 */
#include "graphics/g_object.h"

#include "graphics/arcbearings.h"

#include "graphics/patternlib.h"
#include "graphics/patterntiling.h"
#include "graphics/replayservices.h"
#include "graphics/symbollib.h"
#include "graphics/tsyaxis.h"
#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"
#include "base/byteio.h"
#include "base/error.h"
#include "kit/numbertext.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// The point at distance d from (x, y) along a compass bearing.
void bearingPoint(double x, double y, double bearing, double d, double& px, double& py)
{
    // The bearing is a compass bearing: 0 points along +y and 90 along +x, turning clockwise. For
    // example, bearing 90 and d 2 from (1, 1) gives (3, 1).
    px = x + d * std::sin(bearing * DegToRad);
    py = y + d * std::cos(bearing * DegToRad);
}

// Grids give up rather than draw beyond this many lines: a spacing tiny
// against its area (a damaged file) would otherwise keep the replay busy
// for hours.
constexpr double MaxGridLines = 1.0e5;
// This caps DrawArc's loop when ArcStep is tiny. A step of 0.001 over a full turn would need
// 360000 segments; the loop stops at 100000.
constexpr int MaxArcSteps = 100000;


}  // namespace

g_object::g_object()
{
    // Clears any cancel left from an earlier replay, so it cannot end this one at its first
    // record.
    replay::clearCancelRequest();
    m_symbols = std::make_unique<TSymbolLib>();
    // A library that fails to open is closed again. SymbolLib and PatternLib then hand out
    // nothing, and symbols, labels and pattern fills draw nothing.
    if (!m_symbols->Open(replay::workFile(QStringLiteral("KELVANE.SYM"))))
        m_symbols->Close();
    m_patterns = std::make_unique<TPatternLib>();
    if (!m_patterns->Open(replay::workFile(QStringLiteral("KELVANE.PAT"))))
        m_patterns->Close();
}

g_object::~g_object()
{
    if (m_symbols && m_symbols->isOpen())
        m_symbols->Close();
    if (m_patterns && m_patterns->isOpen())
        m_patterns->Close();
    // The canvas is released before the image, because the canvas was built on a pointer to that
    // image.
    m_measure.reset();
    m_measureImage.reset();
    // The file is file_object's to end: a drawing being written that its
    // owner did not close is dropped there, never put in place.
}

TSymbolLib* g_object::SymbolLib() const
{
    // Callers treat null as "draw nothing", so a missing library never stops a replay.
    return m_symbols && m_symbols->isOpen() ? m_symbols.get() : nullptr;
}

TPatternLib* g_object::PatternLib() const
{
    return m_patterns && m_patterns->isOpen() ? m_patterns.get() : nullptr;
}

std::optional<TPatternRec> g_object::DrawablePattern(int n) const
{
    // Only pattern numbers 0 to TsyMaxPattern are looked up. A library that is closed, a failed
    // Get, or a pattern with no strokes all give nullopt.
    if (n < 0 || n > TsyMaxPattern)
        return std::nullopt;
    TPatternLib* lib = PatternLib();
    if (!lib || !lib->Get(n) || lib->rec().strokeCount() == 0)
        return std::nullopt;
    // The optional holds its own copy of the library's current record, so a later Get cannot
    // change what the caller draws.
    return lib->rec();
}

// --- files -------------------------------------------------------------------

QByteArray g_object::headerBody() const
{
    // The header body holds the six extents in the order X min and max, Y min and max, Z min and
    // max.
    return tsy::bodyBytes(tsy::Header{Xmin, Xmax, Ymin, Ymax, Zmin, Zmax});
}

void g_object::OpenWrite()
{
    // The extents start at the placeholders, and each Write method widens them. WriteHeader must
    // run after the last record to store the final values.
    Xmin = Ymin = Zmin = TsyExtentMinPlaceholder;
    Xmax = Ymax = Zmax = TsyExtentMaxPlaceholder;
    kit::file_object::OpenWrite();
    // The header record comes first in the file, so WriteHeader can overwrite it in place at
    // offset 0.
    writeBody(TsyHeader, headerBody());
    // Writing a default font also sets m_fontName, m_fontHeight and m_fontStyle. TextExtent
    // therefore has a font to measure with even if the caller never writes one.
    WriteFont(QStringLiteral("Arial"), 12, 0);
}

void g_object::WriteHeader()
{
    base::ByteWriter w;
    w.u16(TsyHeader);
    w.u16(36);
    w.bytes(headerBody());
    // The new bytes replace the first bytes of the file in place, and nothing after them moves.
    // The length written here therefore has to match the size of the header record that OpenWrite
    // stored.
    OverwriteAt(0, w.data());
}

bool g_object::OpenWriteAppending(const QString& source)
{
    // FileName is switched to the source only for OpenRead. With KeepExtents false, OpenRead
    // checks the source's header and loads its extents; the target name is then restored for
    // writing.
    const QString target = FileName;
    FileName = source;
    KeepExtents = false;
    OpenRead();
    FileName = target;
    if (!IsOpen())
        return false;
    // The size is taken while the source is still open, because the copy loop below runs to this
    // count.
    const qint64 size = FileSize();
    Close();
    // Its bytes are taken as they are: a drawing that ends inside a record
    // is refused before anything is created.
    requireWholeRecords(source);
    // The source's extents are kept here and put back after the copy. Later records then widen the
    // source drawing's extents rather than the placeholders.
    const double extents[] = {Xmin, Xmax, Ymin, Ymax, Zmin, Zmax};
    // This is the base OpenWrite, not g_object's, so no new header or font record is written. The
    // copied bytes already begin with the source's header.
    kit::file_object::OpenWrite();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::AccessDenied, source,
                           QStringLiteral("Cannot open %1: %2").arg(source, in.errorString()));
    QByteArray block;
    for (qint64 done = 0; done < size; done += block.size()) {
        // The copy runs in blocks of at most 1 MiB (1 << 20 bytes).
        block = in.read(std::min<qint64>(size - done, 1 << 20));
        // An empty read before the count is reached means the source shrank or failed. Throwing
        // here ends the loop, which would otherwise never advance.
        if (block.isEmpty())
            throw base::IoError(base::IoError::ReadPastEnd, source,
                               QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        WriteGlobal(block);
    }
    Xmin = extents[0];
    Xmax = extents[1];
    Ymin = extents[2];
    Ymax = extents[3];
    Zmin = extents[4];
    Zmax = extents[5];
    m_hasPending = false;
    return true;
}

void g_object::OpenRead()
{
    kit::file_object::OpenRead();
    m_hasPending = false;
    // With KeepExtents set, the header is neither checked nor read, and the extents stay as they
    // were.
    if (KeepExtents)
        return;
    // The Remaining check comes first, so an empty or one-byte file is refused without reading
    // past its end. After Close, the caller sees IsOpen false; Play turns that into
    // NotGraphicsFile.
    if (Remaining() < 2 || ReadWord() != TsyHeader) {
        Close();
        replay::numberedError(1033, QString());
        return;
    }
    const std::uint16_t length = ReadWord();
    // readBody fits the stored body to the header's known size, so a header written with a
    // different length still yields all six fields.
    const QByteArray body = readBody(TsyHeader, length);
    base::ByteReader r(body, FileName);
    const auto h = base::readFields<tsy::Header>(r);
    Xmin = h.xmin;
    Xmax = h.xmax;
    Ymin = h.ymin;
    Ymax = h.ymax;
    Zmin = h.zmin;
    Zmax = h.zmax;
}

platform::Canvas& g_object::measuringCanvas()
{
    // The 16×16 image and its canvas are created on first use. They serve only to measure text;
    // nothing drawn on them is kept.
    if (!m_measure) {
        m_measureImage = std::make_unique<QImage>(16, 16, QImage::Format_RGB32);
        m_measure = std::make_unique<platform::PainterCanvas>(m_measureImage.get());
    }
    return *m_measure;
}

void g_object::TextExtent(const QString& text, double size, double& width, double& height)
{
    // A font record of height 0 does not occur in files of this system; it
    // is measured as the default height.
    const int fontHeight = m_fontHeight != 0 ? std::abs(m_fontHeight) : 12;
    platform::Font font;
    font.face = m_fontName;
    font.height = fontHeight;
    platform::applyFontStyle(font, m_fontStyle);
    platform::Canvas& c = measuringCanvas();
    c.setFont(font);
    const platform::Size s = c.textExtent(text);
    // The text is measured at the font's own pixel height and scaled to the requested size. For
    // example, a 12-pixel font measuring 60×14 pixels at size 2 gives width 10 and height 14·2/12
    // ≈ 2.33.
    width = double(s.cx) * size / fontHeight;
    height = double(s.cy) * size / fontHeight;
}

// --- writer ----------------------------------------------------------------

void g_object::extendX(double v)
{
    // Each bound only moves outward, so over a write the extents only grow.
    if (v < Xmin)
        Xmin = v;
    if (v > Xmax)
        Xmax = v;
}

void g_object::extendY(double v)
{
    if (v < Ymin)
        Ymin = v;
    if (v > Ymax)
        Ymax = v;
}

void g_object::extendBox(double x1, double y1, double x2, double y2)
{
    extendX(x1);
    extendX(x2);
    extendY(y1);
    extendY(y2);
}

void g_object::extendZ(double v)
{
    if (v < Zmin)
        Zmin = v;
    if (v > Zmax)
        Zmax = v;
}

void g_object::writeBody(std::uint16_t code, const QByteArray& body)
{
    // Header and string records go through the same WriteRecord as the typed records, so every
    // record has the same code-length-body layout.
    WriteRecord(code, body);
}

namespace {
template <class Rec>
void put(g_object& g, const Rec& rec)
{
    // The record's code comes from the body type itself, so a record's code and its body layout
    // cannot be mixed up.
    g.WriteRecord(Rec::code, tsy::bodyBytes(rec));
}
}  // namespace

void g_object::WriteArc(double x, double y, double radius, double start, double end)
{
    // Only the centre and the two end points widen the extents. For example, centre (0, 0), radius
    // 10, bearings 0 to 90 add (0, 0), (0, 10) and (10, 0).
    put(*this, tsy::Arc{{x, y, radius, start, end}});
    extendX(x);
    extendY(y);
    for (double b : {start, end}) {
        double px, py;
        bearingPoint(x, y, b, radius, px, py);
        extendX(px);
        extendY(py);
    }
}

void g_object::WriteFillColor(std::uint32_t color)
{
    put(*this, tsy::FillColor{{color}});
}

void g_object::WriteFillStyle(std::uint8_t style)
{
    put(*this, tsy::FillStyle{{style}});
}

void g_object::WriteCircle(double x, double y, double radius)
{
    put(*this, tsy::Circle{x, y, radius});
    // A circle widens the extents by its bounding square.
    extendX(x - radius);
    extendX(x + radius);
    extendY(y - radius);
    extendY(y + radius);
}

void g_object::WritePolygon()
{
    // Only the start is written here. The vertices follow as Point records and an EndList record
    // closes them, which is the shape ReadListRecord reads back.
    put(*this, tsy::Polygon{});
}

void g_object::WriteStrikeDip(double x, double y, double strike, double dip, double size)
{
    put(*this, tsy::StrikeDip{x, y, strike, dip, size});
    // The square of half side size around the point holds the strike line and tick that
    // DrawStrikeDip draws at distance size from it.
    extendX(x - size);
    extendX(x + size);
    extendY(y - size);
    extendY(y + size);
}

void g_object::WriteEndList()
{
    put(*this, tsy::EndList{});
}

void g_object::WriteGrid(double x1, double y1, double x2, double y2, double dx, double dy)
{
    put(*this, tsy::Grid{{x1, y1, x2, y2}, dx, dy});
    // Only the grid's box widens the extents; the spacings do not.
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteLine3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    // Z is stored and tracked in the extents, but replay draws only the x-y segment.
    put(*this, tsy::Line3D{x1, y1, z1, x2, y2, z2});
    extendBox(x1, y1, x2, y2);
    extendZ(z1);
    extendZ(z2);
}

void g_object::WritePatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                                double yScale)
{
    put(*this, tsy::PatternRect{{x1, y1, x2, y2}, std::int16_t(pattern), xScale, yScale});
    extendBox(x1, y1, x2, y2);
}

void g_object::WritePenColor(std::uint32_t color)
{
    put(*this, tsy::PenColor{{color}});
    // The pen colour is remembered so WriteAlignedText can restore it after its white box.
    m_penColor = color;
}

void g_object::WritePenStyle(std::uint8_t style)
{
    put(*this, tsy::PenStyle{{style}});
}

void g_object::WritePenWidth(std::int32_t width)
{
    put(*this, tsy::PenWidth{width});
}

void g_object::WritePoint(double x, double y)
{
    put(*this, tsy::Point{x, y});
    extendX(x);
    extendY(y);
}

void g_object::WritePatternPolygon(int pattern, double xScale, double yScale)
{
    // No extents are widened here; the Point records that follow this record do that.
    put(*this, tsy::PatternPolygon{std::int16_t(pattern), xScale, yScale});
}

void g_object::WritePolyline(double attribute)
{
    // No extents are widened here either. At replay the attribute is stored in m_polylineAttribute
    // before the points are read.
    put(*this, tsy::Polyline{attribute});
}

void g_object::WriteLine(double x, double y, double length, double bearing)
{
    // A line is stored as a start, a length and a bearing, and no extents are widened. At replay
    // its end point comes from bearingPoint.
    put(*this, tsy::Line{x, y, length, bearing});
}

void g_object::WriteRectangle(double x1, double y1, double x2, double y2)
{
    put(*this, tsy::Rectangle{{x1, y1, x2, y2}});
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteFilledRect(double x1, double y1, double x2, double y2)
{
    put(*this, tsy::FilledRect{{x1, y1, x2, y2}});
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteFilledRect2(double x1, double y1, double x2, double y2)
{
    put(*this, tsy::FilledRect2{{x1, y1, x2, y2}});
    extendBox(x1, y1, x2, y2);
}

void g_object::WritePie(double x, double y, double radius, double start, double end)
{
    // A pie widens no extents.
    put(*this, tsy::Pie{{x, y, radius, start, end}});
}

void g_object::WriteBoxText(int hAlign, int vAlign, const QString& text, bool frame, double x, double y, double size)
{
    // Empty text writes no record at all.
    if (text.isEmpty())
        return;
    const QString cut = text.left(TsyBoxTextCapacity);
    double w = 0, h = 0;
    TextExtent(cut, size, w, h);
    // (x, y) is the top-left corner and the box hangs below it. For example, x 0, y 10, width 4,
    // height 1 give the box (0, 9) to (4, 10).
    const double left = x, bottom = y - h, right = x + w, top = y;
    put(*this, tsy::BoxText{left, bottom, right, top, std::int16_t(hAlign), std::int16_t(vAlign),
                            std::uint8_t(frame ? 1 : 0), toTsyBytes(cut)});
    extendX(left);
    extendX(right);
    extendY(bottom);
    extendY(top);
}

void g_object::WriteSymbol(int symbol, double x, double y, double z, double width, double height, double angle)
{
    // Symbol numbers outside 0 to TsyMaxSymbol write nothing.
    if (symbol < 0 || symbol > TsyMaxSymbol)
        return;
    put(*this, tsy::Symbol{x, y, z, std::uint16_t(symbol), width, height, angle});
    // The extents take a width by height box centred on the point, with the symbol's Z.
    extendX(x - width / 2);
    extendX(x + width / 2);
    extendY(y - height / 2);
    extendY(y + height / 2);
    extendZ(z);
}

void g_object::WriteLabeledSymbol(int angle, const QString& text, double x, double y, double z, double charWidth,
                                  double charHeight)
{
    if (text.isEmpty())
        return;
    put(*this, tsy::LabeledSymbol{x, y, z, charWidth, charHeight, std::int16_t(angle), toTsyBytes(text)});
    // The label is laid out but not drawn (draw false), only to fill m_labelBox with the area it
    // covers.
    DrawLabeledSymbol(angle, text.left(TsyTextCapacity), false, x, y, z, charWidth, charHeight);
    // A text of blanks, or one drawn without a symbol library, covers
    // nothing; its placeholder box must not become the graphic's extents.
    if (!m_labelBox.isEmpty()) {
        extendX(m_labelBox.xmin);
        extendX(m_labelBox.xmax);
        extendY(m_labelBox.ymin);
        extendY(m_labelBox.ymax);
    }
    extendZ(z);
}

void g_object::WriteText(const QString& text, double x, double y)
{
    if (text.isEmpty())
        return;
    // Plain text widens no extents.
    put(*this, tsy::Text{x, y, toTsyBytes(text)});
}

void g_object::WriteAngledText(int angle, std::uint8_t anchor, double x, double y, double z, double size,
                               const QString& text)
{
    if (text.isEmpty())
        return;
    const QString cut = text.left(TsyTextCapacity);
    put(*this, tsy::AngledText{x, y, z, size, std::int16_t(angle), anchor, toTsyBytes(cut)});
    double w = 0, h = 0;
    TextExtent(cut, size, w, h);
    // The width is projected along the text's bearing to find the far end of the baseline. For
    // example, at angle 0 a width of 5 gives dx 0 and dy 5.
    double dx = w * std::sin(angle * DegToRad);
    double dy = w * std::cos(angle * DegToRad);
    // At 90 the cosine leaves dy about 0, so the text height is used for the y extent instead.
    if (angle == 90)
        dy = h;
    extendX(x);
    extendY(y);
    extendZ(z);
    extendX(x + dx);
    extendY(y + dy);
}

void g_object::WriteFont(const QString& name, int height, std::uint8_t style)
{
    put(*this, tsy::Font{toTsyBytes(name), std::int16_t(height), style});
    // Later TextExtent calls measure with this font: the name cut to capacity, plus the height and
    // style.
    m_fontName = name.left(TsyFontNameCapacity);
    m_fontHeight = height;
    m_fontStyle = style;
}

void g_object::WriteLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2)
{
    // Two records are written: the box and flag, then a string record. At replay, dispatch reads
    // the string record's header straight after the box.
    put(*this, tsy::LongText{{x1, y1, x2, y2}, flag});
    // The text record carries the characters and a terminating zero within
    // one 16-bit length.
    QByteArray chars = toTsyBytes(text).left(0xFFFE);
    chars.append('\0');
    writeBody(TsyString, chars);
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1, double x2,
                             double y2)
{
    put(*this, tsy::Record32{{x1, y1, x2, y2}, b1, value, b2});
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteBitmap(const QByteArray& image, double x1, double y1, double x2, double y2)
{
    put(*this, tsy::Bitmap{{x1, y1, x2, y2}, std::uint32_t(image.size())});
    // The image bytes follow the record raw, not as a record of their own. Their count is stored
    // in the record so replay can read them back with ReadNewGlobal.
    WriteGlobal(image);
    extendBox(x1, y1, x2, y2);
}

void g_object::WriteAlignedText(int angle, std::uint8_t alignment, double x, double y, double z, double height,
                                double widthFactor, bool box, const QString& text)
{
    if (text.isEmpty())
        return;
    const QString cut = text.left(TsyTextCapacity);
    double w = 0, h = 0;
    TextExtent(cut, height, w, h);
    // A width factor of zero leaves the measured width as it is.
    if (widthFactor != 0.0)
        w *= widthFactor;
    const double s = std::sin(angle * DegToRad);
    const double c = std::cos(angle * DegToRad);
    double o1x, o1y, o2x, o2y;
    // The offsets to the two box corners depend on the quadrant of the bearing. For example, at 90
    // (s = 1, c ≈ 0) they are (0, −h) and (w, 0), so the box runs from (ax, ay − h) to (ax + w,
    // ay).
    if (s >= 0 && c >= 0) {
        o1x = 0;
        o1y = -h * s;
        o2x = w * s + h * c;
        o2y = w * c;
    } else {
        o1x = h * c;
        o1y = w * c - h * s;
        o2x = w * s;
        o2y = 0;
    }
    // Only the last two decimal digits count: the units digit is the horizontal code and the tens
    // digit the vertical one. For example, 12 and 112 both give horizontal 2 and vertical 1.
    const int code = alignment % 100;
    const int hAlign = code % 10;
    const int vAlign = code / 10;
    double ax = x, ay = y;
    // Horizontal code 2 moves the anchor back by half the width along the bearing, and code 3 by
    // the whole width.
    if (hAlign == 2) {
        ax -= s * w / 2;
        ay -= c * w / 2;
    } else if (hAlign == 3) {
        ax -= s * w;
        ay -= c * w;
    }
    // Any vertical code other than 1 moves the anchor by the text height at right angles to the
    // bearing.
    if (vAlign != 1) {
        ax -= c * h;
        ay += s * h;
    }
    double c1x = ax + o1x, c1y = ay + o1y, c2x = ax + o2x, c2y = ay + o2y;
    // Codes 1 and 3 widen the box by a tenth of the height on each side in x.
    if (hAlign == 1 || hAlign == 3) {
        c1x -= 0.1 * height;
        c2x += 0.1 * height;
    }
    if (box) {
        const std::uint32_t previousPen = m_penColor;
        // The white filled box is written before the text record so that it lies beneath the text.
        // The fill and pen are set again afterwards, the pen to the colour saved above.
        WriteFillColor(0xFFFFFF);
        WritePenColor(0xFFFFFF);
        WriteFilledRect(c1x, c1y, c2x, c2y);
        WriteFillColor(0x80000001);
        WritePenColor(previousPen);
    }
    put(*this, tsy::AlignedText{x, y, z, height, widthFactor, std::int16_t(angle), alignment, toTsyBytes(cut)});
    // The outline is written after the text, in the restored pen colour.
    if (box)
        WriteRectangle(c1x, c1y, c2x, c2y);
    extendX(x);
    extendY(y);
    extendX(c1x);
    extendY(c1y);
    extendX(c2x);
    extendY(c2y);
    extendZ(z);
}

// --- replay ------------------------------------------------------------------

QByteArray g_object::readBody(std::uint16_t code, std::uint16_t length)
{
    // The body always has the code's known size. A shorter stored body is padded with zeros, and a
    // longer one's extra bytes are skipped. For example, size 40 with length 44 reads 40 bytes and
    // skips 4; length 30 reads 30 and pads 10. A code without a size gives an empty body and skips
    // everything.
    const int size = std::max(0, tsyBodySize(code));
    QByteArray body(size, '\0');
    const int n = std::min<int>(length, size);
    ReadBytes(body.data(), n);
    SkipBytes(length - n);
    return body;
}

bool g_object::nextRecordHeader(std::uint16_t& code, std::uint16_t& length)
{
    // A header pushed back by ReadListRecord is handed out before anything new is read from the
    // file.
    if (m_hasPending) {
        m_hasPending = false;
        code = m_pendingCode;
        length = m_pendingLength;
        return true;
    }
    if (AtEnd())
        return false;
    code = ReadWord();
    length = ReadWord();
    return true;
}

g_object::ListRecord g_object::ReadListRecord(double& x, double& y)
{
    std::uint16_t code = 0, length = 0;
    if (!nextRecordHeader(code, length))
        return ListRecord::End;
    // The EndList record is consumed here, so the main loop does not meet it and warn about it.
    if (code == TsyEndList) {
        readBody(code, length);
        return ListRecord::End;
    }
    if (code == TsyPoint) {
        const QByteArray body = readBody(code, length);
        base::ByteReader r(body, FileName);
        const auto p = base::readFields<tsy::Point>(r);
        x = p.x;
        y = p.y;
        return ListRecord::Point;
    }
    // Any other record ends the list but is kept, so that Play dispatches it next rather than
    // losing it.
    m_hasPending = true;
    m_pendingCode = code;
    m_pendingLength = length;
    return ListRecord::Other;
}

PlayResult g_object::Play()
{
    replay::statusLine(QStringLiteral("Scaling Graphic ..."));
    replay::statusLine(QStringLiteral("File = ") + FileName);
    double lastProgress = 0.0;
    replay::progress(0.0);

    // Whatever ends the replay, the file is closed and the status window hidden.
    struct Finish {
        g_object* self;
        ~Finish()
        {
            try {
                self->Close();
            } catch (...) {
            }
            replay::hideStatus();
        }
    } finish{this};

    m_hasPending = false;
    OpenRead();
    if (!IsOpen())
        return PlayResult::NotGraphicsFile;

    std::uint16_t code = 0, length = 0;
    while (nextRecordHeader(code, length)) {
        dispatch(code, length);
        // An empty file counts as fully read. Progress is reported only when it has grown by more
        // than a tenth since the last report.
        const double fraction = FileSize() > 0 ? double(Position()) / double(FileSize()) : 1.0;
        if (fraction > lastProgress + 0.1) {
            replay::progress(fraction);
            lastProgress = fraction;
        }
        // Cancel is checked after each record, so a long record, such as a large grid, finishes
        // before the replay stops.
        if (replay::cancelConfirmed()) {
            replay::clearCancelRequest();
            return PlayResult::Cancelled;
        }
    }
    return PlayResult::Completed;
}

void g_object::dispatch(std::uint16_t code, std::uint16_t length)
{
    switch (code) {
    // These three codes are consumed and nothing is drawn. Point and EndList records mean
    // something only inside a list, which BeginPolyline reads itself.
    case TsyHeader:
        readBody(code, length);
        return;
    case TsyEndList:
        readBody(code, length);
        replay::statusLine(QStringLiteral("Warning: Unassociated end flag."));
        return;
    case TsyPoint:
        readBody(code, length);
        replay::statusLine(QStringLiteral("Warning: Unassociated point record."));
        return;
    default:
        break;
    }
    if (tsyBodySize(code) < 0) {
        replay::statusLine(QStringLiteral("Undefined record = ") + kit::IntToStrSep(code));
        // An unknown code is skipped by its stored length, so the records after it still line up.
        SkipBytes(length);
        return;
    }
    // The raw code and the padded body are kept in members while the handler runs.
    m_code = code;
    m_body = readBody(code, length);
    base::ByteReader r(m_body, FileName);
    // The template lambda takes its record type from a dummy value and reads that type's fields
    // from the padded body.
    auto body = [&r]<class Rec>(Rec) { return base::readFields<Rec>(r); };
    switch (code) {
    case TsyAxis: {
        const auto b = body(tsy::Axis{});
        DrawAxis(b.vertical != 0, b.automatic != 0, b.frame.x1, b.frame.y1, b.frame.x2, b.frame.y2, b.xmin, b.ymin,
                 b.xmax, b.ymax, b.xmajor, b.ymajor);
        break;
    }
    case TsyArc: {
        const auto b = body(tsy::Arc{});
        DrawArc(b.x, b.y, b.r, b.start, b.end);
        break;
    }
    case TsyFillColor: SetFillColor(body(tsy::FillColor{}).color); break;
    case TsyFillStyle: SetFillStyle(body(tsy::FillStyle{}).style); break;
    case TsyCircle: {
        const auto b = body(tsy::Circle{});
        DrawCircle(b.x, b.y, b.r);
        break;
    }
    case TsyPolygon: BeginPolygon(); break;
    case TsyStrikeDip: {
        const auto b = body(tsy::StrikeDip{});
        DrawStrikeDip(b.x, b.y, b.strike, b.dip, b.size);
        break;
    }
    case TsyGrid: {
        const auto b = body(tsy::Grid{});
        DrawGrid(b.box.x1, b.box.y1, b.box.x2, b.box.y2, b.dx, b.dy);
        break;
    }
    case TsyLine3D: {
        const auto b = body(tsy::Line3D{});
        DrawLine(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case TsyPatternRect: {
        const auto b = body(tsy::PatternRect{});
        DrawPatternRect(b.pattern, b.box.x1, b.box.y1, b.box.x2, b.box.y2, b.xscale, b.yscale);
        break;
    }
    case TsyPenColor: SetPenColor(body(tsy::PenColor{}).color); break;
    case TsyPenStyle: SetPenStyle(body(tsy::PenStyle{}).style); break;
    case TsyPenWidth: SetPenWidth(body(tsy::PenWidth{}).width); break;
    case TsyPatternPolygon: {
        const auto b = body(tsy::PatternPolygon{});
        BeginPatternPolygon(b.pattern, b.xscale, b.yscale);
        break;
    }
    case TsyPolyline:
        m_polylineAttribute = body(tsy::Polyline{}).attribute;
        BeginPolyline();
        break;
    case TsyLine: {
        const auto b = body(tsy::Line{});
        double ex, ey;
        bearingPoint(b.x, b.y, b.bearing, b.length, ex, ey);
        DrawLine(b.x, b.y, ex, ey);
        break;
    }
    case TsyRectangle: {
        const auto b = body(tsy::Rectangle{});
        DrawRectangle(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case TsyFilledRect: {
        const auto b = body(tsy::FilledRect{});
        DrawFilledRect(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case TsyFilledRect2: {
        const auto b = body(tsy::FilledRect2{});
        DrawFilledRect2(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case TsyPie: {
        const auto b = body(tsy::Pie{});
        DrawPie(b.x, b.y, b.r, b.start, b.end);
        break;
    }
    case TsyBoxText: {
        const auto b = body(tsy::BoxText{});
        DrawBoxText(b.halign, b.valign, fromTsyBytes(b.text), b.frame, b.left, b.bottom, b.right, b.top);
        break;
    }
    case TsySymbol: {
        const auto b = body(tsy::Symbol{});
        DrawSymbol(b.symbol, b.x, b.y, b.z, b.width, b.height, b.angle);
        break;
    }
    case TsyLabeledSymbol: {
        const auto b = body(tsy::LabeledSymbol{});
        DrawLabeledSymbol(b.angle, fromTsyBytes(b.text), true, b.x, b.y, b.z, b.cw, b.ch);
        break;
    }
    case TsyText: {
        const auto b = body(tsy::Text{});
        DrawText(fromTsyBytes(b.text), b.x, b.y);
        break;
    }
    case TsyAngledText: {
        const auto b = body(tsy::AngledText{});
        DrawAngledText(b.angle, b.anchor, fromTsyBytes(b.text), b.x, b.y, b.z, b.size);
        break;
    }
    case TsyFont: {
        const auto b = body(tsy::Font{});
        SetFont(fromTsyBytes(b.name), b.height, b.style);
        break;
    }
    case TsyLongText: {
        const auto b = body(tsy::LongText{});
        // The string record that WriteLongText stores after the box is read directly. The text
        // ends at its first zero, or at the stored length when there is no zero.
        ReadWord();  // the text record's code is not checked
        const std::uint16_t n = ReadWord();
        const QByteArray bytes = ReadBytes(n);
        const qsizetype zero = bytes.indexOf('\0');
        DrawLongText(b.flag, fromTsyBytes(zero < 0 ? bytes : bytes.left(zero)), b.box.x1, b.box.y1, b.box.x2, b.box.y2);
        break;
    }
    case TsyRecord32: {
        const auto b = body(tsy::Record32{});
        DrawRecord32(b.b1, b.value, b.b2, b.box.x1, b.box.y1, b.box.x2, b.box.y2);
        break;
    }
    case TsyBitmap: {
        const auto b = body(tsy::Bitmap{});
        // ReadNewGlobal refuses a count beyond the end of the file before
        // allocating anything.
        DrawBitmap(ReadNewGlobal(qint64(b.bytes)), b.box.x1, b.box.y1, b.box.x2, b.box.y2);
        break;
    }
    case TsyExt101: {
        const auto b = body(tsy::Ext101{});
        DrawExt101(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case TsyExt102: {
        const auto b = body(tsy::Ext102{});
        DrawExt102(b.i1, b.i2, fromTsyBytes(b.text), b.r1, b.r2);
        break;
    }
    case TsyExt103: {
        const auto b = body(tsy::Ext103{});
        // Like LongText, this is followed by a record whose code is skipped and whose length gives
        // the raw bytes handed on.
        ReadWord();
        const std::uint16_t n = ReadWord();
        DrawExt103(ReadBytes(n), b.r1, b.r2, b.r3, b.r4);
        break;
    }
    case TsyAlignedText: {
        const auto b = body(tsy::AlignedText{});
        DrawAlignedText(b.angle, b.align, fromTsyBytes(b.text), b.x, b.y, b.z, b.height, b.widthfactor);
        break;
    }
    default:
        // Every code with a body size is handled above.
        break;
    }
}

// --- default handlers ------------------------------------------------------------

void g_object::DrawArc(double x, double y, double radius, double start, double end)
{
    // A step of zero would never reach the end bearing.
    const double step = ArcStep > 0.0 ? ArcStep : 1.0;
    // The loop starts one step past start and is a do-while, so it always draws at least one
    // chord. The last chord goes to the exact end bearing. For example, step 1 from 0 to 2.5 draws
    // 0→1, 1→2, then 2→2.5.
    bringArcIntoFirstTurn(start, end);
    double px, py, qx, qy;
    bearingPoint(x, y, start, radius, px, py);
    double a = start + step;
    int steps = 0;
    do {
        bearingPoint(x, y, a, radius, qx, qy);
        DrawLine(px, py, qx, qy);
        px = qx;
        py = qy;
        a += step;
    } while (a <= end && ++steps < MaxArcSteps);
    bearingPoint(x, y, end, radius, qx, qy);
    DrawLine(px, py, qx, qy);
}

void g_object::SetFillColor(std::uint32_t) {}
void g_object::SetFillStyle(std::uint8_t) {}

void g_object::DrawCircle(double x, double y, double radius)
{
    // A circle is a full turn of arc, from bearing 0 to 360.
    DrawArc(x, y, radius, 0.0, 360.0);
}

void g_object::BeginPolygon() {}
void g_object::DrawLongText(std::uint8_t, const QString&, double, double, double, double) {}

void g_object::DrawStrikeDip(double x, double y, double strike, double dip, double size)
{
    // A dip below 0.1 is drawn as a cross inside a circle, both of radius half the size.
    if (dip < 0.1) {
        const double h = size * 0.5;
        DrawLine(x - h, y, x + h, y);
        DrawLine(x, y - h, x, y + h);
        DrawCircle(x, y, h);
        return;
    }
    double p1x, p1y, p2x, p2y, tx, ty;
    // The strike line runs size each way from the point, so it is 2·size long. For example, strike
    // 200 gives the opposite bearing 20.
    bearingPoint(x, y, strike, size, p1x, p1y);
    bearingPoint(x, y, strike > 180 ? strike - 180 : strike + 180, size, p2x, p2y);
    DrawLine(p1x, p1y, p2x, p2y);
    // The dip tick points 90 degrees clockwise from the strike. For example, strike 300 gives 390,
    // brought back to 30.
    double tick = strike + 90;
    if (tick > 360)
        tick -= 360;
    bearingPoint(x, y, tick, size, tx, ty);
    DrawLine(x, y, tx, ty);
    // Dips below 1 show one decimal, such as 0.7; larger dips are rounded to whole degrees, so
    // 34.6 shows as 35.
    const QString label = dip < 1.0 ? QString::number(dip, 'f', 1) : QString::number(std::nearbyint(dip), 'f', 0);
    // The label is centred on the triangle made by the point, the strike end and the tick end,
    // then moved back by half its box.
    const double cx = (x + p1x + tx) / 3.0;
    const double cy = (y + p1y + ty) / 3.0;
    const double s = size / 3.0;
    DrawLabeledSymbol(90, label, true, cx - 0.5 * 1.2 * s, cy - 0.5 * 0.9 * s, 0.0, s, s);
}

void g_object::DrawAngledText(int, std::uint8_t, const QString&, double, double, double, double) {}
void g_object::DrawAlignedText(int, std::uint8_t, const QString&, double, double, double, double, double) {}
void g_object::SetFont(const QString&, int, std::uint8_t) {}

void g_object::DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy)
{
    // The negated tests also refuse NaN spacings, which would otherwise never stop a loop.
    if (!(dx > 0.0) || !(dy > 0.0))
        return;
    // A grid needing more than MaxGridLines lines in either direction draws nothing at all.
    if (std::abs(x2 - x1) / dx > MaxGridLines || std::abs(y2 - y1) / dy > MaxGridLines)
        return;
    // The counters end the loops where a spacing is too small to move a
    // large coordinate any further.
    const int maxLines = int(MaxGridLines) + 2;
    // xe and ye are the last grid positions not beyond x2 and y2. For example, x1 0, x2 10, dx 3
    // give xe 9 and vertical lines at 0, 3, 6 and 9.
    double xe = x1;
    for (int i = 0; xe + dx <= x2 && i < maxLines; ++i)
        xe += dx;
    double ye = y1;
    for (int i = 0; ye + dy <= y2 && i < maxLines; ++i)
        ye += dy;
    double x = x1;
    int n = 0;
    do {
        // Vertical lines run to ye and horizontal lines to xe, not to y2 and x2, so the grid ends
        // on its last full cell. With x2 below x1, xe stays at x1 and a single line is drawn.
        DrawLine(x, y1, x, ye);
        x += dx;
    } while (x <= xe && ++n < maxLines);
    double y = y1;
    n = 0;
    do {
        DrawLine(x1, y, xe, y);
        y += dy;
    } while (y <= ye && ++n < maxLines);
}

void g_object::DrawExt101(double, double, double, double) {}
void g_object::DrawExt102(int, int, const QString&, double, double) {}
void g_object::DrawExt103(const QByteArray&, double, double, double, double) {}
void g_object::DrawLine(double, double, double, double) {}
void g_object::DrawBitmap(const QByteArray&, double, double, double, double) {}

void g_object::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                               double yScale)
{
    const std::optional<TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const TPatternRec& rec = *found;
    // The corners are put in order, so the inside test and the tiling below can rely on x1 ≤ x2
    // and y1 ≤ y2.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double cw = xScale * rec.cellWidth;
    const double ch = yScale * rec.cellHeight;
    // Empty cells or non-positive scales would never leave the first tile;
    // a tile grid far beyond any drawing is skipped.
    if (!(cw > 0.0) || !(ch > 0.0))
        return;
    if (TooManyTiles(x2 - x1, y2 - y1, cw, ch))
        return;

    auto inside = [&](double x, double y) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; };
    // Moves the outside end b of a stroke from the inside end a to the edge.
    auto toEdge = [&](double ax, double ay, double& bx, double& by) {
        double mx = (ax + bx) / 2, my = (ay + by) / 2;
        // The point is found by halving: the midpoint replaces whichever end lies on its side of
        // the edge. This stops after 101 halvings or once the ends are within 1e-6.
        for (int i = 0; i < 101 && std::hypot(bx - ax, by - ay) >= 1e-6; ++i) {
            mx = (ax + bx) / 2;
            my = (ay + by) / 2;
            if (inside(mx, my)) {
                ax = mx;
                ay = my;
            } else {
                bx = mx;
                by = my;
            }
        }
        bx = mx;
        by = my;
    };

    TilePatternStrokes(strokesOf(rec), x1, y1, x2, y2, cw, ch, xScale, yScale, NoTileCap, [&](double px, double py, double qx, double qy) {
                           // Strokes wholly inside are drawn as they are, and strokes with one end
                           // inside are cut at the edge. Strokes with both ends outside are
                           // dropped.
                           const bool pIn = inside(px, py), qIn = inside(qx, qy);
                           if (pIn && qIn) {
                               DrawLine(px, py, qx, qy);
                           } else if (pIn) {
                               toEdge(px, py, qx, qy);
                               DrawLine(px, py, qx, qy);
                           } else if (qIn) {
                               toEdge(qx, qy, px, py);
                               DrawLine(px, py, qx, qy);
                           }
                       });
}

void g_object::SetPenColor(std::uint32_t) {}
void g_object::SetPenStyle(std::uint8_t) {}
void g_object::SetPenWidth(std::int32_t) {}
void g_object::BeginPatternPolygon(int, double, double) {}

void g_object::BeginPolyline()
{
    double cx = 0, cy = 0, x = 0, y = 0;
    bool first = true;
    // Consecutive points are joined, so a single point draws nothing. The list ends at EndList, at
    // the end of the file, or at the first other record, which is left pending.
    while (ReadListRecord(x, y) == ListRecord::Point) {
        if (!first)
            DrawLine(cx, cy, x, y);
        cx = x;
        cy = y;
        first = false;
    }
}

void g_object::DrawRectangle(double x1, double y1, double x2, double y2)
{
    // The four sides are drawn in turn, from (x1, y1) round to the same corner.
    DrawLine(x1, y1, x1, y2);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x2, y2, x2, y1);
    DrawLine(x2, y1, x1, y1);
}

void g_object::DrawFilledRect(double, double, double, double) {}
void g_object::DrawFilledRect2(double, double, double, double) {}

void g_object::DrawPie(double x, double y, double radius, double start, double end)
{
    double ex, ey;
    // A pie is the radius to the start bearing, the arc, then the radius to the end bearing.
    bearingPoint(x, y, start, radius, ex, ey);
    DrawLine(x, y, ex, ey);
    DrawArc(x, y, radius, start, end);
    bearingPoint(x, y, end, radius, ex, ey);
    DrawLine(x, y, ex, ey);
}

void g_object::DrawBoxText(int, int, const QString&, std::uint8_t, double, double, double, double) {}

void g_object::DrawSymbol(int symbol, double x, double y, double, double width, double height, double)
{
    TSymbolLib* lib = SymbolLib();
    // Z and angle are not used here; out-of-range numbers or a missing library draw nothing.
    if (!lib || symbol < 0 || symbol > TsyMaxSymbol || !lib->Get(symbol))
        return;
    const TSymbolRec rec = lib->rec();
    for (int i = 0; i < rec.strokeCount(); ++i) {
        const Stroke& s = rec.strokes[size_t(i)];
        // Stroke coordinates are scaled by a tenth of the width and height. For example, width 2
        // puts a stroke x of 5 at x + 1, and 10 at x + 2.
        DrawLine(x + width * 0.1 * s.x1, y + height * 0.1 * s.y1, x + width * 0.1 * s.x2, y + height * 0.1 * s.y2);
    }
}

void g_object::DrawRecord32(std::uint8_t, std::uint32_t, std::uint8_t, double, double, double, double) {}

void g_object::DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double,
                                 double charWidth, double charHeight)
{
    LineFn line;
    // Without draw, the line function stays empty and drawStrokeText is used only to get the
    // label's box.
    if (draw)
        line = [this](double x1, double y1, double x2, double y2) { DrawLine(x1, y1, x2, y2); };
    // The box is kept in m_labelBox, which WriteLabeledSymbol and the axis labels read after the
    // call.
    m_labelBox = drawStrokeText(SymbolLib(), angle, text, x, y, charWidth, charHeight, line);
}

void g_object::DrawText(const QString&, double, double) {}

void g_object::DrawAxis(bool verticalLabels, bool automatic, double x1, double y1, double x2, double y2,
                        double xmin, double ymin, double xmax, double ymax, double xMajor, double yMajor)
{
    const AxisFrame frame{x1, y1, x2, y2, xmin, ymin, xmax, ymax, verticalLabels, automatic, xMajor, yMajor};
    AxisPainter painter;
    painter.line = [this](double a, double b, double c, double d) { DrawLine(a, b, c, d); };
    // Axis labels go through DrawLabeledSymbol, and the box it leaves is returned so drawAxisFrame
    // can place labels by the area they cover.
    painter.label = [this](double bearing, const QString& text, bool draw, double x, double y, double cw,
                           double ch) {
        DrawLabeledSymbol(int(bearing), text, draw, x, y, 0.0, cw, ch);
        return m_labelBox;
    };
    drawAxisFrame(frame, painter);
}

}  // namespace gfx
