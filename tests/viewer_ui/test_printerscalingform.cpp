// Printing at scale's dialog: the values of the first showing, units,
// edits that survive later activations, the remembered choices, and
// printing into a PDF file where there is no printer.

#include "../plotter/outsidetool.h"
#include "../viewer/viewerfixture.h"

#include "viewer/ui/tprinterscalingform.h"
#include "viewer/ui/tvistrelform.h"
#include "viewer/ui/viewerprinter.h"

#include "kit/ui/trealedit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class PrinterScalingTest : public viewertest::ProgramFolderTest {
protected:
    // 130 units wide and 90 high: on Letter between inch margins the x
    // scale is 130 / 6.5 = 20 units per inch, the y scale 90 / 9 = 10.
    QString drawing()
    {
        return writeGraphic(QStringLiteral("plan.tsy"), [](gfx::g_object& g) {
            g.WriteFont(QStringLiteral("Arial"), 80, 0);
            g.WriteRectangle(0, 0, 130, 90);
            g.WriteText(QStringLiteral("NorthWest"), 2, 88);
            g.WriteText(QStringLiteral("SouthEast"), 100, 8);
        });
    }

    std::unique_ptr<viewer::TPrinterScalingForm> form(bool bestFit)
    {
        auto f = std::make_unique<viewer::TPrinterScalingForm>(drawing(), bestFit);
        f->printerAvailable = [] { return false; };
        return f;
    }
};

TEST_F(PrinterScalingTest, TheFirstShowingFillsThePageAndLaterActivationsKeepTheEdits)
{
    auto f = form(false);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Printer Scaling Options"));
    f->FormActivate();
    EXPECT_DOUBLE_EQ(f->XScale->numericValue(), 20.0);
    EXPECT_DOUBLE_EQ(f->YScale->numericValue(), 10.0);
    EXPECT_DOUBLE_EQ(f->LeftMargin->numericValue(), 1.0);
    EXPECT_FALSE(f->EqualScalesButton->isChecked());
    EXPECT_EQ(f->ScaleGroupBox->title(), QStringLiteral("Scales"));
    EXPECT_EQ(f->HorScaleUnitLbl->text(), QStringLiteral("1 inch ="));

    f->XScale->setText(QStringLiteral("50"));
    f->XscaleChange();
    EXPECT_DOUBLE_EQ(f->scaling().xScale, 50.0);
    f->FormActivate();
    f->show();  // a later activation
    EXPECT_DOUBLE_EQ(f->XScale->numericValue(), 50.0);
    EXPECT_DOUBLE_EQ(f->scaling().xScale, 50.0);

    // Feet: 100 units per inch read 1200 for one foot, a margin of 1 inch a twelfth.
    f->XScale->setText(QStringLiteral("100"));
    f->XscaleChange();
    f->UnitsRgpClick(1);
    EXPECT_DOUBLE_EQ(f->XScale->numericValue(), 1200.0);
    EXPECT_NEAR(f->LeftMargin->numericValue(), 1.0 / 12.0, 1e-9);
    EXPECT_EQ(f->HorScaleUnitLbl->text(), QStringLiteral("1 foot ="));
    EXPECT_EQ(f->MarginsGb->title(), QStringLiteral("Margins (feet)"));
    // A typed foot scale is kept per inch.
    f->XScale->setText(QStringLiteral("2,400"));
    f->XscaleChange();
    EXPECT_DOUBLE_EQ(f->scaling().xScale, 200.0);
    f->XScale->setText(QStringLiteral("abc"));
    f->XscaleChange();
    EXPECT_DOUBLE_EQ(f->scaling().xScale, 200.0);

    // Equal scales: one group, the y scale follows.
    f->EqualScalesButton->setChecked(true);
    f->EqualScalesButtonClick();
    EXPECT_EQ(f->ScaleGroupBox->title(), QStringLiteral("Scale"));
    EXPECT_TRUE(f->YscaleGroupBox->isHidden());
    EXPECT_DOUBLE_EQ(f->scaling().yScale, 200.0);
    f->FillPageButtonClick();
    EXPECT_DOUBLE_EQ(f->scaling().xScale, 20.0);
    EXPECT_DOUBLE_EQ(f->scaling().yScale, 20.0);

    // The choices go into the viewer options when the dialog closes.
    f->ConvertToBW->setChecked(true);
    f->CancelButtonClick();
    EXPECT_EQ(viewer::GeneralOptions().printBlackWhite, 1);
    EXPECT_EQ(viewer::GeneralOptions().printUnitsItem, 1);
    auto again = form(true);
    EXPECT_TRUE(again->ConvertToBW->isChecked());
    EXPECT_TRUE(again->UnitsRgp[1]->isChecked());
    again->FormActivate();
    EXPECT_TRUE(again->EqualScalesButton->isChecked());
}

// A scale that is no round number shows in the general format, at most 15
// significant digits, from its first digit on: the box is narrower than
// the number.
TEST_F(PrinterScalingTest, AnOddScaleShowsInTheGeneralFormatFromItsFirstDigit)
{
    const QString odd = writeGraphic(QStringLiteral("odd.tsy"), [](gfx::g_object& g) { g.WriteRectangle(0, 0, 131.1, 90.7); });
    viewer::TPrinterScalingForm f(odd, false);
    f.printerAvailable = [] { return false; };
    f.show();
    f.FormActivate();
    for (kit::TRealEdit* box : {f.XScale, f.YScale}) {
        SCOPED_TRACE(box->text().toStdString());
        QString digits = box->Value();
        digits.remove(QLatin1Char('.'));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        EXPECT_LE(digits.size(), 15);
        EXPECT_GT(digits.size(), 6) << "a scale that is no round number";
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text().left(box->text().indexOf(QLatin1Char('.')) + 3)),
                  box->width())
            << "the whole number and two decimals are in view";
    }
    EXPECT_NEAR(f.XScale->numericValue(), f.scaling().xScale, 1e-12 * f.scaling().xScale);
}

TEST_F(PrinterScalingTest, PrintsToAPdfFileAfterThePageCountQuestion)
{
    if (!testfix::haveTool(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    const QString pdf = path(QStringLiteral("plan.pdf"));
    auto f = form(false);
    f->choosePdfFile = [&] { return std::optional<QString>(pdf); };
    f->FormActivate();

    // Fits: no question.
    f->StartPrintingButtonClick();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(testfix::pdfPages(pdf), 1);
    EXPECT_EQ(f->result(), QDialog::Accepted);

    // Ten units per inch: 13 x 9 inches from the margins, 2 across and 1 down.
    auto big = form(false);
    big->choosePdfFile = [&] { return std::optional<QString>(pdf); };
    big->FormActivate();
    big->UnitsRgpClick(0);
    big->XScale->setText(QStringLiteral("10"));
    big->XscaleChange();
    big->YScale->setText(QStringLiteral("10"));
    big->YscaleChange();
    ui.queueAnswer(platform::Answer::Cancel);
    big->StartPrintingButtonClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("At the current scale this graphic requires 2 pages.\r\nPress OK to continue."));
    EXPECT_EQ(testfix::pdfPages(pdf), 1);  // the old file as it was

    ui.queueAnswer(platform::Answer::Ok);
    big->StartPrintingButtonClick();
    EXPECT_EQ(testfix::pdfPages(pdf), 2);
    const testfix::ToolOutput second = testfix::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(second.out.contains("SouthEast"));
    EXPECT_FALSE(second.out.contains("NorthWest"));
}

// Without a printer, Print Setup (and Configure in the dialog) chooses the
// paper and orientation of the PDF files, which the dialog measures and the
// printing writes; the choice stays for the rest of the run.
TEST_F(PrinterScalingTest, ThePaperChosenInPrintSetupIsMeasuredAndPrinted)
{
    if (viewer::SystemHasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    struct Reset {
        ~Reset() { viewer::ViewerPdfPage() = platform::PageChoice{}; }
    } reset;
    viewer::TVistrelForm w;
    ui.queuePageChoice(platform::PageChoice{QPageSize::A4, QPageLayout::Landscape});
    w.PrintSetupOption->trigger();
    ASSERT_EQ(ui.pageSetupRequests().size(), 1u);
    EXPECT_EQ(ui.pageSetupRequests()[0].paper, QPageSize::Letter);
    EXPECT_EQ(ui.pageSetupRequests()[0].orientation, QPageLayout::Portrait);
    EXPECT_TRUE(ui.messages().empty());
    // Cancel keeps the paper chosen before.
    ui.queuePageChoice(std::nullopt);
    w.PrintSetupOption->trigger();
    ASSERT_EQ(ui.pageSetupRequests().size(), 2u);
    EXPECT_EQ(ui.pageSetupRequests()[1].paper, QPageSize::A4);

    // A4 across: 297 x 210 mm, the whole sheet printable; 130 units between
    // inch margins give 130 / (297 / 25.4 - 2) units per inch.
    auto f = form(false);
    f->show();
    EXPECT_NEAR(f->scaling().page.widthInches(), 297 / 25.4, 0.01);
    EXPECT_NEAR(f->scaling().page.heightInches(), 210 / 25.4, 0.01);
    EXPECT_NEAR(f->XScale->numericValue(), 130 / (f->scaling().page.widthInches() - 2), 1e-6);

    // Configure: A5 upright, measured at once.
    ui.queuePageChoice(platform::PageChoice{QPageSize::A5, QPageLayout::Portrait});
    QTest::mouseClick(f->ConfigurePrinterButton, Qt::LeftButton);
    ASSERT_EQ(ui.pageSetupRequests().size(), 3u);
    EXPECT_EQ(ui.pageSetupRequests()[2].orientation, QPageLayout::Landscape);
    EXPECT_NEAR(f->scaling().page.widthInches(), 148 / 25.4, 0.01);
    EXPECT_NEAR(f->XScale->numericValue(), 130 / (f->scaling().page.widthInches() - 2), 1e-6);
    EXPECT_EQ(viewer::ViewerPdfPage().paper, QPageSize::A5);

    if (!testfix::haveTool(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    const QString pdf = path(QStringLiteral("plan.pdf"));
    f->choosePdfFile = [&] { return std::optional<QString>(pdf); };
    QTest::mouseClick(f->StartPrintingButton, Qt::LeftButton);
    EXPECT_EQ(testfix::pdfPages(pdf), 1);
    const testfix::ToolOutput info = testfix::runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.out.contains("(A5)")) << info.out.toStdString();
}

}  // namespace
