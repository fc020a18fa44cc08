/*
 * Records every drawing call as one line of text. Each override creates a Scope, which appends the
 * formatted call indented two spaces per current depth and raises the depth until the override
 * returns. The overrides for arcs, circles, pattern boxes, polygons, symbols and stroke text then
 * call the gd_object version, so any drawing calls that version makes on this object are recorded
 * one level deeper. The other overrides only record. topLevel and lines filter the recorded list.
 * Numbers pass through n so the text is stable, and measureRotated lets DrawRotatedText report a
 * measured box when it is asked not to draw.
 */
#pragma once
// A gd_object that records every drawing call as one line of text and then
// runs the base class's own drawing, so that the reductions of compound
// figures show up as indented calls beneath the call that made them.

#include "plotter/compiledlog/gd_object.h"

#include <QStringList>
#include <cmath>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testing_plot {

class GdRecorder : public plot::gd_object {
public:
    // In call order; leading spaces give the nesting depth, two per level.
    QStringList calls;

    // Only the calls that Play made itself.
    QStringList topLevel() const
    {
        // A line with no leading space was recorded at depth 0, outside any other recorded call.
        QStringList out;
        for (const QString& c : calls)
            if (!c.startsWith(QLatin1Char(' ')))
                out << c;
        return out;
    }
    // Only the DrawLine calls, wherever they came from.
    QStringList lines() const
    {
        // Trimmed, so a DrawLine compares the same whether it was called directly or nested
        // several levels down.
        QStringList out;
        for (const QString& c : calls)
            if (c.trimmed().startsWith(QLatin1String("DrawLine")))
                out << c.trimmed();
        return out;
    }

    // Rounded to 1e-9 so that sin(180 degrees) and friends read as 0.
    static QString n(double v)
    {
        // Rounds to nine decimals, so a value such as 6.1e-17 from cos(90 degrees) becomes 0.
        double r = std::round(v * 1e9) / 1e9;
        // Negative zero equals zero, so this turns it into positive zero and "-0" never appears;
        // e.g. -1e-12 rounds to -0 and prints "0".
        if (r == 0)
            r = 0;
        // Twelve significant digits keep rounded values such as 0.333333333 intact in the text.
        return QString::number(r, 'g', 12);
    }

    void DrawArc(double x, double y, double r, double a1, double a2) override
    {
        // The Scope is created before the base call, so the calls DrawArc makes are recorded
        // indented beneath this line.
        Scope s(this, QStringLiteral("DrawArc %1 %2 %3 %4 %5").arg(n(x), n(y), n(r), n(a1), n(a2)));
        gd_object::DrawArc(x, y, r, a1, a2);
    }
    void DrawBitmapBox(const QByteArray& path, std::uint8_t frame, double x1, double y1, double x2, double y2,
                       std::uint8_t stretch) override
    {
        // Only recorded; the base version is not run, so nothing is nested under it.
        Scope s(this, QStringLiteral("DrawBitmapBox %1 %2 %3 %4 %5 %6 %7")
                          .arg(QString::fromLatin1(path))
                          .arg(frame)
                          .arg(n(x1), n(y1), n(x2), n(y2))
                          .arg(stretch));
    }
    void DrawCircle(double x, double y, double r) override
    {
        Scope s(this, QStringLiteral("DrawCircle %1 %2 %3").arg(n(x), n(y), n(r)));
        gd_object::DrawCircle(x, y, r);
    }
    void SetPenColor(std::uint32_t c) override { Scope s(this, QStringLiteral("SetPenColor %1").arg(c, 6, 16, QLatin1Char('0'))); }
    void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                       const QByteArray& text) override
    {
        Scope s(this, QStringLiteral("DrawTextBlock %1 %2 %3 %4 %5 %6 [%7]")
                          .arg(layout)
                          .arg(frame)
                          .arg(n(x1), n(y1), n(x2), n(y2))
                          .arg(QString::fromLatin1(QByteArray(text).replace('\r', '/'))));
    }
    void DrawRotatedText(std::int32_t angle, std::uint8_t mode, double x, double y, double z, double size,
                         const QByteArray& text, bool draw) override
    {
        Scope s(this, QStringLiteral("DrawRotatedText %1 %2 %3 %4 %5 %6 [%7] %8")
                          .arg(angle)
                          .arg(mode)
                          .arg(n(x), n(y), n(z), n(size))
                          .arg(QString::fromLatin1(text))
                          .arg(draw));
        // Only with draw off and measureRotated set. The box is 1.25 × size per character wide and
        // 1.25 × size high, ending at y; e.g. size 2 and "abc" give x to x + 7.5 and y - 2.5 to y.
        if (!draw && measureRotated)
            setMeasuredBox(plot::MeasuredBox{x, x + 1.25 * size * text.size(), y - 1.25 * size, y});
    }
    void SetFont(const QByteArray& name, std::int32_t size, std::uint8_t style) override
    {
        Scope s(this, QStringLiteral("SetFont [%1] %2 %3").arg(QString::fromLatin1(name)).arg(size).arg(style));
    }
    void DrawHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2) override
    {
        Scope s(this, QStringLiteral("DrawHeaderLine %1 %2 %3 %4 %5").arg(band).arg(n(x1), n(y1), n(x2), n(y2)));
    }
    void DrawHeaderText(std::int32_t size, std::int32_t angle, double x, double y, const QByteArray& text,
                        std::uint8_t band) override
    {
        Scope s(this, QStringLiteral("DrawHeaderText %1 %2 %3 %4 [%5] %6")
                          .arg(size)
                          .arg(angle)
                          .arg(n(x), n(y))
                          .arg(QString::fromLatin1(text))
                          .arg(band));
    }
    void DrawPicture(const QByteArray& block, double x1, double y1, double x2, double y2, std::uint8_t kind,
                     std::uint8_t band) override
    {
        // The whole block is recorded as hex together with its size, so picture contents are
        // compared byte for byte.
        Scope s(this, QStringLiteral("DrawPicture %1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(block.size())
                          .arg(QString::fromLatin1(block.toHex()))
                          .arg(n(x1), n(y1), n(x2), n(y2))
                          .arg(kind)
                          .arg(band));
    }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        // Only recorded; lines() collects these wherever they sit in the nesting.
        Scope s(this, QStringLiteral("DrawLine %1 %2 %3 %4").arg(n(x1), n(y1), n(x2), n(y2)));
    }
    void DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                        double xd, double yd) override
    {
        Scope s(this, QStringLiteral("DrawPatternBox %1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(pattern)
                          .arg(frame)
                          .arg(n(x1), n(y1), n(x2), n(y2), n(xd), n(yd)));
        // Run after recording, so the calls the base version makes for the pattern are nested
        // beneath.
        gd_object::DrawPatternBox(pattern, frame, x1, y1, x2, y2, xd, yd);
    }
    void DrawHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           double xd, double yd, std::uint8_t band) override
    {
        Scope s(this, QStringLiteral("DrawHeaderPattern %1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(pattern)
                          .arg(frame)
                          .arg(n(x1), n(y1), n(x2), n(y2), n(xd), n(yd))
                          .arg(band));
    }
    void DrawPolygon(std::int32_t pattern, double xd, double yd, std::uint8_t outline) override
    {
        Scope s(this, QStringLiteral("DrawPolygon %1 %2 %3 %4").arg(pattern).arg(n(xd), n(yd)).arg(outline));
        gd_object::DrawPolygon(pattern, xd, yd, outline);
    }
    void DrawRectangle(double x1, double y1, double x2, double y2) override
    {
        Scope s(this, QStringLiteral("DrawRectangle %1 %2 %3 %4").arg(n(x1), n(y1), n(x2), n(y2)));
    }
    void SetPenStyle(std::uint8_t style) override { Scope s(this, QStringLiteral("SetPenStyle %1").arg(style)); }
    void DrawSymbol(std::uint16_t symbol, double x, double y, double z, double xs, double ys, double z2) override
    {
        Scope s(this, QStringLiteral("DrawSymbol %1 %2 %3 %4 %5 %6 %7").arg(symbol).arg(n(x), n(y), n(z), n(xs), n(ys), n(z2)));
        gd_object::DrawSymbol(symbol, x, y, z, xs, ys, z2);
    }
    void DrawHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z, double xs,
                          double ys, double z2) override
    {
        Scope s(this, QStringLiteral("DrawHeaderSymbol %1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(symbol)
                          .arg(band)
                          .arg(n(x), n(y), n(z), n(xs), n(ys), n(z2)));
    }
    void DrawFilledRect(std::uint8_t brush, std::uint32_t color, double x1, double y1, double x2, double y2,
                        std::uint8_t frame) override
    {
        Scope s(this, QStringLiteral("DrawFilledRect %1 %2 %3 %4 %5 %6 %7")
                          .arg(brush)
                          .arg(color, 6, 16, QLatin1Char('0'))
                          .arg(n(x1), n(y1), n(x2), n(y2))
                          .arg(frame));
    }
    void DrawStrokeText(std::int32_t bearing, const QByteArray& text, double x, double y, double z, double w,
                        double h, bool draw) override
    {
        Scope s(this, QStringLiteral("DrawStrokeText %1 [%2] %3 %4 %5 %6 %7 %8")
                          .arg(bearing)
                          .arg(QString::fromLatin1(text))
                          .arg(n(x), n(y), n(z), n(w), n(h))
                          .arg(draw));
        // Run after recording, so the calls the base version makes for the strokes show up
        // indented beneath this line.
        gd_object::DrawStrokeText(bearing, text, x, y, z, w, h, draw);
    }
    void DrawPlainText(double x, double y, const QByteArray& text) override
    {
        Scope s(this, QStringLiteral("DrawPlainText %1 %2 [%3]").arg(n(x), n(y)).arg(QString::fromLatin1(text)));
    }
    void SetPenWidth(std::int32_t width) override { Scope s(this, QStringLiteral("SetPenWidth %1").arg(width)); }

    // When set, DrawRotatedText with draw off measures like a renderer would.
    bool measureRotated = false;

private:
    // The constructor records the line at the current depth and then deepens it; the destructor
    // restores the depth when the override returns, including on an early return.
    struct Scope {
        Scope(GdRecorder* r, const QString& text) : rec(r)
        {
            rec->calls << QString(rec->depth * 2, QLatin1Char(' ')) + text;
            ++rec->depth;
        }
        ~Scope() { --rec->depth; }
        GdRecorder* rec;
    };
    // Count of recording calls currently open; 0 outside any of them.
    int depth = 0;
};

}  // namespace testing_plot
