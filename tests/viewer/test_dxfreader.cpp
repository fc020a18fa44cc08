// The DXF reader: groups with any line end, lines, polylines (closed,
// bulged, lightweight with their elevation), texts and their alignments,
// the question about other entities, and damaged files.

#include "tsycollector.h"
#include "viewerfixture.h"

#include "viewer/exchange/graphicexchange.h"
#include "viewer/exchange/tdxf_reader.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace {

using viewertest::TsyCollector;

// A DXF file from groups given as "code value" pairs.
QByteArray dxf(const QStringList& groups, const char* eol = "\n")
{
    QByteArray out;
    for (const QString& g : groups) {
        const qsizetype space = g.indexOf(QLatin1Char(' '));
        out += g.left(space).toLatin1() + eol + g.mid(space + 1).toLatin1() + eol;
    }
    return out;
}

QStringList entities(const QStringList& body)
{
    return QStringList{"0 SECTION", "2 ENTITIES"} + body + QStringList{"0 ENDSEC", "0 EOF"};
}

class DxfReader : public viewertest::ProgramFolderTest {
protected:
    // Imports bytes; the output path, or empty when the import failed.
    QString import(const QByteArray& bytes, const QString& name = QStringLiteral("in.dxf"))
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        const QString out = path(name + QStringLiteral(".tsy"));
        return viewer::ImportDxf(path(name), out) ? out : QString();
    }
    QStringList warnings() const
    {
        QStringList out;
        for (const auto& m : ui.messages())
            out << m.text;
        return out;
    }
};

TEST_F(DxfReader, ReadsGroupsWithEveryLineEnd)
{
    const QStringList line = entities({"0 LINE", "8 0", "10 1.5", "20 2", "30 0", "11 3", "21 4", "62 1"});
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(eol).toHex().toStdString());
        const QString out = import(dxf(QStringList{"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1009", "0 ENDSEC"} +
                                           line,
                                       eol));
        ASSERT_FALSE(out.isEmpty()) << warnings().join(" | ").toStdString();
        TsyCollector c(out);
        ASSERT_EQ(c.lines.size(), 1u);
        EXPECT_EQ(c.lines[0].first, QPointF(1.5, 2));
        EXPECT_EQ(c.lines[0].second, QPointF(3, 4));
        EXPECT_EQ(c.lineColors[0], 0x0000FFu);  // red
    }
}

TEST_F(DxfReader, TextAlignmentsFollowTheJustificationGroups)
{
    // 72 and 73 as given (empty: not given), and the TSY alignment code and
    // anchor that result; the alignment point (11, 21) is (7, 8).
    struct Case {
        const char* h72;
        const char* v73;
        int code;
        QPointF anchor;
    } cases[] = {
        {"", "", 121, {1, 2}},     // no 73: on the baseline, DXF's default
        {"0", "0", 121, {1, 2}},
        {"", "3", 111, {7, 8}},    // top
        {"", "1", 131, {7, 8}},    // bottom
        {"1", "", 122, {7, 8}},    // centred
        {"2", "3", 113, {7, 8}},   // top right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h72) + "/" + c.v73);
        QStringList t{"0 TEXT", "10 1", "20 2", "40 2.5", "1 Abc", "11 7", "21 8"};
        if (*c.h72)
            t << QStringLiteral("72 ") + c.h72;
        if (*c.v73)
            t << QStringLiteral("73 ") + c.v73;
        const QString out = import(dxf(entities(t)));
        ASSERT_FALSE(out.isEmpty());
        TsyCollector col(out);
        ASSERT_EQ(col.texts.size(), 1u);
        EXPECT_EQ(col.texts[0].alignment, c.code);
        EXPECT_EQ(QPointF(col.texts[0].x, col.texts[0].y), c.anchor);
        EXPECT_EQ(col.texts[0].height, 2.5);
        EXPECT_EQ(col.texts[0].angle, 90);
    }
}

TEST_F(DxfReader, AlignedTextRunsBetweenItsTwoPoints)
{
    const QString out =
        import(dxf(entities({"0 TEXT", "10 0", "20 0", "40 1", "1 fit", "72 3", "11 10", "21 10"})));
    ASSERT_FALSE(out.isEmpty());
    TsyCollector c(out);
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(QPointF(c.texts[0].x, c.texts[0].y), QPointF(5, 5));
    EXPECT_EQ(c.texts[0].alignment, 122);
    EXPECT_EQ(c.texts[0].angle, 45);  // bearing of the direction 45 degrees up
}

TEST_F(DxfReader, PolylinesCloseBulgeAndKeepTheirElevation)
{
    const QString out = import(dxf(entities({
        // A closed square, lightweight, at elevation 7 (group 38).
        "0 LWPOLYLINE", "90 4", "70 1", "38 7", "10 0", "20 0", "10 1", "20 0", "10 1", "20 1", "10 0", "20 1",
        // An old polyline, closed, of three vertices.
        "0 POLYLINE", "66 1", "70 1", "30 2", "0 VERTEX", "10 5", "20 5", "0 VERTEX", "10 6", "20 5", "0 VERTEX",
        "10 6", "20 6", "0 SEQEND",
        // A half circle from (0,0) to (2,0) through (1,-1): bulge 1.
        "0 LWPOLYLINE", "90 2", "70 0", "10 0", "20 0", "42 1", "10 2", "20 0",
    })));
    ASSERT_FALSE(out.isEmpty()) << warnings().join(" | ").toStdString();
    TsyCollector c(out);
    ASSERT_EQ(c.polylines.size(), 3u);
    const auto& square = c.polylines[0];
    EXPECT_EQ(square.attribute, 7.0);
    ASSERT_EQ(square.points.size(), 5u);
    EXPECT_EQ(square.points.front(), square.points.back());
    const auto& old = c.polylines[1];
    EXPECT_EQ(old.attribute, 2.0);
    ASSERT_EQ(old.points.size(), 4u);
    EXPECT_EQ(old.points.back(), QPointF(5, 5));
    const auto& arc = c.polylines[2];
    ASSERT_GT(arc.points.size(), 10u);
    EXPECT_EQ(arc.points.front(), QPointF(0, 0));
    EXPECT_EQ(arc.points.back(), QPointF(2, 0));
    double lowest = 0;
    for (const QPointF& p : arc.points) {
        EXPECT_NEAR(std::hypot(p.x() - 1, p.y()), 1.0, 1e-6);
        lowest = std::min(lowest, p.y());
    }
    EXPECT_NEAR(lowest, -1.0, 1e-3);  // counter-clockwise from (0,0): below the chord
}

// Drawings from other programs often put entities on planes facing down,
// extrusion (0, 0, -1): their points are given in the plane's coordinates,
// where x runs the other way. A text there would show mirrored; it is
// written readable over the same place, so it ends at its anchor.
TEST_F(DxfReader, EntitiesOnAPlaneFacingDownArePlacedInTheWorld)
{
    const QByteArray file = dxf(entities({
        "0 TEXT", "10 5", "20 3", "30 0", "40 1", "1 Mirror", "210 0", "220 0", "230 -1",
        "0 TEXT", "10 5", "20 3", "40 1", "1 Turned", "50 30", "72 1", "11 6", "21 4", "210 0", "220 0", "230 -1",
        "0 LWPOLYLINE", "90 3", "70 0", "38 2", "10 1", "20 2", "10 4", "20 2", "10 4", "20 5", "210 0", "220 0",
        "230 -1",
        // A half circle from (0,0) to (2,0) through (1,-1) on that plane: in
        // the world from (0,0) to (-2,0), still through (-1,-1).
        "0 LWPOLYLINE", "90 2", "70 0", "10 0", "20 0", "42 1", "10 2", "20 0", "210 0", "220 0", "230 -1",
        // Facing up as the default: unchanged.
        "0 LWPOLYLINE", "90 2", "70 0", "10 1", "20 2", "10 4", "20 2", "210 0", "220 0", "230 1",
    }));
    const QString out = import(file);
    ASSERT_FALSE(out.isEmpty()) << warnings().join(" | ").toStdString();
    TsyCollector c(out);
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(QPointF(c.texts[0].x, c.texts[0].y), QPointF(-5, 3));
    EXPECT_EQ(c.texts[0].angle, 90);
    EXPECT_EQ(c.texts[0].alignment, 123);  // baseline, ending at the anchor
    // Centred on its alignment point (6, 4), rotated 30 degrees counter-
    // clockwise on the plane: in the world -30 degrees, a bearing of 120.
    EXPECT_EQ(QPointF(c.texts[1].x, c.texts[1].y), QPointF(-6, 4));
    EXPECT_EQ(c.texts[1].angle, 120);
    EXPECT_EQ(c.texts[1].alignment, 122);
    ASSERT_EQ(c.polylines.size(), 3u);
    EXPECT_EQ(c.polylines[0].points, (std::vector<QPointF>{{-1, 2}, {-4, 2}, {-4, 5}}));
    EXPECT_EQ(c.polylines[0].attribute, -2.0);
    const auto& arc = c.polylines[1].points;
    ASSERT_GT(arc.size(), 10u);
    EXPECT_EQ(arc.front(), QPointF(0, 0));
    EXPECT_EQ(arc.back(), QPointF(-2, 0));
    double lowest = 0;
    for (const QPointF& p : arc) {
        EXPECT_NEAR(std::hypot(p.x() + 1, p.y()), 1.0, 1e-6);
        lowest = std::min(lowest, p.y());
    }
    EXPECT_NEAR(lowest, -1.0, 1e-3);
    EXPECT_EQ(c.polylines[2].points, (std::vector<QPointF>{{1, 2}, {4, 2}}));

    // ezdxf, where installed, puts the points in the same world places.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, ezdxf\n"
                            "d = ezdxf.readfile(sys.argv[1])\n"
                            "for e in d.modelspace():\n"
                            "    o = e.ocs()\n"
                            "    if e.dxftype() == 'TEXT':\n"
                            "        q = e.dxf.align_point if e.dxf.halign else e.dxf.insert\n"
                            "        w = o.to_wcs(q); print('T %g %g' % (w.x + 0.0, w.y + 0.0))\n"
                            "    else:\n"
                            "        for x, y in e.get_points('xy'):\n"
                            "            w = o.to_wcs((x, y, 0)); print('P %g %g' % (w.x + 0.0, w.y + 0.0))\n"),
             path(QStringLiteral("in.dxf"))});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return;  // ezdxf is not installed
    QStringList ours;
    for (const auto& t : c.texts)
        ours << QStringLiteral("T %1 %2").arg(t.x + 0.0, 0, 'g', 6).arg(t.y + 0.0, 0, 'g', 6);
    for (const auto& pl : c.polylines)
        for (std::size_t i = 0; i < pl.points.size(); ++i)
            if (&pl != &c.polylines[1] || i == 0 || i + 1 == pl.points.size())
                ours << QStringLiteral("P %1 %2")
                            .arg(pl.points[i].x() + 0.0, 0, 'g', 6)
                            .arg(pl.points[i].y() + 0.0, 0, 'g', 6);
    const QStringList theirs = QString::fromLatin1(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(ours, theirs);
}

TEST_F(DxfReader, MTextLinesEndAtTheFirstEmptyParagraph)
{
    const QString out = import(dxf(entities(
        {"0 MTEXT", "10 0", "20 10", "40 2", "71 1", "62 3", "3 one\\Ptwo", "1 \\P\\Pthree",
         // An embedded object's groups mean other things.
         "101 Embedded Object", "70 1", "10 1", "20 0", "40 1217"})));
    ASSERT_FALSE(out.isEmpty());
    TsyCollector c(out);
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(c.texts[0].text, QStringLiteral("one"));
    EXPECT_EQ(c.texts[1].text, QStringLiteral("two"));
    EXPECT_EQ(QPointF(c.texts[0].x, c.texts[0].y), QPointF(0, 10));
    EXPECT_EQ(c.texts[0].height, 2.0);
    EXPECT_EQ(c.texts[0].y - c.texts[1].y, 2.0);
    EXPECT_EQ(c.texts[0].alignment, 111);  // attachment 1: top left
    EXPECT_EQ(c.texts[0].color, 0x008000u);  // colour 3, green
}

TEST_F(DxfReader, OtherEntitiesAskOnceAbortFails)
{
    const QByteArray file = dxf(entities({"0 CIRCLE", "10 0", "20 0", "40 1", "0 ARC", "10 0", "20 0", "40 1",
                                          "0 LINE", "10 0", "20 0", "11 1", "21 1"}));
    ui.queueAnswer(platform::Answer::Ignore);
    const QString out = import(file);
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(TsyCollector(out).lines.size(), 1u);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Only recognizes LINE, POLYLINE, LWPOLYLINE, MTEXT and TEXT entities."));

    ui.queueAnswer(platform::Answer::Abort);
    EXPECT_TRUE(import(file, QStringLiteral("abort.dxf")).isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("abort.dxf.tsy"))));
}

TEST_F(DxfReader, DamagedFilesFailWithTheLineAndLeaveNoOutput)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"cut off", dxf({"0 SECTION", "2 ENTITIES", "0 LINE", "10 0", "20 0", "11 1"}),
         QStringLiteral("The DXF file ends inside the LINE entity that begins on line 5.")},
        {"bad real", dxf(entities({"0 LINE", "10 1.5x", "20 0", "11 1", "21 1"})),
         QStringLiteral("Invalid real number on line 8: 1.5x")},
        {"bad code", "0\nSECTION\n2\nENTITIES\nX\nLINE\n", QStringLiteral("Invalid or missing DXF Group Code on line 5")},
        // Beyond the drawing's reals: the line of the value, not of the
        // entity after it.
        {"overflow", dxf(entities({"0 LINE", "10 1e308", "20 0", "11 1", "21 1", "0 LINE", "10 0", "20 0", "11 1", "21 1"})),
         QStringLiteral("Line 8: Floating point overflow")},
        {"empty", QByteArray(), QStringLiteral(" is empty or not open.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".dxf";
        EXPECT_TRUE(import(c.bytes, name).isEmpty());
        EXPECT_FALSE(QFile::exists(path(name + QStringLiteral(".tsy"))));
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages().back().text.endsWith(c.message)) << ui.messages().back().text.toStdString();
    }
}

// Colour numbers as the import's own table gives them (red, green, blue);
// every other number is black.
TEST_F(DxfReader, ColourNumbersGiveTheTablesColours)
{
    struct Case {
        int number;
        int red, green, blue;
    };
    const Case cases[] = {{1, 255, 0, 0},   {2, 255, 255, 0}, {3, 0, 128, 0}, {4, 0, 0, 255}, {5, 0, 0, 255},
                          {6, 128, 0, 128}, {7, 0, 0, 0},     {0, 0, 0, 0},   {256, 0, 0, 0}};
    QStringList groups;
    for (const Case& k : cases)
        groups << QStringLiteral("0 LINE") << QStringLiteral("10 0") << QStringLiteral("20 0")
               << QStringLiteral("11 1") << QStringLiteral("21 1") << QStringLiteral("62 %1").arg(k.number);
    const QString out = import(dxf(entities(groups)));
    ASSERT_FALSE(out.isEmpty()) << warnings().join(" | ").toStdString();
    const TsyCollector c(out);
    ASSERT_EQ(c.lineColors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.number);
        // A Windows colour value: 0x00BBGGRR.
        EXPECT_EQ(c.lineColors[i], std::uint32_t(k.red | (k.green << 8) | (k.blue << 16)));
    }
}

// The DXF drawings of other programs (tests/fixtures/outside): their lines, polylines and texts as
// ezdxf reads them are what the import holds.
TEST_F(DxfReader, DrawingsOfOtherProgramsMatchEzdxf)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3 ezdxf not installed";
    // Counts and the box of every line and polyline vertex, as ezdxf has them.
    const QString script = QStringLiteral(
        "import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "lines = polys = texts = 0\n"
        "xs = []; ys = []\n"
        "for e in d.modelspace():\n"
        "    t = e.dxftype()\n"
        "    if t == 'LINE':\n"
        "        lines += 1; xs += [e.dxf.start.x, e.dxf.end.x]; ys += [e.dxf.start.y, e.dxf.end.y]\n"
        "    elif t == 'LWPOLYLINE':\n"
        "        polys += 1\n"
        "        for p in e.get_points('xy'): xs.append(p[0]); ys.append(p[1])\n"
        "    elif t == 'TEXT': texts += 1\n"
        "    elif t == 'MTEXT':\n"
        "        parts = e.text.split('\\\\P')\n"
        "        for p in parts:\n"
        "            if not p: break\n"
        "            texts += (len(p) + 254) // 255\n"
        "tx = [0]; ty = [0]\n"
        "for e in d.modelspace():\n"
        "    if e.dxftype() in ('TEXT', 'MTEXT'):\n"
        "        for p in [e.dxf.insert] + ([e.dxf.align_point] if e.dxf.hasattr('align_point') else []):\n"
        "            tx.append(p.x); ty.append(p.y)\n"
        "if len(tx) > 1: tx.pop(0); ty.pop(0)\n"
        "print(lines, polys, texts, min(xs), min(ys), max(xs), max(ys), min(tx), min(ty), max(tx), max(ty))\n");
    const QString dir = QStringLiteral(TEST_SOURCE_DIR "/fixtures/outside");
    ASSERT_TRUE(QFile::exists(dir + QStringLiteral("/dxf/lines.dxf")));
    for (const char* name : {"lines.dxf", "forms.dxf", "text.dxf"}) {
        SCOPED_TRACE(name);
        const QString source = dir + QStringLiteral("/dxf/") + QLatin1String(name);
        QProcess p;
        p.start(python, {QStringLiteral("-c"), script, source});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
        ASSERT_EQ(v.size(), 11) << p.readAllStandardError().toStdString();

        ui.queueAnswer(platform::Answer::Ignore);
        const QString out = path(QLatin1String(name) + QStringLiteral(".tsy"));
        ASSERT_TRUE(viewer::ImportDxf(source, out)) << warnings().join(" | ").toStdString();
        ui.clear();
        TsyCollector c(out);
        EXPECT_EQ(int(c.lines.size()), v[0].toInt());
        EXPECT_EQ(int(c.polylines.size()), v[1].toInt());
        EXPECT_EQ(int(c.texts.size()), v[2].toInt());
        // Every vertex of ezdxf's lies in the import, whose box the bulges
        // may widen a little.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        auto widen = [&](QPointF p) {
            x0 = std::min(x0, p.x());
            y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x());
            y1 = std::max(y1, p.y());
        };
        for (const auto& l : c.lines) {
            widen(l.first);
            widen(l.second);
        }
        for (const auto& pl : c.polylines)
            for (const QPointF& pt : pl.points)
                widen(pt);
        // Texts are anchored at their insertion or alignment points, which
        // lie among the drawing's; their heights are ezdxf's.
        const double size = std::max(x1 - x0, y1 - y0);
        for (const auto& t : c.texts) {
            SCOPED_TRACE(t.text.toStdString());
            // Lines of an MTEXT are stepped from its insertion point.
            EXPECT_GE(t.x, v[7].toDouble() - 0.1 * size);
            EXPECT_LE(t.x, v[9].toDouble() + 0.1 * size);
            EXPECT_GE(t.y, v[8].toDouble() - 0.1 * size);
            EXPECT_LE(t.y, v[10].toDouble() + 0.1 * size);
            EXPECT_LE(t.height, 0.1 * size);
        }
        const double tol = 0.02 * std::max(v[5].toDouble() - v[3].toDouble(), v[6].toDouble() - v[4].toDouble());
        EXPECT_NEAR(x0, v[3].toDouble(), tol);
        EXPECT_NEAR(y0, v[4].toDouble(), tol);
        EXPECT_NEAR(x1, v[5].toDouble(), tol);
        EXPECT_NEAR(y1, v[6].toDouble(), tol);
    }
}

}  // namespace
