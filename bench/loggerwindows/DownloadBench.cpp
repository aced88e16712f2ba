// SPDX-License-Identifier: GPL-3.0-or-later
// The logger download of the real program from the simulated meter over a
// pseudo-terminal, with the meter sending at the line rate of 19200 baud
// (1920 bytes a second): how close the transfer comes to the line rate, and
// the CPU it costs.
//
//   logger_download_bench [DUMP_BYTES]      (default 40000, about 21 s)
#include "BenchSupport.h"
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "sim/MeterSimulator.h"
#include "sim/PtyServer.h"
#include "views/logger/LoggerCommand.h"
#include "views/logger/MemoryWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace audrel;

namespace {

// Runs the real program against a simulated meter served over a pseudo-terminal with pacing on,
// waits until the status poll answers, then runs the Logger command. It reports the time from the
// simulator's record of the "I" command to the moment the command returns, the throughput against
// 1920 bytes a second, and the process CPU used meanwhile. processCpuSeconds reads the CPU clock
// of the whole process, so the simulator's work, done in the same process, is counted too.
double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display, the offscreen platform lets the windows be created; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype wanted = argc > 1 ? qsizetype(std::atoll(argv[1])) : 40000;

    sim::MeterSimulator meter;
    const QByteArray dump = bench::imageOfSize(wanted);
    // The capacity code is the dump plus 3584 bytes counted in 65535-byte units, plus one and
    // capped at 255; for the default 40000 bytes, 43584 / 65535 = 0, giving code 1.
    const int capacityUnits = int(std::min<qsizetype>((dump.size() + 3584) / 65535 + 1, 255));
    meter.setLoggerImage(dump, std::uint8_t(capacityUnits));

    sim::PtyServer server(meter);
    server.setPacing(true);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "cannot serve a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }

    QTemporaryDir dir;
    bench::PrintingDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<platform::QtSerialPort>(), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    if (!program.start(1, server.devicePath()))
        return 1;
    // Two finished poll cycles show that the meter answers over the pseudo-terminal before the
    // download starts; otherwise the run stops here.
    if (!platform::waitUntil([&] { return program.session()->poller().cycles() >= 2; }, 5.0)) {
        std::fprintf(stderr, "the simulated meter does not answer\n");
        return 1;
    }

    auto* command = program.panel()->findChild<views::LoggerCommand*>();
    // Clearing the wire log just before the command leaves only this download's commands to search
    // for "I".
    meter.clearWireLog();
    const double cpuStart = processCpuSeconds();
    program.panel()->runCommand(QStringLiteral("Logger"));
    // done is read on the simulator's clock, the same one that stamps its commands, so it can be
    // subtracted from dumpAsked below.
    const auto done = meter.elapsed();
    const double cpu = processCpuSeconds() - cpuStart;

    std::chrono::microseconds dumpAsked {-1};
    // The last "I" received wins; -1 stays when none arrived, and the check below reports that as
    // a failed download.
    for (const auto& c : meter.commands()) {
        if (c.letter == 'I')
            dumpAsked = c.at;
    }
    const auto* memory = command->memoryWindow();
    if (dumpAsked.count() < 0 || !memory || memory->dataSetRowCount() == 0) {
        std::fprintf(stderr, "the download did not complete\n");
        return 1;
    }
    // The whole dump over the span from "I" to the command's return; for example 40000 bytes in
    // 20.5 s gives 1951 bytes/s, above 1.0 of the line rate only if the span misses part of the
    // transfer.
    const double seconds = std::chrono::duration<double>(done - dumpAsked).count();
    const double rate = double(dump.size()) / seconds;
    std::printf("logger download over a pseudo-terminal, paced at 1920 bytes/s\n");
    std::printf("  dump:                %lld bytes, %d data sets\n",
        static_cast<long long>(dump.size()), memory->dataSetRowCount());
    std::printf("  \"I\" to data sets listed: %.3f s (line time %.3f s)\n", seconds,
        double(dump.size()) / 1920.0);
    std::printf("  throughput:          %.1f bytes/s = %.4f of the line rate (goal >= 0.98)\n",
        rate, rate / 1920.0);
    std::printf("  CPU during the command: %.3f s (%.2f %% of one core, simulator included)\n", cpu,
        cpu / seconds * 100.0);
    return 0;
}
