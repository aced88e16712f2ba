// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceAccess.h"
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

// WaitSeconds keeps the event loop running, so the 50 ms timer fires during the 0.2 s wait. The
// 199 ms lower bound allows for millisecond rounding.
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
    // The predicate is never true, since polls only grows, so waitUntil returns false once the 0.1
    // s has passed. Fewer than 50 looks in 100 ms means more than 2 ms on average between looks.
    EXPECT_FALSE(waitUntil([&] { return ++polls < 0; }, 0.1));
    EXPECT_GE(clock.elapsed(), 99);
    EXPECT_LT(polls, 50) << "the wait sleeps between looks, it does not spin";
    bool ready = false;
    QTimer::singleShot(30, [&] { ready = true; });
    // The timer sets ready after about 30 ms; waitUntil must run events to see it, and returns
    // true long before 5 s.
    EXPECT_TRUE(waitUntil([&] { return ready; }, 5.0));
}

// Names run from COM1 to COM16, and the match is case-sensitive, so "com1" gives 0 like COM17.
// deviceForPort prefers the COM<n> link in the config folder and otherwise falls back to
// /dev/ttyS<n-1>.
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

// Each advice starts with the denied path. Asking to join the group is suggested only when the
// group may open the device and the device is not the user's own. If the user is already in the
// group, only a new session is advised. Every other case asks for read and write permission and
// names the user.
TEST(DeviceAccess, TheAdviceSaysWhatTheUserCanDo)
{
    const struct
    {
        const char* name;
        DeniedDevice denied;
        QString advice;
    } cases[] = {
        {"outside the group that may open it",
            {"/dev/ttyUSB0", "ana", "dialout", false, true, false},
            "Sem permissão para abrir /dev/ttyUSB0. Peça ao administrador para incluir o seu "
            "usuário no grupo dialout (sudo adduser ana dialout) e entre de novo na sessão."},
        {"added to the group, the session is older",
            {"/dev/ttyACM0", "ana", "uucp", false, true, true},
            "Sem permissão para abrir /dev/ttyACM0. O seu usuário já está no grupo uucp, mas "
            "esta sessão começou antes disso: entre de novo na sessão."},
        {"the group may not open it either", {"/dev/ttyUSB0", "ana", "root", false, false, false},
            "Sem permissão para abrir /dev/ttyUSB0. Peça ao administrador para dar ao seu "
            "usuário (ana) permissão de leitura e escrita nesse dispositivo."},
        {"the user's own device: the group's rights do not apply",
            {"/dev/pts/3", "ana", "tty", true, true, false},
            "Sem permissão para abrir /dev/pts/3. Peça ao administrador para dar ao seu "
            "usuário (ana) permissão de leitura e escrita nesse dispositivo."},
        {"a folder on the way is closed", {"/home/rui/COM1", "ana", "", false, false, false},
            "Sem permissão para abrir /home/rui/COM1. Peça ao administrador para dar ao seu "
            "usuário (ana) permissão de leitura e escrita nesse dispositivo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(permissionAdvice(c.denied), c.advice);
    }
}

// A device that opens and a device that does not exist both give an empty result, so no advice is
// shown for them.
TEST(DeviceAccess, NothingToAdviseOnADeviceThatOpensOrIsMissing)
{
    EXPECT_FALSE(deniedDevice(QStringLiteral("/dev/null")));
    EXPECT_FALSE(deniedDevice(QStringLiteral("/dev/ttyUSB-not-there")));
}

// The QTimer and event-loop waits above need a QCoreApplication alive before any test runs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
