// The number boxes of the designer's dialogs as the user works them from the
// keyboard: Enter confirms the dialog from the box that has the focus, a
// whole-number box that holds no number says so wherever the value is
// read, and values read from the format file show as they were stored.

#include "../designfile/designfixture.h"
#include "../kit_ui/numberboxroads.h"
#include "dialogscript.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/tcurvedlg.h"
#include "designer/ui/thdrpatterndlg.h"
#include "designer/ui/theadersymdlg.h"
#include "designer/ui/tloglinedlg.h"
#include "designer/ui/tpctdlg.h"
#include "designer/ui/tscalebardlg.h"
#include "designer/ui/tvgdlg.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace designfile;
using designer::TWDComp;

const QString ShippedSymbols = QStringLiteral(PROGRAM_DIR "/Kelvane.Sym");
const QString ShippedPatterns = QStringLiteral(PROGRAM_DIR "/Kelvane.Pat");
const QString SampleFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

TWDComp boxOf(const TDesignEntity& e, int x1, int y1, int x2, int y2)
{
    TWDComp b;
    b.record = e;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    return b;
}

// One of the dialogs whose focus starts in a whole-number box, opened on an
// entity of its kind; the result is whether the dialog was cancelled.
struct Opened {
    const char* name;
    std::function<bool(designer::DesignState&)> run;
};

std::vector<Opened> dialogsStartingInANumberBox()
{
    return {
        {"Scale Bar",
         [](designer::DesignState&) {
             TWDComp box = boxOf(testfix::scaleBar(false, 100, 10, 2, 1), 98, 0, 140, 480);
             designer::DesignFont font;
             return designer::RunScaleBarDlg(box, font, 96);
         }},
        {"Header Graphic",
         [](designer::DesignState&) {
             TWDComp box = boxOf(testfix::headerPicture(daHeader1, 0, testfix::fakePicture('B', 40), 0, 0, 1, 1), 10, 20, 110, 70);
             return designer::RunHeaderPictureDlg(box);
         }},
        {"Symbol",
         [](designer::DesignState& state) {
             TWDComp box = boxOf(testfix::headerSymbol(daHeader1, 131, false, 0, 0, 1, 1), 10, 20, 70, 80);
             return designer::RunHeaderSymbolDlg(box, state);
         }},
        {"Pattern",
         [](designer::DesignState& state) {
             TWDComp box = boxOf(testfix::headerPattern(daHeader1, 5, true, 0, 0, 1, 1), 10, 20, 70, 80);
             return designer::RunHeaderPatternDlg(box, state);
         }},
        {"Body Line",
         [](designer::DesignState&) {
             TWDComp box = boxOf(testfix::bodyLine(1.0, 0x0000FF, 2), 99, 0, 102, 480);
             return designer::RunBodyLineDlg(box);
         }},
    };
}

class NumberBoxDialogs : public ::testing::Test {
protected:
    NumberBoxDialogs()
    {
        state.DesignerDef.Settings.symbolLibrary = designer::TWyvanerDef::FieldText(ShippedSymbols);
        state.DesignerDef.Settings.patternLibrary = designer::TWyvanerDef::FieldText(ShippedPatterns);
    }
    // The next dialog is shown as the user sees it and handed to work with
    // its focus where opening put it.
    void workShown(std::function<void(QDialog&, kit::TIntegerEdit*)> work)
    {
        designer::SetDialogRunner([work](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            QApplication::processEvents();
            auto* box = qobject_cast<kit::TIntegerEdit*>(d.focusWidget());
            EXPECT_NE(box, nullptr) << "the focus starts in " << (d.focusWidget() ? d.focusWidget()->metaObject()->className() : "nothing");
            if (box)
                work(d, box);
            const int result = d.result();
            d.hide();
            return result;
        });
    }
    testfix::DialogRunnerReset reset;
    testfix::ModalLoopPrompter ui;
    platform::ScopedPrompter scope{ui};
    designer::DesignState state;
};

TEST_F(NumberBoxDialogs, EnterInTheFirstNumberBoxConfirmsTheDialog)
{
    for (const Opened& o : dialogsStartingInANumberBox()) {
        SCOPED_TRACE(o.name);
        int typed = 0;
        workShown([&](QDialog& d, kit::TIntegerEdit* box) {
            box->selectAll();
            QTest::keyClicks(box, "7");
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            typed = box->Value();
        });
        EXPECT_FALSE(o.run(state));
        EXPECT_EQ(typed, 7);
        EXPECT_EQ(ui.beeps(), 0);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// Every way out of the box reads the value: each tells the user once, also
// when press and release come together and the message box runs the
// events of the click, and the dialog stays open on the box with the text
// as typed, so nothing is stored; Cancel still closes the dialog.
TEST_F(NumberBoxDialogs, AWholeNumberBoxWithoutANumberSaysSoOnceOnEveryWayOut)
{
    const std::pair<const char*, std::function<void(kit::TIntegerEdit*)>> inputs[] = {
        {"1-2",
         [](kit::TIntegerEdit* box) {
             box->selectAll();
             QTest::keyClicks(box, "1-2");
         }},
        {"12x",
         [](kit::TIntegerEdit* box) {
             QApplication::clipboard()->setText(QStringLiteral("12x"));
             box->selectAll();
             QTest::keySequence(box, QKeySequence::Paste);
         }},
    };
    for (const Opened& o : dialogsStartingInANumberBox()) {
        for (const auto& input : inputs) {
            for (const testfix::NumberBoxRoad& road : testfix::numberBoxRoads()) {
                const char* const text = input.first;
                const auto& enter = input.second;
                SCOPED_TRACE(testing::Message() << o.name << " / " << text << " / " << road.name);
                ui.clear();
                const QString message = QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(text));
                workShown([&](QDialog& d, kit::TIntegerEdit* box) {
                    enter(box);
                    ASSERT_EQ(box->text(), QLatin1String(text));
                    QAbstractButton* ok = testfix::buttonCaptioned(d, QStringLiteral("OK"));
                    ASSERT_NE(ok, nullptr);
                    QLineEdit* elsewhere = nullptr;
                    for (QLineEdit* e : d.findChildren<QLineEdit*>())
                        if (!elsewhere && e != box && e->isVisible() && e->isEnabled())
                            elsewhere = e;
                    ASSERT_NE(elsewhere, nullptr);
                    road.take(box, ok, elsewhere);
                    QApplication::processEvents();
                    ASSERT_EQ(ui.messages().size(), 1u);
                    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
                    EXPECT_EQ(ui.messages()[0].text, message);
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_NE(d.result(), QDialog::Accepted);
                    EXPECT_TRUE(box->hasFocus());
                    EXPECT_EQ(box->text(), QLatin1String(text));
                    EXPECT_EQ(box->selectedText(), QLatin1String(text));
                    // Cancel closes the dialog without a word.
                    QAbstractButton* cancel = testfix::buttonCaptioned(d, QStringLiteral("Cancel"));
                    ASSERT_NE(cancel, nullptr);
                    QTest::mousePress(cancel, Qt::LeftButton);
                    QApplication::processEvents();
                    QTest::mouseRelease(cancel, Qt::LeftButton);
                    QApplication::processEvents();
                    EXPECT_EQ(ui.messages().size(), 1u);
                    EXPECT_EQ(d.result(), QDialog::Rejected);
                });
                EXPECT_TRUE(o.run(state));
                EXPECT_EQ(ui.beeps(), 0);
            }
        }
    }
}

// A real-number box of a designer dialog: a typo is put right as "0.0"
// with one beep on every way out, and OK does not go on with it; once the
// user has typed again, OK takes the value.
TEST_F(NumberBoxDialogs, ARealNumberBoxWithATypoIsPutRightBeforeOKGoesOn)
{
    for (const testfix::NumberBoxRoad& road : testfix::realNumberBoxRoads()) {
        SCOPED_TRACE(road.name);
        ui.clear();
        designfile::TDepthGrid grid;
        grid.majorInterval = 10;
        grid.minorInterval = 2;
        testfix::workNextDialog<designer::TVGDlg>([&](designer::TVGDlg& d) {
            testfix::typeIntoShownBox(d, d.Edit1, QStringLiteral("0.5-"));
            road.take(d.Edit1, d.OKBtn, d.Edit2);
            QApplication::processEvents();
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_TRUE(d.isVisible());
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_TRUE(d.Edit1->hasFocus());
            EXPECT_EQ(d.Edit1->selectedText(), QStringLiteral("0.0"));
            QTest::keyClicks(d.Edit1, "25");
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            d.hide();
        });
        EXPECT_TRUE(designer::RunDepthGridDlg(grid, 0));
        EXPECT_DOUBLE_EQ(grid.majorInterval, 25.0);
        EXPECT_DOUBLE_EQ(grid.minorInterval, 2.0);
        EXPECT_EQ(ui.beeps(), 1);
    }
}

TEST_F(NumberBoxDialogs, TheShippedResistivityCurveShowsItsRangeAsStored)
{
    const DesignFile format = readDesignFile(SampleFormat);
    const TDesignEntity* resistivity = nullptr;
    for (const TDesignEntity& e : format.entities)
        if (e.kind() == ekCurve && e.name() == QLatin1String("Resistivity"))
            resistivity = &e;
    ASSERT_NE(resistivity, nullptr);
    TWDComp box = boxOf(*resistivity, 595, 0, 768, 288);
    box.name = QStringLiteral("Resistivity");
    testfix::workNextDialog<designer::TCurveDlg>(
        [](designer::TCurveDlg& d) {
            EXPECT_EQ(d.Edit5->text(), QStringLiteral("0.2"));
            EXPECT_DOUBLE_EQ(d.Edit6->numericValue(), 2000.0);
        },
        QDialog::Rejected);
    EXPECT_TRUE(designer::RunCurveDlg(box));
}

}  // namespace
