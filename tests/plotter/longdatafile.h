/*
 * Builds a long, repeatable log data file in memory, sized roughly to the megabytes asked for.
 * make() clears the buffer and appends, in a fixed order, remark lines, the setup line, the edit
 * texts and then one block of each kind, each closed by endBlock(), ending with the end-of-log
 * line. Every line passes through line(), which formats it and adds CR LF. Every random choice
 * draws from the one generator the object holds, so the same seed, size and call order give the
 * same bytes; a second make() empties the buffer but continues the generator's stream instead of
 * restarting it. Depths grow downward from 0 and are written as negative numbers.
 */
#pragma once
// A long log data file shaped like a user's, for benchmarks: comments, edit
// texts, a lithology page whose intervals carry different descriptions, a
// multi-curve page of eight logs every half unit, single curves, a
// histogram, a text column, symbols, fill bars, percentages and well
// construction. The depth range grows with the size asked for; a fixed seed
// makes every run the same.

#include <QByteArray>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace testfix {

class LongDataFile {
public:
    // Equal seeds give equal files for equal sizes and an equal order of make() calls.
    explicit LongDataFile(unsigned seed = 1) : m_rng(seed) {}

    // About megabytes of data file, lines ended by CR LF.
    QByteArray make(double megabytes)
    {
        // About 156 bytes a depth unit at these densities.
        const double depth = std::max(10.0, megabytes * 1e6 / 156.0);
        // The spacing of the multi-curve rows; the single curves reuse it with every fourth row.
        const double step = 0.5;
        // Truncated: 1 megabyte gives a depth of 6410.256..., so 12820.5 becomes 12820 rows.
        const long rows = long(depth / step);
        // A second call starts a new file in the same buffer; only the generator carries on.
        m_out.clear();
        // Five per cent above the target, since the size per depth unit is only approximate; going
        // past it just grows the array.
        m_out.reserve(qsizetype(megabytes * 1.05e6));
        // %.0f rounds the depth for this remark, while the setup line's %g keeps six significant
        // digits: 6410.256 shows as 6410 here and -6410.26 there.
        line(":A long log: every page kind over %.0f depth units.", depth);
        line(":Gamma ray in API units, resistivities in ohm-metres, porosity in percent.");
        line("");
        // Top is 0 and bottom the negated depth; the three values after them stay the same for any
        // size.
        line("SETUP:\t0\t-%g\t512340\t4432180\t1285", depth);
        line("");
        // Each pair becomes a heading line, its text on the next line and a blank line after.
        const char* const edits[][2] = {{"Well Name", "Long Ridge No. 7"}, {"Location", "Sec. 21, T9N, R4W"},
                                        {"Client", "North Basin Exploration"}, {"Logged By", "J. Marsh"}};
        for (const auto& e : edits) {
            line("EDIT-TEXT: %s", e[0]);
            line("%s", e[1]);
            line("");
        }
        line("LITH: Lithology");
        // Interval thicknesses drawn at random, so intervals differ in size as well as rock and
        // description.
        static const double thickness[] = {0.5, 1, 2, 3, 5, 8, 12};
        // Each interval starts at the previous base; the base is clamped to depth, so the last
        // interval ends exactly there and the loop stops.
        for (double top = 0; top < depth;) {
            const double base = std::min(depth, top + thickness[pick(7)]);
            // The top goes through negated() so the first is written as 0, never as -0.
            line("%s\t%g\t%s", negated(top).c_str(), -base, Rocks[pick(RockCount)]);
            // wrapped() never returns an empty list, so lines.back() below is valid even for a
            // very short description.
            const std::vector<std::string> lines = wrapped(description());
            // Written as i + 1 < size so a single line runs the loop zero times without unsigned
            // underflow.
            for (size_t i = 0; i + 1 < lines.size(); ++i)
                line("%s", lines[i].c_str());
            // Only the last wrapped line carries the caret.
            line("%s^", lines.back().c_str());
            top = base;
        }
        endBlock();
        line("MULTICURVE:");
        line("\"Gamma Ray\" \"Deep Res\" \"Shallow Res\" \"Density\" \"Neutron\" \"Sonic\" \"Caliper\" \"SP\"");
        // Gamma ray follows a random walk of at most 4 per row, held between 10 and 150, while
        // every other column is drawn anew each row.
        double gr = 60;
        for (long i = 0; i < rows; ++i) {
            gr = std::min(150.0, std::max(10.0, gr + uniform(-4, 4)));
            // Row 3 lies at depth 1.5, written as -1.5.
            line("%s\t%.1f\t%.2f\t%.2f\t%.3f\t%.3f\t%.1f\t%.2f\t%.1f", negated(i * step).c_str(), gr, uniform(1, 200),
                 uniform(1, 100), uniform(2.0, 2.9), uniform(0.02, 0.45), uniform(50, 140), uniform(7.8, 9.5), uniform(-80, 20));
        }
        endBlock();
        for (const char* name : {"Porosity", "Permeability"}) {
            line("CURVE: %s", name);
            // Every fourth row at half a unit is one sample every 2 depth units.
            for (long i = 0; i < rows; i += 4)
                line("%s\t%.2f", negated(i * step).c_str(), uniform(0, 35));
            endBlock();
        }
        line("HISTOGRAM: Rate of Penetration");
        // Fixed 5-unit intervals; the last can pass the depth: a depth of 12 gives tops 0, 5 and
        // 10, the last ending at -15.
        for (double top = 0; top < depth; top += 5)
            line("%s\t%g\t%.1f", negated(top).c_str(), -(top + 5), uniform(5, 90));
        endBlock();
        line("TEXT-COLUMN: Remarks");
        static const double textSteps[] = {20, 40, 60};
        // Rows fall every 20, 40 or 60 units at random.
        for (double top = 0; top < depth; top += textSteps[pick(3)])
            line("%s\t %s^", negated(top).c_str(), description().substr(0, 60).c_str());
        endBlock();
        line("SYMBOL-COLUMN: Shows");
        static const double symbolSteps[] = {7, 13, 29};
        for (double top = 0; top < depth; top += symbolSteps[pick(3)])
            line("%s %d\t%d", negated(top).c_str(), 33 + pick(88), 6 + pick(9));
        endBlock();
        line("FILLBAR: Cored");
        for (double top = 0; top < depth; top += 100)
            line("%s\t%g", negated(top).c_str(), -(top + 30));
        endBlock();
        line("PERCENT: Cuttings");
        line("\"LIMESTONE\" \"SHALE\" \"SANDSTONE\"");
        for (double top = 0; top < depth; top += 10) {
            const int a = pick(101);
            // b is drawn from what a leaves, so the three columns always sum to 100: a of 40
            // allows b up to 60, and b of 25 leaves 35.
            const int b = pick(101 - a);
            line("%s\t%g\t%d\t%d\t%d", negated(top).c_str(), -(top + 10), a, b, 100 - a - b);
        }
        endBlock();
        line("WELL-COLUMN: Casing");
        // The two rows meet at a tenth of the depth: a depth of 1000 gives 0 to -100, then -100 to
        // -1000.
        line("0\t-%g\t13.375\t12.5\tSteel casing", depth / 10);
        line("-%g\t-%g\t9.625\t8.8\tSteel casing, cemented", depth / 10, depth);
        endBlock();
        line("END-LOG:");
        // Returns a copy; the buffer keeps its bytes until the next make().
        return m_out;
    }

private:
    // Must match the array's length, since pick(RockCount) indexes it both here and in
    // description().
    static constexpr int RockCount = 12;
    static constexpr const char* Rocks[RockCount] = {"SAND", "SANDSTONE", "SHALE", "SILTSTONE", "LIMESTONE", "DOLOMITE",
                                                     "COAL", "MARL", "CLAY", "CONGLOMERATE", "ANHYDRITE", "CHERT"};

    template <class... A>
    void line(const char* format, A... args)
    {
        char buf[512];
        // snprintf returns the full length wanted, so a longer line is cut to the 511 characters
        // the buffer holds before CR LF is added.
        const int n = std::snprintf(buf, sizeof buf, format, args...);
        m_out.append(buf, std::min(n, int(sizeof buf) - 1));
        m_out.append("\r\n");
    }

    void endBlock()
    {
        // Each block ends with its end marker and a blank line.
        line("END-DATA:");
        line("");
    }

    static std::string negated(double depth)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", -depth);
        // %g writes minus zero as -0, so zero is returned as 0; any other depth, such as 12.5,
        // becomes -12.5.
        return depth == 0 ? std::string("0") : std::string(buf);
    }

    // Returns 0 to n - 1 inclusive, so n must be at least 1; a new distribution each call still
    // draws from the one shared generator.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }

    std::string description()
    {
        static const char* const colours[] = {"light grey", "dark grey", "buff", "tan", "greenish grey", "brown",
                                              "white", "black", "red brown", "olive", "mottled grey and red"};
        static const char* const grains[] = {"very fine grained", "fine grained", "medium grained",
                                             "coarse grained", "fine to medium grained", "microcrystalline"};
        static const char* const sorting[] = {"well sorted", "moderately sorted", "poorly sorted", "subrounded",
                                              "subangular", "angular"};
        static const char* const extras[] = {"calcite cement", "with thin siltstone laminae", "fossiliferous",
                                             "with plant fragments", "pyritic", "micaceous", "with vuggy porosity",
                                             "fractured", "glauconitic", "with scattered anhydrite nodules",
                                             "oil staining and yellow fluorescence", "tight", "friable",
                                             "good intergranular porosity", "with siderite bands", "stylolitic",
                                             "cross bedded", "with pebble layers at the base"};
        // The rock keyword is cased as a word: SANDSTONE becomes Sandstone.
        std::string rock = Rocks[pick(RockCount)];
        for (size_t i = 1; i < rock.size(); ++i)
            rock[i] = char(std::tolower(static_cast<unsigned char>(rock[i])));
        std::string text = rock + ", " + colours[pick(11)] + ", ";
        // Eight draws in ten add a grain size.
        if (pick(10) < 8)
            text += std::string(grains[pick(6)]) + ", ";
        text += sorting[pick(6)];
        // Zero to four extras, which may repeat.
        for (int n = pick(5); n > 0; --n)
            text += std::string(", ") + extras[pick(18)];
        text += ".";
        // One draw in five adds a sample note.
        if (pick(5) == 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " Sample %d taken at %.1f ft.", 1 + pick(999), uniform(1, 9999));
            text += buf;
        }
        return text;
    }

    // Greedy wrap on single spaces; a word longer than width stands alone on its line, unbroken,
    // and an empty text gives one empty line.
    static std::vector<std::string> wrapped(const std::string& text, size_t width = 70)
    {
        std::vector<std::string> lines(1);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string word = text.substr(start, end - start);
            // A new line starts only when the current one holds text and the word with its
            // separating space would pass width: 65 characters and a 5-character word make 71, so
            // the word moves down.
            if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
                lines.emplace_back();
            if (!lines.back().empty())
                lines.back() += ' ';
            lines.back() += word;
            // Skips the space; at the last word end equals the size, so start passes it and the
            // loop ends.
            start = end + 1;
        }
        return lines;
    }

    // One generator for every draw, so the order of the calls in make() fixes the file.
    std::mt19937 m_rng;
    QByteArray m_out;
};

}  // namespace testfix
