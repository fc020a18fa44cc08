/*
 * Turns a parsed format description into format-file records and then into the bytes the designer
 * would save. FormatBuilder::build walks the entity blocks in order and dispatches on each block's
 * kind to code that reads keys through field, has and the value helpers built on them, each of
 * which records the key in m_used. Any key a block gives but no builder read is refused
 * afterwards. asDesignerSaves then reopens every record as a designer box, resizes texts and scale
 * bars as the designer does, and encodes the result. writeFormatFile saves that. Every error goes
 * through FormatDescription::fail, which does not return and names a source line.
 */
#pragma once
// Turns the readable format description into format-file records. Only the
// kinds the sample format needs are understood; anything else is refused
// rather than guessed.

#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "designer/design/scalebarsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/storage/designsaver.h"
#include "designer/paint/textsetup.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "platform/paintercanvas.h"
#include "platform/savefile.h"
#include "tools/mkstarter/formatdesc.h"

#include <QImage>
#include <cmath>
#include <memory>

#include <algorithm>
#include <array>
#include <set>

namespace starter {

// The designer stores boxes as screen pixels divided by the pixels per inch;
// the computed points (line ends, body line x) follow its rules at 96.
constexpr double DesignerPixel = 1.0 / 96.0;

// Keeps a reference to the description, so the description must outlive the builder. m_block and
// m_used describe the block being built and are only meaningful inside build.
class FormatBuilder {
public:
    explicit FormatBuilder(const FormatDescription& d) : m_d(d) {}

    designfile::DesignFile build()
    {
        designfile::DesignFile out;
        for (const EntityBlock& b : m_d.entities) {
            // Set before entity() runs because every field helper reads the current block through
            // m_block. m_used is cleared so keys read for the previous block do not count for this
            // one.
            m_block = &b;
            m_used.clear();
            designfile::TDesignEntity e = entity(b.kind);
            // A key the builder never read is an error. For example, "frame" in a static-text
            // block fails with "\"frame\" means nothing for a static-text". A key checked through
            // has() counts as read even when it is absent, which is harmless because only keys
            // that are present are checked here.
            for (const auto& [key, field] : b.fields)
                if (!m_used.count(key))
                    m_d.fail(field.line, QStringLiteral("\"%1\" means nothing for a %2").arg(key, b.kind));
            // Each header area's height is raised to the lowest bottom edge (y2) among its
            // entities. For example, header1 items ending at 0.5 and 0.8 leave a height of at
            // least 0.8.
            const int area = e.area();
            if (area == designfile::daHeader1)
                out.header.header1Height = std::max(out.header.header1Height, e.y2());
            else if (area == designfile::daHeader2)
                out.header.header2Height = std::max(out.header.header2Height, e.y2());
            out.entities.push_back(e);
        }
        // The count is narrowed to 16 bits.
        out.header.count = std::int16_t(out.entities.size());
        return out;
    }

private:
    // Every branch reads exactly the keys its kind uses. Body kinds (body-line, scale-bar,
    // lithology, description, curve) set no area. Header kinds take theirs from area().
    designfile::TDesignEntity entity(const QString& kind)
    {
        using namespace designfile;
        if (kind == "static-text" || kind == "edit-text") {
            TDesignEntity e(kind == "static-text" ? ekStaticText : ekEditText);
            e.setArea(area());
            const auto b = box();
            e.setBox(b[0], b[1], b[2], b[3]);
            setFont(e);
            // Unrotated text starts at the box's top left corner.
            TextEdit t(e);
            t.setAnchorX(b[0]);
            t.setAnchorY(b[1]);
            t.setAngle(0);
            // A text holds at most 63 characters.
            t.setText(text("text", 63));
            if (kind == "edit-text")
                e.setName(text("name", NameCapacity));
            return e;
        }
        if (kind == "header-line") {
            TDesignEntity e(ekHeaderLine);
            e.setArea(area());
            const auto p = numbers("line", 4);
            // 2 * DesignerPixel is two pixels at 96 per inch. A level line from (0.5, 1) to (1.5,
            // 1) gets the box (0.5-2/96, 1-2/96) to (1.5+2/96, 1+2/96).
            const double m = 2 * DesignerPixel;  // the box's margin around the line
            e.setBox(std::min(p[0], p[2]) - m, std::min(p[1], p[3]) - m, std::max(p[0], p[2]) + m,
                     std::max(p[1], p[3]) + m);
            // Stored left end first; direction 1 when it runs down to the right or level.
            const bool leftFirst = p[0] <= p[2];
            const double lx = leftFirst ? p[0] : p[2], ly = leftFirst ? p[1] : p[3];
            const double rx = leftFirst ? p[2] : p[0], ry = leftFirst ? p[3] : p[1];
            HeaderLineEdit line(e);
            line.setX1(lx);
            line.setY1(ly);
            line.setX2(rx);
            line.setY2(ry);
            line.setDirection(ry >= ly ? 1 : 0);
            setPen(line);
            return e;
        }
        if (kind == "header-rect") {
            TDesignEntity e(ekHeaderRect);
            e.setArea(area());
            const auto b = box();
            e.setBox(b[0], b[1], b[2], b[3]);
            HeaderRectEdit rect(e);
            setPen(rect);
            return e;
        }
        if (kind == "header-symbol") {
            TDesignEntity e(ekHeaderSymbol);
            e.setArea(area());
            const auto b = box();
            e.setBox(b[0], b[1], b[2], b[3]);
            HeaderSymbolEdit symbol(e);
            // Symbol numbers run from 1 to 325.
            symbol.setSymbol(int(integer("symbol", 1, 325)));
            symbol.setColor(colour("colour"));
            symbol.setFrame(flag("frame"));
            return e;
        }
        if (kind == "body-line") {
            TDesignEntity e(ekBodyLine);
            const double x = numbers("at", 1)[0];
            // The line sits one pixel inside its three-pixel box.
            e.setBox(x - DesignerPixel, 0.0, x + 2 * DesignerPixel, 3.0);
            BodyLineEdit line(e);
            line.setX(x);
            setPen(line);
            return e;
        }
        if (kind == "scale-bar") {
            TDesignEntity e(ekScaleBar);
            bodyBox(e);
            ScaleBarEdit bar(e);
            bar.setElevation(flag("elevation"));
            bar.setBarX(numbers("bar", 1)[0]);
            const auto t = numbers("ticks", 4);
            // The order is major left, major right, minor left, minor right. "ticks -0.2 0.2 -0.1
            // 0.1" passes, while a positive first value fails.
            if (t[0] > 0 || t[2] > 0 || t[1] < 0 || t[3] < 0)
                fail("ticks", QStringLiteral("left extents are 0 or negative, right ones 0 or positive"));
            bar.setMajorLeft(t[0]);
            bar.setMajorRight(t[1]);
            bar.setMinorLeft(t[2]);
            bar.setMinorRight(t[3]);
            const auto s = numbers("steps", 2);
            bar.setMajorIncrement(s[0]);
            bar.setMinorIncrement(s[1]);
            const auto l = numbers("labels", 2);
            bar.setLabelOffset(l[0]);
            // The decimals must be a whole number from 0 to 20. A value of 2.5 fails because
            // int(2.5) is 2, which is not equal to 2.5.
            if (l[1] < 0 || l[1] > 20 || l[1] != int(l[1]))
                fail("labels", QStringLiteral("the decimals run from 0 to 20"));
            bar.setDecimals(std::int16_t(l[1]));
            bar.setAngle(0);
            setFont(e);
            bar.setAbsolute(flag("absolute"));
            return e;
        }
        if (kind == "lithology") {
            TDesignEntity e(ekLithology);
            bodyBox(e);
            e.setName(text("name", NameCapacity));
            return e;
        }
        if (kind == "description") {
            TDesignEntity e(ekDescription);
            bodyBox(e);
            setFont(e);
            e.setName(text("name", NameCapacity));
            DescriptionEdit(e).setOffset(flag("offset"));
            return e;
        }
        if (kind == "curve")
            return curve();
        // fail does not return, so no value is needed after it. An unknown kind has no "kind"
        // field, so the message names the block's entity line.
        fail(QString(), QStringLiteral("this tool does not make entities of kind \"%1\"").arg(kind));
    }

    designfile::TDesignEntity curve()
    {
        using namespace designfile;
        TDesignEntity e(ekCurve);
        CurveEdit curve(e);
        bodyBox(e);
        e.setName(text("name", NameCapacity));
        const QStringList r = words(field("range").rest);
        // The key needs exactly three words, and the scale word is case-sensitive.
        if (r.size() != 3 || (r[2] != "linear" && r[2] != "log"))
            fail("range", QStringLiteral("range <min> <max> linear|log"));
        const double lo = toReal(*m_d.src, field("range").line, r[0]);
        const double hi = toReal(*m_d.src, field("range").line, r[1]);
        const bool linear = r[2] == "linear";
        // Only an empty range and, on a log scale, non-positive ends are refused. A minimum above
        // the maximum passes.
        if (lo == hi || (!linear && (lo <= 0 || hi <= 0)))
            fail("range", QStringLiteral("the range must be wide and, on a log scale, positive"));
        ScaledColumnEdit column(e);
        column.setMinimum(lo);
        column.setMaximum(hi);
        column.setLinear(linear);
        setPen(curve);
        // The list position becomes the stored style. "filled" (position 4) also sets the filled
        // flag.
        const int style = choice("style", {"line", "line-symbols", "symbols", "block", "filled"});
        curve.setStyle(std::uint8_t(style));
        curve.setFilled(style == 4 ? 1 : 0);
        // out-of-range is optional; when absent it is 0, meaning "none".
        curve.setOutOfRange(std::uint8_t(choice("out-of-range", {"none", "truncate", "wrap", "wrap10"}, 0)));
        curve.setSymbolSize(2);
        curve.setSymbol(0);
        // setPen ran above, so the symbol takes the pen colour. The symbol size and number are
        // fixed.
        curve.setSymbolColor(curve.color());

        const QStringList v = words(field("value-grid").rest);
        if (v.size() != 4)
            fail("value-grid", QStringLiteral("value-grid <major divisions> <minor divisions> <major colour> <minor colour>"));
        TValueGrid vg;
        vg.majorDivisions = std::int16_t(toInt(*m_d.src, field("value-grid").line, v[0], 0, 100));
        vg.minorDivisions = std::int16_t(toInt(*m_d.src, field("value-grid").line, v[1], 0, 100));
        vg.majorColor = std::int32_t(colourWord("value-grid", v[2]));
        vg.minorColor = std::int32_t(colourWord("value-grid", v[3]));
        // The value grid follows the range's scale and is always plotted.
        vg.linear = linear ? 1 : 0;
        vg.plot = 1;
        column.setValueGrid(vg);

        const QStringList d = words(field("depth-grid").rest);
        if (d.size() != 4)
            fail("depth-grid", QStringLiteral("depth-grid <major interval> <minor interval> <major colour> <minor colour>"));
        TDepthGrid dg;
        dg.majorInterval = toReal(*m_d.src, field("depth-grid").line, d[0]);
        dg.minorInterval = toReal(*m_d.src, field("depth-grid").line, d[1]);
        dg.majorColor = std::int32_t(colourWord("depth-grid", d[2]));
        dg.minorColor = std::int32_t(colourWord("depth-grid", d[3]));
        dg.plot = 1;
        column.setDepthGrid(dg);
        return e;
    }

    // ---- fields ----

    const EntityBlock::Field& field(const QString& key)
    {
        // A missing required key fails on the block's entity line. A key that is found is marked
        // read.
        auto it = m_block->fields.find(key);
        if (it == m_block->fields.end())
            m_d.fail(m_block->head, QStringLiteral("a %1 needs \"%2\"").arg(m_block->kind, key));
        m_used.insert(key);
        return it->second;
    }

    // Marks the key read whether or not it is present, so optional keys never trip the unused-key
    // check.
    bool has(const QString& key)
    {
        m_used.insert(key);
        return m_block->fields.count(key) > 0;
    }

    // Names the key's own line when the block gives it, otherwise the block's entity line.
    [[noreturn]] void fail(const QString& key, const QString& message)
    {
        auto it = m_block->fields.find(key);
        m_d.fail(it == m_block->fields.end() ? m_block->head : it->second.line, message);
    }

    std::vector<double> numbers(const QString& key, int count)
    {
        const auto& f = field(key);
        const QStringList w = words(f.rest);
        // The number count must match exactly. Extra or missing numbers fail.
        if (w.size() != count)
            fail(key, QStringLiteral("\"%1\" takes %2 numbers").arg(key).arg(count));
        std::vector<double> v;
        for (const QString& s : w)
            v.push_back(toReal(*m_d.src, f.line, s));
        return v;
    }

    // Returns toInt's value checked against lo..hi, widened to double.
    double integer(const QString& key, int lo, int hi)
    {
        const auto& f = field(key);
        return toInt(*m_d.src, f.line, f.rest, lo, hi);
    }

    std::array<double, 4> box()
    {
        const auto v = numbers("box", 4);
        // Both corners must differ strictly, with y growing downward. A zero-width or zero-height
        // box is refused.
        if (v[0] >= v[2] || v[1] >= v[3])
            fail("box", QStringLiteral("the box's second corner must lie right of and below the first"));
        return {v[0], v[1], v[2], v[3]};
    }

    void bodyBox(designfile::TDesignEntity& e)
    {
        const auto b = box();
        e.setBox(b[0], b[1], b[2], b[3]);
    }

    int area()
    {
        // The list position is the area value itself. A choice equal to daBody is refused, so
        // header items never land in the body.
        const int a = choice("area", {"body", "header1", "header2", "footer"});
        if (a == designfile::daBody)
            fail("area", QStringLiteral("a header item sits in header1, header2 or footer"));
        return a;
    }

    QString text(const QString& key, int capacity)
    {
        const QString t = field(key).rest;
        // Capacity is counted in QString characters (UTF-16 units).
        if (t.size() > capacity)
            fail(key, QStringLiteral("at most %1 characters").arg(capacity));
        return t;
    }

    bool flag(const QString& key)
    {
        // An absent flag is false. A present flag must stand alone on its line.
        if (!has(key))
            return false;
        if (!field(key).rest.isEmpty())
            fail(key, QStringLiteral("\"%1\" takes no value").arg(key));
        return true;
    }

    quint32 colourWord(const QString& key, const QString& word)
    {
        quint32 c = 0;
        if (!parseColour(word, c))
            fail(key, QStringLiteral("colours are written #RRGGBB"));
        return c;
    }

    quint32 colour(const QString& key) { return colourWord(key, field(key).rest); }

    int choice(const QString& key, const QStringList& names, int absent = -1)
    {
        // A non-negative absent value makes the key optional with that default. The default of -1
        // makes it required. Names match exactly and case-sensitively.
        if (absent >= 0 && !has(key))
            return absent;
        const qsizetype i = names.indexOf(field(key).rest);
        if (i < 0)
            fail(key, QStringLiteral("\"%1\" is one of: %2").arg(key, names.join(QStringLiteral(", "))));
        return int(i);
    }

    // pen <width> <colour> [style]
    // Any edit with a thickness, colour and pen style.
    template <class PenEdit>
    void setPen(PenEdit& e)
    {
        const QStringList w = words(field("pen").rest);
        if (w.size() < 2 || w.size() > 3)
            fail("pen", QStringLiteral("pen <width> <colour> [solid|dash|dot|dashdot|dashdotdot]"));
        e.setThickness(std::int16_t(toInt(*m_d.src, field("pen").line, w[0], 0, 100)));
        e.setColor(colourWord("pen", w[1]));
        const QStringList styles{"solid", "dash", "dot", "dashdot", "dashdotdot"};
        // Without a third word the style is 0, "solid".
        const qsizetype s = w.size() == 3 ? styles.indexOf(w[2]) : 0;
        if (s < 0)
            fail("pen", QStringLiteral("pen styles: %1").arg(styles.join(QStringLiteral(", "))));
        e.setPenStyle(std::uint8_t(s));
    }

    // font <name words...> <size> [bold] [italic] [underline] [strikeout]
    void setFont(designfile::TDesignEntity& e)
    {
        QStringList w = words(field("font").rest);
        const QStringList styleNames{"bold", "italic", "underline", "strikeout"};
        std::uint8_t style = 0;
        // Style words are stripped from the end. "font Times New Roman 12 bold italic" gives style
        // 1|2 = 3, size 12 and name "Times New Roman". A repeated style word only sets its bit
        // again.
        while (!w.isEmpty() && styleNames.contains(w.last()))
            style |= std::uint8_t(1 << styleNames.indexOf(w.takeLast()));
        if (w.size() < 2)
            fail("font", QStringLiteral("font <name> <size> [bold] [italic] [underline] [strikeout]"));
        // The last remaining word is the size, from 1 to 200. Everything before it is the name.
        const int size = toInt(*m_d.src, field("font").line, w.takeLast(), 1, 200);
        const QString name = w.join(QLatin1Char(' '));
        if (name.size() > 32)
            fail("font", QStringLiteral("a font name has at most 32 characters"));
        designfile::EntityFontEdit font(e);
        font.setName(name);
        font.setSize(std::int16_t(size));
        font.setStyle(style);
    }

    const FormatDescription& m_d;
    const EntityBlock* m_block = nullptr;
    std::set<QString> m_used;
};

// The built records as the designer would save them after opening them:
// every box on its pixel grid, texts sized to their text in their font and
// the scale bar to its bar, ticks and labels, so that opening the shipped
// format and saving it, also after OK in a dialog, changes nothing.
inline QByteArray asDesignerSaves(const designfile::DesignFile& file)
{
    // With DesignerPixel at 1/96, this gives 96.
    const int ppi = int(std::lround(1.0 / DesignerPixel));
    designer::DesignState state;
    state.ScreenPpi = ppi;
    // A one-pixel image gives the canvas a paint device, so texts can be measured in their fonts
    // at the same resolution.
    QImage surface(1, 1, QImage::Format_RGB32);
    platform::PainterCanvas canvas(&surface);
    canvas.setResolution(ppi, ppi);
    designer::DesignFont unused;
    for (const designfile::TDesignEntity& e : file.entities) {
        // Each record becomes the designer's box for it. Text boxes are resized to their text, and
        // scale bars go through their dialog values. Other kinds are kept as converted.
        std::unique_ptr<designer::TWDComp> box = designer::BoxOfRecord(e, ppi);
        if (e.kind() == designfile::ekStaticText || e.kind() == designfile::ekEditText)
            designer::ApplyTextSetup(*box, designer::TextSetupOf(*box), canvas, ppi, unused);
        else if (e.kind() == designfile::ekScaleBar) {
            // Its dialog shows the bar, the ticks and the label offset in
            // pixels: whole ones, which a six-byte real holds exactly after
            // the trip through inches, where a tenth of a pixel would show
            // as -43.2000000000116.
            designer::ScaleBarSetup bar = designer::ScaleBarSetupOf(*box);
            // nearbyint rounds to whole pixels. For example, 9.6 becomes 10.
            for (double* v : {&bar.bar, &bar.majorLeft, &bar.majorRight, &bar.minorLeft, &bar.minorRight,
                              &bar.labelOffset})
                *v = std::nearbyint(*v);
            designer::ApplyScaleBar(*box, bar, ppi);
        }
        state.EntityList.push_back(std::move(box));
    }
    // The encoded design state is the whole content of the format file.
    return designer::EncodeDesignState(state);
}

inline void writeFormatFile(const FormatDescription& d, const QString& target)
{
    // Building, designer normalisation and saving run in that order. A description error stops the
    // process before anything is saved.
    platform::saveFile(target, asDesignerSaves(FormatBuilder(d).build()), QStringLiteral("the format file"));
}

}  // namespace starter
