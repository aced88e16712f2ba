// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitSeconds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace audrel::platform {

namespace {
// Atomic, so a flag set on one thread is read on another without a data race.
std::atomic_bool g_quitting {false};
}

bool isQuitting()
{
    // Either the program's own flag or Qt's closing-down state ends the waits.
    return g_quitting || QCoreApplication::closingDown();
}

void setQuitting()
{
    g_quitting = true;
}

void WaitSeconds(double seconds)
{
    QElapsedTimer clock;
    clock.start();
    // Rounded to the nearest millisecond: 1.5 s gives 1500, while 0.0004 s gives 0 and ends right
    // after the first processEvents().
    const qint64 total = qint64(seconds * 1000.0 + 0.5);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A precise timer keeps the protocol delay to the millisecond, where a coarse timer may drift
    // by a few percent.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Events are handled here even when the wait is zero or already over.
    QCoreApplication::processEvents();
    while (!isQuitting()) {
        const qint64 remaining = total - clock.elapsed();
        if (remaining <= 0)
            break;
        // The timer is re-armed with what is left on the monotonic clock, so a loop that returned
        // early still waits out the full time.
        timer.start(int(remaining));
        if (loop.exec() < 0)
            break; // the application quit underneath us
    }
}

bool waitUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 total = qint64(timeoutSeconds * 1000.0 + 0.5);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QCoreApplication::processEvents();
    // done() is checked before each sleep, so a condition already true returns without sleeping.
    while (!done() && !isQuitting()) {
        const qint64 remaining = total - clock.elapsed();
        if (remaining <= 0)
            break;
        // Sleep in the event loop, looking again every 10 ms at most.
        timer.start(int(std::min<qint64>(remaining, 10)));
        if (loop.exec() < 0)
            break;
    }
    // Checked again after the loop, so a condition that came true during the last sleep still
    // counts at the timeout.
    return done();
}

} // namespace audrel::platform
