#pragma once
// Builds format files in code for the codec and compiler tests: one helper
// per entity kind, each filling the fields its kind uses.

#include "designfile/designformat.h"

#include <QByteArray>

namespace testfix {

using namespace designfile;

inline TDesignEntity boxed(TEntityKind kind, double x1, double y1, double x2, double y2)
{
    TDesignEntity e(kind);
    e.setBox(x1, y1, x2, y2);
    return e;
}

inline TDesignEntity staticText(int area, const QString& text, double ax, double ay, int size = 12, int angle = 0)
{
    TDesignEntity e = boxed(ekStaticText, ax, ay, ax + 2, ay + 0.3);
    e.setArea(area);
    e.setReal6(off::text::AnchorX, ax);
    e.setReal6(off::text::AnchorY, ay);
    e.setShortString(off::text::FontName, 32, QStringLiteral("Arial"));
    e.setI16(off::text::FontSize, std::int16_t(size));
    e.setI16(off::text::Angle, std::int16_t(angle));
    e.setU8(off::text::FontStyle, 1);
    e.setShortString(off::text::Text, 63, text);
    return e;
}

inline TDesignEntity editText(int area, const QString& name, const QString& text, double ax, double ay)
{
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
    e.setReal6(off::headerline::X1, x1 + 0.02);
    e.setReal6(off::headerline::Y1, y1 + 0.02);
    e.setReal6(off::headerline::X2, x2 - 0.02);
    e.setReal6(off::headerline::Y2, y2 - 0.02);
    e.setI16(off::headerline::Thickness, std::int16_t(width));
    e.setI32(off::headerline::Color, color);
    e.setU8(off::headerline::PenStyle, std::uint8_t(style));
    e.setU8(off::headerline::Direction, 1);
    return e;
}

inline TDesignEntity headerRect(int area, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderRect, x1, y1, x2, y2);
    e.setArea(area);
    e.setI16(off::headerrect::Thickness, 3);
    e.setU8(off::headerrect::PenStyle, 2);
    e.setI32(off::headerrect::Color, 0x008000);
    return e;
}

inline TDesignEntity headerPicture(int area, int form, const QByteArray& bytes, double x1, double y1, double x2,
                                   double y2)
{
    TDesignEntity e = boxed(ekHeaderPicture, x1, y1, x2, y2);
    e.setArea(area);
    e.setU8(off::picture::Form, std::uint8_t(form));
    e.setI32(off::picture::ByteCount, std::int32_t(bytes.size()));
    e.picture = bytes;
    return e;
}

inline TDesignEntity named(TEntityKind kind, const QString& name, double x1, double x2, double y1 = 0, double y2 = 5)
{
    TDesignEntity e = boxed(kind, x1, y1, x2, y2);
    e.setName(name);
    return e;
}

inline TDesignEntity scaleBar(bool elevation, double x, double major, double minor, int decimals = 0,
                              bool absolute = false)
{
    TDesignEntity e = boxed(ekScaleBar, x - 0.3, 0, x + 0.3, 5);
    e.setU8(off::scalebar::Elevation, elevation ? 1 : 0);
    e.setReal6(off::scalebar::BarX, x);
    e.setReal6(off::scalebar::MajorLeft, -0.1);
    e.setReal6(off::scalebar::MajorRight, 0.1);
    e.setReal6(off::scalebar::MinorLeft, -0.05);
    e.setReal6(off::scalebar::MinorRight, 0);
    e.setReal6(off::scalebar::MajorIncrement, major);
    e.setReal6(off::scalebar::MinorIncrement, minor);
    e.setReal6(off::scalebar::LabelOffset, -0.25);
    e.setShortString(off::scalebar::FontName, 32, QStringLiteral("Arial"));
    e.setI16(off::scalebar::FontSize, 8);
    e.setU8(off::scalebar::FontStyle, 0);
    e.setI16(off::scalebar::Decimals, std::int16_t(decimals));
    e.setI16(off::scalebar::Angle, 90);
    e.setU8(off::scalebar::Absolute, absolute ? 1 : 0);
    return e;
}

inline TValueGrid valueGrid(bool linear, int majors, int minors, bool plot = true)
{
    TValueGrid g;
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
    e.setReal6(off::curve::Minimum, minimum);
    e.setReal6(off::curve::Maximum, maximum);
    e.setU8(off::curve::Linear, linear ? 1 : 0);
    e.setI32(off::curve::Color, 0x0000FF);
    e.setI16(off::curve::Thickness, 1);
    e.setValueGrid(off::curve::ValueGrid, vg);
    e.setDepthGrid(off::curve::DepthGrid, dg);
    e.setU8(off::curve::SymbolSize, 2);
    return e;
}

inline TDesignEntity histogram(const QString& name, double x1, double x2, double minimum, double maximum, bool linear,
                               const TValueGrid& vg, const TDepthGrid& dg)
{
    TDesignEntity e = named(ekHistogram, name, x1, x2);
    e.setReal6(off::histogram::Minimum, minimum);
    e.setReal6(off::histogram::Maximum, maximum);
    e.setU8(off::histogram::Linear, linear ? 1 : 0);
    e.setI32(off::histogram::FillColor, 0x00FFFF);
    e.setU8(off::histogram::BrushStyle, 4);
    e.setValueGrid(off::histogram::ValueGrid, vg);
    e.setDepthGrid(off::histogram::DepthGrid, dg);
    return e;
}

inline TDesignEntity bodyLine(double x, int color = 0, int width = 2, int style = 0)
{
    TDesignEntity e = boxed(ekBodyLine, x - 0.01, 0, x + 0.01, 3);
    e.setReal6(off::bodyline::X, x);
    e.setI16(off::bodyline::Thickness, std::int16_t(width));
    e.setI32(off::bodyline::Color, color);
    e.setU8(off::bodyline::PenStyle, std::uint8_t(style));
    return e;
}

inline TDesignEntity headerSymbol(int area, int symbol, bool frame, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderSymbol, x1, y1, x2, y2);
    e.setU8(off::headersymbol::Frame, frame ? 1 : 0);
    e.setI32(off::headersymbol::Symbol, symbol);
    e.setI32(off::headersymbol::Color, 0x0000FF);
    e.setArea(area);
    return e;
}

inline TDesignEntity headerPattern(int area, int pattern, bool frame, double x1, double y1, double x2, double y2)
{
    TDesignEntity e = boxed(ekHeaderPattern, x1, y1, x2, y2);
    e.setU8(off::headerpattern::Frame, frame ? 1 : 0);
    e.setI32(off::headerpattern::Pattern, pattern);
    e.setF32(off::headerpattern::Density, 3.0f);
    e.setI32(off::headerpattern::Color, 0x00FF00);
    e.setU8(off::headerpattern::ColorMode, 1);
    e.setArea(area);
    return e;
}

// A small .bmp-like and metafile-like payload; the codec does not look inside.
inline QByteArray fakePicture(char first, int size)
{
    QByteArray a(size, '\0');
    for (int i = 0; i < size; ++i)
        a[i] = char(first + i * 7);
    return a;
}

}  // namespace testfix
