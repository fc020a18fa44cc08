#pragma once
// WrapDrawText: breaks a text into the lines that fit a width, the way the
// Windows text-drawing call does when asked only to calculate its rectangle.
// The compiler fixes the line breaks of descriptions and text columns with
// it, so the compiled log holds the final lines.
//
// Text is measured through TextMeasurer: CanvasMeasurer measures with real
// fonts on a canvas (the plot window's paint box), FixedMeasurer gives every
// character the same width so that compiled logs are the same on every
// machine (tests, tools without a screen).
//
// A measurer that can tell the widths of every prefix of a text from one
// pass over it (cumulativeWidths) lets the wrap decide most breaks without
// measuring; it measures only where a line's width lies within the
// measurer's tolerance of the available width, so the breaks stay those of
// measuring every candidate line.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Canvas;
}

namespace plot {

// x[k] is the width of the first k characters in 1/64 pixel; textWidth of
// a run from..to lies within tolerance pixels of (x[to] - x[from]) / 64
// unless the run holds one of the characters counted in unsure (unsure[k]:
// how many of the first k), which is measured.
struct CumulativeWidths {
    std::vector<std::int64_t> x;
    std::vector<std::int32_t> unsure;
    int tolerance = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The log's font: face name, point size, style bits (1 bold, 2 italic,
    // 4 underline, 8 strike-out).
    virtual void setFont(const QString& face, int points, int style) = 0;
    virtual int textWidth(QStringView text) = 0;  // pixels
    virtual int maxCharWidth() = 0;
    virtual int lineHeight() = 0;  // the font's height, no external leading
    // The widths of every prefix of text, from one pass over it. False when
    // the measurer cannot tell (the wrap then measures every candidate line).
    virtual bool cumulativeWidths(QStringView text, CumulativeWidths& widths);
    // A measured width strayed beyond the tolerance: give no more
    // cumulative widths for the current font.
    virtual void distrustCumulativeWidths() {}
};

// Measures on the canvas's current font, whoever set it. The font's metrics
// and character advances are kept per font, so that a text is measured by
// adding advances; a run is measured on the canvas only near the edge.
class CanvasMeasurer : public TextMeasurer {
public:
    explicit CanvasMeasurer(platform::Canvas& canvas);
    ~CanvasMeasurer() override;
    void setFont(const QString& face, int points, int style) override;
    int textWidth(QStringView text) override;
    int maxCharWidth() override;
    int lineHeight() override;
    bool cumulativeWidths(QStringView text, CumulativeWidths& widths) override;
    void distrustCumulativeWidths() override;

private:
    struct FontData;
    FontData& current();

    platform::Canvas& m_canvas;
    std::vector<std::unique_ptr<FontData>> m_fonts;  // most recently used last
};

class FixedMeasurer : public TextMeasurer {
public:
    // Fixed metrics; setFont changes them to half the em as the width and
    // the em as the height, the em being the point size at pixelsPerInch.
    FixedMeasurer(int charWidth, int lineHeight, int pixelsPerInch = 96)
        : m_charWidth(charWidth), m_lineHeight(lineHeight), m_ppi(pixelsPerInch) {}
    void setFont(const QString& face, int points, int style) override;
    int textWidth(QStringView text) override { return int(text.size()) * m_charWidth; }
    int maxCharWidth() override { return m_charWidth; }
    int lineHeight() override { return m_lineHeight; }
    bool cumulativeWidths(QStringView text, CumulativeWidths& widths) override;

private:
    int m_charWidth;
    int m_lineHeight;
    int m_ppi;
};

struct WrapRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum WrapFlags : int {
    wfWordBreak = 0x10,
    wfSingleLine = 0x20,
    wfNoClip = 0x100,
    wfCalcRect = 0x400,
    wfEditControl = 0x2000,
};

// The lines of text (length characters, -1 for all) that fit rect's width;
// rect.bottom becomes top + (lines + 1) x line height. A blank that ends
// the text is no part of the last line, as it is no part of its width. Nothing (and rect
// untouched) for a text that is empty once trailing tabs, line feeds and
// carriage returns are dropped, or a width below the widest character.
std::optional<QStringList> WrapDrawText(TextMeasurer& measurer, const QString& text, int length, int flags,
                                        WrapRect& rect);

// The lines joined, each followed by a carriage return (the last one too).
QString JoinLines(const QStringList& lines);

// JoinLines of WrapDrawText's lines, built straight from the text.
std::optional<QString> WrapDrawTextJoined(TextMeasurer& measurer, const QString& text, int length, int flags,
                                          WrapRect& rect);
// The same into joined, whose room is kept from text to text; false (joined
// and rect untouched) where WrapDrawText gives nothing.
bool WrapDrawTextJoined(TextMeasurer& measurer, const QString& text, int length, int flags, WrapRect& rect,
                        QString& joined);

}  // namespace plot
