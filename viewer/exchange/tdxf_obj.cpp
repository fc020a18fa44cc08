/*
 * Writes a TSY drawing as a DXF text file while the drawing is replayed. BeginExport takes the
 * options and source extents, derives the scales and the line and pattern units, opens the output,
 * writes the HEADER, TABLES and BLOCKS sections, and opens ENTITIES. Each replay handler then
 * appends entities, and Finish closes the section, writes EOF and commits. Groups collect in a
 * memory buffer that is written out at a megabyte or at the end. The pen handlers only store state
 * that later entities read, so state records must precede the shapes they apply to.
 */
#include "viewer/exchange/tdxf_obj.h"

#include "base/error.h"
#include "graphics/patternlib.h"
#include "graphics/patterntiling.h"
#include "graphics/symbollib.h"
#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"
#include "kit/geometry.h"
#include "kit/status.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include "platform/savefile.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace viewer {

namespace {

// The buffer is written to the file once it holds at least this many bytes (1 MiB).
constexpr qsizetype FlushSize = 1 << 20;
// Angled and aligned texts are cut to this many characters; box texts are not cut.
constexpr int MaxTextChars = 60;
// The line type that the layer table, rectangles and pattern lines name whatever the pen style.
const QByteArray Continuous = "CONTINUOUS";

}  // namespace

TDXF_Obj::TDXF_Obj() = default;

// Finish resets m_file before any throw of its own, so the cancel is reached only by an export
// stopped between BeginExport and a completed flush.
TDXF_Obj::~TDXF_Obj()
{
    // An export that did not reach Finish leaves no file behind.
    if (m_file)
        m_file->cancelWriting();
}

// --- groups ------------------------------------------------------------------

QByteArray TDXF_Obj::realText(double v)
{
    // A value that is not finite is written as 0, so every real group still holds a number.
    if (!std::isfinite(v))
        v = 0.0;
    char buf[64];
    // %.14E gives 15 significant digits; the exponent is then rebuilt below as a sign and four
    // digits.
    std::snprintf(buf, sizeof buf, "%.14E", v);
    // buf: [-]d.ddddddddddddddE(+|-)dd[d]
    const char* e = std::strchr(buf, 'E');
    QByteArray out;
    out.reserve(23);
    // A positive value takes a space where the minus sign would go, so every result is 23
    // characters.
    if (buf[0] == '-')
        out.append(buf, e - buf);
    else
        out.append(' ').append(buf, e - buf);
    // Example: 1.5 prints as 1.50000000000000E+00 and becomes " 1.50000000000000E+0000"; an
    // exponent of -3 becomes E-0003.
    out.append('E').append(e[1]);
    const int exponent = std::atoi(e + 2);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", exponent);
    out.append(digits);
    return out;
}

// Without force the buffer waits until it reaches FlushSize. A short write clears the buffer
// before throwing, so those bytes are never retried.
void TDXF_Obj::flush(bool force)
{
    if (!m_file || (!force && m_buffer.size() < FlushSize))
        return;
    if (!m_buffer.isEmpty() && m_file->write(m_buffer) != m_buffer.size()) {
        m_buffer.clear();
        throw base::IoError(base::IoError::WriteFailed, DxfFileName,
                           QStringLiteral("Unable to write ") + DxfFileName + QStringLiteral(": ") + m_file->errorString());
    }
    m_buffer.clear();
}

void TDXF_Obj::groupText(int code, const QByteArray& text)
{
    // Each group is a code line followed by a value line, and both end in CR LF.
    m_buffer.append(QByteArray::number(code)).append("\r\n").append(text).append("\r\n");
    flush(false);
}

void TDXF_Obj::groupText(int code, const QString& text)
{
    // A line end inside a text would break the group in two.
    QByteArray bytes = platform::toWindows1252(text);
    bytes.replace('\r', ' ').replace('\n', ' ');
    groupText(code, bytes);
}

void TDXF_Obj::groupInt(int code, long long value)
{
    groupText(code, QByteArray::number(value));
}

void TDXF_Obj::groupReal(int code, double value)
{
    groupText(code, realText(value));
}

// Group 8 names the entity's layer, and every entity written here carries it.
void TDXF_Obj::layer()
{
    groupText(8, m_layer);
}

// Group 62 carries the colour number chosen by the last SetPenColor.
void TDXF_Obj::colour()
{
    groupInt(62, m_colorNumber);
}

void TDXF_Obj::elevation(double z)
{
    // Group 30 (z) is written only when elevations are included; otherwise entities stay flat.
    if (m_elevations)
        groupReal(30, z);
}

const char* TDXF_Obj::lineTypeName() const
{
    // Pen styles 1 to 4 match the four line types defined in the LTYPE table, and any other style
    // is continuous.
    switch (m_penStyle) {
    case 1: return "DASHED";
    case 2: return "DOTTED";
    case 3: return "DASHDOT";
    case 4: return "DOTDASHDOT";
    default: return "CONTINUOUS";
    }
}

void TDXF_Obj::lineType()
{
    groupText(6, QByteArray(lineTypeName()));
}

void TDXF_Obj::polylineWidths()
{
    // Widths of 0 and 1 keep DXF's default width. A wider pen gives equal start and end widths of
    // a hundredth of the line unit per step, so width 5 with a line unit of 20 gives 1.0.
    if (m_penWidth <= 1)
        return;
    groupReal(40, m_lineUnit * m_penWidth * 0.01);
    groupReal(41, m_lineUnit * m_penWidth * 0.01);
}

void TDXF_Obj::arcWidth()
{
    // Arcs and circles carry their width in group 39, computed with the same formula as polylines.
    if (m_penWidth > 1)
        groupReal(39, m_lineUnit * m_penWidth * 0.01);
}

// --- the start and the end ----------------------------------------------------------

DxfExportStart TDXF_Obj::BeginExport(DxfOptions& options, const std::function<bool(DxfOptions&)>& choose)
{
    // choose may change the options, and a false answer cancels before anything is read or
    // written.
    if (choose && !choose(options))
        return DxfExportStart::Cancelled;
    // A rescale whose scale reads as 0 throws before the source is opened.
    if (const auto problem = dxfOptionsProblem(options))
        throw base::Error(*problem);
    // Layer names are cut to 80 characters.
    m_layer = options.layer.left(80);
    m_penColorItem = options.penColorItem;
    m_elevations = options.includeElevations;
    m_rescale = options.rescale;
    if (m_rescale) {
        m_hScale = realOrZero(options.horizontalScale);
        m_vScale = realOrZero(options.verticalScale);
        m_xOrigin = realOrZero(options.xOrigin);
        m_yOrigin = realOrZero(options.yOrigin);
    } else {
        // Without rescale, radii and text heights divided by these scales keep their size.
        m_hScale = m_vScale = 1.0;
        m_xOrigin = m_yOrigin = 0.0;
    }

    // Only the header is needed here, since the open fills Xmin to Ymax. The drawing itself is
    // replayed later by Play.
    OpenRead();
    if (!IsOpen())
        return DxfExportStart::NotGraphicsFile;
    Close();

    // ComputeExportScales
    m_width = Xmax - Xmin;
    m_height = Ymax - Ymin;
    // These are reciprocal scales, so a horizontal scale text of 100 gives 0.01.
    m_sx = m_rescale ? 1.0 / m_hScale : 1.0;
    m_sy = m_rescale ? 1.0 / m_vScale : 1.0;
    // Fast patterns double the pattern unit, which makes pattern cells larger so that fewer
    // strokes are written.
    const double d = options.fastPatterns ? 2.0 : 1.0;
    // The pattern unit is 2% (4% with fast patterns) of the larger of an eighth of the scaled
    // width and the scaled height divided by 10.5. Example without rescale: width 800 and height
    // 210 give a = 100 and b = 20, so the unit is 2, or 4 with fast patterns.
    const double a = m_width * m_sx * 0.125, b = m_height * m_sy / 10.5;
    m_patternUnit = (a > b ? a : b) * 0.02 * d;
    // The line unit, a tenth of the scaled width, sizes the dash patterns and the pen widths.
    m_lineUnit = m_sx * m_width * 0.1;

    // The output is created only after the source proved to be a drawing, so a bad source leaves
    // no file.
    m_file = std::make_unique<platform::OutputFile>(DxfFileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        // m_file is dropped before throwing, so the destructor has nothing to cancel.
        m_file.reset();
        throw base::IoError(base::IoError::AccessDenied, DxfFileName,
                           QStringLiteral("Unable to create ") + DxfFileName + QStringLiteral(": ") + why);
    }
    // m_fileOpen lets Finish run only once.
    m_fileOpen = true;
    // The default text style's height comes from the drawing height before any scaling.
    writeHeaderSections(m_height);
    return DxfExportStart::Started;
}

void TDXF_Obj::writeHeaderSections(double height)
{
    groupText(0, QByteArray("SECTION"));
    groupText(2, QByteArray("HEADER"));
    // Both the extents and the limits are the source header's extents, passed through DxfX and
    // DxfY.
    for (const auto& [name, x, y] : {std::tuple{"$EXTMIN", Xmin, Ymin}, std::tuple{"$EXTMAX", Xmax, Ymax},
                                     std::tuple{"$LIMMIN", Xmin, Ymin}, std::tuple{"$LIMMAX", Xmax, Ymax}}) {
        groupText(9, QByteArray(name));
        groupReal(10, DxfX(x));
        groupReal(20, DxfY(y));
    }
    groupText(0, QByteArray("ENDSEC"));

    groupText(0, QByteArray("SECTION"));
    groupText(2, QByteArray("TABLES"));
    groupText(0, QByteArray("TABLE"));
    groupText(2, QByteArray("LAYER"));
    // The layer table holds a single layer, in colour 7 with the continuous line type.
    groupInt(70, 1);
    groupText(0, QByteArray("LAYER"));
    groupText(2, m_layer);
    groupInt(62, 7);
    groupText(6, Continuous);
    groupInt(70, 0);
    groupText(0, QByteArray("ENDTAB"));

    groupText(0, QByteArray("TABLE"));
    groupText(2, QByteArray("STYLE"));
    groupInt(70, 1);
    groupText(0, QByteArray("STYLE"));
    groupText(2, QByteArray("TXT"));
    groupInt(70, 0);
    // The TXT style's fixed height is 2% of the height passed in, so 210 gives 4.2.
    groupReal(40, height * 0.02);
    groupReal(41, 1.0);
    groupReal(50, 0.0);
    groupInt(71, 0);
    groupReal(42, 0.2);
    groupText(3, QByteArray("TXT"));
    groupText(4, QByteArray());
    groupText(0, QByteArray("ENDTAB"));

    // Each pattern's total length is the sum of its dashes and gaps.
    struct LineTypeDef {
        const char* name;
        std::vector<double> elements;
    };
    const double u = m_lineUnit;
    const LineTypeDef types[] = {
        {"DASHED", {0.125 * u, -0.0625 * u}},
        {"DASHDOT", {0.125 * u, -0.05 * u, 0.005 * u, -0.05 * u}},
        {"DOTDASHDOT", {0.005 * u, -0.05 * u, 0.125 * u, -0.05 * u, 0.005 * u, -0.05 * u}},
        {"DOTTED", {0.005 * u, -0.05 * u}},
    };
    groupText(0, QByteArray("TABLE"));
    groupText(2, QByteArray("LTYPE"));
    groupInt(70, 3);
    for (const LineTypeDef& t : types) {
        groupText(0, QByteArray("LTYPE"));
        groupText(2, QByteArray(t.name));
        groupInt(70, 64);
        groupText(3, QByteArray(t.name));
        groupInt(72, 65);
        groupInt(73, qsizetype(t.elements.size()));
        // Example: with a line unit of 20, DASHED has the elements 2.5 and -1.25, so its total
        // length is 3.75.
        double total = 0;
        for (double e : t.elements)
            total += std::abs(e);
        groupReal(40, total);
        for (double e : t.elements)
            groupReal(49, e);
    }
    groupText(0, QByteArray("ENDTAB"));
    groupText(0, QByteArray("ENDSEC"));

    // The BLOCKS section stays empty, and ENTITIES is left open for the replay handlers until
    // Finish closes it.
    groupText(0, QByteArray("SECTION"));
    groupText(2, QByteArray("BLOCKS"));
    groupText(0, QByteArray("ENDSEC"));
    groupText(0, QByteArray("SECTION"));
    groupText(2, QByteArray("ENTITIES"));
}

void TDXF_Obj::Finish()
{
    // A second call, or a call after a BeginExport that did not start, does nothing.
    if (!m_fileOpen)
        return;
    groupText(0, QByteArray("ENDSEC"));
    groupText(0, QByteArray("EOF"));
    // force writes out whatever is still below FlushSize; if this throws, m_file stays set and the
    // destructor discards the file.
    flush(true);
    m_fileOpen = false;
    // The error text is taken before m_file is reset, because it is still needed for the message.
    const bool ok = m_file->commit();
    const QString why = m_file->errorString();
    m_file.reset();
    if (!ok)
        throw base::IoError(base::IoError::WriteFailed, DxfFileName,
                           QStringLiteral("Unable to write ") + DxfFileName + QStringLiteral(": ") + why);
}

// --- pen state ------------------------------------------------------------------------

int TDXF_Obj::colorNumberOf(std::uint32_t color)
{
    // The colour is read as 0x00BBGGRR, with red in the lowest byte.
    const int r = int(color & 0xFF), g = int((color >> 8) & 0xFF), b = int((color >> 16) & 0xFF);
    const int avg = (r + g + b) / 3;
    // Colours near black or near white (an average under 50 or over 225) become number 7.
    if (avg < 50 || avg > 225)
        return 7;
    // Each channel at or above the average sets a bit (blue 1, green 2, red 4), and the table
    // turns that set into a colour number. Example: 0x0000C8 has r 200 and an average of 66, so
    // only red qualifies, giving index 4 and number 1.
    const int index = (b >= avg ? 1 : 0) | (g >= avg ? 2 : 0) | (r >= avg ? 4 : 0);
    static constexpr int numbers[8] = {7, 5, 3, 4, 1, 6, 2, 7};
    return numbers[index];
}

void TDXF_Obj::SetPenColor(std::uint32_t color)
{
    m_colorNumber = colorNumberOf(color);
}

void TDXF_Obj::SetPenStyle(std::uint8_t style)
{
    m_penStyle = style;
}

void TDXF_Obj::SetPenWidth(std::int32_t width)
{
    m_penWidth = width;
}

// --- lines and polylines ------------------------------------------------------------------

void TDXF_Obj::twoPointPolyline(double x1, double y1, double x2, double y2, double z)
{
    // Each line becomes a POLYLINE of its own, with two VERTEX entities and a SEQEND. When
    // elevations are on, z goes to the polyline and to both vertices.
    groupText(0, QByteArray("POLYLINE"));
    layer();
    colour();
    // The polyline's own point is 0,0, and its vertices carry the coordinates.
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    elevation(z);
    lineType();
    groupInt(66, 1);
    polylineWidths();
    colour();
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        groupText(0, QByteArray("VERTEX"));
        layer();
        groupReal(10, DxfX(x));
        groupReal(20, DxfY(y));
        elevation(z);
    }
    groupText(0, QByteArray("SEQEND"));
}

void TDXF_Obj::DrawLine(double x1, double y1, double x2, double y2)
{
    // Only a 3-D line record updates m_lastZ1, and only its z1 is kept. Any other line reaching
    // here reuses the z of the last 3-D line.
    if (RecordCode() == gfx::TsyLine3D) {
        base::ByteReader r(RecordBody(), FileName);
        m_lastZ1 = base::readFields<gfx::tsy::Line3D>(r).z1;
    }
    twoPointPolyline(x1, y1, x2, y2, m_lastZ1);
}

void TDXF_Obj::DrawSymbol(int symbol, double x, double y, double z, double width, double height, double)
{
    gfx::TSymbolLib* lib = SymbolLib();
    // A missing library, a number outside 0 to TsyMaxSymbol, or a symbol the library cannot load
    // writes nothing.
    if (!lib || symbol < 0 || symbol > gfx::TsyMaxSymbol || !lib->Get(symbol))
        return;
    const gfx::TSymbolRec rec = lib->rec();
    // Stroke coordinates are tenths of the symbol's width and height. Example: a stroke end at 5
    // with a width of 2 lies 1.0 to the right of x.
    for (int i = 0; i < rec.strokeCount(); ++i) {
        const gfx::Stroke& s = rec.strokes[size_t(i)];
        twoPointPolyline(x + width * 0.1 * s.x1, y + height * 0.1 * s.y1, x + width * 0.1 * s.x2,
                         y + height * 0.1 * s.y2, z);
    }
}

void TDXF_Obj::BeginPolyline()
{
    // The polyline attribute becomes the elevation of the polyline and of every vertex.
    const double a = PolylineAttribute();
    groupText(0, QByteArray("POLYLINE"));
    layer();
    colour();
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    // 136 is 128 plus the 3-D polyline bit 8, and it is used only when z values are written.
    if (m_elevations) {
        groupReal(30, a);
        groupInt(70, 136);
    } else {
        groupInt(70, 128);
    }
    lineType();
    groupInt(66, 1);
    polylineWidths();
    colour();
    double x = 0, y = 0;
    // Points are written as they are read, and any result other than a point ends the list.
    while (ReadListRecord(x, y) == ListRecord::Point) {
        groupText(0, QByteArray("VERTEX"));
        layer();
        lineType();
        colour();
        groupReal(10, DxfX(x));
        groupReal(20, DxfY(y));
        elevation(a);
        if (m_elevations)
            groupInt(70, 32);  // a vertex of a 3D polyline
    }
    groupText(0, QByteArray("SEQEND"));
    layer();
    lineType();
}

void TDXF_Obj::BeginPolygon()
{
    groupText(0, QByteArray("POLYLINE"));
    layer();
    colour();
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    groupInt(70, 128);
    lineType();
    groupInt(66, 1);
    polylineWidths();
    colour();
    double x = 0, y = 0, firstX = 0, firstY = 0;
    bool first = true;
    auto vertex = [&](double vx, double vy) {
        groupText(0, QByteArray("VERTEX"));
        layer();
        lineType();
        colour();
        groupReal(10, DxfX(vx));
        groupReal(20, DxfY(vy));
    };
    ListRecord r;
    // r keeps the result that stopped the loop, which decides below whether the outline is closed;
    // for an empty list first stays true, so nothing is added.
    while ((r = ReadListRecord(x, y)) == ListRecord::Point) {
        if (first) {
            firstX = x;
            firstY = y;
            first = false;
        }
        vertex(x, y);
    }
    // The end record closes the outline; a list cut short by another record
    // stays open.
    if (r == ListRecord::End && !first)
        vertex(firstX, firstY);
    groupText(0, QByteArray("SEQEND"));
    layer();
    lineType();
}

void TDXF_Obj::DrawRectangle(double x1, double y1, double x2, double y2)
{
    // A rectangle is written as a closed polyline (flag 129) with four corners. It is always
    // continuous whatever the pen style, and it carries no widths and no z.
    groupText(0, QByteArray("POLYLINE"));
    layer();
    colour();
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    groupInt(70, 129);
    groupText(6, Continuous);
    groupInt(66, 1);
    colour();
    const std::pair<double, double> corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i) {
        groupText(0, QByteArray("VERTEX"));
        layer();
        if (i > 0)
            groupText(6, Continuous);
        colour();
        groupReal(10, DxfX(corners[i].first));
        groupReal(20, DxfY(corners[i].second));
    }
    groupText(0, QByteArray("SEQEND"));
    layer();
    groupText(6, Continuous);
}

// --- arcs and circles ---------------------------------------------------------------

void TDXF_Obj::DrawArc(double x, double y, double radius, double start, double end)
{
    // The TSY arc runs clockwise from the smaller bearing to the larger;
    // DXF arcs run counter-clockwise between angles from the x axis.
    if (start > end)
        std::swap(start, end);
    // Bearings turn clockwise from north, and 90 minus the bearing, wrapped into 0 to 360, gives
    // the DXF angle. Example: a bearing of 180 gives 270, and a bearing of 45 gives 45.
    auto fromBearing = [](double b) {
        double a = std::fmod(90.0 - b, 360.0);
        if (a < 0)
            a += 360.0;
        return a;
    };
    groupText(0, QByteArray("ARC"));
    layer();
    colour();
    groupReal(10, DxfX(x));
    groupReal(20, DxfY(y));
    // Arcs and circles lie at z 0 when elevations are on.
    elevation(0.0);
    lineType();
    // The radius is divided by the horizontal scale only, so a radius of 50 at scale 100 becomes
    // 0.5.
    groupReal(40, radius / m_hScale);
    // End and start change places because the direction reverses. Example: bearings 0 to 90 give
    // start angle 0 and end angle 90, which is the same quarter circle.
    groupReal(50, fromBearing(end));
    groupReal(51, fromBearing(start));
    arcWidth();
}

void TDXF_Obj::DrawCircle(double x, double y, double radius)
{
    groupText(0, QByteArray("CIRCLE"));
    layer();
    colour();
    groupReal(10, DxfX(x));
    groupReal(20, DxfY(y));
    elevation(0.0);
    lineType();
    groupReal(40, radius / m_hScale);
    arcWidth();
}

// --- texts ---------------------------------------------------------------------

void TDXF_Obj::DrawAngledText(int angle, std::uint8_t, const QString& text, double x, double y, double z, double size)
{
    // The text height is divided by the vertical scale.
    const double h = size / m_vScale;
    // The angle follows the same 90-minus rule as arc bearings and is wrapped into 0 to 359, so an
    // angle of 120 gives 330.
    int r = (90 - angle) % 360;
    if (r < 0)
        r += 360;
    groupText(0, QByteArray("TEXT"));
    layer();
    colour();
    groupReal(10, DxfX(x));
    // The insertion point is lowered by one text height, so the TSY point sits one height above
    // the DXF baseline point.
    groupReal(20, DxfY(y) - h);
    elevation(z);
    groupReal(40, h);
    groupText(1, text.left(MaxTextChars));
    groupInt(50, r);
}

void TDXF_Obj::DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double z,
                               double height, double widthFactor)
{
    const double h = height / m_vScale;
    // Only the last two digits of the alignment count. Example: 123 gives code 23, so tens 2
    // (baseline) and units 3 (end) give h72 2 and v73 0.
    const int code = alignment % 100;
    const int v = code / 10, t = code % 10;
    // TSY: units 1 begin, 2 centre, 3 end; tens 1 top, 2 baseline, 3 bottom.
    const int h72 = t >= 1 && t <= 3 ? t - 1 : 0;
    // In DXF, group 73 counts 0 for baseline, 1 for bottom and 3 for top. So a TSY top maps to 3
    // and a bottom to 1, while a baseline or unknown digit gives 0.
    const int v73 = v == 1 ? 3 : (v == 3 ? 1 : 0);
    groupText(0, QByteArray("TEXT"));
    layer();
    colour();
    groupReal(10, DxfX(x));
    groupReal(20, DxfY(y));
    elevation(z);
    groupReal(40, h);
    // A TSY width factor of 0.5 is a character half as wide as high, which
    // is DXF's normal width 1.
    if (widthFactor != 0.0)
        groupReal(41, widthFactor * 2.0);
    groupText(1, text.left(MaxTextChars));
    groupInt(50, 90 - angle);
    groupInt(72, h72);
    groupInt(73, v73);
    // The second point (groups 11/21) is written, equal to the first, only for an alignment other
    // than the default.
    if (h72 > 0 || v73 > 0) {
        groupReal(11, DxfX(x));
        groupReal(21, DxfY(y));
    }
}

void TDXF_Obj::DrawBoxText(int, int, const QString& text, std::uint8_t frame, double left, double bottom, double right,
                           double top)
{
    // The corners are converted first and then ordered, so reversed corners still give a positive
    // width and height.
    double X1 = DxfX(left), X2 = DxfX(right), Y1 = DxfY(bottom), Y2 = DxfY(top);
    if (X1 > X2)
        std::swap(X1, X2);
    if (Y1 > Y2)
        std::swap(Y1, Y2);
    // The text fills 94% of the box height, centred vertically, with a 3% margin at each side.
    // Example: a box 100 wide and 10 high gives a margin of 3, a height of 9.4 and 0.3 below the
    // text.
    const double mx = (X2 - X1) * 0.03;
    const double th = (Y2 - Y1) * 0.94;
    const double my = ((Y2 - Y1) - th) * 0.5;
    groupText(0, QByteArray("TEXT"));
    layer();
    colour();
    groupReal(10, X1 + mx);
    groupReal(20, Y1 + my);
    if (m_elevations)
        groupReal(30, 0.0);
    groupReal(40, th);
    groupText(1, text);
    groupInt(50, 0);
    // Alignment 5 fits the text between the two points, stretching it across the width between the
    // margins.
    groupInt(72, 5);
    groupReal(11, X2 - mx);
    groupReal(21, Y1 + my);
    if (m_elevations)
        groupReal(31, 0.0);
    // The frame goes through DrawRectangle with the unconverted corners, which it converts itself.
    if (frame)
        DrawRectangle(left, bottom, right, top);
}

// --- pattern fills -------------------------------------------------------------------

void TDXF_Obj::writeLineEntity(double x1, double y1, double x2, double y2)
{
    // These coordinates are already in DXF units, because callers convert them before tiling.
    groupText(0, QByteArray("LINE"));
    layer();
    colour();
    groupText(6, Continuous);
    groupReal(10, x1);
    groupReal(20, y1);
    groupReal(11, x2);
    groupReal(21, y2);
}

void TDXF_Obj::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale, double yScale)
{
    double X1 = DxfX(x1), X2 = DxfX(x2), Y1 = DxfY(y1), Y2 = DxfY(y2);
    if (X1 > X2)
        std::swap(X1, X2);
    if (Y1 > Y2)
        std::swap(Y1, Y2);
    // A box of zero width or zero height writes nothing.
    if (!(X1 < X2 && Y1 < Y2))
        return;
    // A pattern that DrawablePattern does not return writes nothing.
    const std::optional<gfx::TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const gfx::TPatternRec& rec = *found;
    // Pattern sizes are the record's scale factors times the pattern unit. Example: xScale 1 with
    // a unit of 2 and a cell width of 10 gives cells 20 wide.
    const double px = xScale * m_patternUnit, py = yScale * m_patternUnit;
    const double cw = px * rec.cellWidth, ch = py * rec.cellHeight;
    // A cell of zero or negative size, or one that would need too many tiles for the box, writes
    // nothing.
    if (!(cw > 0.0) || !(ch > 0.0) || gfx::TooManyTiles(X2 - X1, Y2 - Y1, cw, ch))
        return;
    gfx::TilePatternStrokes(gfx::strokesOf(rec), X1, Y1, X2, Y2, cw, ch, px, py, gfx::NoTileCap,
                            [&](double pX, double pY, double qX, double qY) {
                                // A stroke is written only when CutStrokeToBox reports a part to
                                // keep, using the ends as it left them.
                                if (gfx::CutStrokeToBox(X1, Y1, X2, Y2, pX, pY, qX, qY))
                                    writeLineEntity(pX, pY, qX, qY);
                            });
}

void TDXF_Obj::BeginPatternPolygon(int pattern, double xScale, double yScale)
{
    // The pattern sizes are fixed first, and the outline is written even when no fill follows.
    const double px = xScale * m_patternUnit, py = yScale * m_patternUnit;
    // The outline, written while the list is read.
    groupText(0, QByteArray("POLYLINE"));
    layer();
    colour();
    groupReal(10, 0.0);
    groupReal(20, 0.0);
    groupInt(70, 129);
    lineType();
    groupInt(66, 1);
    colour();
    std::vector<std::array<double, 2>> corners;
    // The bounds start inverted so that the first corner sets them.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    double x = 0, y = 0;
    while (ReadListRecord(x, y) == ListRecord::Point) {
        const double X = DxfX(x), Y = DxfY(y);
        // A point equal to the one before is skipped, in both the outline and the corner list.
        if (!corners.empty() && corners.back()[0] == X && corners.back()[1] == Y)
            continue;
        corners.push_back({X, Y});
        xmin = std::min(xmin, X);
        xmax = std::max(xmax, X);
        ymin = std::min(ymin, Y);
        ymax = std::max(ymax, Y);
        groupText(0, QByteArray("VERTEX"));
        layer();
        lineType();
        colour();
        groupReal(10, X);
        groupReal(20, Y);
    }
    groupText(0, QByteArray("SEQEND"));
    layer();
    lineType();

    // An outline whose bounds have no area, or that has fewer than three corners, gets no fill.
    if (!(xmax > xmin && ymax > ymin) || corners.size() < 3)
        return;
    const std::optional<gfx::TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const double cw = px * found->cellWidth, ch = py * found->cellHeight;
    if (!(cw > 0.0) || !(ch > 0.0) || gfx::TooManyTiles(xmax - xmin, ymax - ymin, cw, ch))
        return;
    // Three corners fill as one triangle. Four corners fill only when corners 0 and 1 share an x
    // and corners 2 and 3 share an x, split along the 0-2 diagonal into triangles 2-3-0 and 0-1-2.
    // Other four-corner shapes stay unfilled, and five or more corners only bring up a message.
    if (corners.size() == 3) {
        fillTriangle(corners, 0, 1, 2, *found, px, py, cw, ch, xmin, ymin, xmax, ymax);
    } else if (corners.size() == 4) {
        if (corners[0][0] == corners[1][0] && corners[2][0] == corners[3][0]) {
            kit::WriteStatusLine(QStringLiteral("Splitting 4-sided polygon into two triangles ..."));
            fillTriangle(corners, 2, 3, 0, *found, px, py, cw, ch, xmin, ymin, xmax, ymax);
            fillTriangle(corners, 0, 1, 2, *found, px, py, cw, ch, xmin, ymin, xmax, ymax);
        }
    } else {
        platform::prompter().information(QStringLiteral("Error: polygons over 4 points can't be filled."));
    }
}

void TDXF_Obj::fillTriangle(const std::vector<std::array<double, 2>>& c, int a, int b, int d,
                            const gfx::TPatternRec& rec, double px, double py, double cw, double ch, double xmin,
                            double ymin, double xmax, double ymax)
{
    kit::WriteStatusLine(QStringLiteral("Clipping within triangle ..."));
    // t holds the three chosen corners in the order given, which also fixes the side order used
    // below.
    const double t[3][2] = {{c[a][0], c[a][1]}, {c[b][0], c[b][1]}, {c[d][0], c[d][1]}};
    auto inside = [&](double x, double y) {
        return kit::PointInTriangle(t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1], x, y);
    };
    // Sides T1-T2, T2-T3, T3-T1 in this order.
    auto crossing = [&](int side, double ax, double ay, double bx, double by, double& x, double& y) {
        const int from = side, to = (side + 1) % 3;
        return kit::SegmentIntersect(x, y, ax, ay, bx, by, t[from][0], t[from][1], t[to][0], t[to][1]);
    };
    // Strokes are tiled over the bounds of the whole polygon and then cut to this triangle.
    gfx::TilePatternStrokes(gfx::strokesOf(rec), xmin, ymin, xmax, ymax, cw, ch, px, py, gfx::NoTileCap,
                            [&](double pX, double pY, double qX, double qY) {
                                const bool pIn = inside(pX, pY), qIn = inside(qX, qY);
                                // A stroke with both ends inside is kept whole.
                                if (pIn && qIn) {
                                    writeLineEntity(pX, pY, qX, qY);
                                } else if (pIn || qIn) {
                                    const double iX = pIn ? pX : qX, iY = pIn ? pY : qY;
                                    for (int side = 0; side < 3; ++side) {
                                        double x = 0, y = 0;
                                        if (crossing(side, pX, pY, qX, qY, x, y)) {
                                            writeLineEntity(iX, iY, x, y);
                                            break;
                                        }
                                    }
                                } else if (inside((pX + qX) / 2, (pY + qY) / 2)) {
                                    double xs[3], ys[3];
                                    bool found[3];
                                    for (int side = 0; side < 3; ++side)
                                        found[side] = crossing(side, pX, pY, qX, qY, xs[side], ys[side]);
                                    // The side pairs are tried in the order 0-1, 0-2, 1-2, and
                                    // each pair with both crossings found is written.
                                    for (const auto& [i1, i2] :
                                         {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
                                        if (found[i1] && found[i2])
                                            writeLineEntity(xs[i1], ys[i1], xs[i2], ys[i2]);
                                }
                            });
}

}  // namespace viewer
