// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a data file where the disk refuses the bytes: never reported as
// saved, and a file that stood there before is left as it was.
#include "files/DataFileSave.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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
            // Every failing write names its cause, also one cut short.
            EXPECT_TRUE(error.startsWith(target + QStringLiteral(": ") + full.reasonInPortuguese()
                + QString::fromUtf8(" — ")))
                << qPrintable(error);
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
        // The cause named, never "Unknown error".
        EXPECT_EQ(error, target + QString::fromUtf8(": arquivo grande demais — File too large"));
        EXPECT_EQ(contentsOf(target), before);
    }
    FileSizeLimit limit(8192);
    const files::SaveOutcome outcome = files::writeDataFile(target, surveyBytes(64 * 1024));
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.reasonInEnglish, QStringLiteral("File too large"));
}

namespace {

// The type of what stands at `path`, following links; 0 when nothing does.
mode_t typeAt(const QString& path)
{
    struct stat found = {};
    return ::stat(QFile::encodeName(path).constData(), &found) == 0 ? (found.st_mode & S_IFMT) : 0;
}

} // namespace

TEST(DataFileSave, ADeviceOrFifoIsRefusedAndLeftInPlace)
{
    // Renaming a file over a device node or a FIFO replaces the node itself
    // (run as root, "-o /dev/null" would have replaced the system's). The
    // nodes are made in a folder of the test's own; the device one (the
    // numbers of /dev/full) only where the test may make device nodes.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("full"));
    const bool haveDevice
        = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    const QString linkToFifo = dir.filePath(QStringLiteral("to-fifo.csv"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString linkToDevice = dir.filePath(QStringLiteral("to-device.csv"));
    const QString folder = dir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));

    const struct
    {
        QString path;
        mode_t type;
        const char* reason;
    } cases[] = {
        {fifo, S_IFIFO, "não é um arquivo comum"},
        {linkToFifo, S_IFIFO, "não é um arquivo comum"},
        {device, S_IFCHR, "não é um arquivo comum"},
        {linkToDevice, S_IFCHR, "não é um arquivo comum"},
        {folder, S_IFDIR, "é uma pasta"},
    };
    if (haveDevice) {
        ASSERT_TRUE(QFile::link(device, linkToDevice));
    }
    for (const auto& c : cases) {
        if (c.type == S_IFCHR && !haveDevice)
            continue;
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(files::saveDataFile(c.path, surveyBytes(100), &error));
        EXPECT_TRUE(error.startsWith(c.path + QStringLiteral(": ") + QString::fromUtf8(c.reason)))
            << qPrintable(error);
        EXPECT_EQ(typeAt(c.path), c.type);
        EXPECT_FALSE(files::writeDataFile(c.path, "x").reasonInEnglish.isEmpty());
    }
    // Nothing was written beside them either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(),
        haveDevice ? 4 : 2);
    if (!haveDevice)
        GTEST_SKIP() << "no right to make a device node here: the FIFO cases ran";
}

TEST(DataFileSave, ALinkToAFileReplacesTheFileAndKeepsTheLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("survey.dosi"));
    ASSERT_TRUE(files::saveDataFile(target, "old", nullptr));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = dir.filePath(QStringLiteral("link.dosi"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(files::saveDataFile(link, "new", &error)) << qPrintable(error);
    EXPECT_EQ(contentsOf(target), "new");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    struct stat found = {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &found), 0);
    EXPECT_EQ(found.st_mode & 07777, 0600u);
}

TEST(DataFileSave, AFolderThatIsNotThereSaysSo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("gone/survey.dosi"));
    QString error;
    EXPECT_FALSE(files::saveDataFile(target, "x", &error));
    EXPECT_TRUE(error.startsWith(target));
}
