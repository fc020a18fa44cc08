/*
 * Tests that runGuarded returns the callable's result, returns false when something is thrown and
 * reports it as an error message to the prompter installed by ScopedPrompter. The tests use the
 * exception's text when it has one and a non-empty message otherwise, and a throwing timer slot
 * does not stop later slots. An installed reporter replaces the prompter message. QtPrompter's
 * busy flag is not counted.
 */
#include "platform/exceptionreport.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/qtprompter.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

TEST(ExceptionReport, AnEscapingExceptionIsShownAndWorkGoesOn)
{
    ScriptedPrompter p;
    ScopedPrompter scope(p);

    EXPECT_TRUE(runGuarded([] { return true; }));
    EXPECT_FALSE(runGuarded([]() -> bool { throw std::runtime_error("Disk full writing Log1.knv"); }));
    // A thrown value that is not a std::exception is still caught, and it gets a non-empty
    // message.
    EXPECT_FALSE(runGuarded([]() -> bool { throw 42; }));

    ASSERT_EQ(p.messages().size(), 2u);
    EXPECT_EQ(p.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(p.messages()[0].text, "Disk full writing Log1.knv");
    EXPECT_FALSE(p.messages()[1].text.isEmpty());
}

TEST(ExceptionReport, ATimerSlotThatThrowsDoesNotEndTheLoop)
{
    // The test application is a plain QApplication, so the slot guards
    // itself the way GuardedApplication::notify guards every handler.
    ScriptedPrompter p;
    ScopedPrompter scope(p);
    bool after = false;
    QTimer::singleShot(0, [] { runGuarded([]() -> bool { throw std::runtime_error("boom"); }); });
    // Both zero-delay timers fire in posting order within the single processEvents call, so after
    // is set only if the first slot's exception was contained.
    QTimer::singleShot(0, [&] { after = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(after);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].text, "boom");
}

TEST(ExceptionReport, AnInstalledReporterReplacesTheDefault)
{
    ScriptedPrompter p;
    ScopedPrompter scope(p);
    int seen = 0;
    // The reporter throws as well; runGuarded must still return false, and no prompter message is
    // expected.
    setExceptionReporter([&](const std::exception_ptr&) { ++seen; throw std::logic_error("reporter broke"); });
    EXPECT_FALSE(runGuarded([]() -> bool { throw std::runtime_error("x"); }));
    // Reset so later tests get the default prompter report again.
    setExceptionReporter(nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(p.messages().empty());
}

TEST(QtPrompter, NotBusyAlwaysReturnsToTheArrow)
{
    QtPrompter q;
    q.setBusy(true);
    q.setBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One false after two trues clears the override cursor entirely instead of undoing only one
    // level.
    q.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
