// SPDX-License-Identifier: GPL-3.0-or-later
// The live poll and the connection search, with replies scripted per command.
#include "monitor/StatusPoller.h"

#include "link/MeterLink.h"
#include "platform/WaitSeconds.h"
#include "state/ProgramState.h"
#include "support/ScriptedPort.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace audrel;
using audrel::testsupport::ScriptedPort;

namespace {

// Members are built in declaration order, and each takes a reference to an earlier one, so port
// must come before link and link before poller; searching records every searchingChanged value in
// order.
struct PollerFixture : ::testing::Test
{
    ScriptedPort port;
    state::ProgramState state;
    link::MeterLink link {port};
    monitor::StatusPoller poller {state, link};
    std::vector<bool> searching;

    void SetUp() override
    {
        // The port is opened before any test starts the poller, and a standing calibration reply
        // lets each cycle's calibration request succeed unless a test overrides it.
        ASSERT_TRUE(port.open({}, nullptr));
        port.standing['`'] = testsupport::calibrationFrame();
        QObject::connect(&poller, &monitor::StatusPoller::searchingChanged,
            [this](bool s) { searching.push_back(s); });
    }

    // Returns false when done stays false for the whole time limit, so the ASSERT fails instead of
    // the test hanging.
    bool waitFor(const std::function<bool()>& done, double seconds = 3.0)
    {
        return platform::waitUntil(done, seconds);
    }
};

} // namespace

// One cycle sends a status request and a calibration request; 853 gives "85.3" and a peak of 1100
// gives "110.0".
TEST_F(PollerFixture, ValidCycleFillsTheReadout)
{
    port.standing['F'] = testsupport::statusFrame(853, 0x01, 1100);
    poller.start();
    ASSERT_TRUE(waitFor([&] { return poller.cycles() >= 1; }));
    EXPECT_EQ(state.live.levelText, QStringLiteral("85.3"));
    EXPECT_EQ(state.live.responseText, QStringLiteral("Fast"));
    EXPECT_EQ(state.live.calibrationTime, QStringLiteral("2013/10/14 09:30:05"));
    EXPECT_EQ(state.live.calibrationLevel, QStringLiteral("94.0"));
    EXPECT_EQ(state.live.peakText, QStringLiteral("110.0"));
    EXPECT_TRUE(searching.empty());
}

TEST_F(PollerFixture, ThreeShortRepliesThenAValidFrameKeepPolling)
{
    // Queued replies are used before the standing one, so three empty or short replies are
    // followed by a valid frame.
    port.replies['F'] = {QByteArray(), QByteArray(3, '\x02'), QByteArray()};
    port.standing['F'] = testsupport::statusFrame(700, 0);
    poller.start();
    // Waiting for two cycles shows that polling kept going after the three failures without
    // starting a search.
    ASSERT_TRUE(waitFor([&] { return poller.cycles() >= 2; }));
    EXPECT_TRUE(searching.empty());
    EXPECT_EQ(state.live.levelText, QStringLiteral("70.0"));
}

TEST_F(PollerFixture, FourthShortReplyStartsTheSearchAndAnyByteEndsIt)
{
    // Four silent replies fail the tick and two more fail probes; after that the standing frame
    // answers a probe and ends the search.
    port.replies['F'] = {{}, {}, {}, {}, {}, {}}; // silence: 4 in the tick, 2 probes
    port.standing['F'] = testsupport::statusFrame(700, 0);
    state.live.liveMax = 99;
    state.dialogOpen = true;
    poller.start();
    ASSERT_TRUE(waitFor([&] { return searching.size() == 2; }, 5.0));
    EXPECT_EQ(searching, (std::vector<bool> {true, false}));
    // Starting a search clears liveMax and closes the open dialog.
    EXPECT_DOUBLE_EQ(state.live.liveMax, 0.0) << "a search resets the maximum";
    EXPECT_FALSE(state.dialogOpen);
    EXPECT_TRUE(poller.isRunning());
    // 4 status requests in the failing tick, then at least 2 probes.
    EXPECT_GE(port.count('F'), 6);
    // Once the search ends, normal polling resumes and completes a cycle.
    ASSERT_TRUE(waitFor([&] { return poller.cycles() >= 1; }));
}

TEST_F(PollerFixture, GarbledFramesAreRetriedButNeverStartTheSearch)
{
    QByteArray garbled = testsupport::statusFrame(700, 0);
    // A frame that arrives but fails decoding is retried, and it does not count toward the
    // four-short-reply limit.
    garbled[18] = 0x7F;
    port.standing['F'] = garbled;
    poller.start();
    ASSERT_TRUE(waitFor([&] { return port.count('F') >= 6; }, 10.0));
    EXPECT_TRUE(searching.empty());
    EXPECT_EQ(poller.cycles(), 0);
}

TEST_F(PollerFixture, MissingCalibrationRepeatsTheWholeCycle)
{
    port.standing['F'] = testsupport::statusFrame(700, 0);
    // A seven-byte calibration reply fails, so the whole cycle repeats from the status request;
    // this is why the status count rises along with the calibration count.
    port.standing['`'] = QByteArray(7, '\x01');
    poller.start();
    ASSERT_TRUE(waitFor([&] { return port.count('`') >= 3; }, 10.0));
    EXPECT_EQ(poller.cycles(), 0);
    EXPECT_GE(port.count('F'), 3);
    EXPECT_TRUE(searching.empty());
}

TEST_F(PollerFixture, HoldWaitsOutTheReplyInFlightAndDropsIt)
{
    port.standing['F'] = testsupport::statusFrame(700, 0);
    port.standing['R'] = QByteArray(1, '\x05');
    poller.start();
    // Holding only while a status request is in flight makes hold deal with its pending reply.
    ASSERT_TRUE(waitFor([&] { return poller.isCycleActive(); }));
    // hold returns only after the reply in flight has been taken and dropped, so the next exchange
    // gets a clean line.
    poller.hold();
    EXPECT_FALSE(poller.isRunning());
    EXPECT_FALSE(poller.isCycleActive());
    const qint64 before = poller.cycles();
    const auto reply = link.exchange(link::Command::PresetRead);
    EXPECT_TRUE(reply.ok) << "no status bytes mixed into the reply";
    // Any cycle during this 0.6 s wait would show that hold did not stop polling.
    platform::WaitSeconds(0.6);
    EXPECT_EQ(poller.cycles(), before) << "no poll while held";
    poller.release();
    EXPECT_TRUE(poller.isRunning());
    ASSERT_TRUE(waitFor([&] { return poller.cycles() > before; }));
}

TEST_F(PollerFixture, HoldAfterABusyEventLoopStillDropsTheReplyInFlight)
{
    // The letter went out, then the event loop was kept busy past its reply
    // time: the reply has arrived at the port but was not handed over yet.
    port.standing['F'] = testsupport::statusFrame(700, 0);
    port.standing['R'] = QByteArray(1, '\x05');
    poller.start();
    ASSERT_TRUE(waitFor([&] { return poller.isCycleActive(); }));
    // Sleeping blocks this thread's event loop, so the status reply sits at the port without being
    // handed over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    poller.hold();
    const auto reply = link.exchange(link::Command::PresetRead);
    // Exactly one byte means the late status reply was dropped before this exchange read the port.
    EXPECT_EQ(reply.reply, QByteArray(1, '\x05')) << "no status bytes mixed into the reply";
    poller.release();
}

TEST_F(PollerFixture, AnUnpluggedPortEndsTheSearch)
{
    // The device goes away while the port is open: the port says so, the
    // link closes it, and the search's probe cannot be sent.
    bool lost = false;
    QObject::connect(&poller, &monitor::StatusPoller::portLost, [&] { lost = true; });
    // Unplugging closes the port, so the search's probe cannot be sent.
    port.unplug();
    EXPECT_FALSE(port.isOpen());
    poller.searchMeter();
    // portLost has already fired by the time searchMeter returns.
    EXPECT_TRUE(lost);
}
