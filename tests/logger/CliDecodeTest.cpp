// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli decode, run as the user runs it.
#include "HandImages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using audrel::logger::test::compactPausedSet;
using audrel::logger::test::fullBlockSet;
using audrel::logger::test::fullLevelSet;

namespace {

// exitCode stays -1 when the process did not exit normally and is -2 when it was killed as stuck.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

class CliDecode : public ::testing::Test
{
protected:
    // Each call gets a new numbered file in the temporary folder, so one test can write several
    // images. The path is returned even if the open failed; the EXPECT only records that failure.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("image%1.bin").arg(++m_count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A run that has not ended by then is stuck (say, waiting on a FIFO): it
    // is killed and reported as exit code -2, so a test never hangs on it.
    static constexpr int kStuckAfterMs = 20000;

    // Runs the built CLI at the path given by AUDREL_CLI with "decode" put before the test's
    // arguments. Both output streams are read only after the process has ended and are taken as
    // UTF-8.
    static CliRun run(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("decode")} + args);
        const bool ended = process.waitForFinished(kStuckAfterMs);
        EXPECT_TRUE(ended) << "stuck: " << args.join(QLatin1Char(' ')).toStdString();
        if (!ended) {
            process.kill();
            // Waiting again after kill reaps the process before QProcess goes out of scope.
            process.waitForFinished();
            return CliRun {-2, {}, {}};
        }
        CliRun r;
        // The exit code is meaningful only on a normal exit; a crash is reported as -1.
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    // The folder and every image written in it are removed with the fixture; m_count keeps file
    // names unique.
    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace

// Without --set, each data set prints one tab-separated line: its number, start time, interval in
// seconds and record count. Nothing goes to stderr.
TEST_F(CliDecode, ListsTheDataSets)
{
    const CliRun r = run({write(fullLevelSet() + fullBlockSet())});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
        QStringLiteral("1\t2013/10/14 09:05:00\t10\t3\n"
                       "2\t2013/10/14 10:00:00\t60\t2\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

// With --set the output is the list window as text: settings, pause grid, summary heading and row,
// then the records. --range-top 130 is what yields "< 93" and "60-130".
TEST_F(CliDecode, ShowsOneDataSetAsTheListWindow)
{
    const CliRun r = run({write(compactPausedSet()), QStringLiteral("--set"), QStringLiteral("1"),
        QStringLiteral("--range-top"), QStringLiteral("130")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out,
        QString::fromUtf8("Ponderação de tempo:Fast\n"
                          "Ponderação de frequência:A\n"
                          "Nível de Limiar:80\n"
                          "Nível de critério:80\n"
                          "Taxa de troca:4\n"
                          "Valor de pico:< 93\n"
                          "Escala:60-130\n"
                          "No.s\tPausa\tRetorno\tperíodo\n"
                          "1\t00:00:15\t00:00:55\t00:00:40\n"
                          "Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)\tLEPd\tSEL\tPeak\tTWA\t"
                          "PTWA\tLAvg\tPDose\n"
                          "0.50\t71.5\t0.0000\t73.0\t71.5\t70.0\t70.0\t70.0\t50.0\t100.5\t< 93\t"
                          "49.4\t62.6\t36.1\t0.0\n"
                          "No.s\t     Data  Hora    \tdB\n"
                          "1\t2014/01/01 00:00:00\t70.0\n"
                          "2\t2014/01/01 00:00:10\t71.0\n"
                          "3\t2014/01/01 00:01:00\t72.0\n"
                          "4\t2014/01/01 00:01:10\t73.0\n"));

    // The default range is 140: 66.9 dB lies under it.
    const CliRun low = run({write(fullLevelSet()), QStringLiteral("--set"), QStringLiteral("1")});
    EXPECT_EQ(low.exitCode, 0);
    // Record 2 is 66.9 dB; under the default range of 140 it prints as "----".
    EXPECT_TRUE(low.out.contains(QStringLiteral("\n2\t2013/10/14 09:05:20\t----\n")));
    EXPECT_FALSE(low.out.contains(QStringLiteral("Pausa"))); // no pause grid without pauses
}

TEST_F(CliDecode, UnknownCriterionCodeTakesTheCriterionOfTheLivePoll)
{
    // Criterion code 7 is in no meter table: the data set takes the
    // criterion the program holds when its download starts, 80 dB once the
    // live readout has decoded a status frame, unless told otherwise.
    QByteArray unknown = fullLevelSet();
    // Byte 15 of the data set holds its criterion code; it is overwritten here with the unknown
    // code 7.
    unknown[15] = 0x07;
    const QString image = write(unknown);
    const struct
    {
        QStringList options;
        const char* criterion;
        const char* twa; // dose exactly 100 %: TWA is the criterion
    } cases[] = {
        {{}, "80", "80.0"},
        {{QStringLiteral("--criterion-before"), QStringLiteral("90")}, "90", "90.0"},
        {{QStringLiteral("--criterion-before"), QStringLiteral("84")}, "84", "84.0"},
    };
    // Each option set decodes the same image. The criterion panel and the TWA cell must both
    // follow the chosen criterion, because with a dose of 100 % TWA equals the criterion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        const CliRun r
            = run(QStringList {image, QStringLiteral("--set"), QStringLiteral("1")} + c.options);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        EXPECT_TRUE(
            lines.contains(QString::fromUtf8("Nível de critério:") + QLatin1String(c.criterion)))
            << qPrintable(r.out);
        // The summary row follows its column heading.
        const qsizetype heading
            = lines.indexOf(QRegularExpression(QStringLiteral("Dose\tLeq\t.*")));
        ASSERT_GE(heading, 0);
        ASSERT_LT(heading + 1, lines.size());
        const QStringList summary = lines.at(heading + 1).split(QLatin1Char('\t'));
        ASSERT_EQ(summary.size(), 15);
        // Cell 11 is TWA: it comes after Dose, Leq, SE, the five L columns, LEPd, SEL and Peak.
        EXPECT_EQ(summary.at(11), QLatin1String(c.twa));
    }
}

// The second set is cut to its first 100 bytes. The list still prints the intact first set but
// exits with 1 and writes an error. Set 1 alone prints in full and still exits with 1, set 2
// prints nothing, and 5000 bytes of 0xAA yield no set at all.
TEST_F(CliDecode, MalformedImagePrintsWhatWasDecoded)
{
    const QByteArray image = fullLevelSet() + fullBlockSet().left(100);
    const CliRun r = run({write(image)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("1\t2013/10/14 09:05:00\t10\t3\n"));
    EXPECT_FALSE(r.err.isEmpty());

    const CliRun set1 = run({write(image), QStringLiteral("--set"), QStringLiteral("1")});
    EXPECT_EQ(set1.exitCode, 1);
    EXPECT_TRUE(set1.out.endsWith(QStringLiteral("3\t2013/10/14 09:05:30\t123.4\n")));
    const CliRun set2 = run({write(image), QStringLiteral("--set"), QStringLiteral("2")});
    EXPECT_EQ(set2.exitCode, 1);
    EXPECT_TRUE(set2.out.isEmpty());
    EXPECT_FALSE(set2.err.isEmpty());

    const CliRun random = run({write(QByteArray(5000, char(0xAA)))});
    EXPECT_EQ(random.exitCode, 1);
    EXPECT_TRUE(random.out.isEmpty());
}

// Each path is rejected with exit code 1, an empty stdout and an exact message, without being
// read. This is why /dev/zero and the FIFO cannot make the run hang.
TEST_F(CliDecode, RefusesWhatIsNotARegularFileBeforeReadingIt)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.bin"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One byte more than the meter's 24-bit address space (sparse, nothing written).
    const QString big = write(fullLevelSet());
    // Resizing to 2^24 + 1 = 16777217 bytes makes the file exactly one byte too large.
    ASSERT_TRUE(QFile(big).resize((qint64(1) << 24) + 1));
    const struct
    {
        QString path;
        const char* reason;
    } cases[] = {
        // Its size reads 0 and it never ends.
        {QStringLiteral("/dev/zero"), "not a regular file (a device, FIFO or socket)"},
        // Opened, it waits for a writer that never comes.
        {fifo, "not a regular file (a device, FIFO or socket)"},
        {m_dir.path(), "is a folder, not a file"},
        {big, "larger than 16 MB"},
    };
    // SCOPED_TRACE names the path in any failure, since all cases share the same assertions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CliRun r = run({c.path});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err,
            QStringLiteral("audrel-cli decode: cannot read '%1': ").arg(c.path)
                + QLatin1String(c.reason) + QLatin1Char('\n'))
            << qPrintable(r.err);
    }
}

// Usage errors exit with 2: no image, range top 120, set 0, --set with no number, criterion 83, or
// two images. A missing file is a read error and exits with 1, while --help exits with 0 and
// mentions the default criterion of 80.
TEST_F(CliDecode, BadUsage)
{
    const QString image = write(fullLevelSet());
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({image, QStringLiteral("--range-top"), QStringLiteral("120")}).exitCode, 2);
    EXPECT_EQ(run({image, QStringLiteral("--set"), QStringLiteral("0")}).exitCode, 2);
    EXPECT_EQ(run({image, QStringLiteral("--set")}).exitCode, 2);
    EXPECT_EQ(run({image, QStringLiteral("--criterion-before"), QStringLiteral("83")}).exitCode, 2);
    EXPECT_EQ(run({image, image}).exitCode, 2);
    EXPECT_EQ(run({m_dir.filePath(QStringLiteral("missing.bin"))}).exitCode, 1);
    const CliRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage:")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("(default 80)")));
}
