// Border annotation judged on drawings from the test's own TSY writer, its
// records decoded byte by byte.

#include "independenttsy.h"
#include "viewerfixture.h"

#include "viewer/convert/borderannotation.h"

#include "kit/appsettings.h"
#include "kit/numbertext.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace viewertest;
using O = kit::TAppSettings::Offset;

struct Label {
    double x, y;
    int angle;
    QString text;
};

std::vector<Label> labelsOf(const std::vector<RawRecord>& all)
{
    std::vector<Label> out;
    for (const RawRecord& r : recordsOf(all, 201)) {
        const auto v = r.reals(2);
        kit::ByteReader b(r.body);
        b.skip(30);
        const int angle = std::int16_t(b.u16());
        b.skip(1);
        const int n = b.u8();
        out.push_back({v[0], v[1], angle, QString::fromLatin1(b.bytes(n))});
    }
    return out;
}

bool hasLine(const std::vector<RawRecord>& all, double x1, double y1, double x2, double y2)
{
    for (const RawRecord& r : recordsOf(all, 12)) {
        const auto v = r.reals(6);
        if (std::abs(v[0] - x1) < 1e-6 && std::abs(v[1] - y1) < 1e-6 && std::abs(v[3] - x2) < 1e-6
            && std::abs(v[4] - y2) < 1e-6)
            return true;
    }
    return false;
}

class BorderAnnotationTest : public ProgramFolderTest {
protected:
    QString drawing(double x1, double x2, double y1, double y2)
    {
        IndependentTsy t(x1, x2, y1, y2);
        t.line3d(x1, y1, 0, x2, y2, 0);
        const QString p = path(QStringLiteral("map.tsy"));
        EXPECT_TRUE(t.save(p));
        return p;
    }
    kit::TAppSettings manual(double x1, double x2, double y1, double y2, double minor, double major)
    {
        kit::TAppSettings s = kit::TAppSettings::Defaults();
        s.setByteAt(O::BorderManualIntervals, 1);
        s.setByteAt(O::BorderHorizontalDividers, 0);
        s.setByteAt(O::BorderVerticalDividers, 0);
        s.setReal6At(O::BorderXMin, x1);
        s.setReal6At(O::BorderXMax, x2);
        s.setReal6At(O::BorderYMin, y1);
        s.setReal6At(O::BorderYMax, y2);
        for (int at : {O::BorderXMinor, O::BorderYMinor})
            s.setReal6At(at, minor);
        for (int at : {O::BorderXMajor, O::BorderYMajor})
            s.setReal6At(at, major);
        return s;
    }
};

TEST_F(BorderAnnotationTest, PlainUnitsGiveTicksAndLabelsOnEverySide)
{
    const QString in = drawing(0, 1000, 0, 500);
    kit::TAppSettings s = manual(0, 1000, 0, 500, 50, 250);
    s.setShortStringAt(O::BorderSouthTitle, QStringLiteral("Easting"));
    const QString out = path(QStringLiteral("out.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    const auto all = readRecords(out);

    // Inner ticks: major 1% of the width (10), minor 0.5% of the height (2.5).
    EXPECT_TRUE(hasLine(all, 250, 0, 250, 10));
    EXPECT_TRUE(hasLine(all, 250, 490, 250, 500));
    EXPECT_TRUE(hasLine(all, 0, 250, 10, 250));
    EXPECT_TRUE(hasLine(all, 990, 250, 1000, 250));
    EXPECT_TRUE(hasLine(all, 50, 0, 50, 2.5));
    EXPECT_TRUE(hasLine(all, 1000, 450, 997.5, 450) || hasLine(all, 997.5, 450, 1000, 450));

    // Labels 10 high (1% of the width); the last x label (1000) would stick
    // out past the eastern axis and the last y label past the northern one.
    std::vector<Label> bottom, top, left, right, titles;
    for (const Label& l : labelsOf(all)) {
        if (l.text == QLatin1String("Easting"))
            titles.push_back(l);
        else if (l.angle == 90 && l.y < 0)
            bottom.push_back(l);
        else if (l.angle == 90)
            top.push_back(l);
        else if (l.angle == 0)
            left.push_back(l);
        else if (l.angle == -180)
            right.push_back(l);
    }
    ASSERT_EQ(bottom.size(), 4u);
    ASSERT_EQ(top.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(bottom[i].x, 250.0 * i);
        EXPECT_NEAR(bottom[i].y, -11, 1e-9);
        EXPECT_NEAR(top[i].y, 505, 1e-9);
        EXPECT_EQ(bottom[i].text, kit::FloatToStrSep(250.0 * i, 0));
    }
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_DOUBLE_EQ(left[1].y, 250);
    EXPECT_LT(left[1].x, 0);
    EXPECT_GT(right[1].x, 1000);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_DOUBLE_EQ(titles[0].x, 500);
    EXPECT_NEAR(titles[0].y, -16, 1e-9);

    // The header grew to hold the labels and the outer frame.
    const auto h = all.front().reals(4);
    EXPECT_LT(h[0], 0);
    EXPECT_LT(h[2], -11);
    EXPECT_GT(h[1], 1000);
}

TEST_F(BorderAnnotationTest, DegreesLabelTheirPositions)
{
    const QString in = drawing(-10.6, -9.4, 45.2, 46.1);
    kit::TAppSettings s = kit::TAppSettings::Defaults();
    s.setByteAt(O::BorderTickStyle, 2);  // outer ticks: labels beyond them
    const QString out = path(QStringLiteral("deg.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    const double xMajor = s.real6At(O::BorderXMajor), yMajor = s.real6At(O::BorderYMajor);
    ASSERT_GT(xMajor, 0);
    ASSERT_LT(xMajor, 1);  // automatic intervals, stored back
    int xLabels = 0, yLabels = 0;
    for (const Label& l : labelsOf(readRecords(out))) {
        const double value = kit::TextToReal(l.text);
        if (l.angle == 90) {
            EXPECT_NEAR(value, l.x, 1e-6) << l.text.toStdString();
            EXPECT_NEAR(std::remainder(l.x, xMajor), 0, 1e-6);
            ++xLabels;
        } else {
            EXPECT_NEAR(value, l.y, 1e-6) << l.text.toStdString();
            EXPECT_NEAR(std::remainder(l.y, yMajor), 0, 1e-6);
            ++yLabels;
        }
    }
    EXPECT_GT(xLabels, 4);
    EXPECT_GT(yLabels, 4);
    EXPECT_TRUE(QFile::exists(in));
}

TEST_F(BorderAnnotationTest, NoAxesGivesOnlyTheFrames)
{
    const QString in = drawing(0, 100, 0, 100);
    kit::TAppSettings s = manual(0, 100, 0, 100, 5, 20);
    for (int at : {O::BorderWestAxis, O::BorderNorthAxis, O::BorderEastAxis, O::BorderSouthAxis})
        s.setByteAt(at, 0);
    const QString out = path(QStringLiteral("frame.tsy"));
    ASSERT_TRUE(viewer::AnnotateToFile(in, out, s));
    const auto all = readRecords(out);
    EXPECT_EQ(recordsOf(all, 12).size(), 1u);  // the drawing's own line
    EXPECT_TRUE(recordsOf(all, 201).empty());
    EXPECT_EQ(recordsOf(all, 21).size(), 2u);
}

TEST_F(BorderAnnotationTest, ManualIntervalOfZeroIsRefused)
{
    for (double bad : {0.0, -5.0}) {
        kit::TAppSettings s = manual(0, 100, 0, 100, 5, bad);
        EXPECT_TRUE(viewer::borderOptionsProblem(s).has_value());
    }
    EXPECT_FALSE(viewer::borderOptionsProblem(manual(0, 100, 0, 100, 5, 20)).has_value());
    kit::TAppSettings automatic = kit::TAppSettings::Defaults();
    automatic.setReal6At(O::BorderXMajor, 0);
    EXPECT_FALSE(viewer::borderOptionsProblem(automatic).has_value());
}

TEST_F(BorderAnnotationTest, NotADrawingIsReportedAndNoTargetWritten)
{
    const QString in = path(QStringLiteral("junk.tsy"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a drawing at all");
    f.close();
    kit::TAppSettings s = kit::TAppSettings::Defaults();
    EXPECT_FALSE(viewer::AnnotateToFile(in, path(QStringLiteral("o.tsy")), s));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o.tsy"))));
    EXPECT_EQ(errorsShown().size(), 1);
}

}  // namespace
