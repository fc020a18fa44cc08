#pragma once
// A log like the ones users plot: seventeen columns (scale bar, lithology
// with its descriptions, offset descriptions, a text column, five curves,
// three histograms, a fill bar, a percent column, symbols and a well
// column) over a depth range, with lithology intervals whose descriptions
// differ from one to the next, put together from a list of real-looking
// phrases. The same numbers give the same file on every run.
//
//   CompileFixture fx;
//   useUserLogFormat(fx);
//   fx.settings.topDepth = 0; fx.settings.bottomDepth = -depth;
//   fx.compile(userLogData(intervals, depth));

#include "compilefixture.h"
#include "everyblock.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>

namespace testfix {

// One description per interval: a rock, its colour, grain and texture,
// what it holds, and for some an observation, in a few lines.
inline QByteArray userDescription(int i)
{
    static const char* const rocks[] = {"Sandstone", "Shale", "Limestone", "Siltstone", "Claystone",
                                        "Dolomite", "Mudstone", "Marl", "Conglomerate", "Anhydrite", "Coal"};
    static const char* const colours[] = {"light grey", "dark grey", "buff", "pale brown", "greenish grey",
                                          "reddish brown", "off white", "olive grey", "black", "mottled"};
    static const char* const grains[] = {"very fine grained", "fine to medium grained", "coarse grained",
                                         "silty", "argillaceous", "microcrystalline", "sucrosic",
                                         "poorly sorted", "well sorted, subrounded", "angular"};
    static const char* const fabrics[] = {"firm", "friable", "hard, brittle", "soft, sticky", "blocky",
                                          "fissile", "laminated", "massive", "cross bedded", "bioturbated"};
    static const char* const holds[] = {
        "with thin silt laminae and pyrite nodules",
        "calcareous cement, traces of glauconite",
        "scattered shell fragments and crinoid debris",
        "carbonaceous flecks and plant remains",
        "interbedded with thin coal stringers",
        "abundant mica, occasional lithic grains",
        "chert nodules, stylolitic in part",
        "vuggy porosity, dolomitised in part",
        "anhydrite inclusions and gypsum veins",
        "ferruginous staining along fractures",
        "oolitic, with peloids and foraminifera",
        "kaolinitic matrix, poor visible porosity"};
    static const char* const shows[] = {"",
                                        "",
                                        "Trace dull yellow fluorescence, slow streaming cut.",
                                        "Good visible porosity, no show.",
                                        "Gas peak of 4.2% over background.",
                                        "Tight, no fluorescence.",
                                        "Core taken, see core description.",
                                        ""};
    auto pick = [i](const auto& list, int stride) {
        constexpr auto n = sizeof list / sizeof list[0];
        return list[std::size_t(i / stride) % n];
    };
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s, %s, %s,\n%s, %s, %d%% %s.\n%s", pick(rocks, 1), pick(colours, 3),
                  pick(grains, 7), pick(fabrics, 2), pick(holds, 5), 5 + (i * 37) % 60,
                  (i % 3) ? "matrix" : "cement", pick(shows, 11));
    QByteArray text(buf);
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}

// The format: header bands of 1.4 and 0.5 inch and the seventeen columns.
inline designfile::DesignFile userLogFormat()
{
    designfile::DesignFile d = everyBlockFormat();
    // A bitmap column draws files from beside the data, which this log has none of.
    std::erase_if(d.entities, [](const designfile::TDesignEntity& e) { return e.kind() == designfile::ekBitmapColumn; });
    return d;
}

inline void useUserLogFormat(CompileFixture& fx)
{
    fx.settings.acceptReversedIntervals = true;
    fx.writeFormat(userLogFormat());
    plot::writeKeyFile(fx.settings.keywordFile, everyBlockKeywords());
}

// intervals lithology intervals with their descriptions over depth units
// from 0 down, every other column in proportion: a curve row every 0.1
// unit, a histogram class and a note every tenth interval, an offset
// description every hundredth.
inline QByteArray userLogData(int intervals, double depth)
{
    QByteArray out;
    out.reserve(qsizetype(intervals) * 400 + qsizetype(depth * 10) * 60 + 4096);
    char buf[640];
    std::snprintf(buf, sizeof buf, "SETUP:\t0\t%.2f\t512340\t4432180\t1285\n", -depth);
    out += buf;
    out += "EDIT-TEXT: Well\nTest Ridge No. 2\nEDIT-TEXT: Client\nNorth Basin Exploration\n";
    static const char* const keywords[] = {"SANDSTONE", "SHALE", "LIMESTONE", "SHALE", "SANDSTONE", "SILTSTONE"};
    const double step = depth / intervals;
    out += "LITH: Lith\n";
    for (int i = 0; i < intervals; ++i) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%s\n", -step * i, -step * (i + 1), keywords[i % 6]);
        out += buf;
        out += userDescription(i);
        out += "^\n";
    }
    out += "END-DATA:\nLITH: Off\n";
    for (int i = 0; i < intervals; i += 100) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%s\n", -step * i, -step * (i + 100), keywords[(i / 100) % 6]);
        out += buf;
        out += userDescription(i * 7 + 3);
        out += "^\n";
    }
    out += "END-DATA:\nTEXT-COLUMN: Notes\n";
    for (int i = 0; i < intervals; i += 10) {
        std::snprintf(buf, sizeof buf, "%.3f\t%s^\n", -step * (i + 3), userDescription(i * 13 + 5).left(40).replace('\n', ' ').constData());
        out += buf;
    }
    out += "END-DATA:\nMULTICURVE:\n\"GR\"\t\"A\"\t\"B\"\t\"C\"\t\"D\"\n";
    const int rows = int(depth * 10);
    for (int i = 0; i < rows; ++i) {
        const double gr = 50 + 40 * std::sin(i * 0.013) + 12 * std::sin(i * 0.31);
        const double res = std::pow(10.0, 1.5 + 1.2 * std::sin(i * 0.0071) + 0.3 * std::cos(i * 0.17));
        std::snprintf(buf, sizeof buf, "%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.3f\n", -0.1 * i, gr, 100 - gr,
                      50 + 45 * std::cos(i * 0.021), 20 + 15 * std::sin(i * 0.05), res);
        out += buf;
    }
    out += "END-DATA:\nHISTOGRAM: Por\n";
    for (int i = 0; i < intervals; i += 10) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%.1f\n", -step * i, -step * (i + 10), 5.0 + (i * 7) % 25);
        out += buf;
    }
    out += "END-DATA:\nMULTIHISTOGRAM:\n\"H1\"\t\"H2\"\n";
    for (int i = 0; i < intervals; i += 10) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%d\t%d\n", -step * i, -step * (i + 10), 10 + (i * 3) % 90,
                      1 + (i * 11) % 900);
        out += buf;
    }
    out += "END-DATA:\nFILLBAR: Cement\n";
    for (int i = 0; i < intervals; i += 40) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\n", -step * i, -step * (i + 20));
        out += buf;
    }
    out += "END-DATA:\nPERCENT: Mix\n\"SANDSTONE\"\t\"SHALE\"\t\"LIMESTONE\"\n";
    for (int i = 0; i < intervals; i += 20) {
        const int a = (i * 7) % 80;
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%d\t%d\t%d\n", -step * i, -step * (i + 20), a, 90 - a, 10);
        out += buf;
    }
    out += "END-DATA:\nSYMBOL-COLUMN: Fossils\n";
    for (int i = 0; i < intervals; i += 25) {
        std::snprintf(buf, sizeof buf, "%.3f\t%d\t0.12\n", -step * (i + 5), 1 + (i / 25) % 20);
        out += buf;
    }
    out += "END-DATA:\nWELL-COLUMN: Casing\n";
    std::snprintf(buf, sizeof buf, "0\t%.3f\t10\t8\tCEMENT\n0\t%.3f\t8\t7\tSTEEL\n", -depth * 0.6, -depth * 0.6);
    out += buf;
    out += "END-DATA:\nEND-LOG:\n";
    return out;
}

}  // namespace testfix
