// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileRead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace audrel::files;

namespace {

// A failed open is recorded as a test failure, but the path is still returned, so the case table
// can still be built.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(FileRead, ReadsRegularFilesUpToTheCapAndRefusesTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Eight bytes against a cap of 8 is the boundary. Exactly eight is read, and nine ("one byte
    // over") is refused.
    const QByteArray eight("12345678");

    struct Case
    {
        const char* name;
        QString path;
        qint64 cap;
        FileReadProblem problem;
    };
    const Case cases[] = {
        {"at the cap", writeFile(dir, "eight", eight), 8, FileReadProblem::None},
        {"empty", writeFile(dir, "empty", {}), 8, FileReadProblem::None},
        {"one byte over", writeFile(dir, "nine", eight + '9'), 8, FileReadProblem::TooLarge},
        {"folder", dir.path(), 8, FileReadProblem::Folder},
        // Opened, these would block (the FIFO) or never end (the device).
        {"FIFO", fifo, 8, FileReadProblem::NotRegularFile},
        {"endless device", QStringLiteral("/dev/zero"), 8, FileReadProblem::NotRegularFile},
        {"missing", dir.filePath(QStringLiteral("missing")), 8, FileReadProblem::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileBytes read = readFileCapped(c.path, c.cap);
        EXPECT_EQ(read.problem, c.problem);
        // ok() must be true exactly when the problem is None, including for the empty file.
        EXPECT_EQ(read.ok(), c.problem == FileReadProblem::None);
        if (read.ok()) {
            EXPECT_TRUE(read.reasonInEnglish().isEmpty());
            continue;
        }
        // A refused read carries no bytes. Both reasons must be non-empty and fit on one line.
        EXPECT_TRUE(read.bytes.isEmpty());
        for (const QString& reason : {read.reasonInEnglish(), read.reasonInPortuguese()}) {
            EXPECT_FALSE(reason.isEmpty());
            EXPECT_FALSE(reason.contains(QLatin1Char('\n')));
        }
    }
    // The file at the cap comes back byte for byte, not just with no problem.
    EXPECT_EQ(readFileCapped(cases[0].path, 8).bytes, eight);
}

TEST(FileRead, ReasonsNameTheCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, "big", QByteArray(10, 'x'));
    // Resizing to one byte over the cap makes a sparse file. The size alone has to trigger
    // TooLarge, since nothing is actually written.
    QFile(path).resize(kMaxDataFileBytes + 1); // sparse: nothing is written
    const FileBytes read = readFileCapped(path, kMaxDataFileBytes);
    // The expected text shows the kMaxDataFileBytes cap written into the reason as 512 MB, in both
    // languages.
    EXPECT_EQ(read.reasonInEnglish(), QStringLiteral("larger than 512 MB"));
    EXPECT_EQ(
        read.reasonInPortuguese(), QString::fromUtf8("arquivo grande demais, mais de 512 MB"));
    // A folder and an endless device each get their own Portuguese reason, distinct from the
    // too-large one.
    EXPECT_EQ(readFileCapped(dir.path(), 8).reasonInPortuguese(),
        QString::fromUtf8("é uma pasta, não um arquivo"));
    EXPECT_EQ(readFileCapped(QStringLiteral("/dev/zero"), 8).reasonInPortuguese(),
        QString::fromUtf8("não é um arquivo comum"));
}
