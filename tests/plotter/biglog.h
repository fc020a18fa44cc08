#pragma once
// A large log for benchmarks: two curves of 50,000 samples each in one
// multi-curve block (100,000 samples) and 2,000 lithology intervals with
// descriptions, from depth 0 down to -5000, and the format that draws them
// (scale bar, lithology, descriptions, a linear and a logarithmic curve).
//
//   CompileFixture fx;
//   fx.writeFormat(testfix::bigLogFormat());
//   fx.settings.topDepth = 0; fx.settings.bottomDepth = testfix::BigLogBottom;
//   fx.compile(testfix::bigLogData());
//
// The values are a fixed function of the row, so every run is the same.

#include "../designfile/designfixture.h"

#include <QByteArray>
#include <cmath>

namespace testfix {

constexpr int BigLogRows = 50000;       // per curve
constexpr int BigLogIntervals = 2000;
constexpr double BigLogBottom = -5000;  // depth units; rows every 0.1

inline QByteArray bigLogData(int rows = BigLogRows, int intervals = BigLogIntervals)
{
    static const char* const keywords[] = {"SANDSTONE", "SHALE", "LIMESTONE", "SILTSTONE"};
    QByteArray out;
    out.reserve(rows * 24 + intervals * 80);
    out += "SETUP:\t0\t-5000\t0\t0\t0\n";
    out += "LITH: Lith\n";
    const double step = -BigLogBottom / intervals;
    char buf[160];
    for (int i = 0; i < intervals; ++i) {
        const char* k = keywords[i % 4];
        if (i % 4 == 3)
            std::snprintf(buf, sizeof buf, "%.2f\t%.2f\t%s\nGrey, fine grained, with thin\nlaminae and shell fragments.^\n",
                          -i * step, -(i + 1) * step, k);
        else
            std::snprintf(buf, sizeof buf, "%.2f\t%.2f\t%s^\n", -i * step, -(i + 1) * step, k);
        out += buf;
    }
    out += "END-DATA:\nMULTICURVE:\n\"GR\"\t\"RES\"\n";
    const double depthStep = -BigLogBottom / rows;
    for (int i = 0; i < rows; ++i) {
        const double gr = 75 + 60 * std::sin(i * 0.013) + 20 * std::sin(i * 0.31);
        const double res = std::pow(10.0, 1.5 + 1.2 * std::sin(i * 0.0071) + 0.3 * std::cos(i * 0.17));
        std::snprintf(buf, sizeof buf, "%.1f\t%.2f\t%.3f\n", -i * depthStep, gr, res);
        out += buf;
    }
    out += "END-DATA:\nEND-LOG:\n";
    return out;
}

inline DesignFile bigLogFormat()
{
    DesignFile d;
    d.header.header1Height = 1.0;
    d.header.header2Height = 0.4;
    d.entities.push_back(staticText(daHeader1, QStringLiteral("Benchmark log"), 3.0, 0.3, 16));
    d.entities.push_back(scaleBar(false, 0.6, 10, 2));
    d.entities.push_back(named(ekLithology, QStringLiteral("Lith"), 0.9, 1.6));
    TDesignEntity desc = named(ekDescription, QStringLiteral("Lith"), 1.6, 3.4);
    desc.set(layout::description.fontName, QStringLiteral("Arial"));
    desc.set(layout::description.fontSize, 8);
    d.entities.push_back(desc);
    TDesignEntity gr = curve(QStringLiteral("GR"), 3.6, 5.4, 0, 150, true, valueGrid(true, 3, 5), depthGrid(2, 10));
    gr.set(layout::curve.outOfRange, 2);
    d.entities.push_back(gr);
    d.entities.push_back(
        curve(QStringLiteral("RES"), 5.6, 7.6, 0.2, 2000, false, valueGrid(false, 0, 0), depthGrid(2, 10)));
    return d;
}

}  // namespace testfix
