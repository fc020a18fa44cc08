#pragma once
// Canvas: a drawing surface with the semantics of the Windows GDI, which
// every renderer of the system assumes (integer device coordinates, y down,
// colours as 0x00BBGGRR, rectangles exclusive of their right and bottom
// edges, arcs counter-clockwise from a start point to an end point).
// Back ends implement the primitives: a QPainter canvas (widget, image,
// printer), a Windows metafile canvas and a recording canvas for tests.

#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

constexpr ColorRef rgb(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr int redOf(ColorRef c) { return int(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return int((c >> 16) & 0xFF); }

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The numeric values are GDI's, so that metafile records carry them as they are.
enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5, InsideFrame = 6 };
enum class BrushStyle : int { Solid = 0, Null = 1, Hatched = 2, Pattern = 3 };
enum class HatchStyle : int { Horizontal = 0, Vertical = 1, FDiagonal = 2, BDiagonal = 3, Cross = 4, DiagCross = 5 };
enum class BkMode : int { Transparent = 1, Opaque = 2 };
enum class PolyFillMode : int { Alternate = 1, Winding = 2 };

// Text alignment flags, combined with |, GDI's values.
namespace TextAlign {
constexpr unsigned Left = 0;
constexpr unsigned UpdateCP = 1;
constexpr unsigned Right = 2;
constexpr unsigned Center = 6;
constexpr unsigned Top = 0;
constexpr unsigned Bottom = 8;
constexpr unsigned Baseline = 24;
constexpr unsigned HorizontalMask = 6;
constexpr unsigned VerticalMask = 24;
}  // namespace TextAlign

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;  // device units; 0 and 1 are one pixel
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    ColorRef color = 0xFFFFFF;
    HatchStyle hatch = HatchStyle::Horizontal;
    QImage pattern;  // for BrushStyle::Pattern: monochrome 8x8 (or larger) tile
    bool operator==(const Brush& o) const
    {
        return style == o.style && color == o.color && hatch == o.hatch && pattern == o.pattern;
    }
};

struct Font {
    QString face = QStringLiteral("Arial");  // Windows name; back ends substitute
    int height = 0;      // GDI sign convention: > 0 cell height, < 0 character height, 0 default
    int width = 0;       // average character width, 0 = default aspect
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 400;    // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    int pitchAndFamily = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

struct FontMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // --- state -------------------------------------------------------------
    virtual void setPen(const Pen& pen) = 0;
    virtual void setBrush(const Brush& brush) = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setTextColor(ColorRef color) = 0;
    virtual void setBkColor(ColorRef color) = 0;
    virtual void setBkMode(BkMode mode) = 0;
    virtual void setTextAlign(unsigned flags) = 0;
    virtual void setPolyFillMode(PolyFillMode mode) = 0;
    virtual void save() = 0;     // SaveDC: pen, brush, font, colours, modes, clip
    virtual void restore() = 0;  // RestoreDC of the last save

    virtual const Pen& pen() const = 0;
    virtual const Brush& brush() const = 0;
    virtual const Font& font() const = 0;

    // --- primitives ----------------------------------------------------------
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;  // excludes the end pixel, as GDI
    virtual Point currentPosition() const = 0;
    virtual void polyline(std::span<const Point> points) = 0;
    virtual void polygon(std::span<const Point> points) = 0;
    // Several polygons filled as one shape (holes follow the fill mode).
    // Back ends without a native form draw each polygon on its own.
    virtual void polyPolygon(std::span<const std::vector<Point>> polygons)
    {
        for (const auto& p : polygons)
            polygon(p);
    }
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // Counter-clockwise from the ray to (x1,y1) to the ray to (x2,y2); equal
    // rays draw the full ellipse.
    virtual void arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void setPixel(int x, int y, ColorRef color) = 0;
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Fills with the brush only, no outline (FillRect).
    virtual void fillRect(const Rect& r, const Brush& brush) = 0;
    // Bitmap stretched into dest; a negative width or height mirrors.
    virtual void stretchDraw(const Rect& dest, const QImage& image) = 0;

    // --- measuring -----------------------------------------------------------
    virtual Size textExtent(const QString& text) = 0;
    virtual FontMetrics fontMetrics() = 0;
    // Device pixels per inch of the surface (screen, printer, metafile units).
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // --- clipping -------------------------------------------------------------
    virtual void setClipRect(const Rect& r) = 0;             // replaces any clip
    virtual void intersectClipRect(const Rect& r) = 0;
    virtual void setClipPolygon(std::span<const Point> points, PolyFillMode mode) = 0;
    virtual void removeClip() = 0;
    // Takes the rectangle out of the clip (a canvas without any clip starts
    // from its whole surface). Back ends that cannot do this ignore it.
    virtual void excludeClipRect(const Rect& r) {}
    virtual Rect clipBox() const = 0;  // the drawable area when no clip is set
};

}  // namespace platform
