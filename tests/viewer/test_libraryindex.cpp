// The printable indexes of the shipped pattern and symbol libraries: what
// the index file holds, and that it prints on one Letter page.

#include "viewerfixture.h"

#include "../plotter/outsidetool.h"
#include "graphics/g_object.h"
#include "graphics/libraryindex.h"
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "graphics/viewerwindowhook.h"
#include "viewer/printing/pagedbanddevice.h"
#include "viewer/printing/printscaling.h"

#include <QRegularExpression>
#include <set>

namespace {

// Counts what an index file draws.
class IndexCounter : public gfx::g_object {
public:
    // patterns and symbols keep each drawn number in drawing order, and texts keeps every aligned
    // text, so the test can compare whole sequences rather than counts.
    std::vector<int> patterns, symbols;
    QStringList texts;
    void DrawPatternRect(int pattern, double, double, double, double, double, double) override
    {
        patterns.push_back(pattern);
    }
    void DrawSymbol(int symbol, double, double, double, double, double, double) override { symbols.push_back(symbol); }
    void DrawAlignedText(int, std::uint8_t, const QString& text, double, double, double, double, double) override
    {
        texts << text;
    }
};

// pdftotext writes to standard output when given "-", and the text is split on runs of whitespace;
// the set keeps presence only, so repeated words count once.
std::set<QString> pdfTextWords(const QString& pdf)
{
    const testfix::ToolOutput out = testfix::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    std::set<QString> words;
    for (const QString& w : QString::fromUtf8(out.out).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

class LibraryIndex : public viewertest::ProgramFolderTest {};

}  // namespace

TEST_F(LibraryIndex, EveryPatternAndSymbolIsOnOneNumberedLetterPage)
{
    struct Case {
        const char* title;
        int count;
        void (*write)(const QString&);
    };
    // Each case pairs a title with its library's count and writer; the count also picks which list
    // is compared, 250 meaning patterns.
    for (const Case& c : {Case{"Index To Patterns", 250, &gfx::WritePatternIndex},
                          Case{"Index To Symbols", 325, &gfx::WriteSymbolIndex}}) {
        SCOPED_TRACE(c.title);
        const QString file = path(QStringLiteral("index.tsy"));
        c.write(file);
        IndexCounter counter;
        counter.FileName = file;
        counter.Play();
        // expected is 1 to count in order, such as 1 to 250, so each number must be drawn exactly
        // once and in sequence.
        std::vector<int> expected(size_t(c.count));
        for (int i = 0; i < c.count; ++i)
            expected[size_t(i)] = i + 1;
        EXPECT_EQ(c.count == 250 ? counter.patterns : counter.symbols, expected);
        // One label per entry plus the title, which comes first; the last label is the count
        // itself.
        ASSERT_EQ(counter.texts.size(), c.count + 1);
        EXPECT_EQ(counter.texts[0], QLatin1String(c.title));
        EXPECT_EQ(counter.texts.back(), QString::number(c.count));
        // The extents, in inches, must lie within an 8.5 by 11 Letter page.
        EXPECT_GE(counter.Xmin, 0.0);
        EXPECT_LE(counter.Xmax, 8.5);
        EXPECT_GE(counter.Ymin, 0.0);
        EXPECT_LE(counter.Ymax, 11.0);

        viewer::PrintScaling s;
        // The true argument asks for equal scales while fitting the extents to the Letter page.
        s.reset({counter.Xmin, counter.Xmax, counter.Ymin, counter.Ymax}, viewer::pdfLetterPage(), true);
        const QString pdf = path(QStringLiteral("index.pdf"));
        ASSERT_EQ(viewer::printScaledToPdf(pdf, viewer::scaledPrintJob(file, s, false)),
                  viewer::BandPrintResult::Printed);
        const int pages = testfix::pdfPages(pdf);
        // A negative page count means pdfinfo could not be run, and only this case's PDF checks
        // are skipped.
        if (pages < 0)
            continue;  // no pdfinfo here
        EXPECT_EQ(pages, 1);
        const std::set<QString> words = pdfTextWords(pdf);
        // section(-1) takes the title's last word, such as "Patterns", so only that word is looked
        // for.
        EXPECT_TRUE(words.count(QString::fromLatin1(c.title).section(QLatin1Char(' '), -1)));
        for (int i = 1; i <= c.count; ++i)
            EXPECT_TRUE(words.count(QString::number(i))) << i;
    }
}

TEST_F(LibraryIndex, TheIndexOpensInAViewerWindowThatOwnsTheFile)
{
    QString shown;
    bool temporary = false;
    // The opener keeps the file name and its temporary flag instead of opening a window.
    gfx::SetViewerWindowOpener([&](const QString& f, bool, double, double, bool t) {
        shown = f;
        temporary = t;
    });
    EXPECT_TRUE(gfx::ShowSymbolIndex());
    gfx::SetViewerWindowOpener({});
    EXPECT_TRUE(temporary);
    EXPECT_TRUE(QFile::exists(shown));
    EXPECT_TRUE(QFileInfo(shown).fileName().startsWith(QStringLiteral("SYMI"), Qt::CaseInsensitive));
    // No window was opened to own the file, so the test removes it.
    QFile::remove(shown);
    // Without a viewer the file goes and the user is told.
    EXPECT_FALSE(gfx::ShowPatternIndex());
    EXPECT_EQ(errorsShown().size(), 1);
}
