/*
 * Checks the options and depth dialogs against a settings copy built from the defaults for an
 * install folder, with a scripted prompter catching each warning. The dialogs take the settings by
 * reference. OK checks the fields and writes them back only once every check passes, so a refused
 * OK leaves the copy equal to what it was. Lengths are stored per inch and shown per centimetre
 * when inches are off. The header-margin test runs once for each way of leaving a number box that
 * the shared helper lists.
 */
#include "../kit_ui/numberboxroads.h"

#include "kit/ui/trealedit.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tdepthdlg.h"
#include "plotter/ui/toptionsfrm.h"
#include "platform/scriptedprompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

plot::TLogEdSettings sampleSettings()
{
    // Defaults for a given program folder, plus a format file so the depth summary has a path to
    // show.
    plot::TLogEdSettings s = plot::DefaultLogEdSettings(QStringLiteral("/opt/kernav"));
    s.formatFile = QStringLiteral("/opt/kernav/LogFiles/Log1.wdf");
    return s;
}

TEST(OptionsDialog, CentimetreModeShowsAndStoresPerInch)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEdSettings s = sampleSettings();
    s.unitsInches = false;
    plot::TOptionsFrm dlg(s);
    // Shown per centimetre, the stored per-inch scale divided by 2.54: 19.68504 here is 50 units
    // per inch.
    EXPECT_NEAR(dlg.ScaleRe->numericValue(), 19.68504, 1e-5);
    EXPECT_TRUE(dlg.CMRb->isChecked());
    dlg.ScaleRe->SetValue(QStringLiteral("20"));
    dlg.MarginRe->SetValue(QStringLiteral("2.54"));
    // A typed 20 per cm is stored as 20 × 2.54 = 50.8 per inch, and a 2.54 cm margin as 1.0 inch.
    dlg.OKBtnClick();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_NEAR(s.scale, 50.8, 1e-4);
    EXPECT_NEAR(s.headerMargin, 1.0, 1e-6);
}

TEST(OptionsDialog, RefusalsKeepTheDialogOpenOnTheField)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEdSettings s = sampleSettings();
    const plot::TLogEdSettings before = s;
    plot::TOptionsFrm dlg(s);
    dlg.show();
    // Moved off the first page so the test can see the refusal turn back to page 0.
    dlg.Pages->setCurrentIndex(2);
    dlg.PatDensityRe->SetValue(QStringLiteral("0"));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("The Pattern Density Factor must be greater than 0."));
    EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Warning);
    EXPECT_EQ(dlg.Pages->currentIndex(), 0);
    dlg.PatDensityRe->SetValue(QStringLiteral("1.5"));
    dlg.TerminatorEd->clear();
    dlg.OKBtnClick();
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("The Description Terminator cannot be blank."));
    EXPECT_EQ(s, before);  // nothing stored while refused
    dlg.TerminatorEd->setText(QStringLiteral("~"));
    dlg.TutorialCb->setChecked(false);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(s.terminator, QLatin1Char('~'));
    EXPECT_FLOAT_EQ(s.patternDensityFactor, 1.5f);
    EXPECT_FALSE(s.showTutorial);
}

// A typo in the header margin is put right as "0.0" with one beep on every
// way out, and OK does not go on with it: nothing is stored. Once the user
// has typed again, OK stores the value.
TEST(OptionsDialog, ATypoInTheHeaderMarginIsPutRightBeforeOKGoesOn)
{
    // Each road is handed the margin box, the OK button and the scale box.
    for (const testfix::NumberBoxRoad& road : testfix::realNumberBoxRoads()) {
        SCOPED_TRACE(road.name);
        // This prompter counts beeps as well as messages.
        testfix::ModalLoopPrompter ui;
        platform::ScopedPrompter scope(ui);
        plot::TLogEdSettings s = sampleSettings();
        s.unitsInches = true;
        const plot::TLogEdSettings before = s;
        plot::TOptionsFrm dlg(s);
        QAbstractButton* ok = testfix::buttonCaptioned(dlg, QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        testfix::typeIntoShownBox(dlg, dlg.MarginRe, QStringLiteral("0.5-"));
        road.take(dlg.MarginRe, ok, dlg.ScaleRe);
        // Lets queued events from the road taken, such as focus changes, run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(ui.beeps(), 1);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(s, before);
        EXPECT_TRUE(dlg.MarginRe->hasFocus());
        EXPECT_EQ(dlg.MarginRe->selectedText(), QStringLiteral("0.0"));

        // The replacement "0.0" is selected, so the typed keys overwrite it. Return in the box
        // then accepts the dialog.
        QTest::keyClicks(dlg.MarginRe, "0.75");
        QTest::keyClick(dlg.MarginRe, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(s.headerMargin, 0.75f);
        EXPECT_EQ(ui.beeps(), 1);
    }
}

TEST(OptionsDialog, FilePickersChangeTheSettingsAtOnce)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEdSettings s = sampleSettings();
    plot::TOptionsFrm dlg(s);
    ui.queueFileName(QStringLiteral("/data/rocks.key"));
    // The picked name goes into the settings and the label at once, before OK. The request carries
    // the dialog's title.
    dlg.KeyFileBtnClick();
    EXPECT_EQ(s.keywordFile, QStringLiteral("/data/rocks.key"));
    EXPECT_EQ(dlg.KeyFileLbl->text(), QStringLiteral("/data/rocks.key"));
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Select a Keyword File"));
    ui.queueFileName(std::nullopt);  // cancelled picker changes nothing
    dlg.SymFileBtnClick();
    EXPECT_EQ(s.symbolLibrary, sampleSettings().symbolLibrary);
}

TEST(DepthDialog, ChecksAndSummary)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEdSettings s = sampleSettings();
    s.unitsInches = false;
    plot::TDepthDLG dlg(s);
    // Centimetre units show values per cm to two decimals: 19.69 is the 19.68504 of the options
    // test, rounded.
    const QString summary = dlg.SummaryMem->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("  Scale          - 19.69 units per cm")));
    EXPECT_TRUE(summary.contains(QStringLiteral("  Header margin  - 0.64 cm's")));
    EXPECT_TRUE(summary.contains(QStringLiteral("  Format         - /opt/kernav/LogFiles/Log1.wdf")));
    EXPECT_TRUE(summary.endsWith(QStringLiteral("  Header on first page only.")));

    // A top of -10 lies below a bottom of 0, so the bottom is not lower than the top and OK is
    // refused.
    dlg.TopRE->SetValue(QStringLiteral("-10"));
    dlg.BottomRE->SetValue(QStringLiteral("0"));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("The bottom must be lower than the top of the boring log."));
    dlg.TopRE->SetValue(QStringLiteral("0"));
    dlg.OKBtnClick();
    // A top equal to the bottom passes the check.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(s.topDepth, 0.0f);
    EXPECT_EQ(s.bottomDepth, 0.0f);
}

}  // namespace
