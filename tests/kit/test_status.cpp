/*
 * Checks the status module, which shows progress lines, a percentage gauge and a cancel
 * confirmation through an installed StatusSink. RecordingSink stores each call so the tests can
 * see what the window would show. Installed resets the module's kept state and installs a sink for
 * one test, then removes both at the end. With no sink installed, the calls show no message and
 * CheckCancel reports false.
 */
#include "kit/status.h"
#include "platform/scriptedprompter.h"

#include <climits>
#include <gtest/gtest.h>

using namespace kit;

namespace {

// Records what the status window would show.
struct RecordingSink : StatusSink {
    // When large is true, the status code treats the window as the tall one, whose caption carries
    // memory figures.
    bool large = false;
    bool visible = false;
    QStringList lines;
    QString caption;
    // Starts at -1 so a gauge that was never set can be told apart from 0 percent.
    int gauge = -1;
    // Counts processEvents calls; the progress test expects one per ShowProgress.
    int eventRuns = 0;

    bool isLarge() const override { return large; }
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
    void clearLines() override { lines.clear(); }
    void appendLine(const QString& t) override { lines << t; }
    void setCaption(const QString& c) override { caption = c; }
    void setGauge(int p) override { gauge = p; }
    void processEvents() override { ++eventRuns; }
};

struct Installed {
    // Resetting first clears the line count and cancel state that earlier tests may have left. The
    // destructor uninstalls before the sink, which is declared earlier, is destroyed.
    explicit Installed(StatusSink* s) { ResetStatus(); SetStatusSink(s); }
    ~Installed() { SetStatusSink(nullptr); ResetStatus(); }
};

}  // namespace

TEST(Status, WithoutAWindowEveryCallIsQuiet)
{
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);
    SetStatusSink(nullptr);
    WriteStatusLine("line");
    ShowProgress(0.5);
    HideStatus();
    EXPECT_FALSE(CheckCancel());
    EXPECT_TRUE(p.messages().empty());
}

TEST(Status, TheListIsClearedWhenThe51stLineArrives)
{
    RecordingSink sink;
    Installed in(&sink);
    // The first line also shows the window and sets the caption.
    for (int i = 1; i <= 50; ++i)
        WriteStatusLine(QString::number(i));
    EXPECT_TRUE(sink.visible);
    EXPECT_EQ(sink.lines.size(), 50);
    EXPECT_EQ(sink.caption, "Processing");
    WriteStatusLine("51");
    EXPECT_EQ(sink.lines, QStringList{"51"});
    // The count starts again from the cleared list, so 50 more fit.
    for (int i = 52; i <= 101; ++i)
        WriteStatusLine(QString::number(i));
    EXPECT_EQ(sink.lines.size(), 51);
    WriteStatusLine("102");
    EXPECT_EQ(sink.lines, QStringList{"102"});
    // Hiding clears the lines but keeps the count.
    HideStatus();
    EXPECT_FALSE(sink.visible);
    EXPECT_TRUE(sink.lines.isEmpty());
}

TEST(Status, TheTallWindowShowsMemoryInItsCaption)
{
    RecordingSink sink;
    sink.large = true;
    Installed in(&sink);
    WriteStatusLine("x");
    // Only the start and the ",)" end are checked, since the figures between them are not fixed.
    EXPECT_TRUE(sink.caption.startsWith("Processing ("));
    EXPECT_TRUE(sink.caption.endsWith(",)"));
}

TEST(Status, ProgressLetsEventsRunAndRounds)
{
    RecordingSink sink;
    Installed in(&sink);
    // The percent is the fraction times 100, rounded. An exact 12.5 gives 12, while 0.135, stored
    // slightly above, gives 14. Fractions outside 0..1 are passed on, and 1e300 is clamped to
    // INT_MAX.
    const struct { double fraction; int percent; } cases[] = {
        {0.0, 0}, {0.5, 50}, {0.125, 12}, {0.135, 14}, {1.0, 100}, {1.7, 170}, {-0.2, -20}, {1e300, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        ShowProgress(c.fraction);
        EXPECT_EQ(sink.gauge, c.percent);
    }
    // Each ShowProgress lets pending events run once, so the sink counts one run per case.
    EXPECT_EQ(sink.eventRuns, int(std::size(cases)));
    EXPECT_TRUE(sink.visible);
}

TEST(Status, CancelAsksForConfirmation)
{
    RecordingSink sink;
    Installed in(&sink);
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);

    EXPECT_FALSE(CheckCancel());  // nothing pressed: no question
    EXPECT_TRUE(p.messages().empty());

    WriteStatusLine("working");
    // A cancel click hides the window and leaves a request that CheckCancel consumes.
    CancelButtonClick();
    EXPECT_TRUE(CancelRequested());
    EXPECT_FALSE(sink.visible);
    // The answer is queued before CheckCancel asks; No lets the operation go on.
    p.queueAnswer(platform::Answer::No);
    EXPECT_FALSE(CheckCancel());
    EXPECT_FALSE(CheckCancel());  // the request is gone: goes on without asking
    ASSERT_EQ(p.messages().size(), 1u);
    const platform::RecordedMessage& m = p.messages()[0];
    EXPECT_EQ(m.title, "Cancellation Confirmation");
    EXPECT_EQ(m.text, "Are you sure that you want to cancel the current operation?");
    EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(m.kind, platform::MessageKind::Error);

    WriteStatusLine("again");
    EXPECT_TRUE(sink.visible);
    CancelButtonClick();
    p.queueAnswer(platform::Answer::Yes);
    // Busy is set so the test can see that a confirmed cancel restores the normal cursor and also
    // hides and clears the window.
    p.setBusy(true);
    EXPECT_TRUE(CheckCancel());
    EXPECT_FALSE(sink.visible);
    EXPECT_TRUE(sink.lines.isEmpty());
    EXPECT_FALSE(p.busy());
    EXPECT_FALSE(CancelRequested());
    EXPECT_TRUE(p.unexpected().isEmpty());
}
