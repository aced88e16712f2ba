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
// and several programs may take files into one database at once. A library
// the user may read and not write (another account's, a write-protected
// card) opens read-only: lists, files and the daily summary as usual, and a
// change is refused with ReadOnly. A database that is not a library (an
// SQLite file of another program) is refused before anything in it changes.
//
// On PostgreSQL a connection the server ended (a restart, SQLSTATE 57P01) is
// made again once and the call tried again; only a second failure is
// reported. Every change notifies the library's other connections, which
// watchChanges() hears.
//
// A Library is one connection: use it from the thread that opened it. Every
// call that can fail returns false or no value and leaves lastError() set
// (a database's own words after the library's name, DatabaseErrorText.h);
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
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace audrel::library {

class ChangeWatch;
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

    // Whether opening may make the library: taking files in does; reading
    // (a list, a file, the daily summary) never makes a file, a folder or
    // the tables, and finds NoLibrary instead.
    enum class Opening { MayCreate, MustExist };

    // Opens the library at `where`, as parseDatabaseLocation() reads it:
    // empty for the default SQLite file in the user's data folder, an SQLite
    // file's path, or a PostgreSQL URL. Brings its tables up to date when it
    // may write them. Closes the library open before. A library in the
    // user's data folder, with the folder, is made readable by its owner
    // alone (tightenedPaths()).
    [[nodiscard]] bool open(const QString& where, Opening opening = Opening::MayCreate);
    [[nodiscard]] bool open(const DatabaseLocation& location, Opening opening = Opening::MayCreate);
    void close();
    [[nodiscard]] bool isOpen() const;
    // An SQLite library the user may read and not write: every change is
    // refused with ReadOnly.
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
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

    // From now on `changed` runs on this thread, from its event loop,
    // whenever another connection has changed the library (ChangeWatch.h),
    // and after a PostgreSQL connection the server ended has been made
    // again (changes may have been missed meanwhile). The watch outlives a
    // close() and comes back with the next open().
    [[nodiscard]] bool watchChanges(std::function<void()> changed);
    // SQLite: whether another connection committed a change since the last
    // time this was asked (the first time: since the watch began);
    // PostgreSQL: always false, its notifications tell.
    [[nodiscard]] std::optional<bool> changedElsewhere();

private:
    [[nodiscard]] bool fail(const LibraryError& error);
    [[nodiscard]] bool failNotFound(qint64 id);
    [[nodiscard]] bool ensureOpen();
    [[nodiscard]] bool ensureWritable();
    [[nodiscard]] bool openSqlite(const QString& path);
    [[nodiscard]] bool openReadOnlySqlite(const QString& path);
    [[nodiscard]] bool openPostgres(const DatabaseLocation& location);
    // What the open database holds: nothing yet, the library, or another
    // program's tables (refused).
    [[nodiscard]] bool checkTables(Opening opening);
    [[nodiscard]] bool bringUpToDate();
    // Runs `work`; when it failed because the server ended the connection,
    // makes it again and runs `work` once more. The error that remains
    // names the library.
    template<typename Work> auto reconnectingOnce(Work&& work) -> decltype(work());
    [[nodiscard]] bool lostConnection() const;
    // Closes the connection (close() also forgets it was made).
    void closeConnection();
    void connectionEnded();
    void reconnectLater(std::chrono::milliseconds delay);
    [[nodiscard]] bool notifyChange(SqlTransaction& transaction, const QString& what);
    [[nodiscard]] std::optional<ImportResult> attemptImport(
        const QByteArray& bytes, const MeasurementFacts& facts, const DescriptiveFields& fields);
    [[nodiscard]] std::optional<QList<MeasurementSummary>> attemptList(const ListFilter& filter);
    [[nodiscard]] std::optional<Measurement> attemptGet(qint64 id);
    [[nodiscard]] std::optional<qint64> attemptFindFile(const QString& sha256);
    [[nodiscard]] std::optional<QByteArray> attemptFileBytes(qint64 id);
    [[nodiscard]] bool attemptUpdate(qint64 id, const DescriptiveFields& fields);
    [[nodiscard]] bool attemptRemove(qint64 id);
    [[nodiscard]] std::optional<QList<DailyRow>> attemptDailySummary(const DailyFilter& filter);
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
    [[nodiscard]] std::optional<QByteArray> readFileBytes(SqlTransaction& transaction, qint64 id);

    QString m_connectionName;
    QSqlDatabase m_db;
    DatabaseLocation m_location;
    Opening m_opening = Opening::MayCreate;
    bool m_readOnly = false;
    // The connection was made once and not closed on purpose: a loss, and
    // a failure to make it again, are made good at the next call.
    bool m_wasOpen = false;
    LibraryError m_error;
    QStringList m_tightened;
    // Watching (watchChanges()): what to call, the watch on the connection
    // while it is open, and whether it ended since (a change may have been
    // missed), with the wait before the next try to make it again.
    std::function<void()> m_changed;
    std::unique_ptr<ChangeWatch> m_watch;
    bool m_missedChanges = false;
    std::chrono::milliseconds m_reconnectDelay {0};
    std::optional<qint64> m_dataVersion; // SQLite, as last looked at
};

} // namespace audrel::library
