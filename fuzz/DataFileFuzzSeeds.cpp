// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed files of the data-file fuzz target into a folder: one of
// every kind the program saves, each made the way the program makes it (a
// recording through the recording logic, a logged data set decoded from a
// generated logger image, a real-time list through its writer).
#include "files/DataFileWriter.h"
#include "files/SampleStatistics.h"
#include "link/Frames.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "monitor/core/Recording.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace files = audrel::files;
namespace core = audrel::monitor::core;
namespace gen = audrel::sim::logger;

namespace {

const QDateTime kStart(QDate(2024, 3, 5), QTime(23, 59, 50));

files::SettingsPairs fastSettings()
{
    return files::mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140");
}

core::LiveSample sampleAt(int second, int tenths)
{
    core::LiveSample s;
    s.now = kStart.addSecs(second);
    s.levelValue = tenths / 10.0;
    // Below the meter's range the level is lost: "----".
    s.levelText = tenths < 550 ? QStringLiteral("----") : QString::number(s.levelValue, 'f', 1);
    s.criterionLevel = 85;
    s.thresholdLevel = 80;
    s.exchangeRate = 3;
    s.responseText = QStringLiteral("Fast");
    return s;
}

// A recording across midnight with two pauses and an under-range second.
QByteArray recording()
{
    core::Recording recording;
    core::RecordingStart start;
    start.saveFileName = QStringLiteral("/nonexistent/levantamento.dosi");
    start.settings = fastSettings();
    start.levelText = QStringLiteral("85.0");
    (void)recording.start(start, std::make_unique<QBuffer>(), std::make_unique<QBuffer>());
    const int levels[] = {900, 955, 500, 800, 799, 870, 912, 640, 1033, 851, 860, 845, 700, 915};
    int second = 0;
    for (const int tenths : levels) {
        ++second;
        if (second == 4 || second == 10)
            (void)recording.requestPause();
        if (second == 7 || second == 12)
            (void)recording.requestResume();
        (void)recording.tick(sampleAt(second, tenths));
    }
    return recording.stop(kStart.addSecs(second + 1), QStringLiteral("Fast")).fileBytes;
}

QByteArray realTimeList()
{
    files::SampleTable rows;
    const int levels[] = {742, 500, 933, 1200, 851, 655};
    for (int i = 0; i < 6; ++i) {
        const core::LiveSample s = sampleAt(i, levels[i]);
        rows.append(i + 1, s.now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")), s.levelText);
    }
    const files::SettingsPairs settings = fastSettings();
    const QStringList statistics = files::recomputedStatistics(
        rows, *files::exposureSettingsOf(settings), QStringLiteral("Llpk"));
    return files::realTimeListFile(
        settings, statistics, rows, QStringLiteral("LFMax dB"), QStringLiteral("120.0"));
}

// The first data set of a generated logger image, as the logger window
// saves it.
QByteArray loggedDataSet(const gen::DataSet& set)
{
    const auto scan = audrel::logger::scanDump(
        gen::buildImage({set}, gen::Trailer::Full), audrel::link::statusFrameCriterion());
    const auto view = audrel::logger::decodeDataSet(scan, 1, 140);
    return view ? audrel::logger::dataLoggerFileBytes(*view) : QByteArray();
}

gen::DataSet dataSet(std::uint8_t intervalCode, std::size_t records)
{
    gen::DataSet set;
    set.intervalCode = intervalCode;
    for (std::size_t i = 0; i < records; ++i)
        set.levels.push_back(std::uint16_t(650 + (i * 37) % 500));
    set.summary = gen::summaryOf(set.levels, gen::intervalSeconds(intervalCode));
    return set;
}

bool save(const QDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: datafile_fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fputs("datafile_fuzz_seeds: cannot create the folder\n", stderr);
        return 1;
    }

    gen::DataSet paused = dataSet(4, 12);
    paused.pauses = {{2, 25, 65}};
    gen::DataSet plain = dataSet(1, 8);
    plain.second = 59;

    bool ok = true;
    ok &= save(dir, "recording-pauses.dosi", recording());
    ok &= save(dir, "real-time-list.dosi", realTimeList());
    ok &= save(dir, "logged-pauses.dosi", loggedDataSet(paused));
    ok &= save(dir, "logged.dosi", loggedDataSet(plain));
    return ok ? 0 : 1;
}
