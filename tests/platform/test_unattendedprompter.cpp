#include "platform/unattendedprompter.h"

#include <gtest/gtest.h>

namespace {

// Runs without a person must never wait on a message box: each is answered
// with the button it shows first, and file dialogs are cancelled.
TEST(UnattendedPrompter, AnswersEveryMessageWithItsFirstButton)
{
    using platform::Answer;
    using platform::Buttons;
    const std::pair<Buttons, Answer> cases[] = {
        {Buttons::Ok, Answer::Ok},           {Buttons::OkCancel, Answer::Ok},
        {Buttons::YesNo, Answer::Yes},       {Buttons::YesNoCancel, Answer::Yes},
        {Buttons::AbortRetryIgnore, Answer::Abort}, {Buttons::RetryCancel, Answer::Retry},
        {Buttons::AbortIgnore, Answer::Abort},      {Buttons::CancelIgnore, Answer::Cancel},
    };
    platform::UnattendedPrompter p;
    platform::ScopedPrompter scope(p);
    for (const auto& [buttons, answer] : cases) {
        SCOPED_TRACE(int(buttons));
        EXPECT_EQ(platform::prompter().ask(QStringLiteral("Go on?"), buttons), answer);
    }
    platform::prompter().error(QStringLiteral("Line 12: Could not find default design format file."));
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    EXPECT_FALSE(p.openFileName(request).has_value());
    EXPECT_FALSE(p.saveFileName(request).has_value());
}

}  // namespace
