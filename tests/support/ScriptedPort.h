// SPDX-License-Identifier: GPL-3.0-or-later
// A serial port whose replies the test scripts one command at a time: each
// letter written takes the next queued reply for that letter (or none), so a
// test can make the third status reply short and the fourth whole.
#pragma once

#include "platform/SerialPort.h"

#include <QHash>
#include <QTimer>

#include <deque>

namespace audrel::testsupport {

class ScriptedPort final : public platform::SerialPort
{
public:
    QHash<char, std::deque<QByteArray>> replies; // by command letter
    QHash<char, QByteArray> standing; // when the queue is empty
    QByteArray written;
    bool failWrites = false;

    bool open(const QString&, QString*) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes) override
    {
        if (failWrites || !m_open)
            return false;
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
        if (!reply.isEmpty()) {
            // Tied to the port: a reply still on its way when a test ends
            // must not land in the next test's port.
            QTimer::singleShot(5, this, [this, reply] {
                m_buffer += reply;
                Q_EMIT readyRead();
            });
        }
        return true;
    }
    QByteArray readAll() override { return std::exchange(m_buffer, {}); }
    qint64 bytesAvailable() const override { return m_buffer.size(); }
    int count(char letter) const { return int(written.count(letter)); }

private:
    bool m_open = false;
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
