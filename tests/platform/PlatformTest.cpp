// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortNames.h"
#include "platform/WaitSeconds.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace audrel::platform;

TEST(WaitSeconds, WaitsTheFullTimeWhileEventsRun)
{
    bool clicked = false;
    QTimer::singleShot(50, [&] { clicked = true; });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.2);
    EXPECT_TRUE(clicked) << "an event during the wait is handled before it ends";
    EXPECT_GE(clock.elapsed(), 199);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(WaitSeconds, WaitUntilStopsWhenDoneOrTimedOut)
{
    int polls = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(waitUntil([&] { return ++polls < 0; }, 0.1));
    EXPECT_GE(clock.elapsed(), 99);
    EXPECT_LT(polls, 50) << "the wait sleeps between looks, it does not spin";
    bool ready = false;
    QTimer::singleShot(30, [&] { ready = true; });
    EXPECT_TRUE(waitUntil([&] { return ready; }, 5.0));
}

TEST(PortNames, SixteenNamesAndTheirDevices)
{
    const auto names = portNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.first(), QStringLiteral("COM1"));
    EXPECT_EQ(names.last(), QStringLiteral("COM16"));
    EXPECT_EQ(portNumberFromName(QStringLiteral("COM16")), 16);
    EXPECT_EQ(portNumberFromName(QStringLiteral("COM17")), 0);
    EXPECT_EQ(portNumberFromName(QStringLiteral("com1")), 0);

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(portLinkFolder(), config.path() + QStringLiteral("/audrel/ports"));
    ASSERT_TRUE(QDir().mkpath(portLinkFolder()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), portLinkPath(3)));
    EXPECT_EQ(deviceForPort(3), portLinkPath(3));
    EXPECT_EQ(deviceForPort(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(deviceForPort(1), QStringLiteral("/dev/ttyS0"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
