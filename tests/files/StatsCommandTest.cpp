// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli stats, run as the user runs it.
#include "FileTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using audrel::files::test::crlfLines;
using audrel::files::test::fixture;

namespace {

// exitCode stays -1 when the process did not end normally, for example after a crash, and is -2
// when the run was killed as stuck.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run that has not ended by then is stuck (say, waiting on a FIFO): it is
// killed and reported as exit code -2, so a test never hangs on it.
constexpr int kStuckAfterMs = 20000;

// Runs the built command line program with "stats" placed before the given arguments. Output is
// read only after the process has ended.
CliRun stats(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("stats")} + args);
    if (!process.waitForFinished(kStuckAfterMs)) {
        process.kill();
        // Waits for the killed process to end before the result is returned.
        process.waitForFinished();
        return CliRun {-2, {}, {}};
    }
    // A crash reports -1, so it can never pass for the 0 of success or the 1 of bad input.
    return CliRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError()};
}

// Each test gets its own temporary folder. write puts files in it, and the folder goes away with
// the test.
class StatsCommand : public ::testing::Test
{
protected:
    // If the file cannot be opened, the path is still returned, with nothing written.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(StatsCommand, PrintsNamesStoredRowAndRecomputedRow)
{
    const CliRun run = stats({QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines and the final line end
    EXPECT_TRUE(lines.at(0).startsWith("Dose\tLeq\tSE\tL(10)"));
    EXPECT_EQ(lines.at(1),
        "0.05\t89.8\t0.0005\t95.5\t80.0\t----\t----\t----\t52.2\t96.8\tLlpk\t"
        "52.2\t14.7\t89.7\t296.07");
    // The "----" sample lost its 60 dB, which changes none of the shown
    // figures here.
    EXPECT_EQ(lines.at(2), lines.at(1));
    // A successful run writes nothing to standard error.
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(StatsCommand, RecomputesFromTheSamplesNotTheStoredRow)
{
    QByteArray bytes = fixture("recording-two-pauses.dosi");
    bytes.replace("0.05\t89.8", "9.99\t99.9");
    bytes.replace("\t95.5\t\r\n", "\t----\t\r\n"); // sample 2 lost its level
    const CliRun run = stats({write("edited.dosi", bytes)});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith("9.99\t99.9\t"));
    const QList<QByteArray> cells = lines.at(2).split('\t');
    // Fifteen cells, one per statistics column.
    ASSERT_EQ(cells.size(), 15);
    EXPECT_EQ(cells.at(0), "0.01"); // 90.0 and 80.0 dB only: 3.49 / 288 %
    EXPECT_EQ(cells.at(3), "90.0");
    EXPECT_EQ(cells.at(10), "Llpk");
}

TEST_F(StatsCommand, BadInputIsOneLineOnStandardError)
{
    const QByteArray whole = fixture("recording-two-pauses.dosi");
    const QList<QByteArray> lines = crlfLines(whole);
    QByteArray noStatistics;
    // Only the first 17 lines are kept, so the file stops before its statistics.
    for (int i = 0; i < 17; ++i)
        noStatistics += lines.at(i) + "\r\n";
    // The temporary file of a recording: its samples stand where a data file
    // has its statistics.
    QByteArray temporary;
    for (int i = 0; i < 13; ++i)
        temporary += lines.at(i) + "\r\n";
    for (int i = 19; i < lines.size(); ++i)
        temporary += lines.at(i) + "\r\n";
    // In order: a missing file, plain text, an empty file, statistics cut off, no LFMax line, a
    // temporary file, an exchange rate with no value, and a folder.
    const QStringList bad = {
        m_dir.filePath("missing.dosi"),
        write("text.dosi", "hello, world\n"),
        write("empty.dosi", QByteArray()),
        write("cut.dosi", noStatistics),
        write("nomax.dosi", whole.left(whole.indexOf("LFMax"))),
        write("temporary.dosi", temporary),
        write("norate.dosi", QByteArray(whole).replace("Taxa de troca:3", "Taxa de troca:")),
        m_dir.path(),
    };
    for (const QString& path : bad) {
        const CliRun run = stats({path});
        EXPECT_EQ(run.exitCode, 1) << qPrintable(path);
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(path);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli stats: ")) << run.err.constData();
    }
    // Wrong usage, with no path or with two paths, exits with 2, apart from the 1 given for bad
    // input.
    EXPECT_EQ(stats({}).exitCode, 2);
    EXPECT_EQ(stats({"a.dosi", "b.dosi"}).exitCode, 2);
}

TEST_F(StatsCommand, RefusesWhatIsNotARegularFileBeforeReadingIt)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.dosi"));
    // The FIFO can be read and written only by its owner.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = write("big.dosi", QByteArray());
    // One byte over the 512 MB limit. The command must refuse it by its size before any read.
    ASSERT_TRUE(QFile(big).resize(qint64(512) * 1024 * 1024 + 1)); // sparse, nothing written
    const struct
    {
        QString path;
        const char* reason;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "not a regular file"}, // its size reads 0 and it never ends
        {fifo, "not a regular file"}, // opened, it waits for a writer that never comes
        {m_dir.path(), "is a folder, not a file"},
        {big, "larger than 512 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CliRun run = stats({c.path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        // The message starts with the prefix, then the path in the file-name encoding, then ": ".
        EXPECT_TRUE(run.err.startsWith("audrel-cli stats: " + QFile::encodeName(c.path) + ": "))
            << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    }
}

TEST_F(StatsCommand, HelpSaysHowALostLevelCounts)
{
    const CliRun run = stats({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("\"----\""));
    EXPECT_TRUE(run.out.contains("55.0 dB"));
    // Either form is accepted, so the help text may break its line between "no" and "energy".
    EXPECT_TRUE(run.out.contains("no\nenergy") || run.out.contains("no energy"));
}
