// Text wrapping from cumulative widths breaks lines exactly where measuring
// every candidate line on the canvas breaks them.

#include "plotter/textwrap/wrapdrawtext.h"
#include "plotter/compiler/measurecanvas.h"

#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace plot;

namespace {

// Measures every candidate line on the canvas: the wrap as it was before
// cumulative widths, the reference the fast wrap must match.
class EveryRunMeasurer : public TextMeasurer {
public:
    explicit EveryRunMeasurer(TextMeasurer& inner) : m_inner(inner) {}
    void setFont(const QString& face, int points, int style) override { m_inner.setFont(face, points, style); }
    int textWidth(QStringView text) override
    {
        ++calls;
        return m_inner.textWidth(text);
    }
    int maxCharWidth() override { return m_inner.maxCharWidth(); }
    int lineHeight() override { return m_inner.lineHeight(); }
    int calls = 0;

private:
    TextMeasurer& m_inner;
};

// Counts the measurements the fast wrap still makes.
template <class Base>
class Counting : public Base {
public:
    using Base::Base;
    int textWidth(QStringView text) override
    {
        ++calls;
        return Base::textWidth(text);
    }
    int calls = 0;
};
using CountingMeasurer = Counting<CanvasMeasurer>;

// Cumulative widths that put every run from the text's start 150 pixels
// wider than it is, claiming to be good to 100: measuring a run near the
// edge shows them wrong, and the wrap is done again measuring every line.
class LyingMeasurer : public FixedMeasurer {
public:
    using FixedMeasurer::FixedMeasurer;
    bool cumulativeWidths(QStringView text, CumulativeWidths& widths) override
    {
        if (distrusted)
            return false;
        FixedMeasurer::cumulativeWidths(text, widths);
        for (std::size_t k = 1; k < widths.x.size(); ++k)
            widths.x[k] += 150 * 64;
        widths.tolerance = 100;
        return true;
    }
    void distrustCumulativeWidths() override { distrusted = true; }
    bool distrusted = false;
};

struct Font {
    const char* face;
    int points;
    int style;
};

const char* const awkward[] = {
    "Shale, dark grey, fissile, with thin silt laminae and pyrite nodules, calcareous in part, firm to hard, "
    "blocky with scattered shell fragments. ",
    "Supercalifragilisticexpialidociouslyextraordinarilylongwordwithoutanyplacetobreak and then short",
    "several     spaces    between  words      and trailing spaces     ",
    "tabs\tbetween\t\twords\tand\ta\ttab at the end\t\t",
    "lines\r\nwith CR LF\r\n\r\nand an empty line\rand a lone CR\nand a lone LF in it",
    "\r\n\r\nleading empty lines",
    "well-sorted, fine-grained, cross-bedded sand--with double hyphens - and a lone one",
    "office fluff affix efficient WAVY AVATAR Type Yoke LTA",
    "caf\u00e9 cr\u00e8me \u00c4rger \u00df \u20ac 20 \u2013 dash \u201cquoted\u201d \u2122 \u00bd",
    "W",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii iiiiiiiiiiiiiiiiiiiiiiiiiiiii",
    "a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9",
    "combining marks: cafe\u0301 and na\u0308ive stand in a sentence long enough to wrap more than once",
};

}  // namespace

TEST(WrapDrawText, CumulativeWidthsBreakAsMeasuringEveryLine)
{
    const Font fonts[] = {{"Arial", 10, 0}, {"Times New Roman", 12, 1}, {"Courier New", 9, 2},
                          {"MS Sans Serif", 8, 0}, {"Arial", 36, 3}};
    const int flagSets[] = {wfCalcRect | wfNoClip | wfWordBreak, wfCalcRect | wfNoClip | wfEditControl};
    MeasureCanvas canvas(96);
    CountingMeasurer fast(*canvas.canvas());
    CanvasMeasurer plain(*canvas.canvas());
    EveryRunMeasurer reference(plain);
    long long fastCalls = 0, referenceCalls = 0;
    for (const Font& font : fonts) {
        fast.setFont(QString::fromLatin1(font.face), font.points, font.style);
        for (const char* text : awkward) {
            const QString t = QString::fromUtf8(text);
            for (int flags : flagSets) {
                for (int width = 1; width < 700; width += 3) {
                    SCOPED_TRACE(testing::Message() << font.face << " " << font.points << " width " << width
                                                    << " flags " << flags << ": " << text);
                    WrapRect a{10, 7, 10 + width, 0}, b = a;
                    const auto expected = WrapDrawText(reference, t, -1, flags, a);
                    const auto got = WrapDrawText(fast, t, -1, flags, b);
                    ASSERT_EQ(got.has_value(), expected.has_value());
                    if (!expected)
                        continue;
                    ASSERT_EQ(*got, *expected);
                    ASSERT_EQ(b.bottom, a.bottom);
                    WrapRect c = a;
                    c.bottom = 0;
                    const auto joined = WrapDrawTextJoined(plain, t, -1, flags, c);
                    ASSERT_TRUE(joined.has_value());
                    ASSERT_EQ(*joined, JoinLines(*expected));
                    ASSERT_EQ(c.bottom, a.bottom);
                }
            }
        }
        fastCalls += fast.calls;
        referenceCalls += reference.calls;
        fast.calls = reference.calls = 0;
    }
    // The point of it: most lines are decided without measuring.
    EXPECT_LT(fastCalls * 10, referenceCalls) << fastCalls << " of " << referenceCalls;
}

// Random texts of letters, blanks, hyphens, tabs, line ends and characters
// whose width is only known by measuring, wrapped at many widths: the same
// lines as measuring every candidate line, on fixed and on real widths.
TEST(WrapDrawText, RandomTextsBreakAsMeasuringEveryLine)
{
    static const char16_t pieces[] = {u'a', u'e', u'n', u's', u'W', u'i', u'm', u'1', u' ', u' ', u' ', u'-',
                                      u'\t', u'\r', u'\n', u'\u00e9', u'\u0301', u'\u2013', u'\u0007'};
    std::mt19937 rng(11);
    auto randomText = [&] {
        QString t;
        const int length = int(rng() % 160);
        for (int k = 0; k < length; ++k) {
            // Mostly letters: words of a few characters between the rest.
            const std::size_t pick = rng() % 4 ? rng() % 8 : rng() % std::size(pieces);
            t += QChar(pieces[pick]);
        }
        return t;
    };
    const int flagSets[] = {wfCalcRect | wfNoClip | wfWordBreak, wfCalcRect | wfNoClip | wfEditControl};
    auto compare = [&](TextMeasurer& fast, TextMeasurer& inner, int texts, int widthStep) {
        EveryRunMeasurer reference(inner);
        for (int n = 0; n < texts; ++n) {
            const QString t = randomText();
            for (int flags : flagSets)
                for (int width = 1; width < 400; width += widthStep) {
                    SCOPED_TRACE(testing::Message() << "text " << n << " width " << width << " flags " << flags);
                    WrapRect a{3, 0, 3 + width, 0}, b = a;
                    const auto expected = WrapDrawText(reference, t, -1, flags, a);
                    const auto got = WrapDrawText(fast, t, -1, flags, b);
                    ASSERT_EQ(got.has_value(), expected.has_value());
                    if (expected) {
                        ASSERT_EQ(*got, *expected);
                        ASSERT_EQ(b.bottom, a.bottom);
                    }
                }
        }
    };
    FixedMeasurer fixed(7, 16), fixedInner(7, 16);
    compare(fixed, fixedInner, 400, 5);
    MeasureCanvas canvas(96);
    CanvasMeasurer real(*canvas.canvas()), realInner(*canvas.canvas());
    real.setFont(QStringLiteral("Arial"), 10, 0);
    compare(real, realInner, 40, 23);
}

TEST(WrapDrawText, WrongCumulativeWidthsAreCaughtAndMeasured)
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    // Widths at which the first run lies within 100 pixels of the edge.
    for (int width = 80; width < 270; width += 7) {
        SCOPED_TRACE(width);
        FixedMeasurer honest(8, 16);
        LyingMeasurer liar(8, 16);
        WrapRect a{0, 0, width, 0}, b = a;
        const auto expected = WrapDrawText(honest, text, -1, wfCalcRect | wfWordBreak, a);
        const auto got = WrapDrawText(liar, text, -1, wfCalcRect | wfWordBreak, b);
        ASSERT_TRUE(expected && got);
        EXPECT_EQ(*got, *expected);
        EXPECT_EQ(b.bottom, a.bottom);
        EXPECT_TRUE(liar.distrusted);
    }
}

TEST(WrapDrawText, FixedWidthsNeverMeasure)
{
    // Fixed metrics are exact: even a text that breaks at every character
    // is wrapped from them alone.
    Counting<FixedMeasurer> m(10, 16);
    WrapRect r{0, 0, 40, 0};
    const auto lines = WrapDrawText(m, QStringLiteral("abcdefghij klm"), -1, wfCalcRect | wfEditControl, r);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"abcd", "efgh", "ij k", "lm"}));
    EXPECT_EQ(m.calls, 0);
}

TEST(WrapDrawText, BreakCharactersAreFoundWhereverTheyStand)
{
    // Letters are passed over several at a time: a break character is found
    // at every place, the ends of such a group included, and characters
    // that only share a byte with one (or sort below it) never break.
    struct Mark {
        char16_t c;
        bool breaks;
        bool kept;  // stays at the end of its line
    };
    const Mark marks[] = {{u' ', true, false},    {u'\t', true, false},   {u'-', true, true},
                          {u',', false, false},   {u'\u0120', false, false}, {u'\u2d2d', false, false},
                          {u'\u0909', false, false}, {u'\u0d0d', false, false}};
    constexpr int Length = 40;
    FixedMeasurer m(10, 16);
    for (const Mark& mark : marks) {
        for (int at = 1; at < Length - 1; ++at) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(mark.c) << std::dec << " at " << at);
            QString text(Length, QLatin1Char('a'));
            text[at] = QChar(mark.c);
            WrapRect r{0, 0, 10 * (Length - 1), 0};
            const auto lines = WrapDrawText(m, text, -1, wfCalcRect | wfWordBreak, r);
            ASSERT_TRUE(lines);
            const QStringList expected = mark.breaks
                ? QStringList{text.left(mark.kept ? at + 1 : at), text.mid(at + 1)}
                : QStringList{text};
            EXPECT_EQ(*lines, expected);
        }
    }
}
