// SPDX-License-Identifier: GPL-3.0-or-later
// A 96-hour recording (345,600 samples): finalising it into the user's file
// and reading that file back, each beside the floor of reading the same
// file's bytes and counting its lines.
#include "files/DataFileReader.h"
#include "files/SettingsPairs.h"
#include "monitor/core/Recording.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace audrel;

namespace {

constexpr int kRuns = 5;

template<typename F> double bestSeconds(F&& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

// Runs a recording to one sample short of its automatic end.
void recordAlmost96Hours(monitor::core::Recording& r, const QString& saveFile,
    const QString& temporary, monitor::core::LiveSample& s)
{
    const files::SettingsPairs settings
        = files::mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140");
    // Memory devices for the temporary file: the setup is not measured.
    (void)r.start(monitor::core::RecordingStart {saveFile, temporary, settings, "85.0"},
        std::make_unique<QBuffer>(), std::make_unique<QBuffer>());
    std::mt19937 random(96);
    std::normal_distribution<double> noise(82.0, 9.0);
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0, 0));
    for (qint64 i = 1; i < monitor::core::kMaxSamples; ++i) {
        s.now = start.addSecs(i);
        s.levelValue = std::clamp(std::round(noise(random) * 10.0) / 10.0, 40.0, 139.0);
        s.levelText
            = s.levelValue < 67.0 ? QStringLiteral("----") : QString::number(s.levelValue, 'f', 1);
        (void)r.tick(s);
    }
    s.now = start.addSecs(monitor::core::kMaxSamples);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString saveFile = dir.filePath("survey.dosi");

    // Finalising: the 345600th tick ends the recording, builds the
    // percentile table and statistics, copies the temporary file item by
    // item with the pause and statistics block, and writes the user's file.
    double finalise = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        monitor::core::Recording r;
        monitor::core::LiveSample s;
        s.responseText = QStringLiteral("Fast");
        recordAlmost96Hours(r, saveFile, dir.filePath("dosi.dosi"), s);
        s.levelValue = 90.0;
        s.levelText = QStringLiteral("90.0");
        QElapsedTimer timer;
        timer.start();
        const monitor::core::TickResult last = r.tick(s);
        finalise = std::min(finalise, double(timer.nsecsElapsed()) / 1e9);
        if (!last.finished || !last.finished->saved) {
            std::fputs("the recording did not finalise\n", stderr);
            return 1;
        }
    }

    qsizetype lines = 0;
    qsizetype size = 0;
    const double floor = bestSeconds([&] {
        QFile file(saveFile);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        size = bytes.size();
        lines = bytes.count('\n');
    });

    qsizetype samples = 0;
    const double read = bestSeconds([&] {
        QFile file(saveFile);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::optional<files::DataFileContents> contents = files::readDataFile(file);
        samples = contents ? contents->samples.size() : 0;
    });

    std::printf("96-hour data file: %lld lines, %.1f MB, %lld samples read back\n",
        static_cast<long long>(lines), double(size) / 1e6, static_cast<long long>(samples));
    std::printf("floor (read the file, count lines): %8.2f ms\n", floor * 1e3);
    std::printf("finalise (last tick, file written):  %8.2f ms  (%.2fx floor)\n", finalise * 1e3,
        finalise / floor);
    std::printf(
        "read into DataFileContents:          %8.2f ms  (%.2fx floor)\n", read * 1e3, read / floor);
    return 0;
}
