// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimSerialPort.h"

#include <algorithm>

namespace audrel::sim {

namespace {

// The time one byte takes on the line: one second divided by 1920, about 520833 ns. The integer
// division loses less than a nanosecond per byte.
constexpr std::chrono::nanoseconds kByteTime
    = std::chrono::nanoseconds(std::chrono::seconds(1)) / SimSerialPort::kLineBytesPerSecond;

} // namespace

SimSerialPort::SimSerialPort(MeterSimulator& meter, QObject* parent)
    : SerialPort(parent)
    , m_meter(meter)
{
    // Single-shot and precise, because scheduleDelivery restarts it each time with exactly the
    // wait it needs.
    m_delivery.setSingleShot(true);
    m_delivery.setTimerType(Qt::PreciseTimer);
    connect(&m_delivery, &QTimer::timeout, this, &SimSerialPort::deliver);
}

SimSerialPort::~SimSerialPort() = default;

bool SimSerialPort::open(const QString& device, QString* error)
{
    // Writes the message through error only when error is non-null, and yields false, so each
    // failure is a single return.
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // A second open fails without changing the device name. m_missing, set by unplug() or
    // setDeviceMissing(), makes every later open fail.
    if (m_open)
        return fail(QStringLiteral("%1: the port is already open").arg(device));
    if (m_missing)
        return fail(QStringLiteral("%1: No such file or directory").arg(device));
    m_device = device;
    m_open = true;
    return true;
}

void SimSerialPort::close()
{
    m_open = false;
    // Closing clears the unplugged state but not m_missing, so an unplugged port stays unopenable
    // after close.
    m_unplugged = false;
    dropTraffic();
}

void SimSerialPort::dropTraffic()
{
    // Queued replies, unread bytes and the pending timer all go, so nothing from the old session
    // arrives after close or unplug.
    m_inFlight.clear();
    m_readable.clear();
    m_delivery.stop();
}

void SimSerialPort::unplug()
{
    // Acts only once per open port, so errorOccurred is emitted once.
    if (!m_open || m_unplugged)
        return;
    m_unplugged = true;
    m_missing = true;
    dropTraffic();
    // A real port reports a vanished device and stays open: closing it is
    // its owner's business.
    Q_EMIT errorOccurred(QStringLiteral("%1: the device was removed").arg(m_device));
}

bool SimSerialPort::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    if (m_unplugged)
        return true; // buffered, as a real port buffers them, and never sent
    // The simulator answers synchronously; an empty answer queues nothing.
    QByteArray reply = m_meter.receive(bytes);
    if (reply.isEmpty())
        return true;
    // A reply starts after the latency, and never before the one ahead of it
    // has gone down the line.
    auto start = Clock::now() + m_latency;
    // The new reply starts at the later of now + latency and the end of the last queued reply.
    // Example: paced, a 96-byte reply started at t ends at t + 50 ms, so a write at t + 10 ms
    // starts at t + 50 ms. Unpaced, the last reply's end is its start.
    if (!m_inFlight.empty()) {
        const InFlight& last = m_inFlight.back();
        Clock::time_point lastEnd = last.start;
        if (m_paced)
            lastEnd += std::chrono::duration_cast<Clock::duration>(last.bytes.size() * kByteTime);
        start = std::max(start, lastEnd);
    }
    m_inFlight.push_back({std::move(reply), 0, start});
    scheduleDelivery();
    return true;
}

QByteArray SimSerialPort::readAll()
{
    // Hands over all readable bytes and leaves the buffer empty.
    return std::exchange(m_readable, {});
}

qsizetype SimSerialPort::bytesInFlight() const
{
    qsizetype count = 0;
    for (const auto& reply : m_inFlight)
        count += reply.bytes.size() - reply.delivered;
    return count;
}

qsizetype SimSerialPort::dueBytes(const InFlight& reply, Clock::time_point now) const
{
    if (now < reply.start)
        return 0;
    if (!m_paced)
        return reply.bytes.size();
    // Whole bytes only: 25 ms after the start, 25 ms / 520833 ns gives 48 bytes, capped at the
    // reply's size.
    const auto arrived = qsizetype((now - reply.start) / kByteTime);
    return std::min(arrived, reply.bytes.size());
}

void SimSerialPort::deliver()
{
    const auto now = Clock::now();
    bool any = false;
    while (!m_inFlight.empty()) {
        // Only the front reply delivers. The next is reached only once the front one is complete,
        // which keeps the byte order across replies.
        InFlight& reply = m_inFlight.front();
        const qsizetype due = dueBytes(reply, now);
        if (due > reply.delivered) {
            m_readable.append(reply.bytes.constData() + reply.delivered, due - reply.delivered);
            reply.delivered = due;
            any = true;
        }
        if (reply.delivered < reply.bytes.size())
            break;
        m_inFlight.pop_front();
    }
    scheduleDelivery();
    // readyRead fires once per call, and only when bytes were appended, however many replies
    // completed.
    if (any)
        Q_EMIT readyRead();
}

void SimSerialPort::scheduleDelivery()
{
    if (m_inFlight.empty()) {
        m_delivery.stop();
        return;
    }
    using std::chrono::milliseconds;
    const auto now = Clock::now();
    const InFlight& next = m_inFlight.front();
    milliseconds wait {0};
    // Before the front reply starts, wait until its start, rounded up to whole milliseconds so the
    // timer never fires early. Once it has started, paced replies are polled every 10 ms and
    // unpaced ones at 0 ms.
    if (now < next.start)
        wait = std::chrono::ceil<milliseconds>(next.start - now);
    else if (m_paced)
        wait = kChunkInterval;
    // An active timer is restarted only when it would fire later than needed, so queuing a new
    // reply never delays an earlier delivery.
    if (!m_delivery.isActive() || m_delivery.remainingTimeAsDuration() > wait)
        m_delivery.start(wait);
}

} // namespace audrel::sim
