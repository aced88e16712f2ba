// SPDX-License-Identifier: GPL-3.0-or-later
// A serial port with the simulated meter at the other end, in the same
// process: what the program writes goes to MeterSimulator::receive() at once,
// and the reply becomes readable after a small latency (readyRead), either
// all at once or, with pacing on, at the line rate of 19200 baud (1920 bytes
// a second) in small chunks, as a long memory dump arrives from the meter.
#pragma once

#include "MeterSimulator.h"
#include "platform/SerialPort.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <deque>

namespace audrel::sim {

class SimSerialPort : public audrel::platform::SerialPort
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultLatency {3};
    // 19200 baud, 8N1: ten bits on the line for every byte.
    static constexpr int kLineBytesPerSecond = 1920;
    // With pacing on, bytes arrive in chunks this far apart (about 19 bytes).
    static constexpr std::chrono::milliseconds kChunkInterval {10};

    explicit SimSerialPort(MeterSimulator& meter, QObject* parent = nullptr);
    ~SimSerialPort() override;

    [[nodiscard]] bool open(const QString& device, QString* error) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes) override;
    [[nodiscard]] QByteArray readAll() override;
    [[nodiscard]] qint64 bytesAvailable() const override { return m_readable.size(); }

    // Test controls.
    void setLatency(std::chrono::milliseconds latency) { m_latency = latency; }
    void setPacing(bool paced) { m_paced = paced; }
    // While set, open() fails as for a port that does not exist.
    void setDeviceMissing(bool missing) { m_missing = missing; }
    // The adapter is pulled out, as a real port sees it: errorOccurred while
    // the port is still open; until its owner closes it, writes are accepted
    // and reach nobody, and nothing more arrives. It cannot be opened again.
    void unplug();

    [[nodiscard]] QString device() const { return m_device; }
    // Reply bytes not yet readable.
    [[nodiscard]] qsizetype bytesInFlight() const;

private:
    using Clock = std::chrono::steady_clock;
    struct InFlight
    {
        QByteArray bytes;
        qsizetype delivered = 0;
        Clock::time_point start; // when its first byte may arrive
    };

    void deliver();
    void dropTraffic();
    void scheduleDelivery();
    [[nodiscard]] qsizetype dueBytes(const InFlight& reply, Clock::time_point now) const;

    MeterSimulator& m_meter;
    bool m_open = false;
    bool m_missing = false;
    bool m_unplugged = false;
    bool m_paced = false;
    std::chrono::milliseconds m_latency = kDefaultLatency;
    QString m_device;
    QByteArray m_readable;
    std::deque<InFlight> m_inFlight;
    QTimer m_delivery;
};

} // namespace audrel::sim
