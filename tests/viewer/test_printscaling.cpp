// Printing at scale's values: units, the first showing's scales and place,
// filling the page, page counts, and the page and band loop on a recording
// device (column by column, bands, printer errors shown while the bands go on).

#include "viewerfixture.h"

#include "viewer/printing/bandprinter.h"
#include "viewer/printing/pagedbanddevice.h"
#include "viewer/printing/printscaling.h"

#include "platform/recordingcanvas.h"

#include <QRegularExpression>
#include <map>

namespace {

using viewer::PrintScaling;

TEST(PrintScaling, UnitsConvertWhatIsShownAndTyped)
{
    struct Case {
        int item;
        double shownScaleOf100;  // 100 drawing units per inch
        double shownLengthOf1;   // a margin of 1 inch
        const char* name;
        const char* label;
        const char* margins;
    };
    const Case cases[] = {
        {0, 100.0, 1.0, " inches", "inch", "inches"},
        {1, 1200.0, 1.0 / 12.0, " feet", "foot", "feet"},
        {2, 100.0 / 2.54, 2.54, " cm's", "cm", "cm's"},
        {3, 100.0 / 0.0254, 0.0254, " meters", "meter", "meters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintScaling s;
        s.unitItem = c.item;
        EXPECT_NEAR(s.shownScale(100.0), c.shownScaleOf100, 1e-9);
        EXPECT_NEAR(s.shownLength(1.0), c.shownLengthOf1, 1e-12);
        EXPECT_NEAR(s.scaleFromShown(s.shownScale(100.0)), 100.0, 1e-9);
        EXPECT_NEAR(s.lengthFromShown(s.shownLength(1.0)), 1.0, 1e-12);
        EXPECT_EQ(s.unit().name, QString::fromLatin1(c.name));
        EXPECT_EQ(s.unit().singular, QString::fromLatin1(c.label));
        EXPECT_EQ(s.unit().plural, QString::fromLatin1(c.margins));
    }
}

TEST(PrintScaling, TheFirstShowingFillsThePageBetweenInchMarginsAndCentres)
{
    viewer::PrinterPage page{100, 850, 1100, 100};
    PrintScaling s;
    s.reset({0, 130, 0, 90}, page, false);
    EXPECT_DOUBLE_EQ(s.leftMargin, 1.0);
    EXPECT_DOUBLE_EQ(s.bottomMargin, 1.0);
    EXPECT_DOUBLE_EQ(s.xScale, 20.0);  // 130 units over 6.5 inches
    EXPECT_DOUBLE_EQ(s.yScale, 10.0);  // 90 units over 9 inches
    EXPECT_EQ(s.pageCount(), 1);

    s.reset({0, 130, 0, 90}, page, true);
    EXPECT_TRUE(s.equalScales);
    EXPECT_DOUBLE_EQ(s.xScale, 20.0);
    EXPECT_DOUBLE_EQ(s.yScale, 20.0);
    const QRectF d = s.diagramOnPage();
    EXPECT_DOUBLE_EQ(d.left(), 1.0);
    EXPECT_DOUBLE_EQ(d.top(), (11.0 - 4.5) / 2);
    EXPECT_DOUBLE_EQ(s.firstYOffset(), 11.0 - d.bottom());
    EXPECT_EQ(s.pageCount(), 1);

    // Margins that leave no room keep the scales; a zero scale is refused.
    s.leftMargin = s.rightMargin = 5.0;
    s.fillPage();
    EXPECT_DOUBLE_EQ(s.xScale, 20.0);
    s.setShownXScale(0.0);
    EXPECT_DOUBLE_EQ(s.xScale, 20.0);
    EXPECT_EQ(s.pageWidthText(), QStringLiteral("8.5 inches"));
    s.unitItem = 1;
    EXPECT_EQ(s.pageHeightText(), QStringLiteral("0.9 feet"));
}

TEST(PrintScaling, ADiagramTwoAndAHalfPagesWideAndOneFifthTallerNeedsSixPages)
{
    PrintScaling s;
    s.page = {100, 1000, 1000, 100};
    s.extents = {0, 25, 0, 12};
    s.xScale = s.yScale = 1.0;
    s.leftMargin = s.topMargin = 0.0;
    s.placeByMargins();
    EXPECT_EQ(s.pagesAcross(), 3);
    EXPECT_EQ(s.pagesDown(), 2);
    EXPECT_EQ(s.pageCount(), 6);
    EXPECT_EQ(s.pagesQuestion(),
              QStringLiteral("At the current scale this graphic requires 6 pages.\r\nPress OK to continue."));
    // A scale so small that no printer could finish.
    s.xScale = s.yScale = 1e-6;
    EXPECT_EQ(s.pageCount(), -1);
}

// A printer that records its pages and hands out bands as told.
class RecordingBands : public viewer::BandDevice {
public:
    int bandsPerPage = 1;
    int failWith = 0;  // a printer error on every band, with no band
    std::map<int, int> failAt;  // band call (from 1) -> the error given with that call's band
    int bandCalls = 0;
    int newPages = 0;
    platform::RecordingCanvas rec{platform::Rect{0, 0, 1000, 1000}, 100};

    int nextBand(QRect& band) override
    {
        ++bandCalls;
        if (failWith) {
            band = QRect(0, 0, 1000, 1000);
            return failWith;
        }
        const auto error = failAt.find(bandCalls);
        const int code = error == failAt.end() ? 0 : error->second;
        if (m_given == bandsPerPage) {
            m_given = 0;
            band = QRect();
            return code;
        }
        const int h = 1000 / bandsPerPage;
        band = QRect(0, m_given * h, 1000, h);
        ++m_given;
        return code;
    }
    void newPage() override
    {
        ++newPages;
        rec.clear();
        rec.moveTo(-7, -7);  // a page mark in the log
    }
    platform::Canvas& canvas() override { return rec; }
    int resolutionX() const override { return 100; }
    int resolutionY() const override { return 100; }

private:
    int m_given = 0;
};

class BandPrintTest : public viewertest::ProgramFolderTest {
protected:
    viewer::ScaledPrintJob sixPageJob()
    {
        PrintScaling s;
        s.page = {100, 1000, 1000, 100};
        s.extents = {0, 25, 0, 12};
        s.xScale = s.yScale = 1.0;
        s.leftMargin = s.topMargin = 0.0;
        s.placeByMargins();
        const QString file =
            writeGraphic(QStringLiteral("wide.tsy"), [](gfx::g_object& g) { g.WriteLine3D(0, 0, 0, 25, 12, 0); });
        return viewer::scaledPrintJob(file, s, false);
    }
};

TEST_F(BandPrintTest, PagesArePrintedColumnByColumnWithTheirOffsets)
{
    QStringList starts;
    // Each page's first moveTo is where the line's start lands on it.
    struct Spy : RecordingBands {
        QStringList* starts;
        void newPage() override
        {
            collect();
            RecordingBands::newPage();
        }
        void collect()
        {
            const QStringList moves = rec.linesOf(QStringLiteral("moveTo"));
            for (const QString& m : moves)
                if (m != QStringLiteral("moveTo -7 -7")) {
                    *starts << m;
                    break;
                }
        }
    } spy;
    spy.starts = &starts;
    EXPECT_EQ(viewer::printBanded(spy, sixPageJob()), viewer::BandPrintResult::Printed);
    spy.collect();
    EXPECT_EQ(spy.newPages, 5);
    // The line starts at the origin: x 1 on the first column, one page
    // (1000 pixels) further left on each next; y below the first row's page
    // and on the second row's.
    EXPECT_EQ(starts, QStringList({"moveTo 1 1199", "moveTo 1 199", "moveTo -999 1199", "moveTo -999 199",
                                   "moveTo -1999 1199", "moveTo -1999 199"}));
}

// A printer error is shown and the page's bands go on to the empty band
// that ends the page, whether the error comes with a band to print or with
// the empty one; the job goes on with the next pages.
TEST_F(BandPrintTest, EveryBandRendersTheFileAndPrinterErrorsGoOnToTheEmptyBand)
{
    RecordingBands banded;
    banded.bandsPerPage = 2;
    viewer::ScaledPrintJob job = sixPageJob();
    job.pagesAcross = job.pagesDown = 1;
    EXPECT_EQ(viewer::printBanded(banded, job), viewer::BandPrintResult::Printed);
    EXPECT_EQ(banded.rec.linesOf(QStringLiteral("lineTo")).size(), 2);
    EXPECT_EQ(banded.bandCalls, 3);

    struct Case {
        int code;
        int call;  // 1: the first band of page 1; 3: page 1's empty band; 9: the last page's first band
    };
    const Case cases[] = {{-1, 1}, {-3, 1}, {-4, 3}, {-5, 3}, {-1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " on call " << c.call);
        ui.clear();
        RecordingBands failing;
        failing.bandsPerPage = 2;
        failing.failAt[c.call] = c.code;
        EXPECT_EQ(viewer::printBanded(failing, sixPageJob()), viewer::BandPrintResult::Printed);
        EXPECT_EQ(failing.bandCalls, 6 * 3);
        EXPECT_EQ(failing.newPages, 5);
        // The last page's two bands both drew the line.
        EXPECT_EQ(failing.rec.linesOf(QStringLiteral("lineTo")).size(), 2);
        ASSERT_EQ(errorsShown().size(), 1);
        EXPECT_EQ(errorsShown()[0], viewer::bandErrorMessage(c.code));
        EXPECT_TRUE(errorsShown()[0].startsWith(QStringLiteral("Printer Banding: ")));
    }

    // A printer that never stops failing never hands out the empty band:
    // the job ends after a bounded run of errors.
    ui.clear();
    RecordingBands broken;
    broken.failWith = -1;
    EXPECT_EQ(viewer::printBanded(broken, sixPageJob()), viewer::BandPrintResult::PrinterError);
    EXPECT_EQ(broken.bandCalls, viewer::MaxBandErrorsInARow);
    EXPECT_EQ(errorsShown().size(), viewer::MaxBandErrorsInARow);
    EXPECT_EQ(broken.newPages, 0);
}

}  // namespace
