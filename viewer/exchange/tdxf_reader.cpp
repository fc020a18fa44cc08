/*
 * Reads an ASCII DXF file and turns its LINE, POLYLINE with VERTEX and SEQEND, LWPOLYLINE, TEXT
 * and MTEXT entities into a TSY drawing, written through a g_object to OutputName. Open loads the
 * whole file into memory, and Run then walks it one group at a time through ReadGroup, where a
 * group is a code line followed by a value line. Outside the ENTITIES section Run only notes
 * $ACADVER, to choose UTF-8 texts. Inside it, each entity goes to a do method that collects its
 * groups through readEntity until the next code 0. The polyline state (open flag, first and last
 * point, pending bulge, plane axes) is shared by doPolyline, doVertex, doSeqEnd, doLwPolyline and
 * endPolyline. Any failure sets m_failed, so the writer's output is abandoned and Run reports the
 * first failure kind it recorded.
 */
#include "viewer/exchange/tdxf_reader.h"

#include "base/error.h"
#include "base/real6.h"
#include "graphics/g_object.h"
#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QFile>
#include <cmath>
#include <numbers>

namespace viewer {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr qsizetype MaxMTextChars = 4095;
// The longest text written as one TSY text: TEXT values are cut to it and MTEXT paragraphs are
// split into pieces of it.
constexpr qsizetype MaxTextLine = 255;
// Arcs of bulged polyline segments are drawn in steps of at most this many
// degrees.
constexpr double BulgeStepDegrees = 5.0;

// Horizontal alignment digits of the TSY aligned text.
constexpr int AlignBegin = 1, AlignCentre = 2, AlignEnd = 3;
// Vertical digits; Middle is not a TSY alignment: it is drawn on the
// baseline half a height lower.
constexpr int AlignTop = 1, AlignBaseline = 2, AlignBottom = 3, AlignMiddle = 0;

// The object coordinate system of an entity whose plane faces the extrusion
// direction n (groups 210, 220, 230), by the arbitrary axis rule of the DXF
// format: its axes in world coordinates. Points of texts and lightweight or
// flat polylines are given in it; (0, 0, -1), common in drawings from other
// programs, mirrors x.
struct Ocs {
    // The defaults are the world axes, so a zero, NaN or infinite normal leaves points where they
    // are.
    double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};

    // Normalises n, takes world y x n as the x axis when n lies within 1/64 of the world z axis in
    // both x and y, and world z x n otherwise, then y = n x x. Example: n = (0, 0, -1) gives ax =
    // (-1, 0, 0), so x = (-1, 0, 0), y = (0, 1, 0) and z = (0, 0, -1).
    static Ocs of(double nx, double ny, double nz)
    {
        Ocs o;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // The negated test also catches a NaN length.
        if (!(len > 0) || !std::isfinite(len))
            return o;
        const double n[3] = {nx / len, ny / len, nz / len};
        double ax[3];
        if (std::abs(n[0]) < 1.0 / 64 && std::abs(n[1]) < 1.0 / 64) {
            // world y x n
            ax[0] = n[2];
            ax[1] = 0;
            ax[2] = -n[0];
        } else {
            // world z x n
            ax[0] = -n[1];
            ax[1] = n[0];
            ax[2] = 0;
        }
        // al is never zero: in the first branch n[2] is close to 1, and in the second branch n[0]
        // or n[1] is at least 1/64.
        const double al = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
        for (int i = 0; i < 3; ++i) {
            o.x[i] = ax[i] / al;
            o.z[i] = n[i];
        }
        // n x ax
        o.y[0] = n[1] * o.x[2] - n[2] * o.x[1];
        o.y[1] = n[2] * o.x[0] - n[0] * o.x[2];
        o.y[2] = n[0] * o.x[1] - n[1] * o.x[0];
        return o;
    }
    // Multiplies by the matrix whose columns are the three axes; the third input coordinate moves
    // the point along the normal.
    void toWorld(double& px, double& py, double& pz) const
    {
        const double wx = px * x[0] + py * y[0] + pz * z[0];
        const double wy = px * x[1] + py * y[1] + pz * z[1];
        const double wz = px * x[2] + py * y[2] + pz * z[2];
        px = wx;
        py = wy;
        pz = wz;
    }
    // Compares exactly; any normal (0, 0, k) with k > 0 yields exactly the world axes through of.
    bool isWorld() const { return x[0] == 1 && y[1] == 1 && z[2] == 1; }
    // Seen from above the plane is turned over, and its texts read backwards.
    bool mirrored() const { return x[0] * y[1] - x[1] * y[0] < 0; }
};

}  // namespace

// The TSY output goes to a temporary file name built with the "DXFr" prefix.
TDxf_Reader::TDxf_Reader() : OutputName(kit::MakeTempFileName(QStringLiteral("DXFr"))) {}

TDxf_Reader::~TDxf_Reader()
{
    if (m_open)
        Close();
    kit::HideStatus();
}

// Gives a Windows colour (0x00BBGGRR) for DXF colour numbers 1 to 6, with 4 and 5 both giving
// blue; any other number, including 0 and 7, gives 0, black.
std::uint32_t TDxf_Reader::colorOf(int colorNumber)
{
    switch (colorNumber) {
    case 1: return 0x0000FF;  // red
    case 2: return 0x00FFFF;  // yellow
    case 3: return 0x008000;  // green
    case 4:
    case 5: return 0xFF0000;  // blue
    case 6: return 0x800080;  // purple
    default: return 0;
    }
}

// Reads the whole file at once. On failure m_open stays false, so a later Run also reports the
// file as empty or not open.
void TDxf_Reader::Open(const QString& fileName)
{
    m_sourceName = fileName;
    kit::WriteStatusLine(QStringLiteral("Opening ") + fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::prompter().error(QStringLiteral("Unable to open [") + fileName + QLatin1Char(']'));
        m_failed = true;
        return;
    }
    m_source = f.readAll();
    m_pos = 0;
    m_open = true;
}

void TDxf_Reader::Close()
{
    if (!m_open)
        return;
    m_open = false;
    m_source.clear();
    kit::WriteStatusLine(QStringLiteral("Done reading ") + m_sourceName + QStringLiteral(" ..."));
}

// Gives the next line without its end, accepting "\n", "\r" or "\r\n" as the end. Returns false
// only when m_pos is at or past the end, so a final line end yields no extra empty line.
bool TDxf_Reader::nextLine(QByteArray& out)
{
    const qsizetype n = m_source.size();
    if (m_pos >= n)
        return false;
    const char* d = m_source.constData();
    qsizetype end = m_pos;
    while (end < n && d[end] != '\n' && d[end] != '\r')
        ++end;
    out = m_source.mid(m_pos, end - m_pos);
    if (end < n && d[end] == '\r' && end + 1 < n && d[end + 1] == '\n')
        m_pos = end + 2;
    else
        m_pos = end + 1;
    return true;
}

// Reads one code line and one value line. m_line grows by two per group, so after the call it
// counts the lines consumed up to the value line, and m_line - 1 is the code line of the current
// group.
bool TDxf_Reader::ReadGroup()
{
    QByteArray codeLine;
    if (!nextLine(codeLine)) {
        m_atEnd = true;
        return false;
    }
    bool ok = false;
    const int code = codeLine.trimmed().toInt(&ok);
    QByteArray valueLine;
    // Only blank text that runs to the end of the file ends quietly; a blank code line with more
    // text after it is reported below.
    if (!ok && codeLine.trimmed().isEmpty() && m_source.mid(m_pos).trimmed().isEmpty()) {
        // Blank lines after the last group are no group.
        m_atEnd = true;
        return false;
    }
    // A code that is not an integer, or a code line with no value line, stops reading and is
    // reported with the code line's number.
    if (!ok || !nextLine(valueLine)) {
        platform::prompter().error(QStringLiteral("Invalid or missing DXF Group Code on line %1").arg(m_line + 1));
        m_failed = true;
        return false;
    }
    m_code = code;
    m_value = valueLine;
    m_line += 2;
    return true;
}

bool TDxf_Reader::valueIs(const char* keyword) const
{
    return m_value.trimmed().compare(keyword, Qt::CaseInsensitive) == 0;
}

// Keeps the first failure kind recorded and only marks later ones as failed. Returns 0 on failure
// so the caller can go on until it checks m_failed; inf and NaN count as invalid.
double TDxf_Reader::real()
{
    bool ok = false;
    const double v = m_value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        if (!m_failed)
            m_failure = Failure::BadReal;
        m_failed = true;
        return 0.0;
    }
    // Beyond what the drawing's reals hold: said here, where the line of
    // the value is still known.
    if (std::abs(v) > base::Real6Max) {
        if (!m_failed) {
            m_failure = Failure::Overflow;
            m_failureLine = m_line;
        }
        m_failed = true;
        return 0.0;
    }
    return v;
}

// QByteArray::toInt rejects values with a fraction such as "1.0", so those count as invalid
// integers.
int TDxf_Reader::integer()
{
    bool ok = false;
    const int v = m_value.trimmed().toInt(&ok);
    if (!ok) {
        if (!m_failed)
            m_failure = Failure::BadInteger;
        m_failed = true;
        return 0;
    }
    return v;
}

// m_utf8 is set by Run from the $ACADVER value; older drawings are decoded as Windows-1252.
QString TDxf_Reader::textValue() const
{
    // Texts are kept whole; only the line end is not part of them.
    return m_utf8 ? QString::fromUtf8(m_value) : platform::fromWindows1252(m_value);
}

// Called while the entity's name is the current group. Hands every following group to take, which
// reads m_code and m_value, until the next code 0. That group stays current so Run can dispatch it
// as the next entity.
template <class Take>
void TDxf_Reader::readEntity(const char* name, Take take)
{
    // The code line of the group holding the entity's name.
    const int startLine = m_line - 1;
    // Groups after an embedded object (101) repeat the entity's codes with
    // other meanings (the columns of a newer MTEXT); they are passed over.
    bool embedded = false;
    for (;;) {
        if (!ReadGroup()) {
            // A failed ReadGroup has already reported itself, so only a plain end of file inside
            // the entity gets this warning.
            if (m_atEnd && !m_failed) {
                platform::prompter().warning(
                    QStringLiteral("The DXF file ends inside the %1 entity that begins on line %2.")
                        .arg(QLatin1String(name))
                        .arg(startLine));
                m_failed = true;
            }
            return;
        }
        if (m_code == 0)
            return;
        // Once code 101 is seen, every remaining group of the entity is skipped.
        embedded = embedded || m_code == 101;
        if (!embedded)
            take();
        // take may have failed through real or integer; reading stops at once.
        if (m_failed)
            return;
    }
}

void TDxf_Reader::Run()
{
    // At least 1, so the progress division below never divides by zero.
    const qsizetype total = std::max<qsizetype>(1, m_source.size());
    try {
        if (!m_open || m_source.isEmpty()) {
            m_failed = true;
            m_failure = Failure::Empty;
        } else {
            // The font, pen style and pen width are written before any entity; the header is
            // written only after a run that did not fail.
            m_writer = std::make_unique<gfx::g_object>();
            m_writer->FileName = OutputName;
            m_writer->OpenWrite();
            // Settings that were never loaded name no font.
            const QString font = kit::AppSettings().graphicFontName();
            m_writer->WriteFont(font.isEmpty() ? QStringLiteral("Arial") : font, 8, 0);
            m_writer->WritePenStyle(0);
            m_writer->WritePenWidth(0);
            m_askUnsupported = true;
            bool afterSection = false;
            bool wantVersion = false;
            // Primes the first group; every branch of the loop must consume at least one group, or
            // the loop would not advance.
            ReadGroup();
            while (!m_atEnd && !m_failed && !(m_code == 0 && valueIs("EOF"))) {
                // ENTITIES is recognised only as a group 2 that directly follows a 0 SECTION
                // group.
                if (m_code == 2 && afterSection && valueIs("ENTITIES")) {
                    m_inEntities = true;
                    kit::WriteStatusLine(QStringLiteral("line %1: %2 %3")
                                             .arg(m_line)
                                             .arg(m_code)
                                             .arg(QString::fromLatin1(m_value)));
                    ReadGroup();
                } else if (!m_inEntities || m_code != 0) {
                    afterSection = m_code == 0 && valueIs("SECTION");
                    // Drawings of 2007 and later keep their texts in UTF-8.
                    if (wantVersion && m_code == 1)
                        m_utf8 = m_value.trimmed().toUpper() >= QByteArray("AC1021");
                    // True only for the group that directly follows the $ACADVER variable name.
                    wantVersion = m_code == 9 && valueIs("$ACADVER");
                    ReadGroup();
                } else {
                    kit::WriteStatusLine(QStringLiteral("line %1: %2 %3")
                                             .arg(m_line)
                                             .arg(m_code)
                                             .arg(QString::fromLatin1(m_value)));
                    const QByteArray name = m_value.trimmed().toUpper();
                    if (name == "ENDSEC") {
                        // A POLYLINE without its SEQEND is ended unclosed at the end of the
                        // section.
                        if (m_inPolyline)
                            endPolyline(false);
                        m_inEntities = false;
                        afterSection = false;
                        ReadGroup();
                    } else if (name == "LINE") {
                        doLine();
                    } else if (name == "POLYLINE") {
                        doPolyline();
                    } else if (name == "LWPOLYLINE") {
                        doLwPolyline();
                    } else if (name == "VERTEX") {
                        doVertex();
                    } else if (name == "SEQEND") {
                        doSeqEnd();
                    } else if (name == "TEXT") {
                        doText();
                    } else if (name == "MTEXT") {
                        doMText();
                    } else {
                        unsupported();
                    }
                }
                // Progress is the share of source bytes consumed.
                kit::ShowProgress(double(m_pos) / double(total));
                if (kit::CheckCancel())
                    m_failed = true;
            }
            if (m_atEnd && m_inPolyline && !m_failed) {
                platform::prompter().warning(
                    QStringLiteral("The DXF file ends inside a POLYLINE on line %1.").arg(m_line));
                m_failed = true;
            }
            if (!m_failed)
                m_writer->WriteHeader();
        }
    } catch (const base::Error& e) {
        // A value the TSY file cannot hold (beyond its real range), or a
        // write that failed.
        if (!m_failed)
            platform::prompter().warning(QStringLiteral("Line %1: %2").arg(m_line).arg(e.message()));
        m_failed = true;
        m_failure = Failure::None;
    }
    if (m_writer) {
        // On failure the partial TSY output is dropped; otherwise it is closed, and a close that
        // throws also counts as a failure.
        if (m_failed) {
            m_writer->Abandon();
        } else {
            try {
                m_writer->Close();
            } catch (const base::Error&) {
                // Reported by the writer.
                m_failed = true;
            }
        }
        m_writer.reset();
    }
    if (!m_failed)
        return;
    const QString value = QString::fromLatin1(m_value);
    // Only the first failure kind recorded by real or integer, or Empty, is reported here. The
    // BadReal and BadInteger messages use m_line as it stands when they are shown.
    switch (m_failure) {
    case Failure::Empty:
        platform::prompter().warning(m_sourceName + QStringLiteral(" is empty or not open."));
        break;
    case Failure::BadReal:
        platform::prompter().warning(QStringLiteral("Invalid real number on line %1: %2").arg(m_line).arg(value));
        break;
    case Failure::BadInteger:
        platform::prompter().warning(QStringLiteral("Invalid integer on line %1: %2").arg(m_line).arg(value));
        break;
    case Failure::Overflow:
        platform::prompter().warning(QStringLiteral("Line %1: Floating point overflow").arg(m_failureLine));
        break;
    case Failure::None:
        break;
    }
}

// The first unknown entity asks Abort or Ignore; Ignore stops the question for the rest of the
// file, and Abort fails the run. Only the name group is consumed here, and Run skips the entity's
// remaining groups.
void TDxf_Reader::unsupported()
{
    if (m_askUnsupported) {
        const platform::Answer a =
            platform::prompter().ask(QStringLiteral("Only recognizes LINE, POLYLINE, LWPOLYLINE, MTEXT and TEXT entities."),
                                     platform::Buttons::AbortIgnore, QString(), platform::MessageKind::Warning);
        if (a == platform::Answer::Ignore)
            m_askUnsupported = false;
        else
            m_failed = true;
    }
    if (!m_failed)
        ReadGroup();
}

// A line is written only when x1, y1, x2 and y2 all appear, setting the bits 1 | 2 | 4 | 8 = 15;
// any missing one drops the line silently. The z values default to 0.
void TDxf_Reader::doLine()
{
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    int given = 0;
    int color = 0;
    readEntity("LINE", [&] {
        switch (m_code) {
        case 10: x1 = real(); given |= 1; break;
        case 20: y1 = real(); given |= 2; break;
        case 30: z1 = real(); break;
        case 11: x2 = real(); given |= 4; break;
        case 21: y2 = real(); given |= 8; break;
        case 31: z2 = real(); break;
        case 62: color = integer(); break;
        default: break;
        }
    });
    if (m_failed || given != 15)
        return;
    m_writer->WritePenColor(colorOf(color));
    m_writer->WritePenWidth(0);
    m_writer->WriteLine3D(x1, y1, z1, x2, y2, z2);
}

// Only the header of a polyline: its points follow as VERTEX entities until SEQEND. A POLYLINE
// that arrives while another is open ends the older one unclosed.
void TDxf_Reader::doPolyline()
{
    double elevation = 0, nx = 0, ny = 0, nz = 1;
    int color = 0;
    int flags = 0;
    readEntity("POLYLINE", [&] {
        switch (m_code) {
        case 30: elevation = real(); break;
        case 210: nx = real(); break;
        case 220: ny = real(); break;
        case 230: nz = real(); break;
        case 62: color = integer(); break;
        case 70: flags = integer(); break;
        default: break;
        }
    });
    if (m_failed)
        return;
    if (m_inPolyline)
        endPolyline(false);
    m_inPolyline = true;
    // Flag bit 1 closes the polyline, and doSeqEnd applies it when the polyline ends.
    m_polyClosed = (flags & 1) != 0;
    m_havePoint = false;
    m_pointCount = 0;
    // 3D polylines and meshes (flags 8, 16, 64) have their vertices in
    // world coordinates; flat ones in their plane's.
    if ((flags & (8 | 16 | 64)) != 0)
        setPolylinePlane(0, 0, 1, 0);
    else
        setPolylinePlane(nx, ny, nz, elevation);
    m_writer->WritePenColor(colorOf(color));
    m_writer->WritePenWidth(0);
    // For a flat polyline whose normal points down, the elevation's sign is flipped: elevation 5
    // with normal (0, 0, -1) lies at world z -5.
    m_writer->WritePolyline(elevation * (nz < 0 && (flags & (8 | 16 | 64)) == 0 ? -1 : 1));
}

// Reads one point of the open POLYLINE. A VERTEX read while no polyline is open is dropped, and
// its z is never used.
void TDxf_Reader::doVertex()
{
    const int startLine = m_line - 1;
    double x = 0, y = 0, bulge = 0;
    int given = 0;
    readEntity("VERTEX", [&] {
        switch (m_code) {
        case 10: x = real(); given |= 1; break;
        case 20: y = real(); given |= 2; break;
        case 42: bulge = real(); break;
        default: break;
        }
    });
    if (m_failed || !m_inPolyline)
        return;
    if (given != 3) {
        platform::prompter().warning(QStringLiteral("The VERTEX on line %1 has no point.").arg(startLine));
        m_failed = true;
        return;
    }
    polylinePoint(x, y, bulge);
}

// Ends the open POLYLINE with the closed flag saved from its header; a SEQEND read while no
// polyline is open is read and ignored.
void TDxf_Reader::doSeqEnd()
{
    readEntity("SEQEND", [] {});
    if (m_inPolyline && !m_failed)
        endPolyline(m_polyClosed);
}

// Each group 10 starts a vertex, a 20 gives the y of the newest vertex, and a 42 gives its bulge.
// The whole polyline is written and ended within this call.
void TDxf_Reader::doLwPolyline()
{
    struct Vertex {
        double x = 0, y = 0, bulge = 0;
        bool hasY = false;
    };
    std::vector<Vertex> points;
    double elevation = 0, nx = 0, ny = 0, nz = 1;
    int color = 0;
    int flags = 0;
    bool missingY = false;
    const int startLine = m_line - 1;
    readEntity("LWPOLYLINE", [&] {
        switch (m_code) {
        case 10:
            // Two x values in a row leave the first vertex without its y.
            if (!points.empty() && !points.back().hasY)
                missingY = true;
            points.push_back({real(), 0, 0, false});
            break;
        case 20:
            // A y before any x, or a second y for the same vertex, is also an error.
            if (points.empty() || points.back().hasY) {
                missingY = true;
                break;
            }
            points.back().y = real();
            points.back().hasY = true;
            break;
        case 42:
            // A bulge before the first vertex is ignored.
            if (!points.empty())
                points.back().bulge = real();
            break;
        case 38: elevation = real(); break;
        case 62: color = integer(); break;
        case 70: flags = integer(); break;
        case 210: nx = real(); break;
        case 220: ny = real(); break;
        case 230: nz = real(); break;
        default: break;
        }
    });
    if (m_failed)
        return;
    if (missingY || (!points.empty() && !points.back().hasY)) {
        platform::prompter().warning(QStringLiteral("The LWPOLYLINE on line %1 has a point without its y.").arg(startLine));
        m_failed = true;
        return;
    }
    if (m_inPolyline)
        endPolyline(false);
    setPolylinePlane(nx, ny, nz, elevation);
    m_writer->WritePenColor(colorOf(color));
    m_writer->WritePenWidth(0);
    m_writer->WritePolyline(elevation * (nz < 0 ? -1 : 1));
    // Set so that polylinePoint and endPolyline work as they do for a POLYLINE; endPolyline clears
    // it again.
    m_inPolyline = true;
    m_havePoint = false;
    m_pointCount = 0;
    for (const Vertex& v : points)
        polylinePoint(v.x, v.y, v.bulge);
    endPolyline((flags & 1) != 0);
}

// A bulge belongs to the segment that leaves its vertex. The arc's inner points are therefore
// written when the next point arrives, before that point itself. The first point is kept so the
// polyline can be closed later.
void TDxf_Reader::polylinePoint(double x, double y, double bulge)
{
    if (m_havePoint) {
        if (m_lastBulge != 0.0)
            writeBulgeArc(m_lastX, m_lastY, x, y, m_lastBulge);
    } else {
        m_firstX = x;
        m_firstY = y;
    }
    writePoint(x, y);
    m_lastX = x;
    m_lastY = y;
    m_lastBulge = bulge;
    m_havePoint = true;
    ++m_pointCount;
}

// A closed polyline with at least two points gets the arc back to its first point, if the last
// bulge is not zero, and then the first point again. The first point is not repeated when the last
// point already equals it and the closing segment is straight.
void TDxf_Reader::endPolyline(bool closed)
{
    if (closed && m_pointCount > 1) {
        if (m_lastBulge != 0.0)
            writeBulgeArc(m_lastX, m_lastY, m_firstX, m_firstY, m_lastBulge);
        if (m_lastX != m_firstX || m_lastY != m_firstY || m_lastBulge != 0.0)
            writePoint(m_firstX, m_firstY);
    }
    m_writer->WriteEndList();
    m_inPolyline = false;
    m_havePoint = false;
    m_pointCount = 0;
    m_lastBulge = 0;
}

// Writes only the inner points of the arc, because callers write both ends. Example: bulge 1 from
// (0, 0) to (2, 0) gives theta = 180 degrees, d = 0, centre (1, 0), r = 1 and 36 steps. The 35
// points run from angle 180 through 270 degrees, passing (1, -1).
void TDxf_Reader::writeBulgeArc(double x1, double y1, double x2, double y2, double bulge)
{
    // The bulge is tan(theta / 4) of the arc's included angle theta,
    // positive for an arc turning counter-clockwise from the first point.
    const double dx = x2 - x1, dy = y2 - y1;
    const double chord = std::hypot(dx, dy);
    // A zero chord or a bulge that is not finite leaves the segment straight.
    if (chord == 0.0 || !std::isfinite(bulge))
        return;
    const double theta = 4.0 * std::atan(bulge);
    // Distance from the chord's middle to the centre, to the chord's left.
    const double d = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const double cx = (x1 + x2) / 2 - dy / chord * d;
    const double cy = (y1 + y2) / 2 + dx / chord * d;
    const double r = std::hypot(x1 - cx, y1 - cy);
    const double a0 = std::atan2(y1 - cy, x1 - cx);
    // At least two steps, so even a tiny arc gets one inner point.
    const int steps = std::max(2, int(std::ceil(std::abs(theta) / DegToRad / BulgeStepDegrees)));
    for (int i = 1; i < steps; ++i) {
        const double a = a0 + theta * i / steps;
        writePoint(cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

// From the plane of the current polyline to world x and y, using the axes and shift set by
// setPolylinePlane; the world z is not passed on.
void TDxf_Reader::writePoint(double x, double y)
{
    m_writer->WritePoint(x * m_ocsX[0] + y * m_ocsY[0] + m_ocsShift[0], x * m_ocsX[1] + y * m_ocsY[1] + m_ocsShift[1]);
}

// Keeps the x and y parts of the plane's axes, and the shift of the plane's origin, which lies the
// elevation along the normal. For the world plane the shift is 0.
void TDxf_Reader::setPolylinePlane(double nx, double ny, double nz, double elevation)
{
    const Ocs o = Ocs::of(nx, ny, nz);
    for (int i = 0; i < 3; ++i) {
        m_ocsX[i] = o.x[i];
        m_ocsY[i] = o.y[i];
    }
    m_ocsShift[0] = elevation * o.z[0];
    m_ocsShift[1] = elevation * o.z[1];
}

void TDxf_Reader::writeText(double x, double y, double z, double height, double widthFactor, double angle,
                            int hAlign, int vAlign, const QString& text)
{
    // The angle is a bearing, 90 for text along +x. With angle 90 the point moves height / 2 down
    // in y.
    if (vAlign == AlignMiddle) {
        // Half a height below the middle is the baseline.
        const double b = angle * DegToRad;
        x += std::cos(b) * height / 2;
        y -= std::sin(b) * height / 2;
        vAlign = AlignBaseline;
    }
    // The alignment byte is 100 + 10 * vertical + horizontal: centre on top gives 112. The angle
    // is rounded to whole degrees and the text is cut to MaxTextLine characters.
    m_writer->WriteAlignedText(int(std::nearbyint(angle)), std::uint8_t(100 + vAlign * 10 + hAlign), x, y, z, height,
                               widthFactor, false, text.left(MaxTextLine));
}

namespace {

// Texts that would read from right to left (a bearing between -180 and 0)
// are turned to read from left to right, still ending where they began.
void turnUpright(double& angle, int& hAlign)
{
    // The interval is open, so -180 and 0 are left alone. Example: -90 becomes 90, and Begin
    // becomes End.
    if (!(-180.0 < angle && angle < 0.0))
        return;
    angle += 180.0;
    if (hAlign == AlignBegin)
        hAlign = AlignEnd;
    else if (hAlign == AlignEnd)
        hAlign = AlignBegin;
}

// DXF group 73: 1 bottom, 2 middle, 3 top; 0, any other value, or no group at all means the
// baseline.
int vAlignOfText(bool given, int v)
{
    if (!given)
        return AlignBaseline;
    switch (v) {
    case 1: return AlignBottom;
    case 2: return AlignMiddle;
    case 3: return AlignTop;
    default: return AlignBaseline;
    }
}

}  // namespace

// Needs the text (1), the point (10, 20) and the height (40); without any of them the run fails.
// The width factor (41) defaults to 1 and is halved when the text is written.
void TDxf_Reader::doText()
{
    const int startLine = m_line - 1;
    QString text;
    double x = 0, y = 0, z = 0, x2 = 0, y2 = 0, height = 0, width = 1.0, rotation = 0, nx = 0, ny = 0, nz = 1;
    bool hasText = false, hasX = false, hasY = false, hasHeight = false, hasX2 = false, hasY2 = false, has73 = false;
    int color = 0, h72 = 0, v73 = 0;
    readEntity("TEXT", [&] {
        switch (m_code) {
        case 1: text = textValue(); hasText = true; break;
        case 10: x = real(); hasX = true; break;
        case 20: y = real(); hasY = true; break;
        case 30: z = real(); break;
        case 11: x2 = real(); hasX2 = true; break;
        case 21: y2 = real(); hasY2 = true; break;
        case 40: height = real(); hasHeight = true; break;
        case 41: width = real(); break;
        case 50: rotation = real(); break;
        case 62: color = integer(); break;
        case 72: h72 = integer(); break;
        case 73: v73 = integer(); has73 = true; break;
        case 210: nx = real(); break;
        case 220: ny = real(); break;
        case 230: nz = real(); break;
        default: break;
        }
    });
    if (m_failed)
        return;
    if (!(hasText && hasX && hasY && hasHeight)) {
        platform::prompter().warning(QStringLiteral("The TEXT on line %1 is incomplete.").arg(startLine));
        m_failed = true;
        return;
    }
    const bool second = hasX2 && hasY2;
    int hAlign = AlignBegin;
    int vAlign = vAlignOfText(has73, v73);
    // Group 72: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fitted.
    switch (h72) {
    case 1: hAlign = AlignCentre; break;
    case 2: hAlign = AlignEnd; break;
    case 3:
    case 5:
        // Aligned and fitted texts run from the first point to the second:
        // centred between them, along their direction.
        if (second) {
            if (x2 != x || y2 != y)
                rotation = std::atan2(y2 - y, x2 - x) / DegToRad;
            x = (x + x2) / 2;
            y = (y + y2) / 2;
            hAlign = AlignCentre;
        }
        // Aligned and fitted texts always sit on the baseline. Without a second point they stay
        // left aligned at the first point.
        vAlign = AlignBaseline;
        break;
    case 4:
        hAlign = AlignCentre;
        vAlign = AlignMiddle;
        break;
    default: break;
    }
    // Any justification but left on the baseline places the text by its
    // alignment point.
    if (second && h72 != 3 && h72 != 5 && (h72 != 0 || (has73 && v73 != 0))) {
        x = x2;
        y = y2;
    }
    // From the text's plane to the world: the point, and the direction it
    // reads in. A text on a plane seen from behind would show mirrored; it
    // is written readable over the same place, so running the other way
    // from its anchor.
    const Ocs ocs = Ocs::of(nx, ny, nz);
    if (!ocs.isWorld()) {
        const double r = rotation * DegToRad;
        // The reading direction turned into world axes, so that the rotation can be measured in
        // the world.
        const double ux = std::cos(r) * ocs.x[0] + std::sin(r) * ocs.y[0];
        const double uy = std::cos(r) * ocs.x[1] + std::sin(r) * ocs.y[1];
        ocs.toWorld(x, y, z);
        if (ux != 0 || uy != 0)
            rotation = std::atan2(uy, ux) / DegToRad;
    }
    if (ocs.mirrored()) {
        // std::remainder keeps the turned rotation within -180 to 180.
        rotation = std::remainder(rotation + 180.0, 360.0);
        if (hAlign == AlignBegin)
            hAlign = AlignEnd;
        else if (hAlign == AlignEnd)
            hAlign = AlignBegin;
    }
    // Turns the DXF rotation, counter-clockwise from +x, into a bearing: rotation 0 gives 90 and
    // rotation 90 gives 0.
    double angle = 90.0 - rotation;
    // Example: rotation 180 gives angle -90, which becomes 90 with Begin and End swapped.
    turnUpright(angle, hAlign);
    m_writer->WritePenColor(colorOf(color));
    writeText(x, y, z, height, width * 0.5, angle, hAlign, vAlign, text);
}

// Joins groups 3 and 1 into one text of at most MaxMTextChars characters. Groups 11 and 21 give
// the direction of the text; when both are still -100 the rotation (50) is used instead.
void TDxf_Reader::doMText()
{
    const int startLine = m_line - 1;
    QString text;
    double x = 0, y = 0, z = 0, dx = -100, dy = -100, height = 0, rotation = 0;
    bool hasText = false, hasX = false, hasY = false, hasHeight = false;
    int color = 0, attachment = 1;
    readEntity("MTEXT", [&] {
        switch (m_code) {
        case 1:
        case 3:
            if (text.size() < MaxMTextChars)
                text += textValue().left(MaxMTextChars - text.size());
            hasText = true;
            break;
        case 10: x = real(); hasX = true; break;
        case 20: y = real(); hasY = true; break;
        case 30: z = real(); break;
        case 11: dx = real(); break;
        case 21: dy = real(); break;
        case 40: height = real(); hasHeight = true; break;
        case 50: rotation = real(); break;
        case 62: color = integer(); break;
        case 71: attachment = integer(); break;
        default: break;
        }
    });
    if (m_failed)
        return;
    if (!(hasText && hasX && hasY && hasHeight)) {
        platform::prompter().warning(QStringLiteral("The MTEXT on line %1 is incomplete.").arg(startLine));
        m_failed = true;
        return;
    }
    // The attachment point (1 to 9: top, middle, bottom rows of left,
    // centre, right) places the whole block of lines.
    if (attachment < 1 || attachment > 9)
        attachment = 1;
    // Example: attachment 5 gives hAlign 2 (centre) and row 1 (middle); a value outside 1 to 9 was
    // already turned into 1, top left.
    int hAlign = (attachment - 1) % 3 + 1;
    const int row = (attachment - 1) / 3;

    double angle = 90.0 - rotation;
    double sx = 0, sy = 0;
    // The step (sx, sy) from one line to the next runs across the direction: direction (1, 0)
    // gives angle 90, sx = 0 and sy = height. Texts in this branch are not turned upright.
    if (dx != -100.0 || dy != -100.0) {
        const double len = std::hypot(dx, dy);
        const double ux = len > 0 ? dx / len : 1.0, uy = len > 0 ? dy / len : 0.0;
        double a = std::atan2(uy, ux) / DegToRad;
        if (a < 0)
            a += 360.0;
        angle = 90.0 - a;
        sx = height * uy;
        sy = height * ux;
    } else {
        turnUpright(angle, hAlign);
        // With angle 90 this also gives sx = 0 and sy = height, so each line sits one height lower
        // in y.
        sx = height * std::cos(angle * DegToRad);
        sy = height * std::sin(angle * DegToRad);
    }

    // The lines up to the first empty one.
    QStringList lines;
    // Paragraphs are split at "\P" and reading stops at the first empty one; other MTEXT format
    // codes stay in the text as they are.
    for (const QString& paragraph : text.split(QStringLiteral("\\P"))) {
        if (paragraph.isEmpty())
            break;
        for (qsizetype i = 0; i < paragraph.size(); i += MaxTextLine)
            lines.append(paragraph.mid(i, MaxTextLine));
    }
    // Lines are written top-aligned one height apart; a middle or bottom
    // attachment lifts the first line by half or all of the block.
    const double lift = row == 0 ? 0.0 : (row == 1 ? 0.5 : 1.0) * double(lines.size());
    x -= sx * lift;
    y += sy * lift;
    m_writer->WritePenColor(colorOf(color));
    for (const QString& l : lines) {
        // Every line is top aligned with a width factor of 0.5, then the point moves down by one
        // step.
        writeText(x, y, z, height, 0.5, angle, hAlign, AlignTop, l);
        x += sx;
        y -= sy;
    }
}

}  // namespace viewer
