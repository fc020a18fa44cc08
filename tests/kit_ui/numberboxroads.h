#pragma once
// The ways out of a number box that a user takes from a dialog, for tables
// of tests: each is taken once, and each must tell the user once about a
// text that is no number.

#include "kit/ui/tnumberedit.h"
#include "platform/scriptedprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testfix {

// A message box shown by the program runs the events that are waiting
// while it is up, as a modal box's own loop does; what waits then is what
// came with the click that brought it up.
class ModalLoopPrompter : public platform::ScriptedPrompter {
public:
    platform::Answer message(platform::MessageKind kind, const QString& title, const QString& text,
                             platform::Buttons buttons) override
    {
        const platform::Answer a = ScriptedPrompter::message(kind, title, text, buttons);
        QApplication::processEvents();
        return a;
    }
};

// A clock moved on by hand in place of the number boxes' steady one, while
// it lives.
struct HandClock {
    qint64 now = 5000;
    HandClock() { kit::SetNumberBoxClock([this] { return now; }); }
    ~HandClock() { kit::SetNumberBoxClock({}); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
};

struct NumberBoxRoad {
    const char* name;
    // box holds the text; ok is the dialog's OK; elsewhere takes a click.
    std::function<void(QLineEdit* box, QAbstractButton* ok, QWidget* elsewhere)> take;
};

inline std::vector<NumberBoxRoad> numberBoxRoads()
{
    return {
        {"Tab", [](QLineEdit* box, QAbstractButton*, QWidget*) { QTest::keyClick(box, Qt::Key_Tab); }},
        {"click elsewhere",
         [](QLineEdit*, QAbstractButton*, QWidget* elsewhere) { QTest::mouseClick(elsewhere, Qt::LeftButton); }},
        // Pressed, the events run, then released, as a hand clicks.
        {"slow click on OK",
         [](QLineEdit*, QAbstractButton* ok, QWidget*) {
             QTest::mousePress(ok, Qt::LeftButton);
             QApplication::processEvents();
             QTest::mouseRelease(ok, Qt::LeftButton);
         }},
        // Press and release arrive together, as a touchpad's tap gives them.
        {"quick click on OK", [](QLineEdit*, QAbstractButton* ok, QWidget*) { QTest::mouseClick(ok, Qt::LeftButton); }},
        {"Enter", [](QLineEdit* box, QAbstractButton*, QWidget*) { QTest::keyClick(box, Qt::Key_Return); }},
    };
}

// The ways out above, and the quick bursts on OK that a real-number box must
// refuse to their last press: a whole-number box's message, modal, takes
// the presses after the first itself.
inline std::vector<NumberBoxRoad> realNumberBoxRoads()
{
    std::vector<NumberBoxRoad> roads = numberBoxRoads();
    roads.insert(roads.end(), {
        // The second press of a double-click comes with the system's
        // double-click event, 150 ms after the first.
        {"double-click on OK",
         [](QLineEdit*, QAbstractButton* ok, QWidget*) {
             HandClock clock;
             QTest::mousePress(ok, Qt::LeftButton);
             QTest::mouseRelease(ok, Qt::LeftButton);
             QApplication::processEvents();
             clock.now += 150;
             QTest::mousePress(ok, Qt::LeftButton);
             QTest::mouseDClick(ok, Qt::LeftButton);
             QTest::mouseRelease(ok, Qt::LeftButton);
         }},
        {"Enter twice",
         [](QLineEdit* box, QAbstractButton*, QWidget*) {
             HandClock clock;
             QTest::keyClick(box, Qt::Key_Return);
             QApplication::processEvents();
             clock.now += 100;
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : box, Qt::Key_Return);
         }},
    });
    return roads;
}

// The button captioned caption ("&" left out), or nullptr.
inline QAbstractButton* buttonCaptioned(QWidget& window, const QString& caption)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->text().remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

// Shows the dialog as the user sees it, active, with the focus in box and
// the typed text in place of what the box held.
inline void typeIntoShownBox(QDialog& dialog, QLineEdit* box, const QString& typed)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, typed);
}

}  // namespace testfix
