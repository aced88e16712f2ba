// SPDX-License-Identifier: GPL-3.0-or-later
// Every figure audrel-cli stats prints, kept byte for byte: regression
// snapshots, not answers. The outputs in tests/data/stats-golden were printed
// by the command itself before its sums were made fast, over inputs built the
// same way on every run (short files, every 0.1 dB level under several
// standards, under-range and odd level texts, pauses, the three kinds of
// file, 96 and 960 hours). They show that a change left every figure as it
// was, not that the figures are right: StatsKnownAnswerTest.cpp checks them
// against answers worked by hand from the definitions.
//
// To print the outputs of today's command instead of comparing them, set
// AUDREL_STATS_GOLDEN_OUT to a folder: each output is written there as
// NAME.txt, nothing is compared, and the test fails so that such a run never
// counts as a pass. A changed snapshot goes into the repository only with the
// reason its figures changed.
#include "CliRun.h"
#include "GeneratedDataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::analysis::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

TEST(StatsGolden, EveryPrintedFigureAsBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString outFolder = qEnvironmentVariable("AUDREL_STATS_GOLDEN_OUT");
    const QByteArray fixture
        = readAll(QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi"));
    ASSERT_FALSE(fixture.isEmpty());

    for (const NamedInput& input : statisticsGoldenInputs(fixture)) {
        SCOPED_TRACE(input.name.toStdString());
        const QString path = dir.filePath(input.name + QStringLiteral(".dosi"));
        ASSERT_TRUE(writeAll(path, input.bytes()));
        const CliRun run = runCli({QStringLiteral("stats"), path});
        QFile::remove(path);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
        if (!outFolder.isEmpty()) {
            ASSERT_TRUE(
                writeAll(QDir(outFolder).filePath(input.name + QStringLiteral(".txt")), run.out));
            ADD_FAILURE() << "written to " << outFolder.toStdString()
                          << ", not compared (AUDREL_STATS_GOLDEN_OUT is set)";
            continue;
        }
        const QByteArray golden = readAll(QStringLiteral(AUDREL_TEST_DATA "/stats-golden/")
            + input.name + QStringLiteral(".txt"));
        ASSERT_FALSE(golden.isEmpty()) << "no golden output";
        EXPECT_EQ(run.out, golden);
    }
}
