// SPDX-License-Identifier: GPL-3.0-or-later
#include "Library.h"

#include "ChangeWatch.h"
#include "DailySummary.h"
#include "DatabaseErrorText.h"
#include "MeasurementFacts.h"
#include "Migrations.h"
#include "PostgresLink.h"
#include "PrivateLibrary.h"
#include "SampleStamp.h"
#include "SqlTransaction.h"
#include "SqliteLink.h"
#include "files/DataFileReader.h"
#include "files/DataFileSave.h"
#include "files/FileRead.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <unistd.h>

namespace audrel::library {

namespace {

// Columns of the statistics row a list shows.
constexpr int kDoseColumn = 0;
constexpr int kLeqColumn = 1;
constexpr int kTwaColumn = 11;

const QString kSummaryColumns = QStringLiteral("id, kind, start_stamp, seconds, worker, company,"
                                               " department, note, statistics, sample_seconds");

// A text as a column keeps it. Qt binds a null QString as NULL, and the
// columns hold no NULL: it becomes an empty text. PostgreSQL text cannot hold
// a NUL character, which a damaged file may have in a settings line: it is
// kept as U+FFFD on both databases (the file's bytes keep it unchanged).
QVariant storedText(const QString& value)
{
    if (value.isNull())
        return QString::fromLatin1("");
    if (!value.contains(QChar(0)))
        return value;
    QString text = value;
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text;
}

// A number for a column that may hold none.
QVariant optionalNumber(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// A row selected with kSummaryColumns, from column `first` on.
MeasurementSummary summaryOf(const QSqlQuery& query)
{
    MeasurementSummary s;
    s.id = query.value(0).toLongLong();
    s.kind = kindFromText(query.value(1).toString()).value_or(MeasurementKind::Recording);
    s.start = query.value(2).toString();
    s.seconds = query.value(3).toLongLong();
    s.fields.worker = query.value(4).toString();
    s.fields.company = query.value(5).toString();
    s.fields.department = query.value(6).toString();
    s.fields.note = query.value(7).toString();
    const QStringList cells = query.value(8).toString().split(QLatin1Char('\t'));
    s.dose = cells.value(kDoseColumn);
    s.leq = cells.value(kLeqColumn);
    s.twa = cells.value(kTwaColumn);
    s.sampleSeconds = std::max(1, query.value(9).toInt());
    return s;
}

// The condition and values of the filters that are set, in the order the
// values are bound. Only fixed texts go into the SQL; every value is bound.
struct Conditions
{
    QStringList clauses;
    QVariantList values;

    void add(const QString& clause, const QVariant& value)
    {
        clauses << clause;
        values << value;
    }
    [[nodiscard]] QString where() const
    {
        return clauses.isEmpty()
            ? QString()
            : QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    }
    void bindTo(QSqlQuery& query) const
    {
        for (const QVariant& value : values)
            query.addBindValue(value);
    }
};

LibraryError driverMissing(const QString& driver, const QString& package)
{
    return libraryError(LibraryProblem::DriverMissing,
        QStringLiteral("Qt's %1 driver is not installed (Debian package %2)").arg(driver, package),
        QString::fromUtf8("o driver %1 do Qt não está instalado (pacote Debian %2)")
            .arg(driver, package));
}

// The tables of every version of the library: a database that has one of
// them without the record of versions is another program's.
const QStringList kLibraryTables {QStringLiteral("schema_version"), QStringLiteral("measurement"),
    QStringLiteral("measurement_file"), QStringLiteral("measurement_setting"),
    QStringLiteral("measurement_level")};

// After a server restart the library is tried again after 1 s, then after
// twice as long each time, up to every 30 s, for as long as it is watched.
constexpr std::chrono::milliseconds kFirstReconnect {1000};
constexpr std::chrono::milliseconds kLongestReconnect {30000};

LibraryError noLibrary(const DatabaseLocation& location, bool fileMissing)
{
    const QString name = location.displayName();
    if (fileMissing) {
        return libraryError(LibraryProblem::NoLibrary,
            QStringLiteral("there is no library at %1 (taking a file in makes it)").arg(name),
            QString::fromUtf8("não há biblioteca em %1 (ela é criada ao importar um arquivo)")
                .arg(name));
    }
    return libraryError(LibraryProblem::NoLibrary,
        QStringLiteral("%1 holds no library yet (taking a file in makes it)").arg(name),
        QString::fromUtf8("%1 ainda não tem biblioteca (ela é criada ao importar um arquivo)")
            .arg(name));
}

LibraryError foreignDatabase(const DatabaseLocation& location)
{
    const QString name = location.displayName();
    return libraryError(LibraryProblem::ForeignDatabase,
        QStringLiteral("%1 is not a library of measurements but another program's database "
                       "(it has tables of its own): it is left as it is")
            .arg(name),
        QString::fromUtf8("%1 não é uma biblioteca de medições, mas a base de dados de outro "
                          "programa (tem tabelas próprias): ela não é alterada")
            .arg(name));
}

LibraryError readOnlyLibrary(const DatabaseLocation& location, bool older = false)
{
    const QString name = location.displayName();
    if (older) {
        return libraryError(LibraryProblem::ReadOnly,
            QStringLiteral("the library %1 is of an older version and can only be read here: "
                           "open it once where it may be written to bring it up to date")
                .arg(name),
            QString::fromUtf8("a biblioteca %1 é de uma versão anterior e aqui só pode ser "
                              "lida: abra-a uma vez onde ela possa ser gravada para atualizá-la")
                .arg(name));
    }
    return libraryError(LibraryProblem::ReadOnly,
        QStringLiteral("the library %1 can only be read (you may not write to its file or its "
                       "folder): nothing was changed")
            .arg(name),
        QString::fromUtf8("a biblioteca %1 só pode ser lida (sem permissão de gravação no "
                          "arquivo ou na pasta): nada foi alterado")
            .arg(name));
}

// Whether this account may change the SQLite file at `path`: the file, and
// its folder, where SQLite keeps the write-ahead log and its index.
bool mayWrite(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

} // namespace

Library::Library()
    : m_connectionName(
        QStringLiteral("audrel-library-") + QUuid::createUuid().toString(QUuid::Id128))
{ }

Library::~Library()
{
    close();
}

bool Library::fail(const LibraryError& error)
{
    m_error = error;
    return false;
}

bool Library::failNotFound(qint64 id)
{
    return fail(libraryError(LibraryProblem::NotFound,
        QStringLiteral("no measurement %1 in the library").arg(id),
        QString::fromUtf8("não há medição %1 na biblioteca").arg(id)));
}

bool Library::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

bool Library::ensureOpen()
{
    if (isOpen())
        return true;
    return fail(libraryError(LibraryProblem::Database, QStringLiteral("the library is not open"),
        QString::fromUtf8("a biblioteca não está aberta")));
}

bool Library::ensureWritable()
{
    if (!ensureOpen())
        return false;
    if (m_readOnly)
        return fail(readOnlyLibrary(m_location));
    return true;
}

void Library::close()
{
    // Closed on purpose: no later call makes it again.
    m_wasOpen = false;
    closeConnection();
}

void Library::closeConnection()
{
    if (m_watch)
        m_watch->detach();
    if (!m_db.isValid())
        return;
    m_db.close();
    // The connection can be dropped only once no handle to it is left.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Library::open(const QString& where, Opening opening)
{
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(where, &m_error);
    if (!location)
        return false;
    return open(*location, opening);
}

bool Library::open(const DatabaseLocation& location, Opening opening)
{
    closeConnection();
    m_error = {};
    m_location = location;
    m_opening = opening;
    m_readOnly = false;
    m_tightened.clear();
    const bool sqlite = location.backend == Backend::Sqlite;
    // Reading never makes a library: not the file, not its folder.
    if (sqlite && opening == Opening::MustExist && !QFileInfo::exists(location.sqlitePath))
        return fail(noLibrary(location, true));
    // The user's data folder may not exist yet on first use: it is made here,
    // readable by its owner alone, and so is the database file.
    if (isInUserDataFolder(location)) {
        const files::PrivateFile kept = keepLibraryPrivate(location.sqlitePath,
            opening == Opening::MayCreate ? files::IfMissing::Create : files::IfMissing::Skip);
        m_tightened = kept.tightened;
        if (!kept.ok())
            return fail(libraryError(LibraryProblem::Database,
                QStringLiteral("cannot keep the library readable by you alone: %1").arg(kept.error),
                QString::fromUtf8(
                    "não foi possível manter a biblioteca legível só pela sua conta: %1")
                    .arg(kept.error)));
    }
    const bool opened = sqlite ? openSqlite(location.sqlitePath) : openPostgres(location);
    if (!opened || !checkTables(opening) || !bringUpToDate()) {
        m_error = namedDatabaseError(m_location, m_error);
        closeConnection();
        return false;
    }
    // What the migrations wrote (a new library's tables, a migration that
    // counted its logged sets again) goes from the write-ahead log into the
    // file now, without waiting for any reader: the log's pages are then
    // free for the next change instead of growing it on a nearly full disk.
    if (sqlite && !m_readOnly) {
        QSqlQuery checkpoint(m_db);
        (void)checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    }
    m_wasOpen = true;
    m_reconnectDelay = std::chrono::milliseconds {0};
    if (m_watch) {
        m_dataVersion.reset();
        (void)changedElsewhere();
        (void)m_watch->attach(m_db, m_location);
        // A connection the server ended is made again: whatever changed
        // meanwhile was not heard.
        if (std::exchange(m_missedChanges, false) && m_changed)
            m_changed();
    }
    return true;
}

bool Library::openSqlite(const QString& path)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(driverMissing(QStringLiteral("SQLite"), QStringLiteral("libqt6sql6-sqlite")));
    if (QFileInfo::exists(path) && !mayWrite(path))
        return openReadOnlySqlite(path);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    // A writer waits this long for another program's change to end instead
    // of failing at once.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeout.count()));
    if (!m_db.open())
        return fail(cannotOpenError(m_location, m_db.lastError()));
    return true;
}

bool Library::openReadOnlySqlite(const QString& path)
{
    m_readOnly = true;
    const QString options
        = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(kBusyTimeout.count());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(options);
    if (!m_db.open())
        return fail(cannotOpenError(m_location, m_db.lastError()));
    QSqlError first;
    {
        QSqlQuery probe(m_db);
        if (probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
            return true;
        first = probe.lastError();
    }
    // A library in write-ahead-log mode is read with the log's index beside
    // it, which a folder the user may not write cannot hold once its owner
    // has closed the library: the file is then read as it stands, its
    // owner's changes all in it.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(
        QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
    m_db.setConnectOptions(options + QStringLiteral(";QSQLITE_OPEN_URI"));
    QSqlQuery probe(m_db);
    if (m_db.open() && probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
        return true;
    return fail(databaseError(first));
}

bool Library::openPostgres(const DatabaseLocation& location)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(driverMissing(QStringLiteral("PostgreSQL"), QStringLiteral("libqt6sql6-psql")));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(location.host);
    m_db.setPort(location.port);
    m_db.setUserName(location.user);
    m_db.setDatabaseName(location.database);
    // No password is ever set: libpq reads it from the password file or
    // PGPASSWORD. The options are the program's own texts, never the user's:
    // sslmode is one of libpq's words, checked when the URL was read.
    QString options = QStringLiteral("connect_timeout=10;application_name=audrel");
    if (!location.sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + location.sslMode;
    m_db.setConnectOptions(options);
    if (!m_db.open())
        return fail(cannotOpenError(m_location, m_db.lastError()));
    // The server's notices are no user's business: none is sent below a
    // warning, and none that comes reaches the terminal.
    postgres::keepNoticesQuiet(m_db);
    return runStatement(m_db, QStringLiteral("SET client_min_messages = warning"), &m_error);
}

bool Library::checkTables(Opening opening)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString sql = m_location.backend == Backend::Sqlite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                         " AND name NOT LIKE 'sqlite%'")
        : QStringLiteral("SELECT table_name FROM information_schema.tables"
                         " WHERE table_schema = current_schema()");
    if (!query.exec(sql))
        return fail(databaseError(query.lastError()));
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    if (tables.contains(QStringLiteral("schema_version")))
        return true;
    // An SQLite file holds one program's tables; a PostgreSQL database may
    // hold several programs', and only the library's own names clash.
    const bool foreign = m_location.backend == Backend::Sqlite
        ? !tables.isEmpty()
        : std::any_of(tables.cbegin(), tables.cend(),
            [](const QString& table) { return kLibraryTables.contains(table); });
    if (foreign)
        return fail(foreignDatabase(m_location));
    if (opening == Opening::MustExist)
        return fail(noLibrary(m_location, false));
    if (m_readOnly)
        return fail(readOnlyLibrary(m_location));
    return true;
}

bool Library::bringUpToDate()
{
    if (m_location.backend == Backend::Sqlite) {
        // WAL: readers never wait for a writer, and a writer's change
        // reaches the file whole or not at all. The mode stays with the
        // file: it is written once, never on every opening (a library
        // that may only be read is read in the mode it has).
        if (!m_readOnly) {
            QSqlQuery mode(m_db);
            if (!mode.exec(QStringLiteral("PRAGMA journal_mode")))
                return fail(databaseError(mode.lastError()));
            const bool wal = mode.next()
                && mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
            mode.finish();
            if (!wal && !runStatement(m_db, QStringLiteral("PRAGMA journal_mode = WAL"), &m_error))
                return false;
        }
        if (!runStatement(m_db, QStringLiteral("PRAGMA foreign_keys = ON"), &m_error))
            return false;
    }
    if (!m_readOnly)
        return migrate(m_db, m_location.backend, &m_error);
    const std::optional<int> version = schemaVersion(m_db, &m_error);
    if (!version)
        return false;
    if (*version > latestSchemaVersion())
        return migrate(m_db, m_location.backend, &m_error); // refuses without writing
    if (*version < latestSchemaVersion())
        return fail(readOnlyLibrary(m_location, true));
    return true;
}

bool Library::lostConnection() const
{
    if (m_location.backend != Backend::Postgres || !m_wasOpen)
        return false;
    // The server ended the connection (57P01 on a restart, 57P02 on a
    // crash), or libpq found it gone.
    return !isOpen() || postgres::connectionLost(m_db)
        || m_error.code.startsWith(QLatin1String("57P"))
        || m_error.code.startsWith(QLatin1String("08"));
}

template<typename Work> auto Library::reconnectingOnce(Work&& work) -> decltype(work())
{
    // A connection the watch found ended, and not made again yet.
    if (!isOpen() && lostConnection() && !open(m_location, m_opening))
        return decltype(work()) {};
    auto result = work();
    if (!result && lostConnection()) {
        // A watching connection may have missed notifications meanwhile.
        m_missedChanges = m_missedChanges || m_watch != nullptr;
        if (open(m_location, m_opening))
            result = work();
    }
    if (!result)
        m_error = namedDatabaseError(m_location, m_error);
    return result;
}

void Library::connectionEnded()
{
    closeConnection();
    m_missedChanges = true;
    reconnectLater(kFirstReconnect);
}

void Library::reconnectLater(std::chrono::milliseconds delay)
{
    if (!m_watch)
        return;
    m_reconnectDelay = delay;
    m_watch->later(delay, [this] {
        // A call made it again meanwhile.
        if (isOpen())
            return;
        if (!open(m_location, m_opening))
            reconnectLater(std::min(m_reconnectDelay * 2, kLongestReconnect));
    });
}

bool Library::watchChanges(std::function<void()> changed)
{
    m_changed = std::move(changed);
    if (!m_watch) {
        m_watch = std::make_unique<ChangeWatch>(ChangeWatch::Hooks {
            [this] {
                if (m_changed)
                    m_changed();
            },
            [this] { return changedElsewhere().value_or(false); },
            [this] { connectionEnded(); },
        });
    }
    // A library not open yet is watched from its opening on.
    if (!isOpen())
        return true;
    m_dataVersion.reset();
    (void)changedElsewhere();
    if (!m_watch->attach(m_db, m_location)) {
        m_error = namedDatabaseError(m_location, databaseError(m_db.driver()->lastError()));
        return false;
    }
    return true;
}

std::optional<bool> Library::changedElsewhere()
{
    if (m_location.backend != Backend::Sqlite)
        return false;
    if (!ensureOpen())
        return std::nullopt;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) {
        m_error = namedDatabaseError(m_location, databaseError(query.lastError()));
        return std::nullopt;
    }
    const qint64 version = query.value(0).toLongLong();
    const bool changed = m_dataVersion && *m_dataVersion != version;
    m_dataVersion = version;
    return changed;
}

bool Library::notifyChange(SqlTransaction& transaction, const QString& what)
{
    if (m_location.backend != Backend::Postgres)
        return true;
    // Delivered by the server when the transaction commits, to every
    // connection that listens (ChangeWatch.h).
    QSqlQuery& notify = transaction.query();
    notify.prepare(QStringLiteral("SELECT pg_notify(?, ?)"));
    notify.addBindValue(QLatin1String(kChangeChannel));
    notify.addBindValue(what);
    return runQuery(notify, &m_error);
}

std::optional<ImportResult> Library::importFile(
    const QString& path, const DescriptiveFields& fields)
{
    const files::FileBytes file = files::readFileCapped(path, files::kMaxDataFileBytes);
    if (!file.ok()) {
        m_error = libraryError(
            LibraryProblem::FileUnreadable, file.reasonInEnglish(), file.reasonInPortuguese());
        return std::nullopt;
    }
    return importBytes(file.bytes, fields);
}

std::optional<qint64> Library::idOfHash(SqlTransaction& transaction, const QString& sha256)
{
    QSqlQuery& query = transaction.query();
    query.prepare(QStringLiteral("SELECT id FROM measurement WHERE sha256 = ?"));
    query.addBindValue(sha256);
    if (!runQuery(query, &m_error))
        return std::nullopt;
    if (!query.next()) {
        (void)failNotFound(0);
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool Library::insertMeasurement(SqlTransaction& transaction, const MeasurementFacts& facts,
    qint64 fileSize, const DescriptiveFields& fields)
{
    QSqlQuery& insert = transaction.query();
    // Another program may take in the same bytes at the same moment (on
    // PostgreSQL, where writers do not wait for each other's transaction
    // before this statement): the row that comes second is not added.
    insert.prepare(QStringLiteral(
        "INSERT INTO measurement (sha256, kind, start_stamp, seconds, statistics, leq, dose, twa,"
        " worker, company, department, note, file_size, imported_at, sample_seconds)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (sha256) DO NOTHING"));
    insert.addBindValue(facts.sha256);
    insert.addBindValue(kindText(facts.kind));
    insert.addBindValue(storedText(facts.start));
    insert.addBindValue(facts.seconds);
    insert.addBindValue(storedText(facts.statisticsCells.join(QLatin1Char('\t'))));
    insert.addBindValue(optionalNumber(facts.leq));
    insert.addBindValue(optionalNumber(facts.dose));
    insert.addBindValue(optionalNumber(facts.twa));
    insert.addBindValue(storedText(fields.worker));
    insert.addBindValue(storedText(fields.company));
    insert.addBindValue(storedText(fields.department));
    insert.addBindValue(storedText(fields.note));
    insert.addBindValue(fileSize);
    insert.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    insert.addBindValue(facts.sampleSeconds);
    return runQuery(insert, &m_error);
}

bool Library::insertDetails(
    SqlTransaction& transaction, qint64 id, const MeasurementFacts& facts, const QByteArray& bytes)
{
    if (m_location.backend == Backend::Postgres) {
        if (!postgres::copyFileBytes(m_db, id, bytes, &m_error))
            return false;
    } else if (sqlite::canWritePieces(m_db)) {
        // A blob of zeros the file's size, written over a piece at a time.
        QSqlQuery& file = transaction.query();
        file.prepare(QStringLiteral(
            "INSERT INTO measurement_file (measurement_id, bytes) VALUES (?, zeroblob(?))"));
        file.addBindValue(id);
        file.addBindValue(qint64(bytes.size()));
        if (!runQuery(file, &m_error))
            return false;
        file.finish();
        if (!sqlite::writeFileBytes(m_db, id, bytes, &m_error))
            return false;
    } else {
        // Bound whole: SQLite makes the row in memory, a copy of the file.
        QSqlQuery& file = transaction.query();
        file.prepare(
            QStringLiteral("INSERT INTO measurement_file (measurement_id, bytes) VALUES (?, ?)"));
        file.addBindValue(id);
        file.addBindValue(bytes);
        if (!runQuery(file, &m_error))
            return false;
    }

    QSqlQuery& setting = transaction.query();
    setting.prepare(
        QStringLiteral("INSERT INTO measurement_setting"
                       " (measurement_id, position, title, value) VALUES (?, ?, ?, ?)"));
    for (int position = 0; position < files::kSettingsCount; ++position) {
        const files::SettingsPair& pair = facts.settings[std::size_t(position)];
        setting.addBindValue(id);
        setting.addBindValue(position);
        setting.addBindValue(storedText(pair.title));
        setting.addBindValue(storedText(pair.value));
        if (!runQuery(setting, &m_error))
            return false;
    }

    QSqlQuery& level = transaction.query();
    level.prepare(QStringLiteral("INSERT INTO measurement_level"
                                 " (measurement_id, level_db, seconds) VALUES (?, ?, ?)"));
    for (int db = 0; db < exposure::kWholeDbSize; ++db) {
        const std::uint32_t seconds = facts.wholeDb[std::size_t(db)];
        if (seconds == 0)
            continue;
        level.addBindValue(id);
        level.addBindValue(db);
        level.addBindValue(qint64(seconds));
        if (!runQuery(level, &m_error))
            return false;
    }
    return true;
}

std::optional<ImportResult> Library::importBytes(
    const QByteArray& bytes, const DescriptiveFields& fields)
{
    if (!isOpen() && !m_wasOpen && !ensureOpen())
        return std::nullopt;
    const std::optional<MeasurementFacts> facts = measurementFacts(bytes, &m_error);
    if (!facts)
        return std::nullopt;
    return reconnectingOnce([&] { return attemptImport(bytes, *facts, fields); });
}

std::optional<ImportResult> Library::attemptImport(
    const QByteArray& bytes, const MeasurementFacts& facts, const DescriptiveFields& fields)
{
    if (!ensureWritable())
        return std::nullopt;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Write, &m_error);
    if (!transaction.ok())
        return std::nullopt;
    const std::optional<ImportResult> result = importInto(transaction, facts, bytes, fields);
    if (!result)
        return std::nullopt;
    if (result->isNew && !notifyChange(transaction, QStringLiteral("import %1").arg(result->id)))
        return std::nullopt;
    if (!transaction.commit())
        return std::nullopt;
    return result;
}

std::optional<ImportResult> Library::importInto(SqlTransaction& transaction,
    const MeasurementFacts& facts, const QByteArray& bytes, const DescriptiveFields& fields)
{
    QSqlQuery& known = transaction.query();
    known.prepare(QStringLiteral("SELECT id FROM measurement WHERE sha256 = ?"));
    known.addBindValue(facts.sha256);
    if (!runQuery(known, &m_error))
        return std::nullopt;
    if (known.next())
        return ImportResult {known.value(0).toLongLong(), false};

    if (!insertMeasurement(transaction, facts, bytes.size(), fields))
        return std::nullopt;
    const std::optional<qint64> id = idOfHash(transaction, facts.sha256);
    if (!id)
        return std::nullopt;
    // Whether the row is this program's or another's that was added in the
    // meantime (the insert then did nothing) is told by its file: a
    // measurement is never kept without one. (The count of rows an insert
    // added is not told alike by the two drivers.)
    QSqlQuery& hasFile = transaction.query();
    hasFile.prepare(QStringLiteral("SELECT 1 FROM measurement_file WHERE measurement_id = ?"));
    hasFile.addBindValue(*id);
    if (!runQuery(hasFile, &m_error))
        return std::nullopt;
    if (hasFile.next())
        return ImportResult {*id, false};
    if (!insertDetails(transaction, *id, facts, bytes))
        return std::nullopt;
    return ImportResult {*id, true};
}

std::optional<QList<MeasurementSummary>> Library::list(const ListFilter& filter)
{
    return reconnectingOnce([&] { return attemptList(filter); });
}

std::optional<QList<MeasurementSummary>> Library::attemptList(const ListFilter& filter)
{
    if (!ensureOpen())
        return std::nullopt;
    Conditions conditions;
    if (filter.worker)
        conditions.add(QStringLiteral("worker = ?"), storedText(*filter.worker));
    if (filter.company)
        conditions.add(QStringLiteral("company = ?"), storedText(*filter.company));
    if (filter.department)
        conditions.add(QStringLiteral("department = ?"), storedText(*filter.department));
    // Starts are "yyyy/mm/dd hh:mm:ss": a day's starts lie between the day's
    // date and the next day's.
    if (filter.from)
        conditions.add(QStringLiteral("start_stamp >= ?"), dayText(*filter.from));
    if (filter.to)
        conditions.add(QStringLiteral("start_stamp < ?"), dayText(filter.to->addDays(1)));
    if (filter.from || filter.to)
        conditions.add(QStringLiteral("start_stamp <> ?"), storedText(QString()));
    if (filter.minimumLeq)
        conditions.add(QStringLiteral("leq >= ?"), *filter.minimumLeq);

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ") + kSummaryColumns + QStringLiteral(" FROM measurement")
        + conditions.where() + QStringLiteral(" ORDER BY start_stamp, id"));
    conditions.bindTo(query);
    if (!runQuery(query, &m_error))
        return std::nullopt;
    QList<MeasurementSummary> rows;
    while (query.next())
        rows << summaryOf(query);
    if (query.lastError().isValid()) {
        m_error = databaseError(query.lastError());
        return std::nullopt;
    }
    return rows;
}

bool Library::readSettings(SqlTransaction& transaction, qint64 id, Measurement& measurement)
{
    QSqlQuery& query = transaction.query();
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT position, title, value FROM measurement_setting"
                                 " WHERE measurement_id = ? ORDER BY position"));
    query.addBindValue(id);
    if (!runQuery(query, &m_error))
        return false;
    while (query.next()) {
        const int position = query.value(0).toInt();
        if (position >= 0 && position < files::kSettingsCount) {
            measurement.settings[std::size_t(position)]
                = files::SettingsPair {query.value(1).toString(), query.value(2).toString()};
        }
    }
    return true;
}

bool Library::readLevels(SqlTransaction& transaction, qint64 id, Measurement& measurement)
{
    QSqlQuery& query = transaction.query();
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT level_db, seconds FROM measurement_level"
                                 " WHERE measurement_id = ?"));
    query.addBindValue(id);
    if (!runQuery(query, &m_error))
        return false;
    while (query.next()) {
        const int db = query.value(0).toInt();
        if (db >= 0 && db < exposure::kWholeDbSize)
            measurement.wholeDb[std::size_t(db)] = std::uint32_t(query.value(1).toLongLong());
    }
    return true;
}

std::optional<Measurement> Library::get(qint64 id)
{
    return reconnectingOnce([&] { return attemptGet(id); });
}

std::optional<Measurement> Library::attemptGet(qint64 id)
{
    if (!ensureOpen())
        return std::nullopt;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Read, &m_error);
    if (!transaction.ok())
        return std::nullopt;
    Measurement measurement;
    {
        QSqlQuery& query = transaction.query();
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT ") + kSummaryColumns
            + QStringLiteral(", sha256, file_size, imported_at FROM measurement WHERE id = ?"));
        query.addBindValue(id);
        if (!runQuery(query, &m_error))
            return std::nullopt;
        if (!query.next()) {
            (void)failNotFound(id);
            return std::nullopt;
        }
        measurement.summary = summaryOf(query);
        measurement.statisticsCells = query.value(8).toString().split(QLatin1Char('\t'));
        measurement.sha256 = query.value(10).toString();
        measurement.fileSize = query.value(11).toLongLong();
        measurement.importedAt = query.value(12).toString();
    }
    if (!readSettings(transaction, id, measurement) || !readLevels(transaction, id, measurement)
        || !transaction.commit())
        return std::nullopt;
    return measurement;
}

std::optional<QByteArray> Library::fileBytes(qint64 id)
{
    return reconnectingOnce([&] { return attemptFileBytes(id); });
}

std::optional<QByteArray> Library::attemptFileBytes(qint64 id)
{
    if (!ensureOpen())
        return std::nullopt;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Read, &m_error);
    if (!transaction.ok())
        return std::nullopt;
    std::optional<QByteArray> bytes = readFileBytes(transaction, id);
    if (!bytes || !transaction.commit())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> Library::readFileBytes(SqlTransaction& transaction, qint64 id)
{
    if (m_location.backend == Backend::Postgres) {
        // As one binary value: Qt's driver would have the server escape it
        // and unescape it again, four times the file's size in memory.
        bool found = false;
        std::optional<QByteArray> bytes = postgres::selectFileBytes(m_db, id, &found, &m_error);
        if (bytes && !found) {
            (void)failNotFound(id);
            return std::nullopt;
        }
        return bytes;
    }
    (void)transaction; // SQLite reads inside it on the same connection
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT bytes FROM measurement_file WHERE measurement_id = ?"));
    query.addBindValue(id);
    if (!runQuery(query, &m_error))
        return std::nullopt;
    if (!query.next()) {
        (void)failNotFound(id);
        return std::nullopt;
    }
    return query.value(0).toByteArray();
}

std::optional<qint64> Library::findFile(const QString& sha256)
{
    return reconnectingOnce([&] { return attemptFindFile(sha256); });
}

std::optional<qint64> Library::attemptFindFile(const QString& sha256)
{
    if (!ensureOpen())
        return std::nullopt;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Read, &m_error);
    if (!transaction.ok())
        return std::nullopt;
    const std::optional<qint64> id = idOfHash(transaction, sha256);
    if (!id) {
        if (m_error.problem == LibraryProblem::NotFound) {
            m_error = libraryError(LibraryProblem::NotFound,
                QStringLiteral("the file is not in the library"),
                QString::fromUtf8("o arquivo não está na biblioteca"));
        }
        return std::nullopt;
    }
    if (!transaction.commit())
        return std::nullopt;
    return id;
}

bool Library::saveFile(qint64 id, const QString& path)
{
    const std::optional<QByteArray> bytes = fileBytes(id);
    if (!bytes)
        return false;
    QString why;
    if (!files::saveDataFile(path, *bytes, &why)) {
        return fail(libraryError(LibraryProblem::WriteFailed, why,
            QString::fromUtf8("não foi possível gravar o arquivo: %1").arg(why)));
    }
    return true;
}

bool Library::update(qint64 id, const DescriptiveFields& fields)
{
    return reconnectingOnce([&] { return attemptUpdate(id, fields); });
}

bool Library::attemptUpdate(qint64 id, const DescriptiveFields& fields)
{
    if (!ensureWritable())
        return false;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Write, &m_error);
    if (!transaction.ok())
        return false;
    QSqlQuery& query = transaction.query();
    query.prepare(QStringLiteral(
        "UPDATE measurement SET worker = ?, company = ?, department = ?, note = ? WHERE id = ?"));
    query.addBindValue(storedText(fields.worker));
    query.addBindValue(storedText(fields.company));
    query.addBindValue(storedText(fields.department));
    query.addBindValue(storedText(fields.note));
    query.addBindValue(id);
    if (!runQuery(query, &m_error))
        return false;
    if (query.numRowsAffected() < 1)
        return failNotFound(id);
    return notifyChange(transaction, QStringLiteral("update %1").arg(id)) && transaction.commit();
}

bool Library::remove(qint64 id)
{
    return reconnectingOnce([&] { return attemptRemove(id); });
}

bool Library::attemptRemove(qint64 id)
{
    if (!ensureWritable())
        return false;
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Write, &m_error);
    if (!transaction.ok())
        return false;
    // The details first: they refer to the measurement.
    for (const QString& sql :
        {QStringLiteral("DELETE FROM measurement_level WHERE measurement_id = ?"),
            QStringLiteral("DELETE FROM measurement_setting WHERE measurement_id = ?"),
            QStringLiteral("DELETE FROM measurement_file WHERE measurement_id = ?")}) {
        QSqlQuery& query = transaction.query();
        query.prepare(sql);
        query.addBindValue(id);
        if (!runQuery(query, &m_error))
            return false;
    }
    QSqlQuery& query = transaction.query();
    query.prepare(QStringLiteral("DELETE FROM measurement WHERE id = ?"));
    query.addBindValue(id);
    if (!runQuery(query, &m_error))
        return false;
    if (query.numRowsAffected() < 1)
        return failNotFound(id);
    return notifyChange(transaction, QStringLiteral("remove %1").arg(id)) && transaction.commit();
}

std::optional<QList<DailyRow>> Library::dailySummary(const DailyFilter& filter)
{
    return reconnectingOnce([&] { return attemptDailySummary(filter); });
}

std::optional<QList<DailyRow>> Library::attemptDailySummary(const DailyFilter& filter)
{
    if (!ensureOpen())
        return std::nullopt;
    // One snapshot for the list and every file read after it.
    SqlTransaction transaction(m_db, m_location.backend, SqlTransaction::Intent::Read, &m_error);
    if (!transaction.ok())
        return std::nullopt;
    Conditions conditions;
    if (filter.worker)
        conditions.add(QStringLiteral("worker = ?"), storedText(*filter.worker));
    if (filter.company)
        conditions.add(QStringLiteral("company = ?"), storedText(*filter.company));
    struct Kept
    {
        qint64 id;
        QString worker;
        int sampleSeconds;
    };
    QList<Kept> measurements;
    {
        QSqlQuery& query = transaction.query();
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT id, worker, sample_seconds FROM measurement")
            + conditions.where() + QStringLiteral(" ORDER BY start_stamp, id"));
        conditions.bindTo(query);
        if (!runQuery(query, &m_error))
            return std::nullopt;
        while (query.next()) {
            measurements << Kept {query.value(0).toLongLong(), query.value(1).toString(),
                std::max(1, query.value(2).toInt())};
        }
    }

    // One file in memory at a time.
    DailySummaryBuilder builder(filter.from, filter.to);
    for (const Kept& m : measurements) {
        const std::optional<QByteArray> bytes = readFileBytes(transaction, m.id);
        if (!bytes)
            return std::nullopt;
        builder.add(m.id, m.worker, files::readDataFile(*bytes), m.sampleSeconds);
    }
    if (!transaction.commit())
        return std::nullopt;
    return builder.rows();
}

} // namespace audrel::library
