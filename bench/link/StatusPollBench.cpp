// SPDX-License-Identifier: GPL-3.0-or-later
// The live poll against the simulated meter over a pseudo-terminal: the mean
// status cycle ("F" plus the calibration request; the protocol's floor is
// 0.4 s) and the CPU time the program spends per minute of polling. Then
// keys pressed at 2.5 a second, each exchange holding the poll as a window
// does: the longest time without a status reading, beside the same figure
// of the plain poll.
//
//   status_poll_bench [SECONDS] [path/to/audrel-metersim]
//
// Without a path it starts the simulator built beside it in the same build
// tree.
#include "link/CommandTable.h"
#include "link/MeterLink.h"
#include "monitor/StatusPoller.h"
#include "platform/PortNames.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "state/ProgramState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const QString simulator
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(AUDREL_METERSIM);
    constexpr int kPort = 16;

    QProcess meter;
    meter.start(simulator, {QStringLiteral("--port"), QStringLiteral("COM%1").arg(kPort)});
    if (!meter.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(simulator));
        return 1;
    }
    audrel::platform::waitUntil(
        [] { return QFileInfo(audrel::platform::portLinkPath(kPort)).exists(); }, 5.0);

    audrel::platform::QtSerialPort port;
    QString error;
    if (!port.open(audrel::platform::deviceForPort(kPort), &error)) {
        std::fprintf(stderr, "cannot open the simulator's port: %s\n", qPrintable(error));
        return 1;
    }
    audrel::state::ProgramState state;
    audrel::link::MeterLink link(port);
    audrel::monitor::StatusPoller poller(state, link);

    // Warm up one cycle, then measure.
    poller.start();
    audrel::platform::waitUntil([&] { return poller.cycles() >= 1; }, 5.0);
    qint64 longestGap = 0;
    QElapsedTimer sinceReading;
    sinceReading.start();
    QObject::connect(&poller, &audrel::monitor::StatusPoller::levelRead,
        [&] { longestGap = std::max(longestGap, sinceReading.restart()); });
    const qint64 firstCycle = poller.cycles();
    const double cpuStart = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    audrel::platform::WaitSeconds(seconds);
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = processCpuSeconds() - cpuStart;
    const qint64 cycles = poller.cycles() - firstCycle;
    const qint64 plainGap = longestGap;

    // Keys at 2.5 a second for a third of the time (at least 10 s).
    longestGap = 0;
    sinceReading.restart();
    QElapsedTimer keys;
    keys.start();
    int presses = 0;
    while (keys.elapsed() < qint64(std::max(10.0, seconds / 3.0) * 1000.0)) {
        poller.hold();
        (void)link.send(audrel::link::Command::KeyUp);
        poller.release();
        ++presses;
        audrel::platform::WaitSeconds(0.2); // 0.4 s from key to key with the key's own wait
    }
    const qint64 keypadGap = std::max(longestGap, sinceReading.elapsed());

    meter.terminate();
    meter.waitForFinished(2000);

    if (cycles <= 0) {
        std::fprintf(stderr, "no complete cycle in %.1f s\n", elapsed);
        return 1;
    }
    const double meanCycle = elapsed / double(cycles);
    std::printf("status poll over a pseudo-terminal, %.0f s measured\n", elapsed);
    std::printf("  cycles:              %lld\n", static_cast<long long>(cycles));
    std::printf("  mean status cycle:   %.4f s (floor 0.4000 s, %+.2f %%)\n", meanCycle,
        (meanCycle / 0.4 - 1.0) * 100.0);
    std::printf("  CPU per minute:      %.3f s (%.3f %% of one core)\n", cpu / elapsed * 60.0,
        cpu / elapsed * 100.0);
    std::printf("  last level shown:    %s\n", qPrintable(state.live.levelText));
    std::printf("  longest time without a reading: %lld ms plain poll, %lld ms with %d keys at "
                "2.5 a second (goal: at most 500 ms)\n",
        static_cast<long long>(plainGap), static_cast<long long>(keypadGap), presses);
    return 0;
}
