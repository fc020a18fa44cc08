#pragma once
// TDxf_Reader: turns the drawing entities of an ASCII DXF file into a TSY
// drawing. Only the ENTITIES section is read, and in it only lines,
// polylines (old and lightweight) and single- and multi-line texts; every
// other entity is passed over after one Abort/Ignore question.
//
// A DXF group is two lines, the code and the value; lines may end in CR LF,
// LF or CR. The TSY file is written through a g_object beside its name and
// takes the name only when the whole DXF file was read: a failed import
// leaves no output and never touches an older file of that name.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class g_object;
}

namespace viewer {

class TDxf_Reader {
public:
    // Chooses the output name, a temporary file "DXFr" in the run's work
    // folder (kit::TempDir).
    TDxf_Reader();
    // Closes the source if still open and hides the status window.
    ~TDxf_Reader();
    TDxf_Reader(const TDxf_Reader&) = delete;
    TDxf_Reader& operator=(const TDxf_Reader&) = delete;

    // Reads the whole file; a file that cannot be opened is reported and
    // marks the reader failed.
    void Open(const QString& fileName);
    // Converts the source into OutputName; messages go through the prompter.
    void Run();
    void Close();

    QString OutputName;
    bool failed() const { return m_failed; }
    // Source lines read so far (two per group).
    int line() const { return m_line; }

    // The DXF colour number's colour (0x00BBGGRR): the standard colours 1
    // to 6, black for anything else.
    static std::uint32_t colorOf(int colorNumber);

private:
    enum class Failure { None, Empty, BadReal, BadInteger, Overflow };

    // Reads the next group into code and value. False at the end of the
    // source (m_atEnd) or on a damaged group (m_failed, reported).
    bool ReadGroup();
    bool nextLine(QByteArray& out);
    // Reads the rest of the current entity up to the next group 0; each
    // group read is handed to take. An entity that the end of the file cuts
    // off is reported and fails the import.
    template <class Take>
    void readEntity(const char* name, Take take);
    double real();
    int integer();
    bool valueIs(const char* keyword) const;
    QString textValue() const;

    void doLine();
    void doPolyline();
    void doVertex();
    void doSeqEnd();
    void doLwPolyline();
    void doText();
    void doMText();
    void unsupported();

    // Polyline points with their bulges: a bulge b != 0 on a point turns
    // the segment to the next point into an arc of 4 atan(b) radians.
    void polylinePoint(double x, double y, double bulge);
    void endPolyline(bool closed);
    void writeBulgeArc(double x1, double y1, double x2, double y2, double bulge);

    void writeText(double x, double y, double z, double height, double widthFactor, double angle, int hAlign,
                   int vAlign, const QString& text);
    // A polyline point in the polyline's object coordinates, written in
    // world coordinates.
    void writePoint(double x, double y);

    QString m_sourceName;
    QByteArray m_source;
    qsizetype m_pos = 0;
    bool m_open = false;
    bool m_atEnd = false;
    std::unique_ptr<gfx::g_object> m_writer;

    int m_code = 0;
    QByteArray m_value;
    int m_line = 0;
    bool m_inEntities = false;
    bool m_inPolyline = false;
    bool m_failed = false;
    Failure m_failure = Failure::None;
    int m_failureLine = 0;  // of the value that failed
    bool m_askUnsupported = true;
    bool m_utf8 = false;

    // The polyline being written.
    bool m_polyClosed = false;
    bool m_havePoint = false;
    double m_firstX = 0, m_firstY = 0;
    double m_lastX = 0, m_lastY = 0, m_lastBulge = 0;
    int m_pointCount = 0;
    // The polyline's object coordinate system (its extrusion direction):
    // the x and y axes in world coordinates.
    double m_ocsX[3] = {1, 0, 0};
    double m_ocsY[3] = {0, 1, 0};
    double m_ocsShift[2] = {0, 0};  // the elevation's share, on a tilted plane
    void setPolylinePlane(double nx, double ny, double nz, double elevation);
};

}  // namespace viewer
