// SPDX-License-Identifier: GPL-3.0-or-later
// The one path to the meter. Every exchange of every window goes through a
// MeterLink, which follows the command table: flush where the command asks
// for it, the letter, the first delay, the parameter block in one separate
// write, the second delay, then the reply by the command's rule.
//
// Exclusion between exchanges is not the link's business: the caller holds
// the live poll (see monitor/MeterSession) before it talks to the meter.
//
// A port that reports its device gone, or refuses a write, is lost for
// good: the link closes it, which drops the bytes it still held (a real
// port would retry them on the dead device without end), so every later
// send fails and the exchange that makes it ends in the connection search,
// until the program opens the device again (reopen()).
#pragma once

#include "CommandTable.h"

#include <QByteArray>
#include <QObject>

namespace audrel::platform {
class SerialPort;
}

namespace audrel::link {

struct Exchange
{
    QByteArray reply;
    bool ok = false; // the reply passed the command's check
    bool portError = false; // the port refused to send (it is lost)
};

class MeterLink : public QObject
{
    Q_OBJECT

public:
    explicit MeterLink(platform::SerialPort& port, QObject* parent = nullptr);

    [[nodiscard]] platform::SerialPort& port() { return m_port; }

    // Reads and discards whatever is pending, so that no stale byte is taken
    // for the next reply.
    void discardInput();
    // Everything received so far.
    [[nodiscard]] QByteArray readInput();

    // Only the letter, no waits: for the live poll, which paces itself.
    bool sendLetter(char letter) { return write(QByteArrayView(&letter, 1)); }

    // A command without reply (or whose reply the caller reads itself): the
    // letter, the first delay, the block, the second delay. False when the
    // port refused a write.
    bool send(Command command, QByteArrayView block = {});
    // A whole exchange including the reply check of the command's row.
    [[nodiscard]] Exchange exchange(Command command, QByteArrayView block = {});

    // Whether a reply satisfies a command's length and framing rule.
    [[nodiscard]] static bool replyPasses(const CommandSpec& row, QByteArrayView reply);

    // The port went away and has been closed; nothing is sent any more
    // until reopen() finds the device again.
    [[nodiscard]] bool isPortLost() const { return m_portLost; }
    // Opens the device of a lost port again (the adapter plugged back in):
    // false, with *error filled, while it is not there.
    [[nodiscard]] bool reopen(const QString& device, QString* error);

Q_SIGNALS:
    // The port is lost (its device went away or it refused a write) and
    // has been closed. Emitted once.
    void portFailed(const QString& message);

private:
    bool write(QByteArrayView bytes);
    void onPortLost(const QString& message);

    platform::SerialPort& m_port;
    bool m_portLost = false;
};

} // namespace audrel::link
