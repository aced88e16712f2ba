// SPDX-License-Identifier: GPL-3.0-or-later
// A data file read piece by piece gives the items, samples and refusals of
// the same file read whole, wherever the pieces happen to end.
#include "files/DataFileReader.h"
#include "files/DataFileStream.h"
#include "files/FileRead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace audrel::files;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QList<QByteArray> wholeItems(const QByteArray& bytes)
{
    QList<QByteArray> items;
    ItemScanner scanner(bytes);
    QByteArrayView item;
    while (scanner.next(item))
        items << item.toByteArray();
    return items;
}

QList<QByteArray> streamedItems(const QString& path, qsizetype bufferBytes)
{
    QList<QByteArray> items;
    FileStream file(path, kMaxDataFileBytes);
    ItemStream stream(file, bufferBytes);
    QByteArrayView item;
    while (stream.next(item))
        items << item.toByteArray();
    EXPECT_TRUE(file.ok());
    return items;
}

} // namespace

// Every way an item can end, met by every buffer size from one byte up: a
// CR LF cut between its two bytes, a lone CR or LF, a comma, blanks before
// an item and at the very end, an empty line, a line longer than the buffer.
TEST(FileStream, ItemsAreTheSameWhereverAPieceEnds)
{
    QTemporaryDir dir;
    const QByteArray texts[] = {
        "",
        "a",
        "a\r\n",
        "a\r\nb\r\n\r\n  c\rd\ne,f,,\r\n   ",
        "Real Time Data\r\n\r\n\r\n\r\n\r\nx:1\r\n\r",
        "1\t2024/03/05 10:00:01\t90.0\t\r\n2\t2024/03/05 10:00:02\t----\t\r\nLFMax dB:90.0\r\n",
        QByteArray(300, 'x') + "\r\n" + QByteArray(70, ' ') + "y\n\n\r\r,",
    };
    int n = 0;
    for (const QByteArray& text : texts) {
        const QString path = writeFile(dir, QStringLiteral("t%1").arg(++n), text);
        const QList<QByteArray> expected = wholeItems(text);
        for (const qsizetype buffer : {1, 2, 3, 5, 16, 64, 1 << 18}) {
            SCOPED_TRACE(::testing::Message() << "text " << n << ", buffer " << buffer);
            EXPECT_EQ(streamedItems(path, buffer), expected);
        }
    }
}

TEST(FileStream, RefusesWhatReadingWholeRefuses)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString nine = writeFile(dir, QStringLiteral("nine"), "123456789");
    const struct
    {
        const char* name;
        QString path;
        FileReadProblem problem;
    } cases[] = {
        {"over the cap", nine, FileReadProblem::TooLarge},
        {"folder", dir.path(), FileReadProblem::Folder},
        {"FIFO", fifo, FileReadProblem::NotRegularFile}, // a plain open would wait
        {"endless device", QStringLiteral("/dev/zero"), FileReadProblem::NotRegularFile},
        {"missing", dir.filePath(QStringLiteral("missing")), FileReadProblem::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileStream file(c.path, 8);
        EXPECT_EQ(file.status().problem, c.problem);
        EXPECT_EQ(file.status().reasonInEnglish(), readFileCapped(c.path, 8).reasonInEnglish());
        char byte = 0;
        EXPECT_EQ(file.read(&byte, 1), -1);
    }
}

// A pass reads the same contents as the whole file gives, and another pass
// after it the same again; a sample's views serve only during its call.
TEST(FileStream, PassesGiveTheContentsOfTheWholeFile)
{
    QTemporaryDir dir;
    QByteArray bytes
        = "Real Time Data\r\n\r\n\r\n\r\n\r\nPonderação de tempo:Fast\r\n"
          "Ponderação de frequência:A\r\nNível de Limiar:80\r\nNível de critério:85\r\n"
          "Taxa de troca:3\r\nPeak Type:Llpk\r\nEscala:70-140\r\n\r\n 1 \r\n"
          "No.s\tPausa\tRetorno\tperíodo\r\n1\t10:00:04\t10:00:07\t3\r\n"
          "Dose\tLeq\r\n0.05\t89.8\r\nNo.s\t      Data  Hora    \tdB\r\n";
    for (int i = 1; i <= 5000; ++i)
        bytes += QByteArray::number(i) + "\t2024/03/05 10:" + QByteArray::number(10 + i / 600) + ':'
            + QByteArray::number(10 + i % 50) + "\t9" + QByteArray::number(i % 10) + ".5\t\r\n";
    bytes += "LFMax dB:99.5\r\n";
    const QString path = writeFile(dir, QStringLiteral("long.dosi"), bytes);
    const DataFileContents whole = readDataFile(bytes);

    FileStream file(path, kMaxDataFileBytes);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        DataFileContents streamed;
        QList<QByteArray> samples;
        ASSERT_TRUE(scanDataFile(
            file, streamed, [&](qint64 row, QByteArrayView dateTime, QByteArrayView level) {
                samples << QByteArray::number(row) + '|' + dateTime.toByteArray() + '|'
                        + level.toByteArray();
            }));
        EXPECT_EQ(streamed.firstLine, whole.firstLine);
        EXPECT_EQ(streamed.settings, whole.settings);
        EXPECT_EQ(streamed.pauseRows, whole.pauseRows);
        EXPECT_EQ(streamed.statisticsCells, whole.statisticsCells);
        EXPECT_EQ(streamed.maximumValue, QStringLiteral("99.5"));
        EXPECT_EQ(streamed.itemCount, whole.itemCount);
        ASSERT_EQ(samples.size(), 5000);
        EXPECT_EQ(samples.first(), "1|2024/03/05 10:10:11|91.5");
        EXPECT_EQ(samples.last(), "5000|2024/03/05 10:18:10|90.5");
    }
}
