// SPDX-License-Identifier: GPL-3.0-or-later
// The library of measurements on an SQLite file and on a throw-away
// PostgreSQL cluster (tests/support/PostgresServer.h):
//
// - the peak memory of an import: `audrel-cli library import FILE` run as a
//   child process for a 96-hour recording (about 11.6 MB) and one four times
//   as long, its peak resident size (the child's ru_maxrss) beside the
//   file's size and beside the same command taking in a one-minute file
//   (the program's own floor); the goal is a peak under 3 times the file;
// - how soon a watching connection hears another connection's import
//   (Library::watchChanges() through a LibraryThread, as the window
//   "Biblioteca" watches) and has the new list.
//
//     build/bench/bench_library_memory [AUDREL-CLI]
//
// AUDREL-CLI is the program to measure (default: the one built beside this
// benchmark), so that another build's figures can be taken alike.
#include "BenchRecording.h"
#include "library/Library.h"
#include "library/LibraryThread.h"
#include "support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace audrel;

namespace {

struct Backend
{
    const char* name;
    std::function<QString()> newLibrary; // a new empty library's --db
};

// The child's peak resident size as the kernel counts it covers its life
// before it started the program too, when it was a copy of the process that
// made it: this benchmark holds hundreds of megabytes of files by then. So
// the program is started by a fresh, small copy of this benchmark
// (--peak-of), which prints the figure.
int runForPeak(char** argv)
{
    const pid_t child = ::fork();
    if (child < 0)
        return 126;
    if (child == 0) {
        // Its listing is not wanted, its messages are.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, 1);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return 126;
    std::printf("%ld\n", usage.ru_maxrss); // kB on Linux
    return WEXITSTATUS(status);
}

// Runs the program with `args`; its peak resident size in MB, or nothing
// when it could not run or failed.
std::optional<double> peakOfRun(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
        QStringList {QStringLiteral("--peak-of"), program} + args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double kilobytes = process.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(kilobytes / 1024.0) : std::nullopt;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

int importPeaks(const QString& cli, const QString& folder, const QList<Backend>& backends)
{
    std::mt19937 random(2024);
    const QDateTime start(QDate(2024, 3, 4), QTime(6, 0));
    struct File
    {
        const char* name;
        QString path;
        double megabytes;
    };
    const QList<std::pair<const char*, int>> sizes {
        {"1 minute", 60}, {"96 hours", 345600}, {"384 hours", 4 * 345600}};
    QList<File> files;
    for (const auto& [name, samples] : sizes) {
        const QByteArray bytes = bench::recordingFile(start, samples, 84.0, random);
        const QString path = writeFile(folder + QStringLiteral("/%1.dosi").arg(samples), bytes);
        if (path.isEmpty())
            return 1;
        files << File {name, path, double(bytes.size()) / (1024.0 * 1024.0)};
    }
    std::printf("peak resident size of audrel-cli library import (%s), goal < 3x the file\n",
        qPrintable(cli));
    for (const Backend& backend : backends) {
        std::optional<double> floor;
        for (const File& file : files) {
            const QString where = backend.newLibrary();
            if (where.isEmpty())
                return 1;
            const std::optional<double> peak = peakOfRun(cli,
                {QStringLiteral("library"), QStringLiteral("import"), file.path,
                    QStringLiteral("--db"), where});
            if (!peak) {
                std::fprintf(stderr, "%s: the import of %s failed\n", backend.name, file.name);
                return 1;
            }
            if (!floor) {
                // The first, one-minute file: the program's own floor.
                floor = *peak;
                std::printf("  %-10s %-9s file %6.2f MB  peak %7.1f MB  (the floor)\n",
                    backend.name, file.name, file.megabytes, *peak);
                continue;
            }
            std::printf("  %-10s %-9s file %6.1f MB  peak %7.1f MB  %5.2fx the file  "
                        "(%5.2fx above the %0.1f MB of a 1-minute import)\n",
                backend.name, file.name, file.megabytes, *peak, *peak / file.megabytes,
                (*peak - *floor) / file.megabytes, *floor);
        }
    }
    return 0;
}

// Waits with the event loop turning until `done` or 20 s.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return done();
}

int liveUpdates(const QList<Backend>& backends)
{
    std::mt19937 random(7);
    std::printf("another connection's import heard by a watching library thread\n");
    for (const Backend& backend : backends) {
        const QString where = backend.newLibrary();
        library::LibraryThread watching;
        int heard = 0;
        watching.watchChanges(where, [&heard] { ++heard; });
        if (!waitFor([&] { return watching.pending() == 0; }))
            return 1;
        library::Library other;
        if (!other.open(where))
            return 1;
        constexpr int kRuns = 5;
        qint64 heardTotal = 0;
        qint64 listedTotal = 0;
        qint64 worst = 0;
        for (int run = 0; run < kRuns; ++run) {
            const QByteArray bytes = bench::recordingFile(
                QDateTime(QDate(2024, 5, 1 + run), QTime(8, 0)), 3600, 85.0, random);
            const int before = heard;
            QElapsedTimer clock;
            clock.start();
            if (!other.importBytes(bytes, {"Ana", "ACME", "", ""}))
                return 1;
            const qint64 committed = clock.elapsed();
            if (!waitFor([&] { return heard > before; })) {
                std::fprintf(stderr, "%s: the import was not heard\n", backend.name);
                return 1;
            }
            const qint64 heardAt = clock.elapsed() - committed;
            qsizetype rows = 0;
            watching.ask<qsizetype>(
                where,
                [](library::Library& l) -> std::optional<qsizetype> {
                    const auto listed = l.list();
                    return listed ? std::optional<qsizetype>(listed->size()) : std::nullopt;
                },
                [&rows](
                    const library::LibraryAnswer<qsizetype>& a) { rows = a.value.value_or(-1); });
            if (!waitFor([&] { return watching.pending() == 0; }) || rows != run + 1)
                return 1;
            const qint64 listedAt = clock.elapsed() - committed;
            heardTotal += heardAt;
            listedTotal += listedAt;
            worst = std::max(worst, listedAt);
        }
        std::printf("  %-10s after the commit: heard in %.1f ms, new list in %.1f ms on average "
                    "(worst %lld ms, %d imports)\n",
            backend.name, double(heardTotal) / kRuns, double(listedTotal) / kRuns,
            static_cast<long long>(worst), kRuns);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--peak-of") == 0)
        return runForPeak(argv + 2);
    QCoreApplication application(argc, argv);
    const QString cli = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(AUDREL_CLI);
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s", load.readLine().constData());

    QTemporaryDir temporary;
    int libraries = 0;
    QList<Backend> backends {{"SQLite",
        [&] { return temporary.filePath(QStringLiteral("b%1.sqlite").arg(++libraries)); }}};
    testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
    if (server.isRunning())
        backends << Backend {"PostgreSQL", [&server] { return server.createDatabase(); }};
    else
        std::printf("PostgreSQL left out: %s\n", qPrintable(server.whyNot()));
    if (importPeaks(cli, temporary.path(), backends) != 0 || liveUpdates(backends) != 0)
        return 1;
    return 0;
}
