/*
 * Checks the status window through the free status functions. CreateStatusWindow installs the
 * window as the status sink, and WriteStatusLine shows it and fills its list, clearing the list
 * when a line comes after fifty. ShowProgress sets the gauge, and CheckCancel asks for
 * confirmation after the Cancel button has been clicked. DestroyStatusWindow removes the sink,
 * after which every status call does nothing. A second test checks where each of the two window
 * sizes sits on the primary screen.
 */
#include "kit/appsettings.h"
#include "kit/status.h"
#include "kit/ui/statusform.h"
#include "platform/scriptedprompter.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

using namespace kit;

TEST(StatusForm, ShowsLinesClearsAtLine51AndCancelAsks)
{
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);
    // The small size is chosen before the window is created.
    AppSettings().setLargeStatusWindow(false);
    TStatusForm* form = CreateStatusWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(StatusSinkInstalled(), form);
    HideStatus();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Please stand-by ...");

    for (int i = 1; i <= 50; ++i)
        WriteStatusLine(QStringLiteral("Line %1").arg(i));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Processing");
    EXPECT_EQ(form->statusMemo()->count(), 50);
    // Fifty lines fit. The fifty-first clears the list and leaves only itself.
    WriteStatusLine("Line 51");
    ASSERT_EQ(form->statusMemo()->count(), 1);
    EXPECT_EQ(form->statusMemo()->item(0)->text(), "Line 51");

    // The fraction maps to percent, so 0.5 gives 50. A fraction above 1, such as 3.0, is held at
    // 100.
    ShowProgress(0.5);
    EXPECT_EQ(form->statusGauge()->value(), 50);
    ShowProgress(3.0);
    EXPECT_EQ(form->statusGauge()->value(), 100);

    // Cancel only hides the window and marks the request. The next CheckCancel asks the question,
    // and a Yes makes it return true with the list emptied.
    form->cancelButton()->click();
    EXPECT_FALSE(form->isVisible());
    p.queueAnswer(platform::Answer::Yes);
    EXPECT_TRUE(CheckCancel());
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].title, "Cancellation Confirmation");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->statusMemo()->count(), 0);

    DestroyStatusWindow();
    EXPECT_EQ(StatusForm(), nullptr);
    EXPECT_EQ(StatusSinkInstalled(), nullptr);
    // After the window is gone, status calls do nothing.
    WriteStatusLine("late");
    ShowProgress(0.3);
    HideStatus();
    EXPECT_FALSE(CheckCancel());
}

TEST(StatusForm, SitsAgainstTheRightScreenEdge)
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        TStatusForm form(large);
        // The width is two sevenths of the screen width, less 34 for the large window. On a
        // 1920-pixel screen that is 549 for the small window and 515 for the large one.
        const int w = qRound(s.width() * 2.0 / 7.0) - (large ? 34 : 0);
        EXPECT_EQ(form.width(), w);
        EXPECT_EQ(form.geometry().right(), s.right());
        if (large) {
            EXPECT_EQ(form.height(), s.height());
            EXPECT_EQ(form.y(), s.y());
        } else {
            EXPECT_EQ(form.height(), qRound(s.height() / 3.0));
            // The small window takes a third of the screen height and ends 34 pixels above the
            // bottom edge.
            EXPECT_EQ(form.y(), s.y() + s.height() - form.height() - 34);
        }
        // The gauge fills the panel up to the Cancel button.
        EXPECT_EQ(form.statusGauge()->width(), form.cancelButton()->x());
        // QRect::right() is x + width - 1, hence the + 1; the large window leaves 10 more pixels
        // to the right of the button.
        EXPECT_EQ(form.cancelButton()->geometry().right() + 1 + (large ? 10 : 0), form.width());
    }
}
