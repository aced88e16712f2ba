// SPDX-License-Identifier: GPL-3.0-or-later
// Re-analysis, CSV export and audrel-cli stats over generated recordings, each
// figure beside a floor measured in the same run:
//
// - audrel-cli stats, assess, export (to standard output and to a file) and
//   reanalyse beside wc -l FILE, all as whole processes, on 1, 96 and 960
//   hours (the file dropped from the page cache before the first, cold, run
//   of each; then the median of the warm runs), with each command's peak
//   memory;
// - re-analysing a 96-hour file (345,600 samples) read beforehand, with two
//   excluded stretches, beside a bare pass over its level texts;
// - its samples as CSV in both dialects, beside pandas' to_csv of the same
//   samples (Python's csv module when pandas is not installed).
//
//     build/bench/bench_reanalysis [--no-960]
//
// The goals: stats, assess, export and reanalyse within 5 times wc -l at 96 and 960
// hours (writing to a file adds its sync to the disk), under 40 MB whatever
// the file's length; re-analysis under 50 ms, export under 0.5 s and 5 times
// faster than pandas.
#include "analysis/GeneratedDataFiles.h"
#include "files/CsvExport.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace audrel;

namespace {

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

template<typename F> double bestOf(int runs, F&& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, seconds(timer));
    }
    return best;
}

// Drops the file's pages from the page cache, so that the next reader takes
// it from the disk.
void dropFromCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

struct ProcessRun
{
    double seconds = 0.0;
};

// The whole process, from its start to its end, with its standard output
// thrown away.
ProcessRun runProcess(const QString& program, const QStringList& args)
{
    std::vector<QByteArray> bytes {QFile::encodeName(program)};
    for (const QString& arg : args)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char*> argv;
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = seconds(timer);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s %s failed\n", argv[0], argv[1]);
    return run;
}

// A process started from this one counts this one's memory in its own peak
// (the system keeps the larger of the two across the exec), so the peak is
// asked of GNU time, whose child starts from its small self; -1 without it.
long peakKilobytes(const QString& program, const QStringList& args)
{
    const QString time = QStringLiteral("/usr/bin/time");
    if (!QFile::exists(time))
        return -1;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(
        time, QStringList {QStringLiteral("-f"), QStringLiteral("peak %M"), program} + args);
    process.waitForFinished(-1);
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    const QByteArray last = lines.isEmpty() ? QByteArray() : lines.last();
    return last.startsWith("peak ") ? last.mid(5).toLong() : -1;
}

struct ColdAndMedian
{
    double cold = 0.0;
    double median = 0.0;
    long peakKilobytes = 0;
};

ColdAndMedian timeProcess(
    const QString& program, const QStringList& args, const QString& file, int warmRuns)
{
    dropFromCache(file);
    ColdAndMedian t;
    t.cold = runProcess(program, args).seconds;
    std::vector<double> warm;
    for (int i = 0; i < warmRuns; ++i)
        warm.push_back(runProcess(program, args).seconds);
    std::sort(warm.begin(), warm.end());
    t.median = warm[warm.size() / 2];
    t.peakKilobytes = peakKilobytes(program, args);
    return t;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Can the page cache be dropped? Only a file's owner or root may; said in
// the heading, since a "cold" run from the cache is no cold run.
bool mayDropCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool may = fd >= 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    if (fd >= 0)
        ::close(fd);
    return may;
}

void commandsBesideWc(const QTemporaryDir& dir, bool with960)
{
    std::printf("audrel-cli's batch commands beside wc -l FILE, whole processes (seconds; cold, "
                "then the median of warm runs; peak memory of the command in MB)\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    struct Command
    {
        const char* name;
        QStringList args; // after the file
    };
    const Command commands[] = {
        {"stats", {}},
        {"assess", {QStringLiteral("--standard"), QStringLiteral("NHO-01")}},
        {"export -o -", {QStringLiteral("-o"), QStringLiteral("-")}},
        {"export -o OUT", {QStringLiteral("-o"), out}},
        {"reanalyse",
            {QStringLiteral("-o"), out, QStringLiteral("--criterion"), QStringLiteral("90")}},
    };
    bool headingDone = false;
    for (const int hours : {1, 96, 960}) {
        if (hours == 960 && !with960)
            continue;
        const QString path = dir.filePath(QStringLiteral("rec-%1h.dosi").arg(hours));
        const QByteArray bytes
            = analysis::test::longRecording(hours, 1000u + unsigned(hours), 20011);
        if (!writeFile(path, bytes))
            return;
        if (!headingDone) {
            std::printf("(the page cache %s)\n",
                mayDropCache(path) ? "is dropped before each cold run"
                                   : "cannot be dropped here: the cold runs are warm");
            std::printf("%6s %8s %-14s %8s %8s %8s %8s %7s %8s\n", "hours", "MB", "command", "cold",
                "wc cold", "warm", "wc warm", "ratio", "peak MB");
            headingDone = true;
        }
        const int runs = hours >= 960 ? 3 : 7;
        const ColdAndMedian wc
            = timeProcess(QStringLiteral("wc"), {QStringLiteral("-l"), path}, path, runs);
        for (const Command& c : commands) {
            const QString name = QString::fromLatin1(c.name).section(QLatin1Char(' '), 0, 0);
            const ColdAndMedian t = timeProcess(
                QStringLiteral(AUDREL_CLI), QStringList {name, path} + c.args, path, runs);
            std::printf("%6d %8.1f %-14s %8.3f %8.3f %8.3f %8.3f %6.1fx %8.1f\n", hours,
                double(bytes.size()) / 1e6, c.name, t.cold, wc.cold, t.median, wc.median,
                t.median / wc.median,
                t.peakKilobytes < 0 ? -1.0 : double(t.peakKilobytes) / 1024.0);
            QFile::remove(out);
        }
        QFile::remove(path);
    }
}

// The pandas side: the samples as a frame of number, date, time and level
// (NaN where the level is lost), written with to_csv; the frame is built
// before the clock starts. Without pandas, the csv module writes the rows.
double pythonSeconds(const QString& csvPath, const QString& outPath, bool* usedPandas)
{
    const QString script = QStringLiteral(R"(
import csv, sys, time
rows = []
with open(sys.argv[1], encoding='utf-8', newline='') as f:
    r = csv.reader(f)
    next(r)
    for n, d, t, l in r:
        rows.append((int(n), d, t, float(l) if l else None))
try:
    import pandas as pd
    frame = pd.DataFrame(rows, columns=['N', 'Data', 'Hora', 'Nivel'])
    start = time.perf_counter()
    frame.to_csv(sys.argv[2], index=False, lineterminator='\r\n')
    print('pandas', time.perf_counter() - start)
except ImportError:
    start = time.perf_counter()
    with open(sys.argv[2], 'w', encoding='utf-8', newline='') as out:
        w = csv.writer(out)
        w.writerow(['N', 'Data', 'Hora', 'Nivel'])
        w.writerows(rows)
    print('csv', time.perf_counter() - start)
)");
    // The python3 first on the PATH may be one without Debian's packages
    // (pyenv): the system's is asked too, and the first with pandas counts.
    double fallback = -1.0;
    for (const QString& interpreter :
        {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess python;
        python.start(interpreter, {QStringLiteral("-c"), script, csvPath, outPath});
        python.waitForFinished(-1);
        const QList<QByteArray> words = python.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 2) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(interpreter),
                python.readAllStandardError().constData());
            continue;
        }
        if (words.at(0) == "pandas") {
            *usedPandas = true;
            return words.at(1).toDouble();
        }
        if (fallback < 0.0)
            fallback = words.at(1).toDouble();
    }
    *usedPandas = false;
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool with960 = !app.arguments().contains(QStringLiteral("--no-960"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    std::printf("load average: ");
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("%s", load.readLine().constData());
    std::printf("\n");

    // 96 hours read once, then timed.
    const QByteArray bytes = analysis::test::longRecording(96, 96);
    const files::DataFileContents file = files::readDataFile(bytes);
    std::printf("96-hour file: %lld samples, %.1f MB\n\n",
        static_cast<long long>(file.samples.size()), double(bytes.size()) / 1e6);

    files::ReanalysisSettings settings = files::recordedSettings(file);
    settings.criterion = 90.0;
    settings.exchangeRate = 5.0;
    const QDate day(2024, 3, 5);
    settings.excluded = {{QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(13, 0))},
        {QDateTime(day.addDays(2), QTime(22, 0)), QDateTime(day.addDays(3), QTime(6, 0))}};
    files::Reanalysis result;
    const double reanalysis = bestOf(5, [&] { result = files::reanalyse(file, settings); });
    qint64 floorSum = 0;
    const double floor = bestOf(5, [&] {
        for (qsizetype i = 0; i < file.samples.size(); ++i)
            floorSum += file.samples.levelBytes(i).size() + file.samples.dateTimeBytes(i).size();
    });
    std::printf("re-analysis, two stretches (%lld kept, %lld left out): %7.1f ms (goal < 50)\n",
        static_cast<long long>(result.keptSamples), static_cast<long long>(result.excludedSamples),
        reanalysis * 1e3);
    std::printf("floor: a pass over the samples' texts:              %7.1f ms (%lld)\n",
        floor * 1e3, static_cast<long long>(floorSum % 10));
    QByteArray made;
    const double fileSeconds
        = bestOf(3, [&] { made = *files::reanalysedFile(file, settings, nullptr); });
    std::printf("the re-analysed file (%.1f MB):                     %7.1f ms\n\n",
        double(made.size()) / 1e6, fileSeconds * 1e3);

    QByteArray csv;
    const double comma
        = bestOf(5, [&] { csv = files::samplesCsv(file.samples, files::CsvDialect::Comma); });
    QByteArray spreadsheet;
    const double excel = bestOf(
        5, [&] { spreadsheet = files::samplesCsv(file.samples, files::CsvDialect::Spreadsheet); });
    const QString csvPath = dir.filePath(QStringLiteral("samples.csv"));
    writeFile(csvPath, csv);
    bool pandas = false;
    const double python = pythonSeconds(csvPath, dir.filePath(QStringLiteral("py.csv")), &pandas);
    std::printf("CSV of %lld rows, comma dialect (%.1f MB):    %7.1f ms (goal < 500)\n",
        static_cast<long long>(file.samples.size()), double(csv.size()) / 1e6, comma * 1e3);
    std::printf("CSV, spreadsheet dialect:                     %7.1f ms\n", excel * 1e3);
    if (python > 0) {
        std::printf("%s of the same rows:                %7.1f ms (%.1f times the comma "
                    "export; goal >= 5)\n",
            pandas ? "pandas DataFrame.to_csv" : "Python csv.writer (no pandas)", python * 1e3,
            python / comma);
    }
    std::printf("\n");

    commandsBesideWc(dir, with960);
    return 0;
}
