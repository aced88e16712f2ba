// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process serial port: replies come later through readyRead, paced
// replies in small chunks, and the port fails the way a real one does.
#include "SimSerialPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace audrel::sim {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until `done` or the deadline.
template<typename Done> bool spinUntil(Done done, std::chrono::milliseconds limit = 3s)
{
    // The deadline is checked before each pass, so a `done` that already holds returns true even
    // with no time left, and an expiry returns false without a last check.
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void spinFor(std::chrono::milliseconds time)
{
    // The condition never holds, so this just keeps the event loop running for the whole `time`;
    // the false it returns is ignored.
    spinUntil([] { return false; }, time);
}

class SimSerialPortTest : public ::testing::Test
{
protected:
    SimSerialPortTest()
    {
        // Each readyRead drains everything available, so `readyReads` counts deliveries and
        // `largestChunk` records the biggest single delivery, which the paced test bounds.
        QObject::connect(&port, &platform::SerialPort::readyRead, [this] {
            ++readyReads;
            const QByteArray chunk = port.readAll();
            largestChunk = std::max(largestChunk, chunk.size());
            received += chunk;
        });
    }

    MeterSimulator meter;
    SimSerialPort port {meter};
    QByteArray received;
    int readyReads = 0;
    qsizetype largestChunk = 0;
};

TEST_F(SimSerialPortTest, ReplyArrivesLaterThroughReadyRead)
{
    ASSERT_TRUE(port.open(QStringLiteral("COM3"), nullptr));
    EXPECT_TRUE(port.write("F"));
    // A count of zero straight after write shows the reply is queued for the event loop and not
    // produced inside write().
    EXPECT_EQ(port.bytesAvailable(), 0) << "never readable inside write()";
    ASSERT_TRUE(spinUntil([this] { return received.size() >= 19; }));
    EXPECT_EQ(received.front(), 2);
    EXPECT_EQ(received.back(), 3);
    EXPECT_EQ(meter.wireBytes(), "F");
}

TEST_F(SimSerialPortTest, PacedDumpComesInSmallChunksAtTheLineRate)
{
    QByteArray image;
    for (int i = 0; i < 480; ++i)
        image.append(char(i));
    meter.setLoggerImage(image);
    port.setPacing(true);
    ASSERT_TRUE(port.open(QStringLiteral("COM1"), nullptr));
    QElapsedTimer clock;
    clock.start();
    port.write("I");
    ASSERT_TRUE(spinUntil([&] { return received.size() >= image.size(); }));
    EXPECT_EQ(received, image);
    // 480 bytes at 1920 bytes a second cannot be in before 250 ms.
    EXPECT_GE(clock.elapsed(), 240);
    // More than five deliveries, each under 200 bytes, show the 480 bytes were split into many
    // small pieces, not handed over at once.
    EXPECT_GT(readyReads, 5);
    EXPECT_LT(largestChunk, 200);
}

TEST_F(SimSerialPortTest, RepliesKeepTheirOrder)
{
    ASSERT_TRUE(port.open(QStringLiteral("COM1"), nullptr));
    port.setPacing(true);
    port.write("R");
    port.write("E");
    port.write("U");
    // The three commands together answer with four bytes; matching them exactly checks that paced
    // replies arrive in the order the commands were written.
    ASSERT_TRUE(spinUntil([this] { return received.size() >= 4; }));
    EXPECT_EQ(received, QByteArray("\x00\x01\x00\x00", 4));
}

TEST_F(SimSerialPortTest, MissingDeviceAndClosedPort)
{
    port.setDeviceMissing(true);
    QString error;
    EXPECT_FALSE(port.open(QStringLiteral("COM9"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write("F"));
    EXPECT_TRUE(meter.wireLog().empty());

    port.setDeviceMissing(false);
    EXPECT_TRUE(port.open(QStringLiteral("COM9"), &error));
    // A second open on a port already open is refused.
    EXPECT_FALSE(port.open(QStringLiteral("COM9"), &error)) << "already open";
}

TEST_F(SimSerialPortTest, CloseDropsBytesStillOnTheirWay)
{
    meter.setLoggerImage(QByteArray(2000, 'x'));
    port.setPacing(true);
    ASSERT_TRUE(port.open(QStringLiteral("COM1"), nullptr));
    port.write("I");
    // At 1920 bytes a second, a 2000-byte dump takes about 1.04 s, so after 30 ms only about 58
    // bytes can be in and the rest is still queued when close runs.
    spinFor(30ms);
    port.close();
    const auto before = received.size();
    spinFor(50ms);
    EXPECT_EQ(received.size(), before);
    // Zero in flight shows close discarded the queued bytes rather than holding them back.
    EXPECT_EQ(port.bytesInFlight(), 0);
    EXPECT_EQ(port.bytesAvailable(), 0);
}

TEST_F(SimSerialPortTest, MuteMeterSendsNothing)
{
    meter.faults().mute = true;
    ASSERT_TRUE(port.open(QStringLiteral("COM1"), nullptr));
    port.write("F");
    spinFor(50ms);
    EXPECT_EQ(readyReads, 0);
    // Muting stops only the replies; the command is still logged as heard.
    EXPECT_EQ(meter.wireBytes(), "F") << "the meter still hears";
}

// As QSerialPort on a pseudo-terminal whose server ended (PtyServerTest):
// one report, the port still open and taking writes that reach nobody, until
// its owner closes it.
TEST_F(SimSerialPortTest, UnplugReportsOnceWhileTheWritesGoNowhere)
{
    ASSERT_TRUE(port.open(QStringLiteral("COM1"), nullptr));
    port.write("F"); // its reply is on its way when the adapter goes
    QStringList messages;
    QObject::connect(&port, &platform::SerialPort::errorOccurred,
        [&messages](const QString& text) { messages << text; });
    port.unplug();
    // The report comes inside unplug() itself, since the count is checked without running the
    // event loop.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].isEmpty());
    EXPECT_TRUE(port.isOpen());

    // With the log cleared, an empty log afterwards shows that writes after the unplug never reach
    // the meter.
    meter.clearWireLog();
    EXPECT_TRUE(port.write("F"));
    // A second unplug must not raise a second report.
    port.unplug();
    spinFor(50ms);
    EXPECT_EQ(messages.size(), 1) << "reported once";
    EXPECT_TRUE(meter.wireBytes().isEmpty()) << "the meter hears nothing";
    // No delivery at all, not even the reply to the write before the unplug.
    EXPECT_EQ(readyReads, 0);
    EXPECT_TRUE(port.readAll().isEmpty());

    port.close();
    EXPECT_FALSE(port.write("F"));
    // The device stays missing after the unplug, so reopening the same name fails.
    EXPECT_FALSE(port.open(QStringLiteral("COM1"), nullptr)) << "the adapter is gone";
}

} // namespace
} // namespace audrel::sim
