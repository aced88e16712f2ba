// SPDX-License-Identifier: GPL-3.0-or-later
// The library of measurements on an SQLite file, each figure beside a floor
// measured in the same run:
//
// - importing a 96-hour recording (345,600 samples), beside reading the file
//   alone and reading it into the facts the library keeps;
// - listing 10,000 measurements and filtering them (a worker; a company
//   above 85 dB), beside a bare SELECT of the same rows and columns;
// - the daily summary of one worker with twenty 8-hour recordings, beside
//   reading their twenty files' bytes from the database alone.
//
//     build/bench/bench_library [FOLDER]
//
// FOLDER holds the databases that are timed (default: a temporary folder).
// The 10,000 measurements are taken in before the timing, on a RAM disk
// where there is one (each import waits for the disk), and copied to FOLDER.
#include "BenchRecording.h"
#include "files/FileRead.h"
#include "library/Library.h"
#include "library/MeasurementFacts.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace audrel;

namespace {

constexpr int kRuns = 5;

template<typename F> double bestSeconds(F&& work, int runs = kRuns)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

bool check(bool ok, const library::Library& library, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(library.lastError().inEnglish));
    }
    return ok;
}

// A connection of the benchmark's own, beside the library's.
class BareConnection
{
public:
    explicit BareConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        db.open();
    }
    ~BareConnection() { QSqlDatabase::removeDatabase(kName); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    // Rows a bare query gives, read column by column as the list reads them.
    qsizetype select(const QString& where, const QVariantList& values) const
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT id, kind, start_stamp, seconds, worker, company,"
                                     " department, note, statistics FROM measurement")
            + where + QStringLiteral(" ORDER BY start_stamp, id"));
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
        qsizetype rows = 0;
        while (query.next()) {
            for (int column = 0; column < 9; ++column)
                (void)query.value(column);
            ++rows;
        }
        return rows;
    }

    // The files' bytes alone.
    qint64 files(const QList<qint64>& ids) const
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        query.prepare(
            QStringLiteral("SELECT bytes FROM measurement_file WHERE measurement_id = ?"));
        qint64 bytes = 0;
        for (const qint64 id : ids) {
            query.addBindValue(id);
            query.exec();
            if (query.next())
                bytes += query.value(0).toByteArray().size();
        }
        return bytes;
    }

private:
    static constexpr auto kName = "bare";
};

int importBenchmark(const QString& folder, std::mt19937& random)
{
    const QString path = folder + QStringLiteral("/96h.dosi");
    const QByteArray bytes
        = bench::recordingFile(QDateTime(QDate(2024, 3, 4), QTime(6, 0)), 345600, 84.0, random);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    const double read
        = bestSeconds([&] { (void)files::readFileCapped(path, files::kMaxDataFileBytes); });
    const double facts = bestSeconds([&] {
        const files::FileBytes f = files::readFileCapped(path, files::kMaxDataFileBytes);
        (void)library::measurementFacts(f.bytes);
    });
    int run = 0;
    bool ok = true;
    const double import = bestSeconds([&] {
        // A new library each time: the same bytes again would be "known".
        library::Library library;
        const QString db = folder + QStringLiteral("/import-%1.sqlite").arg(run++);
        ok = ok && check(library.open(db), library, "open");
        ok = ok
            && check(bool(library.importFile(path, {"Ana", "ACME", "", ""})), library, "import");
    });
    if (!ok)
        return 1;
    std::printf("import a 96-hour recording (%.1f MB, 345600 samples), goal < 500 ms\n",
        double(bytes.size()) / 1e6);
    std::printf("  floor: read the file            %8.2f ms\n", read * 1e3);
    std::printf("  read + facts (hash, reader, 1 dB distribution) %8.2f ms\n", facts * 1e3);
    std::printf(
        "  import into SQLite              %8.2f ms  (%.2fx floor)\n", import * 1e3, import / read);
    return 0;
}

int listBenchmark(const QString& folder, std::mt19937& random)
{
    constexpr int kMeasurements = 10000;
    // Taken in on a RAM disk where there is one (each import is a
    // transaction waiting for the disk), then copied where it is timed.
    const QTemporaryDir ram(QFileInfo::exists(QStringLiteral("/dev/shm"))
            ? QStringLiteral("/dev/shm/bench_library-XXXXXX")
            : folder + QStringLiteral("/fill-XXXXXX"));
    const QString filled = ram.filePath(QStringLiteral("list.sqlite"));
    const QString path = folder + QStringLiteral("/list.sqlite");
    library::Library library;
    if (!check(library.open(filled), library, "open"))
        return 1;
    std::uniform_int_distribution<int> day(0, 364);
    std::uniform_int_distribution<int> mean(70, 95);
    QElapsedTimer fill;
    fill.start();
    for (int i = 0; i < kMeasurements; ++i) {
        const QDateTime start = QDateTime(QDate(2023, 1, 1).addDays(day(random)), QTime(7, 0));
        const library::DescriptiveFields fields {QStringLiteral("Trabalhador %1").arg(i % 200),
            QStringLiteral("Empresa %1").arg(i % 20), QStringLiteral("Setor %1").arg(i % 7), {}};
        if (!check(bool(library.importBytes(
                       bench::recordingFile(start, 60, mean(random), random), fields)),
                library, "import"))
            return 1;
    }
    std::fprintf(stderr, "%d measurements taken in in %.1f s\n", kMeasurements,
        double(fill.elapsed()) / 1e3);
    library.close();
    QFile::remove(path);
    if (!QFile::copy(filled, path) || !check(library.open(path), library, "open"))
        return 1;
    const BareConnection bareConnection(path);

    qsizetype listed = 0;
    const double list = bestSeconds([&] { listed = library.list()->size(); });
    qsizetype bare = 0;
    const double floor = bestSeconds([&] { bare = bareConnection.select({}, {}); });

    library::ListFilter byWorker;
    byWorker.worker = QStringLiteral("Trabalhador 17");
    qsizetype workerRows = 0;
    const double worker = bestSeconds([&] { workerRows = library.list(byWorker)->size(); });
    const double workerFloor = bestSeconds([&] {
        (void)bareConnection.select(QStringLiteral(" WHERE worker = ?"), {*byWorker.worker});
    });

    library::ListFilter loud;
    loud.company = QStringLiteral("Empresa 3");
    loud.minimumLeq = 85.0;
    qsizetype loudRows = 0;
    const double company = bestSeconds([&] { loudRows = library.list(loud)->size(); });
    const double companyFloor = bestSeconds([&] {
        (void)bareConnection.select(
            QStringLiteral(" WHERE company = ? AND leq >= ?"), {*loud.company, 85.0});
    });

    std::printf("list %lld measurements (bare SELECT %lld rows), goal < 100 ms\n",
        static_cast<long long>(listed), static_cast<long long>(bare));
    std::printf("  floor: bare SELECT              %8.2f ms\n", floor * 1e3);
    std::printf(
        "  Library::list()                 %8.2f ms  (%.2fx floor)\n", list * 1e3, list / floor);
    std::printf("filters, goal < 50 ms\n");
    std::printf("  one worker (%lld rows)          %8.2f ms  (floor %.2f ms)\n",
        static_cast<long long>(workerRows), worker * 1e3, workerFloor * 1e3);
    std::printf("  a company above 85 dB (%lld rows) %6.2f ms  (floor %.2f ms)\n",
        static_cast<long long>(loudRows), company * 1e3, companyFloor * 1e3);
    return 0;
}

int dailyBenchmark(const QString& folder, std::mt19937& random)
{
    const QString path = folder + QStringLiteral("/daily.sqlite");
    library::Library library;
    if (!check(library.open(path), library, "open"))
        return 1;
    QList<qint64> ids;
    for (int i = 0; i < 20; ++i) {
        // Two 8-hour recordings a day over ten days, the second across
        // midnight.
        const QDateTime start(QDate(2024, 3, 4).addDays(i / 2), QTime(i % 2 == 0 ? 6 : 20, 0));
        const auto imported = library.importBytes(
            bench::recordingFile(start, 28800, 86.0, random), {"Ana", "ACME", "", ""});
        if (!check(bool(imported), library, "import"))
            return 1;
        ids << imported->id;
    }
    library::DailyFilter ana;
    ana.worker = QStringLiteral("Ana");
    qsizetype days = 0;
    const double daily = bestSeconds([&] { days = library.dailySummary(ana)->size(); });
    const BareConnection bareConnection(path);
    qint64 bytes = 0;
    const double floor = bestSeconds([&] { bytes = bareConnection.files(ids); });
    std::printf("daily summary of twenty 8-hour recordings (%lld days, %.1f MB), goal < 1000 ms\n",
        static_cast<long long>(days), double(bytes) / 1e6);
    std::printf("  floor: the files' bytes alone   %8.2f ms\n", floor * 1e3);
    std::printf(
        "  Library::dailySummary()         %8.2f ms  (%.2fx floor)\n", daily * 1e3, daily / floor);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    std::mt19937 random(2024);
    // The figures mean little on a busy machine: the load is printed first.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s", load.readLine().constData());
    if (importBenchmark(folder, random) != 0 || listBenchmark(folder, random) != 0
        || dailyBenchmark(folder, random) != 0)
        return 1;
    return 0;
}
