#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUuid>
#include <gtest/gtest.h>

using namespace platform;

namespace {
QString uniqueClass()
{
    return QStringLiteral("TTestFrm") + QUuid::createUuid().toString(QUuid::Id128);
}
}  // namespace

TEST(SingleInstance, ALaterStartFindsAndActivatesTheFirst)
{
    const QString cls = uniqueClass();
    SingleInstance first(cls);
    SingleInstance second(cls);
    EXPECT_FALSE(second.otherIsRunning());
    ASSERT_TRUE(first.listen());
    EXPECT_TRUE(first.isListening());

    EXPECT_TRUE(second.otherIsRunning());
    // A listening instance of a different class is none of our business.
    EXPECT_FALSE(SingleInstance(uniqueClass()).otherIsRunning());

    int requests = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++requests; });
    ASSERT_TRUE(second.activateOther());
    // Let the first instance's event loop see the request (the probe of
    // otherIsRunning() above must not count as one).
    QDeadlineTimer deadline(3000);
    while (requests == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);

    // A second instance that the user chose to start runs unlisted.
    EXPECT_FALSE(second.listen());
}

TEST(SingleInstance, RemovesASocketLeftByAProgramThatDied)
{
    const QString cls = uniqueClass();
    SingleInstance inst(cls);
    // What a crashed run leaves behind: the socket's file without a server.
    const QString path = QDir(QDir::tempPath()).filePath(inst.serverName());
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(SingleInstance(cls).otherIsRunning());
    EXPECT_TRUE(inst.listen());
    EXPECT_TRUE(SingleInstance(cls).otherIsRunning());
}

TEST(SingleInstance, ClassesWithOddCharactersGetDistinctNames)
{
    EXPECT_NE(SingleInstance("a/b").serverName(), SingleInstance("a_b").serverName());
    EXPECT_FALSE(SingleInstance("a/b").serverName().contains('/'));
}
