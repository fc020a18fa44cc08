#pragma once
// kerno_object: draws a compiled log page by page on the screen or the
// printer canvas. Every page replays the whole file; the page band (page
// index x page height), the body region below the clip top and the header
// band decide what lands on the page.
//
// Device coordinates: body x = round(x / XScale); body y counts down from
// the body offset and is shifted up by the pages before this one, limited to
// +-10000 pixels so that far-off items stay cheap; header y = round(y inches
// x PixelsPerInch) from the top of the page.

#include "plotter/compiledlog/gd_object.h"
#include "platform/canvas.h"
#include "platform/statefulcanvas.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace platform {
class PainterCanvas;
}

namespace plot {

// Nearest integer, halves to even, inside the int range: log units mapped
// onto a device.
int roundToDevice(double v);

class kerno_object : public gd_object {
public:
    kerno_object();

    // Libraries opened; both units per inch 100.0 until the owner sets them.
    void Create(const QString& patternLibraryPath, const QString& symbolLibraryPath) override;

    // Set by the owner before writing or drawing.
    platform::Canvas* Canvas = nullptr;
    std::int32_t PixelsPerInch = 96;
    // The screen's pixels per inch: pen widths from the file are screen pixels.
    std::int32_t ScreenPixelsPerInch = 96;
    double XUnitsPerInch = 100.0;
    double YUnitsPerInch = 100.0;
    double XScale = 100.0 / 96.0;  // x units per pixel
    double YScale = 100.0 / 96.0;  // y units per pixel
    std::int32_t PageHeight = 0;
    std::int32_t PageWidth = 0;
    std::int32_t PageIndex = 0;
    std::int32_t LastPageIndex = 0;
    // 1 first-page header, 2 following-page header, 0 no header.
    std::uint8_t HeaderMode = 1;
    // Inches below the header band; the plotting settings' margin when the
    // object is made.
    double HeaderMargin = 0.25;

    // Sets both scales from the units per inch and PixelsPerInch.
    void UpdateScales();

    // Computed by Play for the page.
    std::int32_t ClipTop() const { return m_clipTop; }
    std::int32_t BodyOffset() const { return m_bodyOffset; }
    // The page set-up of Play without drawing (extents as loaded).
    void SetUpPage();

    // Device mapping; the metafile renderer maps the body its own way.
    virtual int MapX(double x) const;
    virtual int MapY(double y) const;
    int MapHeaderY(double y) const;

    // Header text with the first "#p" and the first "#t" replaced, cut to 60.
    static QByteArray ExpandPageFields(const QByteArray& text, int pageNumber, int pageCount);

    void DrawArc(double x, double y, double radius, double startBearing, double endBearing) override;
    void DrawBitmapBox(const QByteArray& path, std::uint8_t frame, double x1, double y1, double x2, double y2,
                       std::uint8_t stretch) override;
    void SetPenColor(std::uint32_t color) override;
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
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                        double xDensity, double yDensity) override;
    void DrawHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           double xDensity, double yDensity, std::uint8_t band) override;
    void DrawPolygon(std::int32_t pattern, double xDensity, double yDensity, std::uint8_t outline) override;
    void DrawRectangle(double x1, double y1, double x2, double y2) override;
    void SetPenStyle(std::uint8_t style) override;
    void DrawSymbol(std::uint16_t symbol, double x, double y, double z, double xSize, double ySize,
                    double z2) override;
    void DrawHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z, double xSize,
                          double ySize, double z2) override;
    void DrawFilledRect(std::uint8_t brushStyle, std::uint32_t color, double x1, double y1, double x2, double y2,
                        std::uint8_t frame) override;
    void SetPenWidth(std::int32_t width) override;
    // A painter canvas drops every line that misses its clip rectangle, so
    // a run of lines whose depths all lie beyond the body band is passed
    // over on any painter canvas. On an image nothing drawn beyond the body
    // band paints a pixel, so there any run whose drawings, widened by their
    // pens, texts and symbols, cannot reach the band is passed over too; a
    // printer or PDF file gets every other drawing it is given.
    RunPass PassRun(const RecordRun& run) override;
    // Far enough below the page every row of a run's text blocks is the
    // same limited row, so what they shrink a font to is the same on every
    // page: it is remembered per run and font. The blocks of runs passed
    // over below the page are replayed only when a later record reads the
    // font; a canvas kept from one page to the next would see the font of
    // a page's end differ, but only an image is passed over so.
    // On an image a text block below the body band shows nothing: it
    // waits, and when a later record reads the font it is replayed.
    bool TextBlockUnseen(const knv::TextBlock& block) override;
    bool BeginPassedText(const RecordRun& run) override;
    void EndPassedText(const RecordRun& run, bool recalled) override;
    void RunDrawn(const RecordRun& run) override;
    void Play() override;

protected:
    platform::Canvas& canvas() const;
    // Clip regions selected before body and header drawings; a renderer
    // that clips by itself selects none.
    virtual void selectBody() const;
    virtual void selectPage() const;
    // A filled polygon's chunk that shows nothing on this surface; a
    // polygon neither reads nor moves the current position, so leaving
    // one out changes nothing else.
    virtual bool PolygonUnseen(std::span<const platform::Point> points) const;
    void drawSymbolAt(std::uint16_t symbol, int px, int py, double xSize);
    platform::Font rotatedFont(std::int32_t angle) const;
    // The box in log units of a rotated text drawn at (x, y), for the
    // extents; the canvas font must be the one the text is drawn in.
    MeasuredBox measuredTextBox(std::int32_t angle, std::uint8_t mode, double x, double y, double size,
                                const QString& s);
    // How far in device units the drawings of the run can reach beyond their depths.
    double runReach(const RecordRun& run, int penWidth) const;
    // Writes the text at the device point, turned by angle tenths of a
    // degree; the canvas keeps its own font afterwards.
    void textOutTurned(int px, int py, std::int32_t angle, const QString& s);

private:
    platform::Rect bodyRegion() const { return {0, m_clipTop, PageWidth, PageHeight}; }
    platform::Rect pageRegion() const { return {0, 0, PageWidth, PageHeight}; }
    // Selects a box's own clip rectangle, kept within the page: a printer
    // page is part of a larger sheet, so whatever crosses the page edge
    // would otherwise land in the sheet's margin.
    void selectBoxClip(const platform::Rect& box) const;
    // Tiles of the pattern over the device box, inside its clip rectangle.
    // True when the canvas paints an image and a text of that many
    // characters anchored at device row py (or within half the text's reach
    // of it, margin 1.5) cannot reach the body band.
    bool farOffRaster(int py, qsizetype characters, double margin) const;
    // The pen width of a SetPenWidth record on this canvas.
    int devicePenWidth(std::int32_t width) const;
    void fillTiles(std::int32_t pattern, int left, int top, int right, int bottom, double xDensity,
                   double yDensity);

    // A text block that shows nothing on an image: what its font shrank to,
    // for the text, font and box it had (by the record's file position).
    struct UnseenBlock {
        QByteArray text;
        platform::Font font;
        int areaWidth = 0, areaHeight = 0;
        std::uint8_t frame = 0;
        std::int32_t pixelsPerInch = 0;
        int fontHeight = 0;
        bool setsHeight = false;
        bool sameAs(const UnseenBlock& o) const
        {
            return text == o.text && font == o.font && areaWidth == o.areaWidth && areaHeight == o.areaHeight
                   && frame == o.frame && pixelsPerInch == o.pixelsPerInch;
        }
    };
    std::unordered_map<qint64, UnseenBlock> m_unseenBlocks;
    // Text blocks drawn, or measured where that is not kept; a run whose
    // blocks add to it is not remembered.
    std::uint64_t m_blocksShown = 0;

    // What the text blocks of a run passed far below the page left, after
    // the font they found, for one index and device mapping.
    struct PassedText {
        std::uint64_t generation = 0;
        std::int32_t pixelsPerInch = 0;
        double xScale = 0;
        platform::Font fontIn, fontOut;
    };
    struct RunKey {
        qint64 start = 0, end = 0;
        bool operator==(const RunKey&) const = default;
    };
    struct RunKeyHash {
        std::size_t operator()(const RunKey& k) const
        {
            return std::hash<qint64>()(k.start) ^ (std::hash<qint64>()(k.end) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<RunKey, PassedText, RunKeyHash> m_passedText;
    // Set by BeginPassedText for EndPassedText. The blocks are replayed
    // after the records that followed them, so all they may leave changed
    // is the font: the rest of the state (the clip) is put back.
    std::optional<platform::CanvasState> m_passStateIn;
    bool m_passRemembers = false;
    platform::Font m_passFontIn;
    std::uint64_t m_passShownBefore = 0;
    const PassedText* m_passRecalled = nullptr;
    // The body row of a depth before it is limited.
    double unlimitedRow(double y) const;

    // A printer gets every drawing it is given, seen or not. A run whose
    // rows all lie beyond the limit draws the same unseen things on every
    // page, so once drawn it is passed over on the later pages of the job,
    // leaving the state it left after the same state before it.
    RunPass recallFarRun(platform::PainterCanvas& painter, const RecordRun& run);
    struct LeftState {
        std::uint64_t generation = 0;
        std::int32_t pixelsPerInch = 0;
        double xScale = 0;
        platform::CanvasState in, out;
        double strikeDipIn = 0, strikeDipOut = 0;
    };
    std::unordered_map<RunKey, LeftState, RunKeyHash> m_runsLeft;
    // The device the remembered runs were drawn on.
    const void* m_runsLeftDevice = nullptr;
    // The run being drawn to learn what it leaves.
    std::optional<std::pair<RunKey, LeftState>> m_learning;

    std::int32_t m_clipTop = 0;
    std::int32_t m_bodyOffset = 0;
};

}  // namespace plot
