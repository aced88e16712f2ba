// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange discipline on the wire, against the simulated meter.
#include "link/MeterLink.h"

#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "platform/WaitSeconds.h"

#include <gtest/gtest.h>

using namespace audrel;
using namespace std::chrono_literals;

namespace {

// Members are built in declaration order, so the meter exists before the port that wraps it, and
// the port before the link that drives it.
struct LinkFixture : ::testing::Test
{
    sim::MeterSimulator meter;
    sim::SimSerialPort port {meter};
    link::MeterLink link {port};

    // Each test starts with the simulated port open; a failed open stops the test at once.
    void SetUp() override { ASSERT_TRUE(port.open(QStringLiteral("sim"), nullptr)); }
};

} // namespace

// A block write is two wire writes: the command letter "_", then the payload, at least 195 ms
// apart. The meter then holds the settings byte 0xE5.
TEST_F(LinkFixture, BlockIsASecondWriteAfterTheFirstDelay)
{
    ASSERT_TRUE(link.send(link::Command::SettingsWrite, QByteArray::fromHex("e50000")));
    const auto& log = meter.wireLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, QByteArray("_"));
    EXPECT_EQ(log[1].bytes, QByteArray::fromHex("e50000"));
    EXPECT_GE(log[1].at - log[0].at, 195ms);
    EXPECT_EQ(meter.settings(), 0xE5);
}

// A 10-byte payload for the user table still goes out as a 36-byte block; the first 10 bytes land
// in the table unchanged.
TEST_F(LinkFixture, BlockAlwaysHasTheRowsSize)
{
    ASSERT_TRUE(link.send(link::Command::UserTableWrite, QByteArray(10, '\x11')));
    ASSERT_EQ(meter.wireLog().size(), 2u);
    EXPECT_EQ(meter.wireLog()[1].bytes.size(), 36);
    EXPECT_EQ(meter.userTable().left(10), QByteArray(10, '\x11'));
}

// The 0.05 s wait lets the unread reply to 'F' arrive. PresetRead must discard it and return only
// the fresh one-byte reply 6.
TEST_F(LinkFixture, FlushedCommandIgnoresStaleBytes)
{
    // A status reply nobody read is still in the buffer.
    link.sendLetter('F');
    platform::WaitSeconds(0.05);
    meter.setPresetIndex(6);
    const auto reply = link.exchange(link::Command::PresetRead);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.reply, QByteArray(1, '\x06'));
}

// The reply is collected until it is exactly 36 bytes. One extra byte never passes that test, so
// the exchange fails only after about 2 s; the 1900 and 3000 ms bounds leave slack for timing.
TEST_F(LinkFixture, CollectedReplyNeedsExactlyItsLength)
{
    meter.setUserTable(QByteArray(36, '\x22'));
    auto table = link.exchange(link::Command::UserTableRead);
    EXPECT_TRUE(table.ok);
    EXPECT_EQ(table.reply, QByteArray(36, '\x22'));

    // More than 36 bytes never satisfies the length test: the 2 s run out.
    meter.faults().extraBytes = 1;
    QElapsedTimer clock;
    clock.start();
    table = link.exchange(link::Command::UserTableRead);
    EXPECT_FALSE(table.ok);
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_LT(clock.elapsed(), 3000);
}

// A good MemoryStatus reply passes. A bad end byte, a reply cut to 5 bytes, or no reply at all
// each make the exchange fail, and each fault is cleared before the next.
TEST_F(LinkFixture, FixedDelayRepliesAreCheckedByLengthAndFraming)
{
    auto status = link.exchange(link::Command::MemoryStatus);
    EXPECT_TRUE(status.ok);
    meter.faults().framing = sim::FramingFault::BadEnd;
    EXPECT_FALSE(link.exchange(link::Command::MemoryStatus).ok);
    meter.faults().framing = sim::FramingFault::None;
    meter.faults().replyCut = 5;
    EXPECT_FALSE(link.exchange(link::Command::MemoryStatus).ok);
    meter.faults().replyCut.reset();
    meter.faults().mute = true;
    EXPECT_FALSE(link.exchange(link::Command::PresetRead).ok);
}

// On a closed port, the exchange reports portError and send fails, but portFailed is emitted once
// across both calls. The link then stays marked as lost.
TEST_F(LinkFixture, ClosedPortReportsFailureOnce)
{
    port.close();
    int failures = 0;
    QObject::connect(&link, &link::MeterLink::portFailed, [&] { ++failures; });
    const auto reply = link.exchange(link::Command::Status);
    EXPECT_TRUE(reply.portError);
    EXPECT_FALSE(link.send(link::Command::Enter));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(link.isPortLost());
}

// Unplugging emits portFailed once and closes the port. Later sends fail without a second signal,
// and nothing ever reaches the meter's wire.
TEST_F(LinkFixture, LostDeviceClosesThePortSoEverySendFails)
{
    int failures = 0;
    QObject::connect(&link, &link::MeterLink::portFailed, [&] { ++failures; });
    port.unplug();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(port.isOpen()) << "closed, so nothing it held is sent later";
    EXPECT_FALSE(link.sendLetter('F'));
    const auto reply = link.exchange(link::Command::PresetRead);
    EXPECT_TRUE(reply.portError);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(meter.wireBytes().isEmpty());
}
