// SPDX-License-Identifier: GPL-3.0-or-later
// What only the SQLite file has: its journal mode, and a disk that fills up.
#include "MeasurementFiles.h"
#include "StoreFixture.h"
#include "support/FullDisk.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;
using namespace audrel::library::test;

TEST(SqliteStore, FileIsInWriteAheadLogMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("biblioteca.sqlite");
    Library library;
    ASSERT_TRUE(library.open(path)) << library.lastError().inEnglish.toStdString();
    RawDatabase raw(path);
    EXPECT_EQ(raw.value("PRAGMA journal_mode").toString(), "wal");
}

TEST(SqliteStore, NotADatabaseIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.sqlite");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    Library library;
    EXPECT_FALSE(library.open(path));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::Database);
    EXPECT_FALSE(library.isOpen());
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray(8192, 'x'));
}

TEST(SqliteStore, FullDiskLeavesNoHalfRow)
{
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        // The tables and a small file fit, then only 16 KB is left, too
        // little for a file of 60 KB.
        testsupport::FullFolder disk(fault);
        ASSERT_TRUE(disk.isReady());
        const QString path = disk.filePath("biblioteca.sqlite");
        Library library;
        ASSERT_TRUE(library.open(path)) << library.lastError().inEnglish.toStdString();
        const auto small
            = library.importBytes(recording(at(2024, 3, 5, 8), 60), {"Ana", "", "", ""});
        ASSERT_TRUE(small) << library.lastError().inEnglish.toStdString();
        RawDatabase raw(path);
        const QString before = raw.rowCounts();

        disk.fill(16 * 1024);
        const QByteArray large = recording(at(2024, 3, 6, 8), 2000);
        EXPECT_FALSE(library.importBytes(large, {"Ana", "", "", ""}));
        EXPECT_EQ(library.lastError().problem, LibraryProblem::Database);
        // SQLite says "full" for ENOSPC and "disk I/O error" for EFBIG.
        EXPECT_TRUE(library.lastError().inEnglish.contains(
            fault == testsupport::DiskFault::FullTmpfs ? "full" : "I/O error"))
            << library.lastError().inEnglish.toStdString();
        EXPECT_EQ(raw.rowCounts(), before);
        const auto rows = library.list();
        ASSERT_TRUE(rows) << library.lastError().inEnglish.toStdString();
        ASSERT_EQ(rows->size(), 1);
        EXPECT_EQ(rows->at(0).id, small->id);

        // With room again (the tables, the write-ahead log and its index take
        // about 150 KB by now) the same file goes in whole.
        disk.makeRoom();
        const auto imported = library.importBytes(large, {"Ana", "", "", ""});
        ASSERT_TRUE(imported) << library.lastError().inEnglish.toStdString();
        EXPECT_TRUE(imported->isNew);
        EXPECT_EQ(*library.fileBytes(imported->id), large);
    }
}
