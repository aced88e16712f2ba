// SPDX-License-Identifier: GPL-3.0-or-later
// A serial port whose replies the test scripts one command at a time: each
// letter written takes the next queued reply for that letter (or none), so a
// test can make the third status reply short and the fourth whole.
//
// It fails and delivers as a real port does: a reply arrives in pieces, each
// with its own readyRead (a port hands over what the line has brought so
// far); a write is refused only while the port is closed; a device that goes
// away (unplug()) is reported through errorOccurred, and until its owner
// closes the port the writes are still accepted and reach nobody.
#pragma once

#include "platform/SerialPort.h"

#include <QHash>
#include <QTimer>

#include <deque>

namespace audrel::testsupport {

class ScriptedPort final : public platform::SerialPort
{
public:
    // At 19200 baud about two bytes arrive a millisecond: a reply comes in
    // pieces of this many bytes, one millisecond apart.
    static constexpr int kPieceBytes = 4;

    QHash<char, std::deque<QByteArray>> replies; // by command letter
    QHash<char, QByteArray> standing; // when the queue is empty
    QByteArray written;

    bool open(const QString&, QString*) override
    {
        m_unplugged = false;
        return m_open = true;
    }
    void close() override
    {
        m_open = false;
        m_buffer.clear();
        ++m_openings; // pieces still on their way are dropped
    }
    bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes) override
    {
        if (!m_open)
            return false;
        if (m_unplugged)
            return true; // buffered, and never sent
        written += bytes.toByteArray();
        if (bytes.size() != 1)
            return true;
        const char letter = bytes[0];
        auto& queue = replies[letter];
        QByteArray reply = standing.value(letter);
        if (!queue.empty()) {
            reply = queue.front();
            queue.pop_front();
        }
        for (qsizetype at = 0; at < reply.size(); at += kPieceBytes) {
            // Tied to the port: a reply still on its way when a test ends
            // must not land in the next test's port.
            QTimer::singleShot(5 + int(at / kPieceBytes), this,
                [this, piece = reply.mid(at, kPieceBytes), opening = m_openings] {
                    if (opening != m_openings || m_unplugged)
                        return;
                    m_buffer += piece;
                    Q_EMIT readyRead();
                });
        }
        return true;
    }
    QByteArray readAll() override { return std::exchange(m_buffer, {}); }
    qint64 bytesAvailable() const override { return m_buffer.size(); }
    int count(char letter) const { return int(written.count(letter)); }

    // The adapter is pulled out: reported at once, the port stays open.
    void unplug()
    {
        if (!m_open || m_unplugged)
            return;
        m_unplugged = true;
        m_buffer.clear();
        Q_EMIT errorOccurred(QStringLiteral("the device was removed"));
    }

private:
    bool m_open = false;
    bool m_unplugged = false;
    int m_openings = 0;
    QByteArray m_buffer;
};

// A valid status frame: level and peak in tenths of a dB.
inline QByteArray statusFrame(unsigned level, std::uint8_t settings, unsigned peak = 1000)
{
    QByteArray f(19, '\0');
    f[0] = 2;
    f[1] = char(level & 0xFF);
    f[2] = char(level >> 8);
    f[15] = char(settings);
    f[16] = char(peak & 0xFF);
    f[17] = char(peak >> 8);
    f[18] = 3;
    return f;
}

inline QByteArray calibrationFrame()
{
    return QByteArray::fromHex("0530090e0a0dac03"); // 2013/10/14 09:30:05, 94.0 dB
}

} // namespace audrel::testsupport
