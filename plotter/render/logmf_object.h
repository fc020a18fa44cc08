#pragma once
// logmf_object: replays a compiled log into a Windows metafile (".wmf", the
// 16-bit kind with a placeable header) at 960 units per inch, for the plot
// window's metafile export: the current page with or without its header,
// or the whole log with the first header or without headers.
//
// A metafile has no clip region per item, so this renderer clips pattern
// strokes at their box itself; a text block is set as the screen sets it
// (TextBlockLayout, in the screen's pixels) and cut at the same place by a
// clip rectangle of its own. A page that carries the following-page header
// is drawn in two passes:
// the body first, then a white band over the header area and the header
// items again on top, replayed from a scratch compiled log that the first
// pass wrote instead of drawing them.
//
// Metafile units: body x = round((x - Xmin) / XScale), so the metafile's
// left edge is the leftmost x of the log; body y counts down from the body
// offset, shifted up by the pages before this one and down by the top
// margin, limited to the 16-bit range; header y = round(y inches x 960).
//
// Text sizes: font records (points) and rotated texts come out at the same
// size on paper as on the screen, so a log exported and printed matches the
// plot window.

#include "plotter/render/kerno_object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QImage;

namespace platform {
class Canvas;
class MetafileCanvas;
class PainterCanvas;
}  // namespace platform

namespace plot {

struct TLogEdSettings;

class logmf_object : public kerno_object {
public:
    static constexpr int UnitsPerInch = 960;

    logmf_object();
    ~logmf_object() override;

    // Opens the libraries; both units per inch 100.0 until the owner sets them.
    void Create(const QString& patternLibraryPath, const QString& symbolLibraryPath) override;
    // Saves the metafile to OutputPath when one is set, frees it and the
    // libraries.
    void Destroy() override;

    // Set by the owner (besides FileName, the units per inch, PageIndex,
    // LastPageIndex and HeaderMode of the base):
    // the ".wmf" to write; empty: Destroy saves nothing.
    QString OutputPath;
    // PageWidth is the page width in screen pixels (ScreenPixelsPerInch);
    // PageHeight is the height to draw, in metafile units.
    // Header mode 4: a page drawn without its header.

    // Sets both scales: units per inch / 960.
    void UpdateMetafileScales();

    // Computed by Play.
    std::int32_t TopMargin() const { return m_topMargin; }
    std::int32_t MetafileClipTop() const { return m_clipTop; }
    std::int32_t MetafileBodyOffset() const { return m_bodyOffset; }
    // The metafile being drawn (null before Play).
    platform::MetafileCanvas* Metafile() const { return m_metafile.get(); }
    // Writes the metafile (with its placeable header); throws base::IoError.
    void SaveMetafile(const QString& path) const;

    int MapX(double x) const override;
    int MapY(double y) const override;

    void SetPenWidth(std::int32_t width) override;
    void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                       const QByteArray& text) override;
    void DrawRotatedText(std::int32_t angle, std::uint8_t mode, double x, double y, double z, double size,
                         const QByteArray& text, bool draw) override;
    void SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style) override;
    void DrawHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2) override;
    void DrawHeaderText(std::int32_t size, std::int32_t angle, double x, double y, const QByteArray& text,
                        std::uint8_t band) override;
    void DrawPicture(const QByteArray& block, double x1, double y1, double x2, double y2, std::uint8_t kind,
                     std::uint8_t band) override;
    void DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                        double xDensity, double yDensity) override;

    // Drawn by the base compiled-log object: arcs become lines; bitmap
    // boxes, rectangles, header patterns and header symbols draw nothing.
    void DrawArc(double x, double y, double radius, double startBearing, double endBearing) override;
    void DrawBitmapBox(const QByteArray& path, std::uint8_t frame, double x1, double y1, double x2, double y2,
                       std::uint8_t stretch) override;
    void DrawRectangle(double x1, double y1, double x2, double y2) override;
    void DrawHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           double xDensity, double yDensity, std::uint8_t band) override;
    void DrawHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z, double xSize,
                          double ySize, double z2) override;

    // A page leaves out the runs whose drawings lie wholly above or below
    // its frame: they add nothing to the picture. Their kept records still
    // set the pen, brush and font as the run would; the text blocks below
    // the frame are replayed when a later record reads the font they leave.
    RunPass PassRun(const RecordRun& run) override;
    // A text block wholly below the frame shows nothing, neither its frame
    // nor its lines: it waits like those of passed runs, and when a later
    // record reads the font it only sets the font its last line leaves,
    // without a record of its own.
    bool TextBlockUnseen(const knv::TextBlock& block) override;
    // So is a chunk of a filled polygon wholly below the frame: the fills
    // of runs that reach onto the page would otherwise be written whole.
    bool PolygonUnseen(std::span<const platform::Point> points) const override;

    // Makes the metafile and draws the page into it (two passes for a page
    // with the following-page header). Throws base::Error on failure; the
    // scratch file is gone on every path.
    void Play() override;

    // The end of a pattern stroke from inside (ix, iy) towards outside
    // (ox, oy), found by halving within the box (left..right, top..bottom,
    // edges included) to less than one unit.
    static platform::Point cutAtBox(platform::Point inside, platform::Point outside, const platform::Rect& box);

protected:
    void selectBody() const override {}
    void selectPage() const override {}

private:
    struct Scratch;
    void setUpPage();
    // Covers the top of the page, whatever the body drew there.
    void paintWhiteBand(int width, int height);
    // Text blocks are measured on a canvas of the screen's resolution.
    platform::Canvas& measuringCanvas();
    // A text block's cut, within the frame's clip when there is one; and
    // back to the frame's clip.
    void selectTextClip(platform::Rect r);
    void selectFrameClip();
    bool deferring() const { return m_scratch != nullptr; }

    std::unique_ptr<platform::MetafileCanvas> m_metafile;
    std::unique_ptr<QImage> m_measureImage;
    std::unique_ptr<platform::PainterCanvas> m_measure;
    // The clip of the whole frame during the first pass, when it has one.
    std::optional<platform::Rect> m_frameClip;
    // The font the last text block left on the metafile, and the same on
    // the screen: a block finding it still in force goes on from the
    // screen's height rather than from one scaled back from this surface.
    std::optional<platform::Font> m_blockFontLeft;
    platform::Font m_blockFontOnScreen;
    std::unique_ptr<Scratch> m_scratch;
    std::int32_t m_topMargin = 0;
    std::int32_t m_clipTop = 0;
    std::int32_t m_bodyOffset = 0;
    // Header mode 4: the height of the header the page would carry.
    std::int32_t m_blankBand = 0;
    // The frame's height in metafile units.
    std::int32_t m_frameHeight = 0;
    bool m_secondPass = false;
    // The font record in force, for the deferred header texts.
    QByteArray m_fontName = "Arial";
    std::int32_t m_fontPoints = 10;
    std::uint8_t m_fontStyle = 0;
};

enum class MetafileExportMode { PageWithHeader, PageWithoutHeader, LogWithFirstHeader, LogWithoutHeaders };

struct MetafileExportRequest {
    QString sourceFile;  // the compiled log shown
    // The object showing it: the log is read from the file it holds open
    // (when it holds one) rather than from whatever now has its name.
    const kit::file_object* shown = nullptr;
    QString targetFile;  // the .wmf to write (deleted first if it exists)
    MetafileExportMode mode = MetafileExportMode::PageWithHeader;
    int page = 0;           // 0-based current page (page modes)
    int lastPageIndex = 0;  // for "#t" in header texts
    double pageWidthInches = 8.0;
    double pageHeightInches = 10.5;
    int screenPpi = 96;
    // The hidden paint box of the window. The metafile measures its own text
    // at 960 units per inch, so the export draws the same with or without it.
    platform::Canvas* measureCanvas = nullptr;
};

// The metafile's height in metafile units, page index and header mode for
// a choice of the export dialog (extents: those of the compiled log).
struct MetafilePageSetup {
    std::int32_t width = 0;   // screen pixels
    std::int32_t height = 0;  // metafile units
    std::int32_t pageIndex = 0;
    std::uint8_t headerMode = 1;
};
MetafilePageSetup metafilePageSetup(const MetafileExportRequest& request, const Extents& extents, double scale);

// Writes the metafile; throws base::Error (with a user message) on failure.
void ExportLogMetafile(const MetafileExportRequest& request, const TLogEdSettings& settings);

}  // namespace plot
