// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterLink.h"

#include "platform/SerialPort.h"
#include "platform/WaitSeconds.h"

#include <QElapsedTimer>

namespace audrel::link {

MeterLink::MeterLink(platform::SerialPort& port, QObject* parent)
    : QObject(parent)
    , m_port(port)
{
    connect(&m_port, &platform::SerialPort::errorOccurred, this, &MeterLink::onPortLost);
}

void MeterLink::discardInput()
{
    (void)m_port.readAll();
}

QByteArray MeterLink::readInput()
{
    return m_port.readAll();
}

bool MeterLink::write(QByteArrayView bytes)
{
    if (m_port.write(bytes))
        return true;
    onPortLost(tr("write failed"));
    return false;
}

void MeterLink::onPortLost(const QString& message)
{
    if (m_portLost)
        return;
    m_portLost = true;
    // The connection search never opens the port again: once closed, every
    // send fails, and the search's failed probe tells the program, which
    // may open it again.
    m_port.close();
    Q_EMIT portFailed(message);
}

bool MeterLink::reopen(const QString& device, QString* error)
{
    if (!m_port.open(device, error))
        return false;
    discardInput();
    m_portLost = false;
    return true;
}

bool MeterLink::send(Command command, QByteArrayView block)
{
    const CommandSpec& row = commandSpec(command);
    if (row.flushFirst)
        discardInput();
    const char letter = row.letter;
    if (!write(QByteArrayView(&letter, 1)))
        return false;
    if (row.firstDelay > 0)
        platform::WaitSeconds(row.firstDelay);
    if (row.blockSize > 0) {
        // The block always has the row's size: a short one is padded with
        // zeros, a long one cut, so the meter never waits for missing bytes
        // or takes extra ones for a command.
        QByteArray bytes = block.toByteArray().left(row.blockSize);
        bytes.append(row.blockSize - bytes.size(), '\0');
        if (!write(bytes))
            return false;
        if (row.secondDelay > 0)
            platform::WaitSeconds(row.secondDelay);
    }
    return true;
}

Exchange MeterLink::exchange(Command command, QByteArrayView block)
{
    const CommandSpec& row = commandSpec(command);
    Exchange result;
    QElapsedTimer sinceCommand;
    sinceCommand.start();
    if (!send(command, block)) {
        result.portError = true;
        return result;
    }
    switch (row.reply) {
    case ReplyRule::None:
        result.ok = true;
        return result;
    case ReplyRule::AtLeast:
    case ReplyRule::Exactly:
        // Read once after the delay: a reply that arrives later in pieces is
        // judged on what is there now, as the meter's timing promises.
        result.reply = readInput();
        break;
    case ReplyRule::Collected: {
        const double left = kCollectSeconds - sinceCommand.elapsed() / 1000.0;
        platform::waitUntil(
            [&] {
                result.reply += readInput();
                return result.reply.size() == row.length;
            },
            left > 0 ? left : 0);
        break;
    }
    case ReplyRule::Announced:
        // The dump is collected by the logger download, which knows its length.
        result.ok = true;
        return result;
    }
    result.ok = replyPasses(row, result.reply);
    return result;
}

bool MeterLink::replyPasses(const CommandSpec& row, QByteArrayView reply)
{
    switch (row.reply) {
    case ReplyRule::None:
    case ReplyRule::Announced:
        return true;
    case ReplyRule::AtLeast:
        if (reply.size() < row.length)
            return false;
        break;
    case ReplyRule::Exactly:
    case ReplyRule::Collected:
        if (reply.size() != row.length)
            return false;
        break;
    }
    if (row.framed)
        return std::uint8_t(reply[0]) == kStx && std::uint8_t(reply[row.length - 1]) == kEtx;
    return true;
}

} // namespace audrel::link
