// SPDX-License-Identifier: GPL-3.0-or-later
// The library of measurements: every data file a hygienist has taken in,
// with the worker, company, department and note it belongs to, and the
// answers the loose files never gave: "what was this worker's exposure on
// Tuesday, over all three recordings?" (dailySummary), "every measurement of
// this company above 85 dB" (list).
//
//     library::Library library;
//     if (!library.open(QString()))               // the default SQLite file
//         show(library.lastError().inPortuguese);
//     const auto added = library.importFile(path, {"Ana", "ACME", "Prensas", ""});
//     ListFilter filter;
//     filter.company = "ACME";
//     filter.minimumLeq = 85.0;
//     const auto rows = library.list(filter);     // oldest first
//
// Each measurement keeps the file's bytes unchanged (fileBytes() and
// saveFile() give them back byte for byte) under the SHA-256 of those bytes:
// taking in the same bytes again answers with the measurement already kept.
// Beside the bytes it keeps what lists need: kind, start, seconds, the seven
// settings lines, the stored statistics row and the 1 dB distribution.
// Samples are never copied into rows: figures over several measurements are
// computed from the kept files, as the program computes them from a file.
//
// Storage: an SQLite file (WAL, a busy wait of kBusyTimeout) or a PostgreSQL
// database (DatabaseLocation.h). Every change runs in one transaction: a
// change that fails part way, also on a full disk, leaves nothing of itself,
// and several programs may take files into one database at once.
//
// A Library is one connection: use it from the thread that opened it. Every
// call that can fail returns false or no value and leaves lastError() set;
// none of them throws or shows a dialog.
#pragma once

#include "DatabaseLocation.h"
#include "LibraryError.h"
#include "Measurement.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>

namespace audrel::library {

struct MeasurementFacts;
class SqlTransaction;

// How long an SQLite writer waits for another program's change to end.
inline constexpr std::chrono::milliseconds kBusyTimeout {30000};

class Library
{
public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Opens (and on first use creates) the library at `where`, as
    // parseDatabaseLocation() reads it: empty for the default SQLite file in
    // the user's data folder, an SQLite file's path, or a PostgreSQL URL.
    // Brings its tables up to date. Closes the library open before. A
    // library in the user's data folder, with the folder, is made readable
    // by its owner alone (tightenedPaths()).
    [[nodiscard]] bool open(const QString& where);
    [[nodiscard]] bool open(const DatabaseLocation& location);
    void close();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] const DatabaseLocation& location() const { return m_location; }
    // The folder and files of a library in the user's data folder that were
    // open to other accounts when it was opened, and are the user's alone
    // now (PrivateLibrary.h); empty when there was nothing to tighten. The
    // caller tells the user (files::tightenedNoticeInPortuguese()).
    [[nodiscard]] const QStringList& tightenedPaths() const { return m_tightened; }
    // The same, once: for a caller that asks many times over one connection.
    [[nodiscard]] QStringList takeTightenedPaths() { return std::exchange(m_tightened, {}); }

    // Takes in the data file at `path` (read through files::readFileCapped)
    // with its descriptive fields. When the same bytes are kept already, the
    // kept measurement answers (isNew false) and its fields stay as they are:
    // update() changes them.
    [[nodiscard]] std::optional<ImportResult> importFile(
        const QString& path, const DescriptiveFields& fields = {});
    // The same for bytes already in memory (a file the program just saved).
    [[nodiscard]] std::optional<ImportResult> importBytes(
        const QByteArray& bytes, const DescriptiveFields& fields = {});

    // The measurements `filter` lets through, oldest start first (a
    // measurement without a start date first of all), then by id.
    [[nodiscard]] std::optional<QList<MeasurementSummary>> list(const ListFilter& filter = {});
    // One measurement; NotFound when there is no such id.
    [[nodiscard]] std::optional<Measurement> get(qint64 id);
    // The measurement kept with the file whose SHA-256 is `sha256` (64
    // lower-case hex digits, as sha256Of() gives it); NotFound when the
    // library does not hold that file.
    [[nodiscard]] std::optional<qint64> findFile(const QString& sha256);
    // The file's bytes as they were taken in.
    [[nodiscard]] std::optional<QByteArray> fileBytes(qint64 id);
    // Writes the file's bytes to `path` with files::saveDataFile: on any
    // failure nothing is left at `path` that was not there before.
    [[nodiscard]] bool saveFile(qint64 id, const QString& path);

    // Replaces the four descriptive fields.
    [[nodiscard]] bool update(qint64 id, const DescriptiveFields& fields);
    // Removes the measurement and its file; its id is never given again.
    [[nodiscard]] bool remove(qint64 id);

    // "Resumo diário" (DailySummary.h): one row per worker and day, by
    // worker, then day, from the samples of the kept files.
    [[nodiscard]] std::optional<QList<DailyRow>> dailySummary(const DailyFilter& filter = {});

    [[nodiscard]] const LibraryError& lastError() const { return m_error; }

private:
    [[nodiscard]] bool fail(const LibraryError& error);
    [[nodiscard]] bool failNotFound(qint64 id);
    [[nodiscard]] bool ensureOpen();
    [[nodiscard]] bool openSqlite(const QString& path);
    [[nodiscard]] bool openPostgres(const DatabaseLocation& location);
    [[nodiscard]] std::optional<ImportResult> importInto(SqlTransaction& transaction,
        const MeasurementFacts& facts, const QByteArray& bytes, const DescriptiveFields& fields);
    [[nodiscard]] std::optional<qint64> idOfHash(
        SqlTransaction& transaction, const QString& sha256);
    [[nodiscard]] bool insertMeasurement(SqlTransaction& transaction, const MeasurementFacts& facts,
        qint64 fileSize, const DescriptiveFields& fields);
    [[nodiscard]] bool insertDetails(SqlTransaction& transaction, qint64 id,
        const MeasurementFacts& facts, const QByteArray& bytes);
    [[nodiscard]] bool readSettings(
        SqlTransaction& transaction, qint64 id, Measurement& measurement);
    [[nodiscard]] bool readLevels(SqlTransaction& transaction, qint64 id, Measurement& measurement);
    [[nodiscard]] std::optional<QByteArray> readFileBytes(QSqlQuery& query, qint64 id);

    QString m_connectionName;
    QSqlDatabase m_db;
    DatabaseLocation m_location;
    LibraryError m_error;
    QStringList m_tightened;
};

} // namespace audrel::library
