// The border annotation options and the legend dialog, driven offscreen.

#include "../kit_ui/numberboxroads.h"
#include "../viewer/viewerfixture.h"

#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/tannotationform.h"
#include "viewer/ui/tlegendfrm.h"

#include "kit/appsettings.h"
#include "kit/ui/trealedit.h"
#include "platform/codecs/bmpio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <functional>

namespace {

using O = kit::TAppSettings::Offset;

class AnnotationDialogsTest : public viewertest::ProgramFolderTest {};

// The size buttons and the typed size share one box. Medium sets it to "2". A typed size that no
// button stands for, such as "2.5", leaves every button unchecked. The manual-interval panel
// appears only once ManualIntervals is picked.
TEST_F(AnnotationDialogsTest, SizeButtonsAndTypedSize)
{
    viewer::TAnnotationForm f;
    f.MediumText->click();
    EXPECT_EQ(f.TextSize->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.MediumText->isChecked());
    // The box is cleared first so that keyClicks types "2.5" alone rather than adding it after the
    // "2" that Medium left.
    f.TextSize->clear();
    QTest::keyClicks(f.TextSize, QStringLiteral("2.5"));
    EXPECT_FALSE(f.SmallText->isChecked() || f.MediumText->isChecked() || f.LargeText->isChecked());
    // isVisibleTo(&f) is used because this form is never shown; it asks whether the panel would
    // show once the form is.
    EXPECT_FALSE(f.ManualPanel->isVisibleTo(&f));
    f.ManualIntervals->click();
    EXPECT_TRUE(f.ManualPanel->isVisibleTo(&f));
}

// The edited options stay in the settings however the dialog ends; only
// OK checks them first.
TEST_F(AnnotationDialogsTest, EveryWayOutKeepsTheEditsAndOkRefusesAZeroInterval)
{
    // Each entry pairs a trace label with a way to leave the dialog other than OK; the loop runs
    // the same edits through all three.
    const struct {
        const char* how;
        std::function<void(viewer::TAnnotationForm&)> leave;
    } ways[] = {
        {"the Cancel button", [](viewer::TAnnotationForm& f) { QTest::mouseClick(f.CancelBtn, Qt::LeftButton); }},
        {"Escape", [](viewer::TAnnotationForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"the close box", [](viewer::TAnnotationForm& f) { f.close(); }},
    };
    // n numbers the titles so that each pass writes a different West title, and a value left by an
    // earlier pass cannot satisfy the checks.
    int n = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const QString title = QStringLiteral("Northing %1").arg(++n);
        // The north-axis byte is read before the click so that the check after leaving can expect
        // it flipped whatever it held: 0 becomes 1, and any other value becomes 0.
        const std::uint8_t north = kit::AppSettings().byteAt(O::BorderNorthAxis);
        viewer::TAnnotationForm f;
        f.show();
        f.NorthernAxis->click();
        f.WestTitle->setText(title);
        f.ManualIntervals->click();
        // A zero major interval, which OK refuses further down, is kept as typed when the dialog
        // is left any other way.
        f.Xmajor->setText(QStringLiteral("0"));
        way.leave(f);
        // All three exits end Rejected and hidden, yet the settings already hold every edit, so
        // the edits reach the settings without OK.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(kit::AppSettings().byteAt(O::BorderNorthAxis), north ? 0 : 1);
        EXPECT_EQ(kit::AppSettings().shortStringAt(O::BorderWestTitle), title);
        EXPECT_EQ(kit::AppSettings().byteAt(O::BorderManualIntervals), 1);
        EXPECT_EQ(kit::AppSettings().real6At(O::BorderXMajor), 0.0);
        // The next showing starts from them.
        viewer::TAnnotationForm again;
        // A fresh form loads its controls from the settings, so the last pass's title and the "0"
        // come back.
        EXPECT_EQ(again.WestTitle->text(), title);
        EXPECT_EQ(again.Xmajor->text(), QStringLiteral("0"));
        // No message at all is expected: only OK checks the interval.
        EXPECT_TRUE(ui.messages().empty());
    }

    // A copy of every settings byte, to show that a refused OK writes nothing.
    const QByteArray before = kit::AppSettings().bytes();
    viewer::TAnnotationForm f;
    f.show();
    f.Xmajor->setText(QStringLiteral("0"));
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    // OK with a zero interval keeps the dialog open, leaves every byte as it was and shows exactly
    // one message.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(kit::AppSettings().bytes(), before);
    ASSERT_EQ(ui.messages().size(), 1u);
    // "1,000" is read with its thousands separator as 1000, as the check after the second OK
    // shows.
    f.Xmajor->setText(QStringLiteral("1,000"));
    f.SouthTitle->setText(QStringLiteral("Easting"));
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(kit::AppSettings().real6At(O::BorderXMajor), 1000);
    EXPECT_EQ(kit::AppSettings().shortStringAt(O::BorderSouthTitle), QStringLiteral("Easting"));
    EXPECT_EQ(kit::AppSettings().byteAt(O::BorderManualIntervals), 1);
}

// The legend options live in viewer::GeneralOptions, which are filled with defaults first. OK
// writes the legend file, and stores the choices, only when every box checks out.
TEST_F(AnnotationDialogsTest, LegendOkBuildsAndRemembers)
{
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    const QString file = path(QStringLiteral("legend.tsy"));
    {
        viewer::TLegendFrm f(file, viewer::LegendExtents{0, 1000, 0, 500});
        f.VScaleBarCb->click();
        // Ticking the vertical scale bar brings up its page, index 7.
        EXPECT_EQ(f.DialogNb->currentIndex(), 7);
        f.RightSideRb->click();
        f.MajorVScaleRe->setText(QStringLiteral("0"));
        // A zero major vertical interval fails OK: the result is not Accepted, no file is written
        // and legendVScaleBar is still 0, so a refused OK stores nothing.
        f.OKBtnClick();
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(viewer::GeneralOptions().legendVScaleBar, 0);
        f.MajorVScaleRe->setText(QStringLiteral("10"));
        f.MainTitleEd->setText(QStringLiteral("Site map"));
        f.MainTitleCb->click();
        QTest::keyClicks(f.MainTextSzRe, QString());
        f.MainTextSzRe->setText(QStringLiteral("4.0"));
        f.OKBtnClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(file));
    }
    // After the dialog is gone the options still hold the right-side choice, as legendVPosition 3,
    // and the main title as bytes.
    EXPECT_EQ(viewer::GeneralOptions().legendVPosition, 3);
    EXPECT_EQ(viewer::GeneralOptions().legendMainTitleText, QByteArray("Site map"));
    // A second dialog on the same file opens with the remembered right-side position and the
    // HScaleUp choice.
    viewer::TLegendFrm again(file, viewer::LegendExtents{0, 1000, 0, 500});
    EXPECT_TRUE(again.RightSideRb->isChecked());
    EXPECT_TRUE(again.HScaleUpRb->isChecked());
    again.MainTextSzRe->setText(QStringLiteral("4"));
    // The one message is the one the refused OK showed; loading and editing the second dialog adds
    // none.
    ASSERT_EQ(ui.messages().size(), 1u);
}

// A typo in a legend's size box is put right before the page changes: the
// click on a page button or check box that put it right, and those close
// behind it, change nothing; once the user has seen the "0.0" and typed a
// size, the page changes and Enter writes the legend with that size.
TEST_F(AnnotationDialogsTest, ALegendSizeBoxWithATypoIsPutRightBeforeThePageChanges)
{
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    const QString file = path(QStringLiteral("legend.tsy"));
    viewer::TLegendFrm f(file, viewer::LegendExtents{0, 1000, 0, 500});
    // Ticking the north arrow puts its size box in use, and typeIntoShownBox puts "1.5-", which is
    // no number, into it.
    f.NorthArrowCb->setChecked(true);
    testfix::typeIntoShownBox(f, f.ArrowSzRe, QStringLiteral("1.5-"));
    // HandClock lets the test set the time between clicks. Moving it on by only 150 makes the Logo
    // click count as close behind the page-button click, so that click is dropped too.
    testfix::HandClock clock;
    QTest::mouseClick(f.pageButtons[2], Qt::LeftButton);
    clock.now += 150;
    const bool logoWas = f.LogoCb->isChecked();
    QTest::mouseClick(f.LogoCb, Qt::LeftButton);
    // Neither click took effect. The logo box keeps its state, the page stays 0, and the size box
    // has focus with "0.0" selected, after exactly one beep.
    EXPECT_EQ(f.LogoCb->isChecked(), logoWas);
    EXPECT_EQ(f.DialogNb->currentIndex(), 0);
    EXPECT_TRUE(f.ArrowSzRe->hasFocus());
    EXPECT_EQ(f.ArrowSzRe->selectedText(), QStringLiteral("0.0"));
    EXPECT_EQ(ui.beeps(), 1);

    // Typing "20" replaces the selected "0.0". The page button then works, and Enter in a box on
    // page 2 accepts the dialog.
    QTest::keyClicks(f.ArrowSzRe, QStringLiteral("20"));
    QTest::mouseClick(f.pageButtons[2], Qt::LeftButton);
    EXPECT_EQ(f.DialogNb->currentIndex(), 2);
    QTest::keyClick(f.MainTextSzRe, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(viewer::GeneralOptions().legendArrowSize, 20.0);
    EXPECT_TRUE(QFile::exists(file));
    // Still one beep: the good size brought no new one.
    EXPECT_EQ(ui.beeps(), 1);
}

// A box of a page not on show that holds no number (set by the program)
// is put right on its own page at OK, and no legend is written.
TEST_F(AnnotationDialogsTest, ALegendBoxWithoutANumberOnAnotherPageIsShownAtOK)
{
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    const QString file = path(QStringLiteral("legend.tsy"));
    viewer::TLegendFrm f(file, viewer::LegendExtents{0, 1000, 0, 500});
    // The form is shown and made the active window because the final hasFocus check needs an
    // active window.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // "1-" is no number, and this box is on page 7 while page 0 is on show.
    f.TopVScaleRe->setText(QStringLiteral("1-"));
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(file));
    // OK moved to the bad box's page, focused it, replaced its text with "0.0" and beeped once,
    // and it wrote no legend.
    EXPECT_EQ(f.DialogNb->currentIndex(), 7);
    EXPECT_TRUE(f.TopVScaleRe->hasFocus());
    EXPECT_EQ(f.TopVScaleRe->text(), QStringLiteral("0.0"));
    EXPECT_EQ(ui.beeps(), 1);
}

// The logo page previews the bitmap over grey, its proportions kept: a
// logo twice as wide as high fills the width and half the height.
TEST_F(AnnotationDialogsTest, LegendLogoPreviewShowsTheBitmap)
{
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    // The logo is 40 by 20, twice as wide as high. It is written as a 24-bit BMP so that the
    // preview has a real file to read.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    const QString bmp = path(QStringLiteral("logo.bmp"));
    platform::writeBmp(bmp, logo, 24);
    viewer::TLegendFrm f(path(QStringLiteral("legend.tsy")), viewer::LegendExtents{0, 1000, 0, 500});
    const QColor grey(0x80, 0x80, 0x80);
    // shown reads the preview pixmap again on each call, so each check sees the current preview.
    auto shown = [&] { return f.PreviewImg->pixmap().toImage(); };
    // Before any logo is chosen the preview is plain grey.
    EXPECT_EQ(shown().pixelColor(50, 50), grey);
    // The queued name answers Browse's file dialog; Browse puts the path into LogoEd and redraws
    // the preview.
    ui.queueFileName(bmp);
    f.Browse->click();
    EXPECT_EQ(f.LogoEd->text(), bmp);
    const QImage p = shown();
    // The centre, and the left edge on the same row, are red. Points near the top and the bottom
    // are grey, outside the half-height band the logo fills.
    EXPECT_EQ(p.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(p.pixelColor(2, 50), QColor(255, 0, 0));
    EXPECT_EQ(p.pixelColor(50, 10), grey);
    EXPECT_EQ(p.pixelColor(50, 90), grey);
    // A name with no file behind it brings back the plain grey preview.
    f.LogoEd->setText(path(QStringLiteral("absent.bmp")));
    EXPECT_EQ(shown().pixelColor(50, 50), grey);
}

// The logo is read while the legend is written: a legend file named as
// the logo, however spelt, is refused with a message, the dialog stays on
// the logo page, and the bitmap stays as it was.
TEST_F(AnnotationDialogsTest, LegendNamedAsItsLogoIsRefused)
{
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    const QString bmp = path(QStringLiteral("logo.bmp"));
    platform::writeBmp(bmp, logo, 24);
    // The "sub" folder is made so that "sub/../logo.bmp" passes through an existing folder to the
    // logo.
    QDir().mkpath(path(QStringLiteral("sub")));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The logo's bytes before any attempt, so each case can show that the legend never overwrote
    // them.
    const QByteArray before = f.readAll();
    f.close();
    struct Case {
        const char* name;
        QString legendFile;
        std::function<void(viewer::TLegendFrm&)> ok;
    };
    // One case clicks the real OK button and the other calls OKBtnClick directly; the second also
    // spells the legend name through "..".
    const Case cases[] = {
        {"OK clicked", bmp, [](viewer::TLegendFrm& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }},
        {"OK through ..", path(QStringLiteral("sub/../logo.bmp")), [](viewer::TLegendFrm& d) { d.OKBtnClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are cleared so that each case counts only its own.
        ui.clear();
        viewer::TLegendFrm d(c.legendFile, viewer::LegendExtents{0, 1000, 0, 500});
        d.show();
        d.LogoCb->setChecked(true);
        d.LogoEd->setText(bmp);
        // Page 0 is shown first, so landing on the logo page, index 1, proves that OK moved there.
        d.showPage(0);
        c.ok(d);
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(ui.messages().size(), 1u);
        // The message quotes the legend name as it was given, not in a resolved form.
        EXPECT_EQ(ui.messages()[0].text, "The legend file " + c.legendFile + " is an input file (the logo)");
        EXPECT_EQ(d.DialogNb->currentIndex(), 1);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        EXPECT_EQ(viewer::GeneralOptions().legendLogo, 0) << "the choices are kept only for a legend written";
    }
}

}  // namespace
