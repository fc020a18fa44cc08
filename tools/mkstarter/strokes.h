#pragma once
// Stroke drawings of the pattern and symbol libraries: the text tables that
// describe them, and the Hershey glyphs that the symbol table borrows.
// Coordinates are whole units with y upwards, as the library records hold
// them.

#include "tools/mkstarter/sourcetext.h"

#include <QDir>
#include <QFile>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace starter {

constexpr int MaxStrokes = 50;

struct Stroke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Stroke&) const = default;
};

struct Drawing {
    QString name;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<Stroke> strokes;
};

inline int roundUnit(double v) { return int(std::floor(v + 0.5)); }

// Adds strokes to a drawing so that the same stroke is never stored twice
// (in either direction) and straight runs of a polyline become one stroke.
class StrokeBuilder {
public:
    explicit StrokeBuilder(std::vector<Stroke>& strokes) : m_strokes(strokes) {}

    void polyline(std::vector<QPoint> pts, bool closed)
    {
        if (closed && !pts.empty())
            pts.push_back(pts.front());
        std::vector<QPoint> q;
        for (const QPoint& p : pts)
            if (q.empty() || q.back() != p)
                q.push_back(p);
        if (q.size() == 1) {
            dot(q.front());
            return;
        }
        // Merge points that continue the previous segment in the same direction.
        std::vector<QPoint> r;
        for (const QPoint& p : q) {
            if (r.size() >= 2) {
                const QPoint a = r[r.size() - 2], b = r.back();
                const QPoint d1 = b - a, d2 = p - b;
                const bool collinear = d1.x() * d2.y() == d1.y() * d2.x();
                const bool forward = d1.x() * d2.x() + d1.y() * d2.y() > 0;
                if (collinear && forward) {
                    r.back() = p;
                    continue;
                }
            }
            r.push_back(p);
        }
        for (size_t i = 1; i < r.size(); ++i)
            add({r[i - 1].x(), r[i - 1].y(), r[i].x(), r[i].y()});
    }

    void dot(QPoint p)
    {
        // A dot on a stroke's end or on another dot adds nothing.
        for (const Stroke& s : m_strokes)
            if ((s.x1 == p.x() && s.y1 == p.y()) || (s.x2 == p.x() && s.y2 == p.y()))
                return;
        m_strokes.push_back({p.x(), p.y(), p.x(), p.y()});
    }

    void add(const Stroke& s)
    {
        if (s.x1 == s.x2 && s.y1 == s.y2) {
            dot({s.x1, s.y1});
            return;
        }
        // A stroke lying on top of a longer one adds nothing; shorter ones
        // that the new stroke covers go.
        for (const Stroke& t : m_strokes)
            if (covers(t, s))
                return;
        std::erase_if(m_strokes, [&](const Stroke& t) { return !(t.x1 == t.x2 && t.y1 == t.y2) && covers(s, t); });
        // A dot lying on the new stroke's end is now redundant.
        std::erase_if(m_strokes, [&](const Stroke& t) {
            return t.x1 == t.x2 && t.y1 == t.y2
                && ((t.x1 == s.x1 && t.y1 == s.y1) || (t.x1 == s.x2 && t.y1 == s.y2));
        });
        m_strokes.push_back(s);
    }

    // True when segment b lies wholly on segment a (a of non-zero length).
    static bool covers(const Stroke& a, const Stroke& b)
    {
        const long dx = a.x2 - a.x1, dy = a.y2 - a.y1;
        if (dx == 0 && dy == 0)
            return false;
        auto onLine = [&](int x, int y) { return dx * (y - a.y1) - dy * (x - a.x1) == 0; };
        auto within = [&](int x, int y) {
            const long t = dx * (x - a.x1) + dy * (y - a.y1);
            return t >= 0 && t <= dx * dx + dy * dy;
        };
        return onLine(b.x1, b.y1) && onLine(b.x2, b.y2) && within(b.x1, b.y1) && within(b.x2, b.y2);
    }

    void circle(double cx, double cy, double r, int sides)
    {
        std::vector<QPoint> pts;
        for (int k = 0; k < sides; ++k) {
            const double a = 2.0 * M_PI * k / sides;
            pts.push_back({roundUnit(cx + r * std::cos(a)), roundUnit(cy + r * std::sin(a))});
        }
        polyline(pts, true);
    }

private:
    std::vector<Stroke>& m_strokes;
};

// ---- Hershey fonts ---------------------------------------------------------

// One glyph of a Hershey font file (.jhf): its left and right bounds and its
// pen-down runs, in the file's own units (y downwards, origin at 'R').
struct HersheyGlyph {
    int left = 0;
    int right = 0;
    std::vector<std::vector<QPoint>> runs;
};

// Reads a .jhf file: each glyph is a 5-character number, a 3-character
// vertex count and that many character pairs (the first pair holds the
// bounds); " R" lifts the pen. Long glyphs may continue on following lines.
inline std::vector<HersheyGlyph> readHersheyFont(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::FileNotFound, path,
                           QStringLiteral("cannot read the Hershey font %1; install the package hershey-fonts-data").arg(path));
    const QList<QByteArray> lines = file.readAll().split('\n');
    std::vector<HersheyGlyph> glyphs;
    for (qsizetype i = 0; i < lines.size();) {
        QByteArray line = lines[i++];
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (line.size() < 10)
            throw base::Error(QStringLiteral("%1: glyph line %2 is too short").arg(path).arg(i));
        bool ok = false;
        const int count = line.mid(5, 3).trimmed().toInt(&ok);
        if (!ok || count < 1)
            throw base::Error(QStringLiteral("%1: bad vertex count on line %2").arg(path).arg(i));
        QByteArray body = line.mid(8);
        while (body.size() < 2 * count && i < lines.size()) {
            QByteArray more = lines[i++];
            while (more.endsWith('\r'))
                more.chop(1);
            body += more;
        }
        if (body.size() < 2 * count)
            throw base::Error(QStringLiteral("%1: glyph ending on line %2 is cut short").arg(path).arg(i));
        HersheyGlyph g;
        g.left = body[0] - 'R';
        g.right = body[1] - 'R';
        std::vector<QPoint> run;
        for (int k = 1; k < count; ++k) {
            const char a = body[2 * k], b = body[2 * k + 1];
            if (a == ' ' && b == 'R') {
                if (!run.empty())
                    g.runs.push_back(std::move(run));
                run.clear();
            } else {
                run.push_back({a - 'R', b - 'R'});
            }
        }
        if (!run.empty())
            g.runs.push_back(std::move(run));
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

// A character of the stroke font. The text drawer advances 6 units per
// character and maps 13 units to the character height, so a Hershey
// simplex glyph (capitals 21 units from top to baseline, descenders 7) is
// squeezed into 0..5 across, with the baseline at 0 and capitals 10 high.
inline std::vector<Stroke> fontCharacter(const HersheyGlyph& g)
{
    constexpr double sx = 5.0 / 16.0;  // the simplex capitals are 16 units wide
    constexpr double sy = 10.0 / 21.0;
    constexpr int baseline = 9;        // Hershey y of the simplex baseline
    const double cx = (g.left + g.right) / 2.0;
    std::vector<Stroke> out;
    StrokeBuilder b(out);
    for (const auto& run : g.runs) {
        std::vector<QPoint> pts;
        for (const QPoint& p : run)
            pts.push_back({roundUnit((p.x() - cx) * sx + 2.5), roundUnit((baseline - p.y()) * sy)});
        b.polyline(pts, false);
    }
    return out;
}

// A glyph used as a map or log symbol: centred on its bounding box and
// scaled so that its farthest point lies `size` units from the centre.
inline void addSymbolGlyph(StrokeBuilder& b, const HersheyGlyph& g, double size)
{
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const auto& run : g.runs)
        for (const QPoint& p : run) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    if (minX > maxX)
        return;  // the blank glyph
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    const double reach = std::max(maxX - cx, maxY - cy);
    const double f = reach > 0 ? size / reach : 1.0;
    for (const auto& run : g.runs) {
        std::vector<QPoint> pts;
        for (const QPoint& p : run)
            pts.push_back({roundUnit((p.x() - cx) * f), roundUnit((cy - p.y()) * f)});
        b.polyline(pts, false);
    }
}

// ---- The tables ------------------------------------------------------------

enum class TableKind { Patterns, Symbols };

class StrokeTableReader {
public:
    StrokeTableReader(TableKind kind, const QString& path, const QString& hersheyFolder)
        : m_kind(kind), m_src(path), m_hersheyFolder(hersheyFolder)
    {
    }

    std::map<int, Drawing> read()
    {
        const int maxNumber = m_kind == TableKind::Patterns ? 250 : 325;
        const QString head = m_kind == TableKind::Patterns ? QStringLiteral("pattern") : QStringLiteral("symbol");
        Drawing* current = nullptr;
        const SourceLine* currentLine = nullptr;
        for (const SourceLine& line : m_src.lines()) {
            const QStringList w = words(line.text);
            const QString& cmd = w[0];
            if (cmd == head) {
                finish(current, currentLine);
                if (w.size() < 2)
                    m_src.fail(line, QStringLiteral("%1 needs a number").arg(head));
                const int n = toInt(m_src, line, w[1], 0, maxNumber);
                if (m_out.count(n))
                    m_src.fail(line, QStringLiteral("%1 %2 is given twice").arg(head).arg(n));
                current = &m_out[n];
                current->name = w.mid(2).join(QLatin1Char(' '));
                currentLine = &line;
                continue;
            }
            if (m_kind == TableKind::Symbols && cmd == "font") {
                finish(current, currentLine);
                current = nullptr;
                readFont(line, w);
                continue;
            }
            if (!current)
                m_src.fail(line, QStringLiteral("\"%1\" outside a %2 block").arg(cmd, head));
            StrokeBuilder b(current->strokes);
            if (cmd == "line") {
                const auto v = ints(line, w, 4, 4);
                b.add({v[0], v[1], v[2], v[3]});
            } else if (cmd == "poly" || cmd == "loop") {
                const auto v = ints(line, w, 4, 1000);
                if (v.size() % 2)
                    m_src.fail(line, QStringLiteral("%1 needs pairs of numbers").arg(cmd));
                std::vector<QPoint> pts;
                for (size_t i = 0; i < v.size(); i += 2)
                    pts.push_back({v[i], v[i + 1]});
                b.polyline(pts, cmd == "loop");
            } else if (cmd == "dot") {
                const auto v = ints(line, w, 2, 2);
                b.dot({v[0], v[1]});
            } else if (cmd == "circle") {
                const auto v = ints(line, w, 3, 4);
                const int sides = v.size() == 4 ? v[3] : 12;
                if (sides < 3 || v[2] <= 0)
                    m_src.fail(line, QStringLiteral("a circle needs a positive radius and at least 3 sides"));
                b.circle(v[0], v[1], v[2], sides);
            } else if (cmd == "cell" && m_kind == TableKind::Patterns) {
                const auto v = ints(line, w, 2, 2);
                if (v[0] < 1 || v[1] < 1 || v[0] > 65535 || v[1] > 65535)
                    m_src.fail(line, QStringLiteral("the cell must be at least 1 x 1"));
                current->cellWidth = v[0];
                current->cellHeight = v[1];
            } else if (cmd == "copy" && m_kind == TableKind::Patterns) {
                const auto v = ints(line, w, 1, 1);
                auto it = m_out.find(v[0]);
                if (it == m_out.end() || &it->second == current)
                    m_src.fail(line, QStringLiteral("pattern %1 is not defined above").arg(v[0]));
                const QString name = current->name;
                *current = it->second;
                current->name = name;
            } else if (cmd == "hershey" && m_kind == TableKind::Symbols) {
                if (w.size() < 3 || w.size() > 4)
                    m_src.fail(line, QStringLiteral("hershey <file> <glyph> [size]"));
                const auto& font = hersheyFont(line, w[1]);
                const int glyph = toInt(m_src, line, w[2], 0, int(font.size()) - 1);
                const double size = w.size() == 4 ? toReal(m_src, line, w[3]) : 10.0;
                addSymbolGlyph(b, font[size_t(glyph)], size);
            } else {
                m_src.fail(line, QStringLiteral("unknown command \"%1\"").arg(cmd));
            }
        }
        finish(current, currentLine);
        return std::move(m_out);
    }

private:
    std::vector<int> ints(const SourceLine& line, const QStringList& w, int least, int most)
    {
        const int n = int(w.size()) - 1;
        if (n < least || n > most)
            m_src.fail(line, QStringLiteral("\"%1\" takes %2 numbers").arg(w[0]).arg(least == most ? QString::number(least) : QStringLiteral("%1 to %2").arg(least).arg(most)));
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(toInt(m_src, line, w[i], -128, 127));
        return v;
    }

    void finish(Drawing* d, const SourceLine* line)
    {
        if (!d)
            return;
        if (int(d->strokes.size()) > MaxStrokes)
            m_src.fail(*line, QStringLiteral("%1 strokes; a record holds at most %2").arg(d->strokes.size()).arg(MaxStrokes));
        for (const Stroke& s : d->strokes)
            for (int v : {s.x1, s.y1, s.x2, s.y2})
                if (v < -128 || v > 127)
                    m_src.fail(*line, QStringLiteral("a stroke end lies outside -128..127"));
        if (m_kind == TableKind::Patterns && (d->cellWidth < 1 || d->cellHeight < 1))
            m_src.fail(*line, QStringLiteral("the pattern has no cell size"));
    }

    const std::vector<HersheyGlyph>& hersheyFont(const SourceLine& line, const QString& file)
    {
        // Only plain file names: the folder is the one the build passes in.
        if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file.startsWith(QLatin1Char('.')))
            m_src.fail(line, QStringLiteral("\"%1\" must be a file name of the Hershey font folder").arg(file));
        auto it = m_fonts.find(file);
        if (it == m_fonts.end())
            it = m_fonts.emplace(file, readHersheyFont(QDir(m_hersheyFolder).filePath(file))).first;
        return it->second;
    }

    void readFont(const SourceLine& line, const QStringList& w)
    {
        if (w.size() != 4)
            m_src.fail(line, QStringLiteral("font <first> <last> <file>"));
        const int first = toInt(m_src, line, w[1], 32, 325);
        const int last = toInt(m_src, line, w[2], first, 325);
        const auto& font = hersheyFont(line, w[3]);
        if (size_t(last - 32) >= font.size())
            m_src.fail(line, QStringLiteral("%1 holds only %2 glyphs").arg(w[3]).arg(font.size()));
        for (int c = first; c <= last; ++c) {
            if (m_out.count(c))
                m_src.fail(line, QStringLiteral("symbol %1 is given twice").arg(c));
            Drawing& d = m_out[c];
            d.name = QStringLiteral("character %1").arg(c);
            d.strokes = fontCharacter(font[size_t(c - 32)]);
            if (int(d.strokes.size()) > MaxStrokes)
                m_src.fail(line, QStringLiteral("character %1 needs %2 strokes").arg(c).arg(d.strokes.size()));
        }
    }

    TableKind m_kind;
    SourceText m_src;
    QString m_hersheyFolder;
    std::map<int, Drawing> m_out;
    std::map<QString, std::vector<HersheyGlyph>> m_fonts;
};

}  // namespace starter
