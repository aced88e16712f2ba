// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyServer.h"

#include "SimSerialPort.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace audrel::sim {

namespace {

// Each read() takes at most this many bytes; the loop in readFromProgram() drains the rest.
constexpr qsizetype kReadChunk = 4096;
// After a read error, wait this long before listening again (a level-
// triggered notifier would otherwise spin).
constexpr std::chrono::milliseconds kReadRetry {100};

// Must be called straight after the failing call, before errno can change.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(
        QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyServer::PtyServer(MeterSimulator& meter, QObject* parent)
    : QObject(parent)
    , m_meter(meter)
{
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    // Replies are sent in ticks of the same interval as SimSerialPort uses.
    m_sendTimer.setInterval(SimSerialPort::kChunkInterval);
    connect(&m_sendTimer, &QTimer::timeout, this, &PtyServer::sendToProgram);
    m_resumeReading.setSingleShot(true);
    m_resumeReading.setInterval(kReadRetry);
    // Re-enables the read notifier after the pause that readFromProgram() sets on EOF or an error.
    connect(&m_resumeReading, &QTimer::timeout, this, [this] {
        if (m_readNotifier)
            m_readNotifier->setEnabled(true);
    });
}

PtyServer::~PtyServer()
{
    // The notifier goes first so it never watches a descriptor that has been closed.
    m_readNotifier.reset();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyServer::start(QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // A second start() while the master is open fails and leaves it untouched.
    if (m_master >= 0)
        return fail(QStringLiteral("the pseudo-terminal is already open"));

    // grantpt, unlockpt and ptsname must follow in this order before the slave can be opened.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail(systemError("posix_openpt"));
    if (::grantpt(m_master) != 0)
        return fail(systemError("grantpt"));
    if (::unlockpt(m_master) != 0)
        return fail(systemError("unlockpt"));
    const char* name = ::ptsname(m_master);
    if (!name)
        return fail(systemError("ptsname"));
    m_devicePath = QString::fromLocal8Bit(name);
    const int flags = ::fcntl(m_master, F_GETFL);
    // Non-blocking, so the read loop ends on EAGAIN instead of blocking the event loop.
    if (flags < 0 || ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail(systemError("fcntl"));

    // The server opens the slave itself to put it in raw mode at 19200 baud, so bytes pass
    // unchanged.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail(systemError("open slave"));
    termios settings {};
    if (::tcgetattr(m_slave, &settings) != 0)
        return fail(systemError("tcgetattr"));
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B19200);
    ::cfsetospeed(&settings, B19200);
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return fail(systemError("tcsetattr"));

    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PtyServer::readFromProgram);
    return true;
}

void PtyServer::readFromProgram()
{
    char buffer[kReadChunk];
    for (;;) {
        const auto count = ::read(m_master, buffer, sizeof buffer);
        if (count > 0) {
            const QByteArray reply = m_meter.receive(QByteArrayView(buffer, count));
            if (!reply.isEmpty()) {
                if (m_outgoing.isEmpty()) {
                    // The pace is counted from the first byte of a burst: the clock restarts only
                    // when the queue was empty.
                    m_paceClock.start();
                    m_pacedSent = 0;
                }
                m_outgoing += reply;
            }
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // EOF or an error: listen again a little later.
        m_readNotifier->setEnabled(false);
        m_resumeReading.start();
        break;
    }
    // Tries to send straight away rather than waiting for the next timer tick.
    sendToProgram();
}

void PtyServer::sendToProgram()
{
    if (m_outgoing.isEmpty()) {
        m_sendTimer.stop();
        return;
    }
    qsizetype count = m_outgoing.size();
    if (m_paced) {
        // Paced: bytes the line could have carried since the burst began, less those already
        // written; after half a second that is half a second of line bytes minus what went out.
        const qint64 allowed
            = m_paceClock.nsecsElapsed() * SimSerialPort::kLineBytesPerSecond / 1'000'000'000
            - m_pacedSent;
        count = std::min<qsizetype>(count, std::max<qint64>(allowed, 0));
    }
    if (count > 0) {
        const auto written = ::write(m_master, m_outgoing.constData(), size_t(count));
        if (written > 0) {
            // A partial write removes only what was written; the rest waits for a later tick.
            m_outgoing.remove(0, written);
            m_pacedSent += written;
        }
        // EAGAIN: the terminal's buffer is full; try again on the next tick.
    }
    // The timer runs only while bytes are queued.
    if (m_outgoing.isEmpty())
        m_sendTimer.stop();
    else if (!m_sendTimer.isActive())
        m_sendTimer.start();
}

} // namespace audrel::sim
