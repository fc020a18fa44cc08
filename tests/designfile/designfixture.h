/*
 * Inline builders for design-format test records. Most start from boxed, which makes an entity of
 * a kind with its bounding box, then set that kind's layout fields to fixed constants and give it
 * an area. editText is a static text with its kind switched and a name added, and curve and
 * histogram embed the grids that valueGrid and depthGrid return. headerPicture pairs a picture
 * entity with its payload, which fakePicture makes at a chosen length.
 */
#pragma once
// Builds format files in code for the codec and compiler tests: one helper
// per entity kind, each filling the fields its kind uses.

#include "designfile/designformat.h"

#include <QByteArray>

namespace testfix {

using namespace designfile;

inline TDesignEntity boxed(TEntityKind kind, double x1, double y1, double x2, double y2)
{
    // Every entity builder below starts here, directly or through named or staticText.
    TDesignEntity e(kind);
    e.setBox(x1, y1, x2, y2);
    return e;
}

inline TDesignEntity staticText(int area, const QString& text, double ax, double ay, int size = 12, int angle = 0)
{
    // The box is a fixed 2 by 0.3 from the anchor, whatever the text or font size; the font name
    // and style 1 are the same for every call.
    TDesignEntity e = boxed(ekStaticText, ax, ay, ax + 2, ay + 0.3);
    e.setArea(area);
    e.set(layout::text.anchorX, ax);
    e.set(layout::text.anchorY, ay);
    e.set(layout::text.fontName, QStringLiteral("Arial"));
    e.set(layout::text.fontSize, std::int16_t(size));
    e.set(layout::text.angle, std::int16_t(angle));
    e.set(layout::text.fontStyle, 1);
    e.set(layout::text.text, text);
    return e;
}

inline TDesignEntity editText(int area, const QString& name, const QString& text, double ax, double ay)
{
    // Built as a size-10 static text, so every text field is filled, then turned into an edit text
    // and given a name.
    TDesignEntity e = staticText(area, text, ax, ay, 10);
    e.setKind(ekEditText);
    e.setName(name);
    return e;
}

inline TDesignEntity headerLine(int area, double x1, double y1, double x2, double y2, int color = 0xFF, int width = 2,
                                int style = 1)
{
    TDesignEntity e = boxed(ekHeaderLine, x1, y1, x2, y2);
    e.setArea(area);
    // Each end point sits 0.02 inside its corner of the box.
    e.set(layout::headerLine.lineX1, x1 + 0.02);
    e.set(layout::headerLine.lineY1, y1 + 0.02);
    e.set(layout::headerLine.lineX2, x2 - 0.02);
    e.set(layout::headerLine.lineY2, y2 - 0.02);
    e.set(layout::headerLine.thickness, std::int16_t(width));
    e.set(layout::headerLine.color, color);
    e.set(layout::headerLine.penStyle, std::uint8_t(style));
    e.set(layout::headerLine.direction, 1);
    return e;
}

inline TDesignEntity headerRect(int area, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderRect, x1, y1, x2, y2);
    e.setArea(area);
    e.set(layout::headerRect.thickness, 3);
    e.set(layout::headerRect.penStyle, 2);
    e.set(layout::headerRect.color, 0x008000);
    return e;
}

inline TDesignEntity headerPicture(int area, int form, const QByteArray& bytes, double x1, double y1, double x2,
                                   double y2)
{
    TDesignEntity e = boxed(ekHeaderPicture, x1, y1, x2, y2);
    e.setArea(area);
    e.set(layout::picture.form, std::uint8_t(form));
    // The count matches the payload here; the writer also rewrites it from the payload, as
    // WriterKeepsPictureCountEqualToItsBytes shows with a stale 9999.
    e.set(layout::picture.byteCount, std::int32_t(bytes.size()));
    e.picture = bytes;
    return e;
}

// Without y values the box runs from 0 to 5, which is what curve and histogram get.
inline TDesignEntity named(TEntityKind kind, const QString& name, double x1, double x2, double y1 = 0, double y2 = 5)
{
    TDesignEntity e = boxed(kind, x1, y1, x2, y2);
    e.setName(name);
    return e;
}

inline TDesignEntity scaleBar(bool elevation, double x, double major, double minor, int decimals = 0,
                              bool absolute = false)
{
    // The box is 0.3 either side of the bar and 0 to 5 tall; the tick extents and label offset are
    // fixed here, and scaleBarBox in the dialog tests overwrites them with pixel values.
    TDesignEntity e = boxed(ekScaleBar, x - 0.3, 0, x + 0.3, 5);
    e.set(layout::scaleBar.elevation, elevation ? 1 : 0);
    e.set(layout::scaleBar.barX, x);
    e.set(layout::scaleBar.majorLeft, -0.1);
    e.set(layout::scaleBar.majorRight, 0.1);
    e.set(layout::scaleBar.minorLeft, -0.05);
    e.set(layout::scaleBar.minorRight, 0);
    e.set(layout::scaleBar.majorIncrement, major);
    e.set(layout::scaleBar.minorIncrement, minor);
    e.set(layout::scaleBar.labelOffset, -0.25);
    e.set(layout::scaleBar.fontName, QStringLiteral("Arial"));
    e.set(layout::scaleBar.fontSize, 8);
    e.set(layout::scaleBar.fontStyle, 0);
    e.set(layout::scaleBar.decimals, std::int16_t(decimals));
    e.set(layout::scaleBar.angle, 90);
    e.set(layout::scaleBar.absolute, absolute ? 1 : 0);
    return e;
}

inline TValueGrid valueGrid(bool linear, int majors, int minors, bool plot = true)
{
    TValueGrid g;
    // Division counts are narrowed to 16 bits, and both flags are stored as 0 or 1.
    g.majorDivisions = std::int16_t(majors);
    g.minorDivisions = std::int16_t(minors);
    g.majorColor = 0x000080;
    g.minorColor = 0x808080;
    g.majorPenStyle = 0;
    g.minorPenStyle = 2;
    g.linear = linear ? 1 : 0;
    g.plot = plot ? 1 : 0;
    return g;
}

// The minor interval comes first, so depthGrid(2, 10) means minor 2 and major 10.
inline TDepthGrid depthGrid(double minor, double major, bool plot = true)
{
    TDepthGrid g;
    g.minorInterval = minor;
    g.majorInterval = major;
    g.majorColor = 0x800000;
    g.minorColor = 0xC0C0C0;
    g.majorPenStyle = 0;
    g.minorPenStyle = 2;
    g.plot = plot ? 1 : 0;
    return g;
}

inline TDesignEntity curve(const QString& name, double x1, double x2, double minimum, double maximum, bool linear,
                           const TValueGrid& vg, const TDepthGrid& dg)
{
    TDesignEntity e = named(ekCurve, name, x1, x2);
    e.set(layout::curve.minimum, minimum);
    e.set(layout::curve.maximum, maximum);
    // This linear flag is the curve's own scale, separate from the linear flag inside the value
    // grid passed in.
    e.set(layout::curve.linear, linear ? 1 : 0);
    e.set(layout::curve.color, 0x0000FF);
    e.set(layout::curve.thickness, 1);
    e.set(layout::curve.valueGrid, vg);
    e.set(layout::curve.depthGrid, dg);
    e.set(layout::curve.symbolSize, 2);
    return e;
}

inline TDesignEntity histogram(const QString& name, double x1, double x2, double minimum, double maximum, bool linear,
                               const TValueGrid& vg, const TDepthGrid& dg)
{
    TDesignEntity e = named(ekHistogram, name, x1, x2);
    e.set(layout::histogram.minimum, minimum);
    e.set(layout::histogram.maximum, maximum);
    e.set(layout::histogram.linear, linear ? 1 : 0);
    e.set(layout::histogram.fillColor, 0x00FFFF);
    e.set(layout::histogram.brushStyle, 4);
    e.set(layout::histogram.valueGrid, vg);
    e.set(layout::histogram.depthGrid, dg);
    return e;
}

inline TDesignEntity bodyLine(double x, int color = 0, int width = 2, int style = 0)
{
    // The box is 0.01 either side of x and 3 tall; no area is set, and a body line still reads its
    // area as daBody.
    TDesignEntity e = boxed(ekBodyLine, x - 0.01, 0, x + 0.01, 3);
    e.set(layout::bodyLine.x, x);
    e.set(layout::bodyLine.thickness, std::int16_t(width));
    e.set(layout::bodyLine.color, color);
    e.set(layout::bodyLine.penStyle, std::uint8_t(style));
    return e;
}

inline TDesignEntity headerSymbol(int area, int symbol, bool frame, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderSymbol, x1, y1, x2, y2);
    e.set(layout::headerSymbol.frame, frame ? 1 : 0);
    e.set(layout::headerSymbol.symbol, symbol);
    e.set(layout::headerSymbol.color, 0x0000FF);
    e.setArea(area);
    return e;
}

inline TDesignEntity headerPattern(int area, int pattern, bool frame, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderPattern, x1, y1, x2, y2);
    e.set(layout::headerPattern.frame, frame ? 1 : 0);
    e.set(layout::headerPattern.pattern, pattern);
    e.set(layout::headerPattern.density, 3.0f);
    e.set(layout::headerPattern.color, 0x00FF00);
    e.set(layout::headerPattern.colorMode, 1);
    e.setArea(area);
    return e;
}

// A small .bmp-like and metafile-like payload; the codec does not look inside.
inline QByteArray fakePicture(char first, int size)
{
    // Byte i is first + 7 * i wrapped to a char, giving first, first + 7, first + 14 and so on, so
    // a payload can be rebuilt and compared after decoding.
    QByteArray a(size, '\0');
    for (int i = 0; i < size; ++i)
        a[i] = char(first + i * 7);
    return a;
}

}  // namespace testfix
