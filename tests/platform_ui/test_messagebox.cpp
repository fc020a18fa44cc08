// The message boxes of the installed prompter, shown without waiting.

#include "platform/ui/captionwidth.h"
#include "platform/ui/qtprompter.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, EveryBoxIsWideEnoughForItsWholeCaption)
{
    // Short texts under long captions are the boxes that cut them.
    const struct {
        const char* title;
        const char* text;
        Buttons buttons;
    } cases[] = {{"Wyvane98", "Error on rec 33", Buttons::Ok},
                 {"Kernav98", "OK", Buttons::Ok},
                 {"Unable to save the current log design", "Disk full.", Buttons::RetryCancel},
                 {"Wyvane98", "The current file has not been saved. Save it now ?", Buttons::YesNoCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::unique_ptr<QMessageBox> box =
            QtPrompter::buildMessageBox(MessageKind::Error, QString::fromLatin1(c.title), QString::fromLatin1(c.text),
                                        c.buttons, nullptr);
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(box->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_GE(box->width(), CaptionWidth(*box, box->windowTitle()));
        // The text is still all there.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
        box->hide();
    }
}
