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

// Takes the free room of a folder down to `room` bytes, until it is removed.
class Ballast
{
public:
    Ballast(const QString& path, qint64 room)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (m_file.write(page) == page.size()) { }
        m_file.resize(qMax<qint64>(0, m_file.size() - room));
    }
    ~Ballast() { drop(); }
    void drop()
    {
        m_file.close();
        m_file.remove();
    }

private:
    QFile m_file;
};

TEST(SqliteStore, FullDiskLeavesNoHalfRow)
{
    // A 256 KB disk: the tables and a small file fit, then all but 16 KB is
    // taken, too little for a file of 60 KB.
    testsupport::FullFolder disk(200 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "cannot mount a small tmpfs (needs root)";
    const QString path = disk.filePath("biblioteca.sqlite");
    Library library;
    ASSERT_TRUE(library.open(path)) << library.lastError().inEnglish.toStdString();
    const auto small = library.importBytes(recording(at(2024, 3, 5, 8), 60), {"Ana", "", "", ""});
    ASSERT_TRUE(small) << library.lastError().inEnglish.toStdString();
    RawDatabase raw(path);
    const QString before = raw.rowCounts();

    Ballast ballast(disk.filePath("ballast"), 16 * 1024);
    const QByteArray large = recording(at(2024, 3, 6, 8), 2000);
    EXPECT_FALSE(library.importBytes(large, {"Ana", "", "", ""}));
    EXPECT_EQ(library.lastError().problem, LibraryProblem::Database);
    EXPECT_TRUE(library.lastError().inEnglish.contains("full"))
        << library.lastError().inEnglish.toStdString();
    EXPECT_EQ(raw.rowCounts(), before);
    const auto rows = library.list();
    ASSERT_TRUE(rows) << library.lastError().inEnglish.toStdString();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).id, small->id);

    // With room again (the tables, the write-ahead log and its index take
    // about 150 KB by now) the same file goes in whole.
    ballast.drop();
    ASSERT_TRUE(QFile::remove(disk.filePath(".filler")));
    const auto imported = library.importBytes(large, {"Ana", "", "", ""});
    ASSERT_TRUE(imported) << library.lastError().inEnglish.toStdString();
    EXPECT_TRUE(imported->isNew);
    EXPECT_EQ(*library.fileBytes(imported->id), large);
}
