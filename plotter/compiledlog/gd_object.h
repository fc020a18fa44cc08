#pragma once
// gd_object: writer and player of compiled logs (".knv").
//
// The compiler writes a log through the write operations (one per record
// kind); every page shown, printed or exported is one Play, which reads the
// records in order and calls the virtual drawing operation of each. The
// drawings of this base class draw nothing or reduce a figure to DrawLine
// (and DrawArc, DrawCircle, DrawStrokeText), so that a renderer that only
// knows lines still draws everything; the screen/printer and metafile
// renderers override what they draw themselves.
//
// Texts are Windows-1252 bytes as they stand in the file.
// Body coordinates: x inches from the page's left edge, y depth units
// growing upwards. Header coordinates: inches from the page's top-left
// corner, y downwards, with a band (1 first-page header, 2 following-page
// header, 3 footer).

#include "graphics/librarystrokes.h"
#include "kit/file_object.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/compiledlog/recordindex.h"
#include "plotter/compiledlog/savedindex.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace plot {

// The header body: Xmin, Xmax, Ymin, Ymax, Zmin (first-page header height,
// inches), Zmax (following-page header height, inches).
using Extents = knv::Header;

// The box last measured by DrawRotatedText or DrawStrokeText with draw off.
struct MeasuredBox {
    double xmin = KnvExtentMin, xmax = KnvExtentMax;
    double ymin = KnvExtentMin, ymax = KnvExtentMax;
    bool isValid() const { return xmin <= xmax && ymin <= ymax; }
};

using LibraryStroke = gfx::LibraryStroke;
using LibraryPattern = gfx::LibraryPattern;

class gd_object : public kit::file_object {
public:
    gd_object();
    ~gd_object() override;

    // Opens the pattern and the symbol library (paths from the plotting
    // settings); a missing library is reported by the library and the object
    // works on without it.
    virtual void Create(const QString& patternLibraryPath, const QString& symbolLibraryPath);
    // Closes both libraries and the file.
    virtual void Destroy();

    // Placeholder extents, creates the file and writes the 40-byte KnvHeader.
    void OpenWrite() override;
    // Opens the file and loads the extents. A file whose first record is not
    // KnvHeader is closed and reported as numbered error 1033; the caller
    // sees IsOpen() false and reads nothing further.
    void OpenRead() override;

    // Header writers (records 101 to 105); x counts towards X only.
    virtual void WriteHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2);
    virtual void WriteHeaderText(std::int32_t size, std::int32_t angle, double x, double y,
                                 const QByteArray& text, std::uint8_t band);
    // The picture bytes follow the record outside its length: u16 0, u32 n, n bytes.
    virtual void WritePicture(const QByteArray& block, double x1, double y1, double x2, double y2,
                              std::uint8_t kind, std::uint8_t band);
    virtual void WriteHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                    double y2, double xDensity, double yDensity, std::uint8_t band);
    virtual void WriteHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z,
                                   double xSize, double ySize, double z2);

    // Drawing operations, called by Play in file order.
    virtual void DrawArc(double x, double y, double radius, double startBearing, double endBearing);
    virtual void DrawBitmapBox(const QByteArray& path, std::uint8_t frame, double x1, double y1, double x2,
                               double y2, std::uint8_t stretch);
    virtual void DrawCircle(double x, double y, double radius);
    virtual void SetPenColor(std::uint32_t color);
    // text: without its terminating zero; each line ends with a carriage return.
    virtual void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2,
                               double y2, const QByteArray& text);
    // With draw off, draws nothing and stores the text's box in the measured box.
    virtual void DrawRotatedText(std::int32_t angle, std::uint8_t mode, double x, double y, double z,
                                 double size, const QByteArray& text, bool draw);
    virtual void SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style);
    virtual void DrawHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2);
    virtual void DrawHeaderText(std::int32_t size, std::int32_t angle, double x, double y,
                                const QByteArray& text, std::uint8_t band);
    // block: the picture bytes, valid during the call.
    virtual void DrawPicture(const QByteArray& block, double x1, double y1, double x2, double y2,
                             std::uint8_t kind, std::uint8_t band);
    virtual void DrawLine(double x1, double y1, double x2, double y2);
    virtual void DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                double y2, double xDensity, double yDensity);
    virtual void DrawHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                   double y2, double xDensity, double yDensity, std::uint8_t band);
    // Called right after the KnvPolygon body; reads the point list itself
    // (nextListPoint) so that Play goes on after the closing KnvPolyFill.
    virtual void DrawPolygon(std::int32_t pattern, double xDensity, double yDensity, std::uint8_t outline);
    virtual void DrawRectangle(double x1, double y1, double x2, double y2);
    virtual void SetPenStyle(std::uint8_t style);
    virtual void DrawSymbol(std::uint16_t symbol, double x, double y, double z, double xSize, double ySize,
                            double z2);
    virtual void DrawHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z,
                                  double xSize, double ySize, double z2);
    virtual void DrawFilledRect(std::uint8_t brushStyle, std::uint32_t color, double x1, double y1, double x2,
                                double y2, std::uint8_t frame);
    // Characters of the symbol library, through DrawLine; bearing 90 runs left
    // to right. With draw off only the measured box is set.
    virtual void DrawStrokeText(std::int32_t bearing, const QByteArray& text, double x, double y, double z,
                                double charWidth, double charHeight, bool draw);
    virtual void DrawPlainText(double x, double y, const QByteArray& text);
    virtual void SetPenWidth(std::int32_t width);
    // Replays the whole file. Opens and closes the file itself, so one object
    // replays any number of times. Throws base::Error for a damaged file (after
    // closing it); a confirmed cancel ends the replay quietly.
    virtual void Play();

    // Asked at the start of every indexed run during a replay: true when
    // nothing of the run can land on the page. The renderer has then done
    // to its canvas what the run would do besides drawing (clip, pen
    // position); the replay plays the run's kept records, which leave the
    // pen, brush and font as the run would, and goes on after the run.
    virtual RunPass PassRun(const RecordRun& run);
    // Told when a run that PassRun answered Draw has been drawn whole.
    virtual void RunDrawn(const RecordRun& run);
    // Passing over a run whose text blocks lie below the page: they show
    // nothing and leave only the font they shrink. A renderer that knows
    // from an earlier page what they leave after the font it has now
    // returns true from BeginPassedText; the replay then plays the run's
    // other kept records but not its text blocks, and EndPassedText (told
    // whether they were recalled) follows either way.
    virtual bool BeginPassedText(const RecordRun& run);
    // Asked of a text block met while drawing: true when it shows nothing
    // on the page and leaves nothing but the font it shrinks. The renderer
    // has then done to its canvas what the block would do besides the
    // font; the block waits like those of passed runs (told as a run of no
    // depth) and is replayed only when a later record reads the font.
    virtual bool TextBlockUnseen(const knv::TextBlock& block);
    virtual void EndPassedText(const RecordRun& run, bool recalled);
    // Counts the indexes made; a renderer's notes on runs hold for one.
    std::uint64_t indexGeneration() const { return m_index.generation(); }
    const RecordIndex& recordIndex() const { return m_index; }
    // The runs of the file last replayed whole (empty before that).
    const std::vector<RecordRun>& recordRuns() const { return m_index.runs(); }
    // File positions of the records a run keeps, in file order.
    std::span<const qint64> keptRecords(const RecordRun& run, RunPass pass = RunPass::PassOverQuietly) const
    {
        return m_index.keptRecords(run, pass);
    }

    // Records without writers, reduced to the operations above.
    void DrawAxis(const knv::Axis& axis);
    void DrawStrikeDip(double x, double y, double strike, double dip);
    void SetStrikeDipSize(double factor) { m_strikeDipSize = factor; }
    void DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy);
    // Reads the point list that follows a KnvPolyline and joins the points.
    void DrawPolyline();
    void DrawBearingLine(double x, double y, double distance, double bearing);
    void DrawBox(double x1, double y1, double x2, double y2);
    void DrawPie(double x, double y, double radius, double startBearing, double endBearing);
    struct TextSize {
        double width = 0, height = 0;
    };
    TextSize MeasureStrokeText(std::int32_t bearing, const QByteArray& text, double charWidth, double charHeight);

    // Write operations; each counts the named coordinates towards the extents.
    void WritePenColor(std::uint32_t color);
    void WritePolyFill();
    void WriteLine(double x1, double y1, double z1, double x2, double y2, double z2);
    void WritePatternBox(double x1, double y1, double x2, double y2, std::int32_t pattern, double xDensity,
                         double yDensity, std::uint8_t frame);
    void WritePoint(double x, double y);
    void WritePolygon(std::int32_t pattern, double xDensity, double yDensity, std::uint8_t outline);
    void WriteBox(double x1, double y1, double x2, double y2);
    void WritePenStyle(std::uint8_t style);
    void WriteSymbol(double x, double y, double z, std::uint16_t symbol, double xSize, double ySize, double z2);
    void WritePenWidth(std::int32_t width);
    // Writes nothing for an empty text; otherwise measures it with this
    // object's DrawRotatedText (draw off) and counts the measured box.
    void WriteRotatedText(std::int32_t size, std::int32_t angle, double x, double y, double z, std::uint8_t mode,
                          const QByteArray& text);
    void WriteFont(const QByteArray& name, std::int32_t size, std::uint8_t style);
    // KnvTextBlock, then KnvString with the text and its terminating zero.
    void WriteTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                        const QByteArray& text);
    void WriteFilledRect(double x1, double y1, double x2, double y2, std::uint8_t brushStyle, std::uint32_t color,
                         std::uint8_t frame);
    void WriteBitmapBox(double x1, double y1, double x2, double y2, const QByteArray& path, std::uint8_t frame,
                        std::uint8_t stretch);
    // Rewrites KnvHeader at the start with the current extents (Ymin = Ymax
    // = 0 when nothing counted towards Y). Does not close the file.
    void Finish();

    Extents& extents() { return m_extents; }
    const Extents& extents() const { return m_extents; }
    // The extents as the header record holds them (six-byte reals): what a
    // reader of the written log finds there.
    Extents storedExtents() const;
    const MeasuredBox& measuredBox() const { return m_measured; }
    // The font record written last since OpenWrite: the font that the
    // texts written after it are drawn in, for a renderer that measures them.
    const std::optional<knv::Font>& fontWritten() const { return m_fontWritten; }
    // The bitmap names written since OpenWrite, as the records hold them,
    // each once: the names a replay of the log reads.
    const std::vector<QByteArray>& bitmapsWritten() const { return m_bitmapsWritten; }
    double strikeDipSize() const { return m_strikeDipSize; }
    double arcStep() const { return m_arcStep; }

    // Library access for the drawings; nullopt when the library is not open
    // or does not hold the number (the library has then reported it).
    std::optional<std::vector<LibraryStroke>> symbolStrokes(int number);
    std::optional<LibraryPattern> libraryPattern(int number);
    // Drops the library records kept since the replay began.
    void forgetLibraryRecords();

protected:
    // Reads the next point of the list after a KnvPolygon or KnvPolyline.
    // Returns false at the closing KnvPolyFill (consumed) or at the end of
    // the file. Another record ends the list too and is left for Play.
    bool nextListPoint(double& x, double& y);
    void setMeasuredBox(const MeasuredBox& box) { m_measured = box; }
    // File position of the record being replayed.
    qint64 recordStart() const { return m_recordAt; }
    void countX(double v);
    void countY(double v);

private:
    struct Libraries;

    template <class Body>
    void writeBody(const Body& body);
    // The open log's identity and header record, which a kept index must match.
    std::optional<LogStamp> readStamp();
    // Takes the index kept beside the open log when it is this log's.
    bool restoreSavedIndex();
    // Keeps the index just made beside the open log; a log that cannot
    // have one (a folder that takes no file) goes without.
    void saveIndex();
    template <class Body>
    Body readBody();
    void readRecordHead(std::uint16_t& code, std::uint16_t& length);
    // With draw off, the record is read and noted but nothing is drawn.
    void replayRecord(std::uint16_t code, std::uint16_t length, bool draw);
    // Reads the point list after a KnvPolygon or KnvPolyline without drawing it.
    void passPointList();
    // Reads the open file from its first record to its end without drawing
    // and makes the index of runs; false (with no index, the file open
    // again at its first record) when the file is damaged.
    bool indexRecords();
    void fillPattern(const LibraryPattern& pattern, double x1, double y1, double x2, double y2, double xd,
                     double yd, const std::vector<std::pair<double, double>>* polygon);

    bool indexFitsFile() const;
    // Reads the next body and notes it for the index.
    template <class Body>
    Body readNoted();
    // Plays a run's kept records and leaves the file after the run; the
    // text blocks among them wait in m_pendingText.
    void playKept(const RecordRun& run, RunPass pass);
    // Replays kept record k, from its copy or from the file.
    void replayKept(std::uint32_t k);
    // Replays the text blocks waiting, run by run (BeginPassedText and
    // EndPassedText around each), and goes on reading where it was.
    void playPendingText();
    // Text blocks waiting: those among the kept records kept to keptEnd of
    // a passed run, or a block met outside the runs passed over (run null)
    // at file position at.
    struct PendingText {
        const RecordRun* run = nullptr;
        std::uint32_t kept = 0, keptEnd = 0;
        qint64 at = 0;
    };
    std::vector<PendingText> m_pendingText;
    bool m_playingPending = false;

    // What the record being replayed drew and did, for the index.
    RecordNote m_note;
    RecordIndex m_index;
    qint64 m_recordAt = 0;

    Extents m_extents;
    MeasuredBox m_measured;
    std::optional<knv::Font> m_fontWritten;
    std::vector<QByteArray> m_bitmapsWritten;
    double m_strikeDipSize = 0.01;
    double m_arcStep = 1.0;
    std::unique_ptr<Libraries> m_libraries;
    // A record head read by a point-list reader that did not belong to the list.
    bool m_haveHead = false;
    std::uint16_t m_headCode = 0;
    std::uint16_t m_headLength = 0;
};

}  // namespace plot
