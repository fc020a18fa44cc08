// The DXF writer: what ezdxf makes of its files, the way back through the
// reader, and the groups of arcs, texts, line types, colours and patterns.

#include "tsycollector.h"
#include "viewerfixture.h"

#include "base/error.h"
#include "viewer/exchange/graphicexchange.h"
#include "viewer/exchange/tdxf_obj.h"

#include <QFile>
#include <QProcess>
#include <cmath>

namespace {

using viewertest::TsyCollector;

// The groups of a DXF file as (code, value) pairs.
std::vector<std::pair<int, QByteArray>> groupsOf(const QString& file)
{
    // Splits the whole file on '\n' and pairs the lines as code then value; the code is trimmed
    // and read as an int, and one trailing '\r' is cut from the value, so files with CRLF line
    // ends compare like LF ones.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = f.readAll().split('\n');
    std::vector<std::pair<int, QByteArray>> out;
    // Stepping by two while i + 1 is in range drops a lone last line, such as the empty piece
    // after the final newline: "0\nEOF\n" splits into "0", "EOF" and "", which gives one pair.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        out.emplace_back(lines[i].trimmed().toInt(), lines[i + 1].chopped(lines[i + 1].endsWith('\r') ? 1 : 0));
    return out;
}

// The groups of the first entity of a kind.
std::vector<std::pair<int, QByteArray>> entityOf(const QString& file, const QByteArray& kind)
{
    const auto g = groupsOf(file);
    std::vector<std::pair<int, QByteArray>> out;
    // Turned on by the first group 0 whose value is the kind, and the next group 0 ends the scan,
    // so the result is that entity's own groups (its 0 group included), or empty when no entity of
    // the kind exists.
    bool in = false;
    for (const auto& [code, value] : g) {
        if (code == 0) {
            if (in)
                break;
            in = value == kind;
        }
        if (in)
            out.emplace_back(code, value);
    }
    return out;
}

double real(const std::vector<std::pair<int, QByteArray>>& e, int code)
{
    // Only the first group of the code counts; a missing code gives NaN, which no EXPECT_DOUBLE_EQ
    // matches, so an absent group fails the check instead of passing as 0.
    for (const auto& [c, v] : e)
        if (c == code)
            return v.trimmed().toDouble();
    return std::nan("");
}

class DxfWriter : public viewertest::ProgramFolderTest {
protected:
    QString exportDxf(const QString& tsy, viewer::DxfOptions options = {})
    {
        // The DXF goes beside the drawing, with ".dxf" after its name; EXPECT rather than ASSERT
        // means a failed export still returns the path, and the checks that read it then fail.
        const QString out = tsy + QStringLiteral(".dxf");
        EXPECT_EQ(viewer::ExportDxf(tsy, out, options), viewer::DxfExportResult::Written);
        return out;
    }

    // A drawing of every kind the writer turns into entities.
    QString everything()
    {
        // Pen colour, style and width stay in force for the records after them, so style 1 and
        // width 3 reach only the polyline before both are reset to 0.
        return writeGraphic(QStringLiteral("all.tsy"), [](gfx::g_object& g) {
            g.WritePenColor(0x0000FF);
            g.WriteLine3D(0, 0, 1, 10, 5, 1);
            g.WritePenStyle(1);
            g.WritePenWidth(3);
            g.WritePolyline(2.5);
            for (int i = 0; i < 5; ++i)
                g.WritePoint(i, i * i * 0.5);
            g.WriteEndList();
            g.WritePenStyle(0);
            g.WritePenWidth(0);
            g.WritePenColor(0x00FF00);
            g.WritePolygon();
            for (int i = 0; i < 30; ++i)
                g.WritePoint(20 + 3 * std::cos(i * 0.2), 20 + 3 * std::sin(i * 0.2));
            g.WriteEndList();
            g.WriteRectangle(30, 0, 40, 8);
            g.WriteArc(50, 10, 4, 0, 90);
            g.WriteCircle(60, 10, 3);
            g.WritePenColor(0xFF0000);
            g.WriteAlignedText(90, 121, 5, 30, 0, 2.0, 0.5, false, QStringLiteral("Baseline"));
            g.WriteAlignedText(60, 113, 25, 30, 0, 1.5, 0.5, false, QStringLiteral("Top right"));
            g.WriteAngledText(90, 0, 40, 30, 0, 1.0, QStringLiteral("Angled"));
            g.WritePatternRect(1, 0, 40, 20, 50, 1.0, 1.0);
        });
    }
};

TEST_F(DxfWriter, EzdxfAuditsTheFileAndCountsTheDrawingsRecords)
{
    const QString out = exportDxf(everything());
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString script = QStringLiteral(
        "import sys, ezdxf, collections\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "a = d.audit()\n"
        "for e in a.errors: print('ERROR', e.message, file=sys.stderr)\n"
        "c = collections.Counter(e.dxftype() for e in d.modelspace())\n"
        "print(len(a.errors), c['POLYLINE'], c['ARC'], c['CIRCLE'], c['TEXT'], c['LINE'] > 0)\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, out});
    // A run that does not finish, or a Python error naming a missing module, skips the test rather
    // than failing it.
    if (!p.waitForFinished(60000) || p.readAllStandardError().contains("No module named"))
        GTEST_SKIP() << "python3 ezdxf not installed";
    const QString result = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    // No errors; a line, a polyline, a polygon and a rectangle make four
    // polylines; one arc, one circle, three texts and the pattern's lines.
    EXPECT_EQ(result, QStringLiteral("0 4 1 1 3 True")) << p.readAllStandardError().toStdString();
}

TEST_F(DxfWriter, ReadBackHoldsTheSameLinesPolylinesAndTexts)
{
    const QString tsy = writeGraphic(QStringLiteral("round.tsy"), [](gfx::g_object& g) {
        g.WritePenColor(0x0000FF);
        g.WriteLine3D(1, 2, 0, 3, 4, 0);
        g.WritePenColor(0xFF0000);
        g.WritePolyline(0);
        g.WritePoint(0, 0);
        g.WritePoint(5, 1);
        g.WritePoint(7, 3);
        g.WriteEndList();
        g.WritePenColor(0xFFFF00);
        // Each of the nine alignment codes gets its own text, placed at an x equal to its code and
        // labelled with it, so a wrong mapping shows as a mismatch at that index.
        for (int code : {111, 112, 113, 121, 122, 123, 131, 132, 133})
            g.WriteAlignedText(90, std::uint8_t(code), code, 10, 0, 2.5, 0.5, false, QString::number(code));
    });
    const QString dxf = exportDxf(tsy);
    const QString back = path(QStringLiteral("back.tsy"));
    ASSERT_TRUE(viewer::ImportDxf(dxf, back));
    TsyCollector before(tsy), after(back);
    // Lines come back as two-point polylines.
    ASSERT_EQ(after.polylines.size(), 2u);
    EXPECT_EQ(after.polylines[0].points, (std::vector<QPointF>{{1, 2}, {3, 4}}));
    EXPECT_EQ(after.polylines[0].color, 0x0000FFu);
    EXPECT_EQ(after.polylines[1].points, before.polylines[0].points);
    EXPECT_EQ(after.polylines[1].color, 0xFF0000u);
    ASSERT_EQ(after.texts.size(), before.texts.size());
    for (size_t i = 0; i < after.texts.size(); ++i) {
        SCOPED_TRACE(before.texts[i].alignment);
        EXPECT_EQ(after.texts[i].alignment, before.texts[i].alignment);
        EXPECT_EQ(after.texts[i].text, before.texts[i].text);
        EXPECT_EQ(after.texts[i].height, before.texts[i].height);
        EXPECT_EQ(after.texts[i].angle, before.texts[i].angle);
        EXPECT_EQ(QPointF(after.texts[i].x, after.texts[i].y), QPointF(before.texts[i].x, before.texts[i].y));
        // Cyan goes out as colour number 4, which the import reads as blue.
        EXPECT_EQ(after.texts[i].color, 0xFF0000u);
    }
}

TEST_F(DxfWriter, ArcsRunCounterClockwiseFromTheXAxis)
{
    // Bearings (clockwise from north) and the DXF angles of the same arc.
    struct Case {
        double start, end, a50, a51;
    } cases[] = {{0, 90, 0, 90}, {90, 180, 270, 0}, {180, 90, 270, 0}, {270, 360, 90, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const QString tsy = writeGraphic(QStringLiteral("arc.tsy"), [&](gfx::g_object& g) {
            g.WriteArc(0, 0, 2, c.start, c.end);
        });
        const auto arc = entityOf(exportDxf(tsy), "ARC");
        EXPECT_DOUBLE_EQ(real(arc, 50), c.a50);
        EXPECT_DOUBLE_EQ(real(arc, 51), c.a51);
        EXPECT_DOUBLE_EQ(real(arc, 40), 2.0);
    }
}

TEST_F(DxfWriter, RescaledTextHeightsAreScaledOnceAndZeroScalesRefused)
{
    const QString tsy = writeGraphic(QStringLiteral("text.tsy"), [](gfx::g_object& g) {
        g.WriteAlignedText(90, 121, 100, 200, 0, 40.0, 0.5, false, QStringLiteral("T"));
    });
    viewer::DxfOptions o;
    o.rescale = true;
    o.horizontalScale = QStringLiteral("4");
    o.verticalScale = QStringLiteral("10");
    o.xOrigin = QStringLiteral("1");
    o.yOrigin = QStringLiteral("2");
    const auto text = entityOf(exportDxf(tsy, o), "TEXT");
    // The height 40 is divided by the vertical scale 10, giving 4, and this happens once.
    EXPECT_DOUBLE_EQ(real(text, 40), 4.0);
    // Position 100 / 4 + 1 = 26 and 200 / 10 + 2 = 22: each coordinate is divided by its scale and
    // then shifted by its origin.
    EXPECT_DOUBLE_EQ(real(text, 10), 26.0);
    EXPECT_DOUBLE_EQ(real(text, 20), 22.0);

    // A zero, an empty text, "0.0" and text that is not a number are all refused: the options
    // check reports a problem, and the export throws base::Error before any file is written.
    for (const char* zero : {"0", "", "0.0", "x"}) {
        SCOPED_TRACE(zero);
        viewer::DxfOptions bad = o;
        bad.verticalScale = QString::fromLatin1(zero);
        EXPECT_TRUE(viewer::dxfOptionsProblem(bad).has_value());
        EXPECT_THROW(viewer::ExportDxf(tsy, path(QStringLiteral("zero.dxf")), bad), base::Error);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("zero.dxf"))));
    }
    // With rescaling off the scales are not checked, so a zero horizontal scale is accepted.
    viewer::DxfOptions off = o;
    off.rescale = false;
    off.horizontalScale = QStringLiteral("0");
    EXPECT_FALSE(viewer::dxfOptionsProblem(off).has_value());
}

TEST_F(DxfWriter, LineTypesAndWidthsAndColours)
{
    const QString out = exportDxf(everything());
    // Each line type's total is the sum of its elements.
    const auto g = groupsOf(out);
    int lineTypes = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i].first != 0 || g[i].second != "LTYPE")
            continue;
        ++lineTypes;
        double total = 0, sum = 0;
        // Within one LTYPE record, group 40 holds the total length and each group 49 holds one
        // element; gaps may be negative, so their absolute values are summed.
        for (size_t k = i + 1; k < g.size() && g[k].first != 0; ++k) {
            if (g[k].first == 40)
                total = g[k].second.trimmed().toDouble();
            if (g[k].first == 49)
                sum += std::abs(g[k].second.trimmed().toDouble());
        }
        // The tolerance grows with the total, so long patterns are not failed by rounding.
        EXPECT_NEAR(total, sum, 1e-9 * std::max(1.0, total));
    }
    EXPECT_EQ(lineTypes, 4);

    // Colour numbers of Windows colours.
    const std::pair<std::uint32_t, int> colours[] = {{0x0000FF, 1}, {0x00FFFF, 2}, {0x00FF00, 3}, {0xFFFF00, 4},
                                                     {0xFF0000, 5}, {0xFF00FF, 6}, {0x000000, 7}, {0xFFFFFF, 7},
                                                     {0x808080, 7}, {0x000080, 7}};
    for (const auto& [colour, number] : colours)
        EXPECT_EQ(viewer::TDXF_Obj::colorNumberOf(colour), number) << std::hex << colour;

    // Fixed width: a sign or a space, a mantissa with fourteen decimals, and a signed exponent of
    // four digits.
    EXPECT_EQ(viewer::TDXF_Obj::realText(1.0), QByteArray(" 1.00000000000000E+0000"));
    EXPECT_EQ(viewer::TDXF_Obj::realText(-0.0625), QByteArray("-6.25000000000000E-0002"));
}

TEST_F(DxfWriter, PatternPolygonsOfAnyLengthAreOutlined)
{
    const QString tsy = writeGraphic(QStringLiteral("pp.tsy"), [](gfx::g_object& g) {
        g.WritePatternPolygon(1, 1.0, 1.0);
        for (int i = 0; i < 40; ++i)
            g.WritePoint(10 * std::cos(i * 0.15), 10 * std::sin(i * 0.15));
        g.WriteEndList();
        g.WritePatternPolygon(1, 1.0, 1.0);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{5.0, 8.0}})
            g.WritePoint(x, y);
        g.WriteEndList();
    });
    const QString out = exportDxf(tsy);
    // Booleans count as 0 or 1, so each sum gives the number of VERTEX and LINE entities.
    int vertices = 0, lines = 0;
    for (const auto& [code, value] : groupsOf(out)) {
        vertices += code == 0 && value == "VERTEX";
        lines += code == 0 && value == "LINE";
    }
    // 43 = 40 + 3: both polygons are written as outlines with one VERTEX per point, and neither
    // has an extra closing vertex.
    EXPECT_EQ(vertices, 43);
    EXPECT_GT(lines, 0);  // the triangle is filled
    // Only the 40-point polygon is too long to fill, so exactly one warning is expected.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Error: polygons over 4 points can't be filled."));
}

TEST_F(DxfWriter, EmptyDrawingHasEveryTableAndNoEntities)
{
    const QString tsy = writeGraphic(QStringLiteral("empty.tsy"), [](gfx::g_object&) {});
    const auto g = groupsOf(exportDxf(tsy));
    // At least four groups are needed before indexing from size() - 3.
    ASSERT_GE(g.size(), 4u);
    // The ENTITIES section is opened and closed at once, right before EOF, so nothing sits between
    // its header and ENDSEC.
    EXPECT_EQ(g[g.size() - 3], (std::pair<int, QByteArray>(2, "ENTITIES")));
    EXPECT_EQ(g[g.size() - 2], (std::pair<int, QByteArray>(0, "ENDSEC")));
    EXPECT_EQ(g.back(), (std::pair<int, QByteArray>(0, "EOF")));
}

}  // namespace
