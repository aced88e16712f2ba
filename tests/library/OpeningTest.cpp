// SPDX-License-Identifier: GPL-3.0-or-later
// What opening a library may and may not do: reading makes no library (no
// file, no folder, no tables); another program's database is refused before
// anything in it changes; a database's failure is told naming the library,
// with the database's own words after a dash.
#include "MeasurementFiles.h"
#include "StoreFixture.h"
#include "library/DatabaseErrorText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;
using namespace audrel::library::test;

namespace {

// Reads a whole file for a byte-for-byte comparison; a file that cannot be opened gives an empty
// array, which the caller rejects first so that a missing file cannot pass as unchanged.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An SQLite database as another program keeps it (a rollback journal, the
// SQLite default), with the tables given.
void makeForeignDatabase(const QString& path, const QStringList& statements)
{
    const QString name = QStringLiteral("other-program");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        // Closing ends every write before the bytes are taken as the reference for the comparison
        // that follows.
        db.close();
    }
    // The connection is removed only after the block has destroyed the QSqlDatabase and QSqlQuery
    // handles, since Qt warns when a connection is removed while handles to it still live.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TEST(Opening, ReadingMakesNoSqliteFileNorFolder)
{
    QTemporaryDir dir;
    // The folder "nova" does not exist yet, so the test can check that a refused opening did not
    // create the parent folder either.
    const QString folder = dir.filePath("nova");
    const QString path = folder + "/biblioteca.sqlite";
    Library library;
    // MustExist on a missing path fails with NoLibrary, and the English message carries the full
    // path.
    EXPECT_FALSE(library.open(path, Library::Opening::MustExist));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::NoLibrary);
    EXPECT_TRUE(library.lastError().inEnglish.contains(path))
        << library.lastError().inEnglish.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));

    // An empty file (made by hand, or by an older version's reading) is no
    // library either, and stays empty.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(library.open(path, Library::Opening::MustExist));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::NoLibrary);
    // The size stays 0: refusing the empty file wrote nothing to it, not even an SQLite header.
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // Only the database name is listed, so no -wal, -shm or journal file was left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {"biblioteca.sqlite"});

    // Taking files in makes it.
    ASSERT_TRUE(library.open(path)) << library.lastError().inEnglish.toStdString();
    ASSERT_TRUE(library.importBytes(recording(at(2024, 3, 5, 8), 60)));
    library.close();
    // Reopening with MustExist now succeeds and lists the one imported measurement, so the earlier
    // refusals came from the file's content and not from its path.
    ASSERT_TRUE(library.open(path, Library::Opening::MustExist))
        << library.lastError().inEnglish.toStdString();
    EXPECT_EQ(library.list()->size(), 1);
}

TEST(Opening, AnotherProgramsSqliteFileIsLeftByteForByte)
{
    const QStringList databases[] = {
        // Its own table named as the library's.
        {"CREATE TABLE measurement (id INTEGER PRIMARY KEY, place TEXT)",
            "INSERT INTO measurement (place) VALUES ('sala 2')"},
        // Tables of its own only.
        {"CREATE TABLE notes (text TEXT)", "INSERT INTO notes VALUES ('x')"},
    };
    for (const QStringList& statements : databases) {
        SCOPED_TRACE(statements.first().toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("outro.sqlite");
        makeForeignDatabase(path, statements);
        const QByteArray before = contentsOf(path);
        // Without this check, a failed read on both sides would make the later equality hold for
        // nothing.
        ASSERT_FALSE(before.isEmpty());
        // Both modes must refuse, including MayCreate.
        for (const Library::Opening opening :
            {Library::Opening::MayCreate, Library::Opening::MustExist}) {
            // A fresh Library for each mode, so lastError and isOpen describe that attempt alone.
            Library library;
            EXPECT_FALSE(library.open(path, opening));
            EXPECT_EQ(library.lastError().problem, LibraryProblem::ForeignDatabase);
            EXPECT_TRUE(library.lastError().inEnglish.contains(path));
            EXPECT_FALSE(library.isOpen());
        }
        // Byte equality covers the file header as well, so a switch to write-ahead logging would
        // be seen here, and also through the -wal file and the folder listing checked next.
        EXPECT_EQ(contentsOf(path), before) << "unchanged byte for byte";
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"outro.sqlite"});
    }
}

TEST(Opening, ReadingMakesNoTablesInAPostgresDatabaseAndAClashingTableIsRefused)
{
    testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
    AUDREL_NEEDS(server.isRunning(),
        "no PostgreSQL server for the tests: " << server.whyNot().toStdString());
    // An empty result means no database could be made; whyNot tells why.
    const QString empty = server.createDatabase();
    ASSERT_FALSE(empty.isEmpty()) << server.whyNot().toStdString();
    Library library;
    EXPECT_FALSE(library.open(empty, Library::Opening::MustExist));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::NoLibrary);
    // Only the public schema is counted, so the server's own catalog tables never count.
    const QString countTables = "SELECT COUNT(*) FROM information_schema.tables"
                                " WHERE table_schema = 'public'";
    {
        // The inner scope ends this raw connection before the library's next opening.
        RawDatabase raw(empty);
        EXPECT_EQ(raw.value(countTables).toInt(), 0);
    }

    // Another program's tables beside the library are its own business; a
    // table of the library's names without the library is refused.
    const QString shared = server.createDatabase();
    {
        RawDatabase raw(shared);
        ASSERT_TRUE(raw.exec("CREATE TABLE invoices (n INTEGER)")) << raw.error().toStdString();
    }
    // A table of another name (invoices) does not stop the library from opening.
    ASSERT_TRUE(library.open(shared)) << library.lastError().inEnglish.toStdString();
    library.close();
    const QString clash = server.createDatabase();
    {
        RawDatabase raw(clash);
        // The clashing table has the library's table name but a column of its own.
        ASSERT_TRUE(raw.exec("CREATE TABLE measurement (n INTEGER)")) << raw.error().toStdString();
    }
    EXPECT_FALSE(library.open(clash));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::ForeignDatabase);
    RawDatabase raw(clash);
    // Still one table after the refusal: nothing was created before the clash was found.
    EXPECT_EQ(raw.value(countTables).toInt(), 1);
}

TEST(DatabaseErrors, NameTheLibraryWithTheDatabasesWordsAfterADash)
{
    const struct
    {
        Backend backend;
        const char* code;
        const char* reason; // UTF-8; empty: the words alone
    } cases[] = {
        {Backend::Sqlite, "26", "não é uma base de dados SQLite"},
        {Backend::Sqlite, "13", "sem espaço no disco"},
        {Backend::Sqlite, "8", "a biblioteca só pode ser lida"},
        {Backend::Sqlite, "1032", "a biblioteca só pode ser lida"}, // SQLITE_READONLY_DBMOVED
        {Backend::Sqlite, "5", "a biblioteca está ocupada por outro programa"},
        {Backend::Sqlite, "1", ""},
        {Backend::Postgres, "57P01", "o servidor foi desligado ou reiniciado"},
        {Backend::Postgres, "08006", "a conexão com o servidor foi perdida"},
        {Backend::Postgres, "28P01", "o servidor recusou a autenticação"},
        {Backend::Postgres, "42501", "permissão negada"},
        {Backend::Postgres, "42P01", ""},
        {Backend::Postgres, "", ""},
    };
    DatabaseLocation where;
    where.sqlitePath = "/srv/equipe.sqlite";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        where.backend = c.backend;
        // The QSqlError carries "the words" as the database text and c.code as its code; the
        // driver text "driver" appears in neither expected message.
        LibraryError error
            = databaseError(QSqlError("driver", "the words", QSqlError::StatementError, c.code));
        const LibraryError named = namedDatabaseError(where, error);
        const QString reason = QString::fromUtf8(c.reason);
        // The English message never carries a translation, whatever the code.
        EXPECT_EQ(named.inEnglish, "library " + where.displayName() + ": the words");
        // With a known code the Portuguese reason comes first and the database's words follow an
        // em dash; with none, the words stand alone. For "26": "biblioteca <name>: não é uma base
        // de dados SQLite — the words".
        EXPECT_EQ(named.inPortuguese,
            "biblioteca " + where.displayName() + ": "
                + (reason.isEmpty() ? QStringLiteral("the words")
                                    : reason + QString::fromUtf8(" — the words")));
    }

    // A real one: a text file where the library should be.
    QTemporaryDir dir;
    const QString path = dir.filePath("notas.sqlite");
    QFile notes(path);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' have no SQLite header, so opening ends in SQLite's "file is not a
    // database", code 26 in the table above.
    notes.write(QByteArray(8192, 'x'));
    notes.close();
    Library library;
    EXPECT_FALSE(library.open(path));
    // For an SQLite location, the name shown is the file path itself.
    EXPECT_EQ(library.lastError().inEnglish, "library " + path + ": file is not a database");
    EXPECT_EQ(library.lastError().inPortuguese,
        "biblioteca " + path
            + QString::fromUtf8(": não é uma base de dados SQLite — file is not a database"));
}
