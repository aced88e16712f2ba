// SPDX-License-Identifier: GPL-3.0-or-later
// 96 hours of the one-second tick in fast time. The real program (main
// window, simulated meter, real-time list window offscreen) runs a recording
// and the list while a stepped clock feeds the tick 345,600 times, one second
// each, with the event loop run between ticks as the timer would leave it.
//
// Prints the cost of a tick at the start and at the end of the 96 hours
// beside the floor (the pure recording and list logic alone, measured the
// same way in the same run), the finishing tick (the recording's final file
// written, the list's own file saved, both queued for the library), the
// memory added per row and the peak, and checks that the recording's file
// and the list's own file read back with 345,600 samples.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_recording [hours]
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "files/DataFileReader.h"
#include "files/SettingsPairs.h"
#include "loggerwindows/BenchSupport.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "monitor/core/ListFeed.h"
#include "monitor/core/Recording.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WaitSeconds.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace audrel;

namespace {

constexpr qint64 kSamples = monitor::core::kMaxSamples;
// Ticks measured at each end of the run.
constexpr qint64 kWindow = 20'000;
// How often progress goes to the error output.
constexpr qint64 kProgressEvery = 10'000;

struct SteppedClock final : platform::Clock
{
    QDateTime time {QDate(2026, 12, 7), QTime(8, 0, 0)};
    QDateTime now() const override { return time; }
};

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

// The process's peak resident memory (VmHWM), in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

qsizetype samplesIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return files::readDataFile(file.readAll()).samples.size();
}

// The floor: the same ticks through the pure recording and list logic, with
// no window, no event loop and the temporary file in memory.
void measureFloor(double& startMicros, double& endMicros)
{
    monitor::core::Recording recording;
    monitor::core::ListFeed list;
    const auto settings = files::mainWindowSettings("Slow", "A", "80", "85", "5", "Llpk", "70-140");
    (void)recording.start(monitor::core::RecordingStart {QStringLiteral("/dev/null"),
                              QStringLiteral("/dev/null"), settings, QStringLiteral("90.0")},
        std::make_unique<QBuffer>(), std::make_unique<QBuffer>());
    list.open(QStringLiteral("90.0"));
    monitor::core::LiveSample sample;
    sample.now = QDateTime(QDate(2026, 12, 7), QTime(8, 0, 0));
    sample.levelValue = 90.0;
    sample.levelText = QStringLiteral("90.0");
    sample.exchangeRate = 5;
    sample.responseText = QStringLiteral("Slow");
    const auto settingsNow = [&] { return settings; };
    QElapsedTimer clock;
    for (qint64 i = 1; i < kSamples; ++i) {
        if (i == 1 || i == kSamples - kWindow)
            clock.start();
        sample.now = sample.now.addSecs(1);
        (void)recording.tick(sample);
        (void)list.tick(sample, settingsNow);
        if (i == kWindow)
            startMicros = double(clock.nsecsElapsed()) / 1e3 / double(kWindow);
    }
    endMicros = double(clock.nsecsElapsed()) / 1e3 / double(kWindow - 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path()); // where the list saves itself

    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    meter.setSettings(0x80);
    bench::PrintingDialogs dialogs; // answers the recording's save dialog
    SteppedClock clock;
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    if (!program.start(1, QStringLiteral("sim")))
        return 1;
    // The benchmark is the one-second timer.
    QObject::disconnect(&program.session()->recordTimer(), nullptr, program.recording(), nullptr);
    monitor::PanelWindow& panel = *program.panel();
    platform::waitUntil([&] { return panel.levelDisplayText() == QLatin1String("90.0"); }, 5.0);

    const QString recordingPath = folder.filePath(QStringLiteral("survey.dosi"));
    dialogs.saveAnswer = recordingPath;
    panel.runCommand(QStringLiteral("Save"));
    panel.runCommand(QStringLiteral("List"));
    if (!program.state().recordingActive || !program.state().listOpen) {
        std::fprintf(stderr, "the recording or the list did not start\n");
        return 1;
    }

    const qint64 memoryBefore = residentBytes();
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer window;
    double startMicros = 0;
    double endMicros = 0;
    qint64 memoryAtEnd = 0;
    double finishingMillis = 0;
    // The ticks come from the event loop, as the timer's would: between two
    // of them the windows repaint and everything posted is delivered.
    qint64 i = 0;
    QTimer feeder;
    feeder.setInterval(0);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        ++i;
        if (i == 1 || i == kSamples - kWindow)
            window.start();
        clock.time = clock.time.addSecs(1);
        QElapsedTimer thisTick;
        thisTick.start();
        program.recording()->tick();
        if (i == kSamples)
            finishingMillis = double(thisTick.nsecsElapsed()) / 1e6;
        if (i == kWindow)
            startMicros = double(window.nsecsElapsed()) / 1e3 / double(kWindow);
        if (i % kProgressEvery == 0) {
            std::fprintf(stderr, "%7lld ticks, %.1f s\n", static_cast<long long>(i),
                double(whole.elapsed()) / 1000.0);
        }
        if (i == kSamples - 1) {
            endMicros = double(window.nsecsElapsed()) / 1e3 / double(kWindow - 1);
            memoryAtEnd = residentBytes();
        }
        if (i == kSamples) {
            feeder.stop();
            QCoreApplication::quit();
        }
    });
    feeder.start();
    QCoreApplication::exec();
    const double wholeSeconds = double(whole.elapsed()) / 1000.0;
    platform::WaitSeconds(0.2);

    double floorStart = 0;
    double floorEnd = 0;
    measureFloor(floorStart, floorEnd);

    const QStringList listFiles
        = QDir(folder.path()).entryList({QStringLiteral("??????????.dosi")}, QDir::Files);
    const qsizetype recorded = samplesIn(recordingPath);
    const qsizetype listed
        = listFiles.isEmpty() ? -1 : samplesIn(folder.filePath(listFiles.first()));

    std::printf("96 hours in fast time: %lld ticks in %.1f s (recording and list window)\n",
        static_cast<long long>(kSamples), wholeSeconds);
    std::printf("tick, first %lld:  %8.2f us   (floor, pure logic: %6.2f us)\n",
        static_cast<long long>(kWindow), startMicros, floorStart);
    std::printf("tick, last %lld:   %8.2f us   (floor, pure logic: %6.2f us)\n",
        static_cast<long long>(kWindow), endMicros, floorEnd);
    std::printf("end / start:        %8.2f      (goal: at most 1.5)\n", endMicros / startMicros);
    std::printf("finishing tick:     %8.1f ms  (final file, the list's own file, library adds "
                "queued)\n",
        finishingMillis);
    std::printf("memory per row:     %8.1f bytes (recording and list together, %lld rows)\n",
        double(memoryAtEnd - memoryBefore) / double(kSamples), static_cast<long long>(kSamples));
    std::printf("peak memory:        %8.1f MB  (resident, the whole run)\n",
        double(peakResidentBytes()) / 1e6);
    std::printf("recording file:     %lld samples read back (%s)\n",
        static_cast<long long>(recorded), recorded == kSamples ? "ok" : "WRONG");
    std::printf("list's own file:    %lld samples read back (%s)\n", static_cast<long long>(listed),
        listed == kSamples ? "ok" : "WRONG");
    std::printf("still recording:    %s; list rows after its restart: %lld\n",
        program.state().recordingActive ? "yes (WRONG)" : "no",
        static_cast<long long>(program.recording()->listFeed().state().ListCount));
    return recorded == kSamples && listed == kSamples ? 0 : 1;
}
