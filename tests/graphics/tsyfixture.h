/*
 * Gives the vector graphics tests a known environment: small symbol and pattern libraries written
 * into a temporary folder that is set as the replay work folder, a fixture that also installs a
 * scripted prompter and writes graphic files through g_object, and a replay subclass that turns
 * each handler call into one text line. Writing a graphic takes a fixed order: OpenWrite, then the
 * caller's drawing calls, then WriteHeader and Close. On replay, the shape handlers log their call
 * and, while expandAll is set, also run the g_object implementation; BeginPolyline forwards in
 * every case. Numbers are logged with two decimals, so tests compare lines as plain strings.
 */
#pragma once
// Libraries and a recording replay for the vector graphics tests.
//
// The fixture libraries are tiny and recognisable: every printable
// character is one vertical stroke from (0, 0) to (0, 13) (so a stroke text
// of n characters draws n lines, one character height tall), symbol 200 is a
// cross of two strokes, pattern 1 is a cell of 10 x 10 units with one
// horizontal stroke along its bottom and pattern 2 a cell of 10 x 10 with
// no strokes.

#include "graphics/g_object.h"
#include "graphics/libraryrecords.h"
#include "graphics/replayservices.h"
#include "base/byteio.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tsytest {

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT macros need a void function. A failure marks the test failed and returns from this
    // helper only.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts the fixture libraries into a temporary work folder for the life of
// the object.
class LibraryFolder {
public:
    LibraryFolder()
    {
        QByteArray symbols;
        // Writes 326 symbol records, numbered 0 to 325. Only codes 33 to 126 get the one vertical
        // stroke; space, control codes and the rest stay empty, except 200.
        for (int n = 0; n <= 325; ++n) {
            gfx::TSymbolRec rec;
            if (n > 32 && n < 127)
                rec.addStroke({0, 0, 0, 13});
            if (n == 200) {
                // Symbol 200 is a cross of two 20-unit strokes centred on the origin.
                rec.addStroke({-10, 0, 10, 0});
                rec.addStroke({0, -10, 0, 10});
            }
            symbols.append(rec.toBytes());
        }
        writeBytes(m_dir.filePath(QStringLiteral("KELVANE.SYM")), symbols);
        QByteArray patterns;
        // Writes 251 pattern records, numbered 0 to 250. All but 1 and 2 keep the default cell.
        for (int n = 0; n <= 250; ++n) {
            gfx::TPatternRec rec;
            if (n == 1) {
                rec.cellWidth = 10;
                rec.cellHeight = 10;
                rec.addStroke({0, 0, 10, 0});
            } else if (n == 2) {
                rec.cellWidth = 10;
                rec.cellHeight = 10;
            } else if (n == 3) {  // a damaged record: an empty cell
                // Pattern 3 has a stroke but no cell size set.
                rec.addStroke({0, 0, 5, 5});
            }
            patterns.append(rec.toBytes());
        }
        writeBytes(m_dir.filePath(QStringLiteral("KELVANE.PAT")), patterns);
        // Replay code looks up the libraries in this folder. The destructor resets it to an empty
        // path, so no later test finds these files after the directory is removed.
        gfx::replay::setWorkFolder(m_dir.path());
    }
    ~LibraryFolder() { gfx::replay::setWorkFolder(QString()); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

inline QString num(double v)
{
    // Two decimals are enough to tell the expected values apart and hide
    // the last bits of the six-byte reals.
    QString s = QString::number(v, 'f', 2);
    // A tiny negative result such as -0.001 formats as "-0.00". It is folded to "0.00" so that it
    // matches the same value on the positive side.
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

// Expected call lines of a table case.
inline QStringList lines(std::initializer_list<const char*> l)
{
    QStringList s;
    for (const char* c : l)
        s << QString::fromLatin1(c);
    return s;
}

// A test with the fixture libraries, a quiet prompter and a folder for
// graphic files written through g_object.
class GraphicFileTest : public ::testing::Test {
protected:
    // Every path lies inside the fixture's own temporary directory. With no name given, the file
    // is "t.tsy".
    QString path(const QString& name = QStringLiteral("t.tsy")) const { return m_dir.filePath(name); }

    // Writes a graphic with the given writer calls.
    void writeGraphic(const std::function<void(gfx::g_object&)>& body, const QString& name = QStringLiteral("t.tsy"))
    {
        gfx::g_object g;
        g.FileName = path(name);
        // The file is opened before the body's calls and the header is written only after them.
        g.OpenWrite();
        body(g);
        g.WriteHeader();
        g.Close();
    }

    // Members are built in the order declared: libraries and work folder first, then the prompter,
    // which must exist before m_scoped takes it, and the output directory last. Destruction runs
    // in reverse.
    LibraryFolder m_libs;
    platform::ScriptedPrompter m_prompter;
    platform::ScopedPrompter m_scoped{m_prompter};
    QTemporaryDir m_dir;
};

// Logs every handler call as one line: name and arguments.
class RecordingReplay : public gfx::g_object {
public:
    QStringList calls;
    // When false, the shape handlers only log, and any calls the g_object implementation would
    // make are not recorded.
    bool expandAll = true;  // let the default expansions run

    // Builds one line: name, then extra if it is not null, then each value through num. For
    // example, log("DrawLine", {1, 2.5}) gives "DrawLine 1.00 2.50". An empty but non-null extra
    // still adds an empty part, leaving a doubled space.
    void log(const QString& name, std::initializer_list<double> values, const QString& extra = QString())
    {
        QStringList parts{name};
        if (!extra.isNull())
            parts << extra;
        for (double v : values)
            parts << num(v);
        calls << parts.join(QLatin1Char(' '));
    }

    void DrawArc(double x, double y, double r, double a1, double a2) override
    {
        log(QStringLiteral("DrawArc"), {x, y, r, a1, a2});
        if (expandAll)
            g_object::DrawArc(x, y, r, a1, a2);
    }
    // The colour is logged in hexadecimal without padding, so 0xff0000 gives "SetFillColor
    // ff0000".
    void SetFillColor(std::uint32_t c) override { calls << QStringLiteral("SetFillColor %1").arg(c, 0, 16); }
    void SetFillStyle(std::uint8_t s) override { calls << QStringLiteral("SetFillStyle %1").arg(s); }
    void DrawCircle(double x, double y, double r) override
    {
        log(QStringLiteral("DrawCircle"), {x, y, r});
        if (expandAll)
            g_object::DrawCircle(x, y, r);
    }
    void BeginPolygon() override { calls << QStringLiteral("BeginPolygon"); }
    void DrawLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2) override
    {
        log(QStringLiteral("DrawLongText"), {x1, y1, x2, y2}, QStringLiteral("%1 \"%2\"").arg(flag).arg(text));
    }
    void DrawStrikeDip(double x, double y, double s, double d, double size) override
    {
        log(QStringLiteral("DrawStrikeDip"), {x, y, s, d, size});
        if (expandAll)
            g_object::DrawStrikeDip(x, y, s, d, size);
    }
    void DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                        double size) override
    {
        log(QStringLiteral("DrawAngledText"), {x, y, z, size}, QStringLiteral("%1 %2 \"%3\"").arg(angle).arg(anchor).arg(text));
    }
    void DrawAlignedText(int angle, std::uint8_t align, const QString& text, double x, double y, double z, double h,
                         double wf) override
    {
        log(QStringLiteral("DrawAlignedText"), {x, y, z, h, wf}, QStringLiteral("%1 %2 \"%3\"").arg(angle).arg(align).arg(text));
    }
    void SetFont(const QString& name, int height, std::uint8_t style) override
    {
        calls << QStringLiteral("SetFont \"%1\" %2 %3").arg(name).arg(height).arg(style);
    }
    void DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy) override
    {
        log(QStringLiteral("DrawGrid"), {x1, y1, x2, y2, dx, dy});
        if (expandAll)
            g_object::DrawGrid(x1, y1, x2, y2, dx, dy);
    }
    void DrawExt101(double x1, double y1, double x2, double y2) override { log(QStringLiteral("DrawExt101"), {x1, y1, x2, y2}); }
    void DrawExt102(int i1, int i2, const QString& text, double r1, double r2) override
    {
        log(QStringLiteral("DrawExt102"), {r1, r2}, QStringLiteral("%1 %2 \"%3\"").arg(i1).arg(i2).arg(text));
    }
    void DrawExt103(const QByteArray& payload, double r1, double r2, double r3, double r4) override
    {
        // The payload is logged as lowercase hex ahead of the four numbers.
        log(QStringLiteral("DrawExt103"), {r1, r2, r3, r4}, QString::fromLatin1(payload.toHex()));
    }
    void DrawLine(double x1, double y1, double x2, double y2) override { log(QStringLiteral("DrawLine"), {x1, y1, x2, y2}); }
    void DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2) override
    {
        // Only the image's byte count is logged, not its contents.
        log(QStringLiteral("DrawBitmap"), {x1, y1, x2, y2}, QString::number(image.size()));
    }
    void DrawPatternRect(int p, double x1, double y1, double x2, double y2, double sx, double sy) override
    {
        log(QStringLiteral("DrawPatternRect"), {x1, y1, x2, y2, sx, sy}, QString::number(p));
        if (expandAll)
            g_object::DrawPatternRect(p, x1, y1, x2, y2, sx, sy);
    }
    void SetPenColor(std::uint32_t c) override { calls << QStringLiteral("SetPenColor %1").arg(c, 0, 16); }
    void SetPenStyle(std::uint8_t s) override { calls << QStringLiteral("SetPenStyle %1").arg(s); }
    void SetPenWidth(std::int32_t w) override { calls << QStringLiteral("SetPenWidth %1").arg(w); }
    void BeginPatternPolygon(int p, double sx, double sy) override
    {
        log(QStringLiteral("BeginPatternPolygon"), {sx, sy}, QString::number(p));
    }
    void BeginPolyline() override
    {
        // The polyline attribute is logged first, and the base BeginPolyline then runs whatever
        // expandAll is set to.
        log(QStringLiteral("BeginPolyline"), {PolylineAttribute()});
        g_object::BeginPolyline();
    }
    void DrawRectangle(double x1, double y1, double x2, double y2) override
    {
        log(QStringLiteral("DrawRectangle"), {x1, y1, x2, y2});
        if (expandAll)
            g_object::DrawRectangle(x1, y1, x2, y2);
    }
    // The filled rectangles, the texts, the lines and the other log-only handlers never forward to
    // g_object, so they record exactly one line per call.
    void DrawFilledRect(double x1, double y1, double x2, double y2) override { log(QStringLiteral("DrawFilledRect"), {x1, y1, x2, y2}); }
    void DrawFilledRect2(double x1, double y1, double x2, double y2) override { log(QStringLiteral("DrawFilledRect2"), {x1, y1, x2, y2}); }
    void DrawPie(double x, double y, double r, double a1, double a2) override
    {
        log(QStringLiteral("DrawPie"), {x, y, r, a1, a2});
        if (expandAll)
            g_object::DrawPie(x, y, r, a1, a2);
    }
    void DrawBoxText(int h, int v, const QString& text, std::uint8_t frame, double l, double b, double r, double t) override
    {
        log(QStringLiteral("DrawBoxText"), {l, b, r, t}, QStringLiteral("%1 %2 %3 \"%4\"").arg(h).arg(v).arg(frame).arg(text));
    }
    void DrawSymbol(int n, double x, double y, double z, double w, double h, double a) override
    {
        log(QStringLiteral("DrawSymbol"), {x, y, z, w, h, a}, QString::number(n));
        if (expandAll)
            g_object::DrawSymbol(n, x, y, z, w, h, a);
    }
    void DrawRecord32(std::uint8_t b1, std::uint32_t v, std::uint8_t b2, double x1, double y1, double x2, double y2) override
    {
        log(QStringLiteral("DrawRecord32"), {x1, y1, x2, y2}, QStringLiteral("%1 %2 %3").arg(b1).arg(v).arg(b2));
    }
    void DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double z, double cw, double ch) override
    {
        // The draw flag is written out as true or false, between the quoted text and the numbers.
        log(QStringLiteral("DrawLabeledSymbol"), {x, y, z, cw, ch}, QStringLiteral("%1 \"%2\" %3").arg(angle).arg(text).arg(draw ? QStringLiteral("true") : QStringLiteral("false")));
        if (expandAll)
            g_object::DrawLabeledSymbol(angle, text, draw, x, y, z, cw, ch);
    }
    void DrawText(const QString& text, double x, double y) override { log(QStringLiteral("DrawText"), {x, y}, QStringLiteral("\"%1\"").arg(text)); }

    // The pattern anchors the name at the line start and demands a word boundary after it.
    // "DrawFilledRect" therefore excludes "DrawFilledRect2" lines, and "DrawRect" matches no
    // "DrawRectangle" line.
    QStringList callsOf(const QString& name) const { return calls.filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("\\b"))); }
};

}  // namespace tsytest
