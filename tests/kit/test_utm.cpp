/*
 * Checks the UTM conversions in both directions against the external proj tool on the Clarke 1866
 * ellipsoid, for a table of places with their zones. The forward test compares LatLongToUtm with
 * proj's easting and northing to within 2 m. It then feeds proj's own figures to UtmToLatLong, so
 * the inverse is checked against proj rather than against this code's forward result. A second
 * test needs no outside tool: it makes a round trip through both functions and checks that
 * southern latitudes come back with their sign.
 */
#include "kit/utm.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>

namespace {

// One test point: its longitude and latitude in degrees, and the zone whose central meridian both
// tests pass to the conversions.
struct Place {
    const char* name;
    double lon;
    double lat;
    int zone;
};

const Place places[] = {
    {"Carolina", -81.0, 35.0, 17},       {"Lake Erie", -79.5, 42.3, 17},
    {"Hesse", 10.2, 51.5, 32},           {"Tokyo", 139.7, 35.7, 54},
    {"San Francisco", -122.4, 37.8, 10}, {"Sydney", 151.2, -33.9, 56},
    {"Brasilia", -47.9, -15.8, 23},      {"Johannesburg", 28.0, -26.2, 35},
    {"Equator", 33.5, 0.5, 36},          {"Tierra del Fuego", -68.3, -54.8, 19},
};

// The zone's central meridian in degrees. For example, zone 17 gives 17 * 6 - 183 = -81, and zone
// 32 gives 9.
int centralMeridian(int zone)
{
    return zone * 6 - 183;
}

// proj's UTM on the Clarke 1866 ellipsoid; nullopt when proj is not there.
std::optional<std::pair<double, double>> projForward(const Place& p)
{
    const QString proj = QStandardPaths::findExecutable(QStringLiteral("proj"));
    if (proj.isEmpty())
        return std::nullopt;
    QStringList args{QStringLiteral("+proj=utm"), QStringLiteral("+zone=%1").arg(p.zone), QStringLiteral("+ellps=clrk66"),
                     QStringLiteral("-f"), QStringLiteral("%.4f")};
    if (p.lat < 0)
        args.insert(2, QStringLiteral("+south"));
    QProcess run;
    run.start(proj, args);
    // proj reads "lon lat" pairs from standard input. Closing the write channel ends its input so
    // that it can finish.
    run.write(QByteArray::number(p.lon, 'f', 8) + ' ' + QByteArray::number(p.lat, 'f', 8) + '\n');
    run.closeWriteChannel();
    if (!run.waitForFinished(10000) || run.exitCode() != 0)
        return std::nullopt;
    // simplified() folds the tab and the newline into single spaces, so a good answer splits into
    // exactly easting and northing.
    const QList<QByteArray> parts = run.readAllStandardOutput().simplified().split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    return std::make_pair(parts[0].toDouble(), parts[1].toDouble());
}

TEST(Utm, AgreesWithProjBothWays)
{
    if (QStandardPaths::findExecutable(QStringLiteral("proj")).isEmpty())
        GTEST_SKIP() << "proj not installed";
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const auto ref = projForward(p);
        ASSERT_TRUE(ref.has_value());
        double e = 0, n = 0;
        // The tolerance is 2 m on each of easting and northing against proj.
        kit::LatLongToUtm(centralMeridian(p.zone), e, n, p.lon, p.lat);
        EXPECT_NEAR(e, ref->first, 2.0);
        EXPECT_NEAR(n, ref->second, 2.0);

        double lon = 0, lat = 0;
        // p.lat >= 0 is passed as the hemisphere flag; 2e-5 degrees is the tolerance on the way
        // back.
        kit::UtmToLatLong(centralMeridian(p.zone), p.lat >= 0, lon, ref->first, ref->second, lat);
        EXPECT_NEAR(lon, p.lon, 2e-5);
        EXPECT_NEAR(lat, p.lat, 2e-5);
    }
}

TEST(Utm, SouthernLatitudesComeBackNegative)
{
    // Independent of any outside tool: a round trip keeps the sign.
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        double e = 0, n = 0, lon = 0, lat = 0;
        kit::LatLongToUtm(centralMeridian(p.zone), e, n, p.lon, p.lat);
        // Even southern places get a non-negative northing, so only the hemisphere argument can
        // bring back the minus sign on the latitude.
        EXPECT_GE(n, 0.0);
        kit::UtmToLatLong(centralMeridian(p.zone), p.lat >= 0, lon, e, n, lat);
        EXPECT_NEAR(lat, p.lat, 2e-5);
        EXPECT_NEAR(lon, p.lon, 2e-5);
    }
}

}  // namespace
