// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a data file where the disk refuses the bytes: never reported as
// saved, and a file that stood there before is left as it was.
#include "files/DataFileSave.h"

#include "support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel;
using testsupport::DiskFault;
using testsupport::FileSizeLimit;
using testsupport::FullFolder;

namespace {

QByteArray surveyBytes(qsizetype size)
{
    QByteArray bytes;
    for (int n = 1; bytes.size() < size; ++n)
        bytes += QByteArray::number(n) + "\t2026/12/12 10:00:00\t85.3\t\r\n";
    return bytes;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DataFileSave, WritesTheWholeFileAndReportsProgress)
{
    QTemporaryDir dir;
    const QByteArray bytes = surveyBytes(3 << 20);
    qsizetype last = 0;
    int calls = 0;
    QString error;
    ASSERT_TRUE(files::saveDataFile(dir.filePath(QStringLiteral("a.dosi")), bytes, &error,
        [&](qsizetype written) {
            EXPECT_GT(written, last);
            last = written;
            ++calls;
        }))
        << qPrintable(error);
    EXPECT_EQ(contentsOf(dir.filePath(QStringLiteral("a.dosi"))), bytes);
    EXPECT_EQ(last, bytes.size());
    EXPECT_GE(calls, 3);
}

TEST(DataFileSave, AFullDiskIsNeverReportedAsSaved)
{
    // A short file goes to the system only when the write buffer is flushed:
    // with no room at all, and with one page of room (the file would be cut
    // at 4096 bytes), the flush is where the disk says no. A long one is
    // refused by the writes themselves.
    const struct
    {
        qint64 room;
        qsizetype size;
    } cases[] = {{0, 2000}, {4096, 10000}, {4096, 64 * 1024}};
    for (const DiskFault fault : testsupport::diskFaults()) {
        for (const auto& [room, size] : cases) {
            SCOPED_TRACE(::testing::Message() << fault << ", room " << room << ", size " << size);
            FullFolder full(fault);
            ASSERT_TRUE(full.isReady());
            full.fill(room);
            const QString target = full.filePath(QStringLiteral("survey.dosi"));
            QString error;
            EXPECT_FALSE(files::saveDataFile(target, surveyBytes(size), &error));
            full.makeRoom();
            EXPECT_TRUE(error.startsWith(target)) << qPrintable(error);
            // A write cut short leaves Qt no reason to give; a refused one says it.
            if (room == 0)
                EXPECT_TRUE(error.contains(full.reasonInPortuguese())) << qPrintable(error);
            EXPECT_EQ(full.entries(), QStringList()) << "no half file where the user looks for it";
        }
    }
}

TEST(DataFileSave, AFileTooLargeForTheSystemKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("survey.dosi"));
    const QByteArray before = surveyBytes(100);
    ASSERT_TRUE(files::saveDataFile(target, before, nullptr));

    for (const qsizetype size : {10000, 64 * 1024}) {
        QString error;
        {
            FileSizeLimit limit(8192);
            EXPECT_FALSE(files::saveDataFile(target, surveyBytes(size), &error)) << size;
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(contentsOf(target), before);
    }
}

TEST(DataFileSave, AFolderThatIsNotThereSaysSo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("gone/survey.dosi"));
    QString error;
    EXPECT_FALSE(files::saveDataFile(target, "x", &error));
    EXPECT_TRUE(error.startsWith(target));
}
