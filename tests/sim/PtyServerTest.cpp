// SPDX-License-Identifier: GPL-3.0-or-later
// The meter on a pseudo-terminal, reached through QSerialPort as the program
// reaches it: in-process, and as the audrel-metersim command with its link.
// Skipped where the machine has no pseudo-terminals.
#include "PtyServer.h"

#include "platform/QtSerialPort.h"
#include "support/NeededPart.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace audrel::sim {
namespace {

using namespace std::chrono_literals;

bool ptysAvailable()
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Writes a command and collects the reply until `size` bytes or the deadline,
// keeping the event loop (and with it an in-process server) running.
QByteArray exchange(QSerialPort& port, const QByteArray& command, qsizetype size)
{
    port.write(command);
    QByteArray reply;
    QDeadlineTimer deadline(5s);
    while (reply.size() < size && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        reply += port.readAll();
    }
    return reply;
}

bool openAt19200(QSerialPort& port, const QString& device)
{
    port.setPortName(device);
    port.setBaudRate(QSerialPort::Baud19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return port.open(QIODevice::ReadWrite);
}

TEST(PtyServer, ServesEveryByteValueThroughQSerialPort)
{
    AUDREL_NEEDS(ptysAvailable(), "no pseudo-terminals on this machine");
    MeterSimulator meter;
    QByteArray image;
    for (int i = 0; i < 512; ++i)
        image.append(char(i & 0xFF)); // XON, XOFF, CR, LF and the rest
    meter.setLoggerImage(image);
    PtyServer server(meter);
    QString error;
    ASSERT_TRUE(server.start(&error)) << qPrintable(error);

    QSerialPort port;
    ASSERT_TRUE(openAt19200(port, server.devicePath())) << qPrintable(port.errorString());
    const QByteArray frame = exchange(port, "F", 19);
    ASSERT_EQ(frame.size(), 19);
    EXPECT_EQ(frame.front(), 2);
    EXPECT_EQ(frame.back(), 3);
    EXPECT_EQ(exchange(port, "I", image.size()), image);
    EXPECT_EQ(meter.wireBytes(), "FI");
}

// What the program's port does when the server of its pseudo-terminal goes
// away (SimSerialPort::unplug() behaves the same): QSerialPort goes on
// accepting writes into a buffer nobody drains and repeats its errors, and
// the port reports the lost device once and stays open until closed.
TEST(PtyServer, GoneServerIsReportedOnceWhileThePortStaysOpen)
{
    AUDREL_NEEDS(ptysAvailable(), "no pseudo-terminals on this machine");
    MeterSimulator meter;
    auto server = std::make_unique<PtyServer>(meter);
    QString error;
    ASSERT_TRUE(server->start(&error)) << qPrintable(error);
    platform::QtSerialPort port;
    ASSERT_TRUE(port.open(server->devicePath(), &error)) << qPrintable(error);
    QStringList messages;
    QObject::connect(&port, &platform::SerialPort::errorOccurred,
        [&messages](const QString& text) { messages << text; });
    ASSERT_TRUE(port.write("F"));
    QDeadlineTimer answered(5s);
    while (port.bytesAvailable() < 19 && !answered.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(port.readAll().size(), 19);

    server.reset();
    QDeadlineTimer reported(10s);
    while (messages.isEmpty() && !reported.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(messages.size(), 1);
    // Writes are still taken; the errors they raise are not reported again.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(port.write("F"));
        QDeadlineTimer pause(20ms);
        while (!pause.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(messages.size(), 1) << qPrintable(messages.join(u'\n'));
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.readAll().isEmpty());

    port.close();
    EXPECT_FALSE(port.write("F"));
    EXPECT_TRUE(port.readAll().isEmpty());
}

TEST(MeterSimCommand, LinksThePortAndRemovesTheLinkOnTerm)
{
    AUDREL_NEEDS(ptysAvailable(), "no pseudo-terminals on this machine");
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    server.setProcessEnvironment(environment);
    server.start(QStringLiteral(AUDREL_METERSIM),
        {QStringLiteral("--port"), QStringLiteral("COM7"), QStringLiteral("--print-link"),
            QStringLiteral("--scenario"), QStringLiteral("constant:92.5")});
    ASSERT_TRUE(server.waitForStarted(5000));
    ASSERT_TRUE(server.waitForReadyRead(5000)) << server.readAllStandardError().constData();
    const QString link = QString::fromLocal8Bit(server.readLine()).trimmed();
    EXPECT_EQ(link, config.path() + QStringLiteral("/audrel/ports/COM7"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    {
        QSerialPort port;
        ASSERT_TRUE(openAt19200(port, link)) << qPrintable(port.errorString());
        const QByteArray frame = exchange(port, "F", 19);
        ASSERT_EQ(frame.size(), 19);
        EXPECT_EQ(frame.front(), 2);
        EXPECT_EQ(std::uint8_t(frame[1]) + 256 * std::uint8_t(frame[2]), 925);
        EXPECT_EQ(frame.back(), 3);
    }

    server.terminate(); // SIGTERM
    ASSERT_TRUE(server.waitForFinished(5000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is removed on exit";
}

TEST(MeterSimCommand, RefusesBadOptions)
{
    for (const QStringList& arguments :
        {QStringList {QStringLiteral("--port"), QStringLiteral("COM17")},
            QStringList {QStringLiteral("--scenario"), QStringLiteral("loud")},
            QStringList {QStringLiteral("--settings"), QStringLiteral("256")}}) {
        QProcess server;
        server.start(QStringLiteral(AUDREL_METERSIM), arguments);
        ASSERT_TRUE(server.waitForFinished(5000));
        EXPECT_NE(server.exitCode(), 0) << qPrintable(arguments.join(u' '));
    }
}

} // namespace
} // namespace audrel::sim
