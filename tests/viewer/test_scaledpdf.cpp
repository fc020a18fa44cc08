// Printing at scale into PDF files where there is no printer, judged by
// pdfinfo (page count, page size) and pdftotext (where each label landed),
// for two scales typed in inches and in centimetres.

#include "viewerfixture.h"

#include "../plotter/outsidetool.h"

#include "viewer/printing/pagedbanddevice.h"
#include "viewer/printing/printscaling.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace {

// One entry per distinct word text; x and y are the word box's left and top edges, with y measured
// down from the top of its page.
struct Word {
    int page;  // 0-based
    double x, y;  // top-left corner in inches
};

// The words of a PDF with their pages and places, from pdftotext -bbox.
std::map<QString, Word> pdfWords(const QString& pdf)
{
    std::map<QString, Word> words;
    const testfix::ToolOutput out = testfix::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QString html = QString::fromUtf8(out.out);
    // Each match is either a page start or a word; words are counted to the last page start seen.
    // page begins at -1, so the first page is 0. A later word with the same text overwrites an
    // earlier one in the map.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    int page = -1;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        // pdftotext gives points, and there are 72 to the inch, so an xMin of 144 becomes 2.0
        // inches.
        words[m.captured(3)] = Word{page, m.captured(1).toDouble() / 72.0, m.captured(2).toDouble() / 72.0};
    }
    return words;
}

class ScaledPdfTest : public viewertest::ProgramFolderTest {};

TEST_F(ScaledPdfTest, PagesAndPlacesFollowTheScaleInEitherUnitSystem)
{
    if (!testfix::haveTool(QStringLiteral("pdfinfo")) || !testfix::haveTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdfinfo or pdftotext is not installed";

    // A drawing 20 units wide and 30 high with labels on a grid.
    struct Label {
        QString text;
        double x, y;
    };
    std::vector<Label> labels;
    // Nine labels, P1x28 to P17x4, at x 1, 9 and 17 and y 28, 16 and 4, so they spread across
    // every page of the larger cases.
    for (int x : {1, 9, 17})
        for (int y : {28, 16, 4})
            labels.push_back({QStringLiteral("P%1x%2").arg(x).arg(y), double(x), double(y)});
    const QString file = writeGraphic(QStringLiteral("grid.tsy"), [&](gfx::g_object& g) {
        g.WriteFont(QStringLiteral("Arial"), 100, 0);
        g.WriteRectangle(0, 0, 20, 30);
        for (const Label& l : labels)
            g.WriteText(l.text, l.x, l.y);
    });

    struct Case {
        int unitItem;       // 0 inches, 2 centimetres
        double typedScale;  // drawing units per inch or centimetre, as typed
        double typedMargin;
        int pages;
    };
    // For the first case, at 2 units per inch with a 1 inch margin, the labels reach 1 + 17/2 =
    // 9.5 inches across (over 8.5) and 1 + 26/2 = 14 inches down (over 11). That is two columns by
    // two rows, so 4 pages.
    const Case cases[] = {
        {0, 2.0, 1.0, 4},   // 10 x 15 inches: 2 across, 2 down
        {0, 4.0, 1.0, 1},   // 5 x 7.5 inches
        {2, 1.0, 2.0, 4},   // 7.9 x 11.8 inches
        {2, 2.0, 2.0, 1},   // 3.9 x 5.9 inches
    };
    const viewer::PrinterPage letter = viewer::pdfLetterPage();
    ASSERT_NEAR(letter.widthInches(), 8.5, 1e-9);
    ASSERT_NEAR(letter.heightInches(), 11.0, 1e-9);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("unit %1 scale %2").arg(c.unitItem).arg(c.typedScale).toStdString());
        viewer::PrintScaling s;
        s.reset({0, 20, 0, 30}, letter, false);
        // The expectations below read typedScale and typedMargin in this unit: inches for 0,
        // centimetres for 2.
        s.unitItem = c.unitItem;
        s.setShownXScale(c.typedScale);
        s.setShownYScale(c.typedScale);
        // The left and top margins are the same typed length, and the checks below add it to both
        // x and y.
        s.leftMargin = s.topMargin = s.lengthFromShown(c.typedMargin);
        s.placeByMargins();
        ASSERT_EQ(s.pageCount(), c.pages);

        const QString pdf = path(QStringLiteral("scaled.pdf"));
        ASSERT_EQ(viewer::printScaledToPdf(pdf, viewer::scaledPrintJob(file, s, false)),
                  viewer::BandPrintResult::Printed);
        EXPECT_EQ(testfix::pdfPages(pdf), c.pages);
        const testfix::ToolOutput info = testfix::runTool(QStringLiteral("pdfinfo"), {pdf});
        // Every page should be US Letter: 612 x 792 points is 8.5 x 11 inches at 72 points per
        // inch.
        EXPECT_TRUE(info.out.contains("612 x 792 pts")) << info.out.toStdString();

        const std::map<QString, Word> words = pdfWords(pdf);
        // In centimetres, 1 unit per cm is 2.54 units per inch, and a 2 cm margin is about 0.787
        // inches.
        const double unitsPerInch = c.typedScale * (c.unitItem == 2 ? 2.54 : 1.0);
        const double margin = c.typedMargin / (c.unitItem == 2 ? 2.54 : 1.0);
        const int down = s.pagesDown();
        for (const Label& l : labels) {
            SCOPED_TRACE(l.text.toStdString());
            const auto it = words.find(l.text);
            ASSERT_NE(it, words.end());
            // Inches from the top-left corner of the whole printed sheet set.
            const double sx = margin + l.x / unitsPerInch;
            // Drawing y grows upward and page y grows downward, so the label's height is measured
            // down from the drawing's top at 30.
            const double sy = margin + (30.0 - l.y) / unitsPerInch;
            const int col = int(std::floor(sx / 8.5));
            const int row = int(std::floor(sy / 11.0));
            // Pages run down each column before moving across. For P17x4 in the first case, sx =
            // 9.5 gives col 1 and sy = 14 gives row 1, so with 2 pages down it lands on page 3, at
            // 1.0 x 3.0 inches on that page.
            EXPECT_EQ(it->second.page, col * down + row);
            EXPECT_NEAR(it->second.x, sx - col * 8.5, 0.05);
            // The tolerances are 0.05 inch across and 0.1 inch down, checked against the word's
            // place within its own page.
            EXPECT_NEAR(it->second.y, sy - row * 11.0, 0.1);
        }
    }
}

// A job that fails writes nothing over a PDF that is already there.
TEST_F(ScaledPdfTest, AJobThatFailsLeavesAnExistingFileAsItWas)
{
    const QString pdf = path(QStringLiteral("kept.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    const QString notes = path(QStringLiteral("notes.tsy"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a drawing");
    }
    viewer::ScaledPrintJob job;
    job.fileName = notes;
    // The input file is not a drawing, so the job stops with NotGraphicsFile and shows exactly one
    // error, and kept.pdf still holds its old bytes.
    EXPECT_EQ(viewer::printScaledToPdf(pdf, job), viewer::BandPrintResult::NotGraphicsFile);
    EXPECT_EQ(errorsShown().size(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
}

}  // namespace
