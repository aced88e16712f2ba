// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli stats with re-analysis options, reanalyse and export, run as the
// user runs them: figures worked out by hand, the written files read back by
// the program's reader and by stats, and failures that leave nothing behind.
#include "CliRun.h"
#include "GeneratedDataFiles.h"
#include "files/CsvExport.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "sim/logger/LoggerImageBuilder.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace audrel::analysis::test;
using namespace audrel::files;

namespace {

// One hour at 90.0 dB under C = 90, Lt = 80, q = 5 (OSHA-80): dose 12.5 %,
// TWA 75.0, PTWA 60.0, SE 0.4 Pa²h, LEPd 81.0.
constexpr char kHourAt90[]
    = "12.50\t90.0\t0.4000\t90.0\t90.0\t90.0\t90.0\t90.0\t81.0\t125.6\tLlpk\t"
      "75.0\t60.0\t90.0\t100.00";

// Empty when the file cannot be opened, so an output that was never written compares as no bytes
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Standard output split at each '\n'. The closing newline leaves an empty last piece, which is
// dropped: "a\nb\n" gives two lines, not three.
QList<QByteArray> outputLines(const CliRun& run)
{
    QList<QByteArray> lines = run.out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Adds nothing of its own. Each test gets its own temporary folder, plus write() and path(), from
// CliFolder.
class ReanalysisCli : public CliFolder
{
};

} // namespace

TEST_F(ReanalysisCli, StatsWithOptionsCountsTheKeptSamples)
{
    // Ten loud minutes in the middle of an hour at 90 dB, across midnight:
    // 23:25:00 .. 23:54:59 at 90, 23:55:00 .. 00:04:59 at 100, then 90 until
    // 00:34:59. The file was recorded with C = 85, Lt = 80, q = 3.
    const QString file = write(QStringLiteral("midnight.dosi"),
        dataFileBytes(
            runsFrom(23 * 3600 + 25 * 60, {{1800, "90.0"}, {600, "100.0"}, {1800, "90.0"}})));
    // C = 90, Lt = 80, q = 5. These are the settings kHourAt90 was worked out under. They differ
    // from the file's own C = 85, q = 3.
    const QStringList c90 = {QStringLiteral("--criterion"), QStringLiteral("90"),
        QStringLiteral("--threshold=80"), QStringLiteral("--exchange-rate"), QStringLiteral("5")};
    // Each entry leaves out the same ten loud minutes, 23:55:00 to 00:04:59, so that only the hour
    // at 90 dB is left. A time alone takes the dates from the samples, across midnight. The two
    // overlapping stretches join into the same ten minutes. osha-80 gives the three settings of
    // c90.
    const QList<QStringList> sameHour = {
        c90 + QStringList {QStringLiteral("--exclude"), QStringLiteral("23:55:00-00:04:59")},
        c90
            + QStringList {QStringLiteral("--exclude"),
                QStringLiteral("2024/03/05 23:55:00-2024/03/06 00:04:59")},
        // Overlapping stretches, a full stamp and a time alone.
        c90
            + QStringList {QStringLiteral("--exclude=23:55:00-23:59:59"),
                QStringLiteral("--exclude"), QStringLiteral("2024/03/05 23:58:00-00:04:59")},
        {QStringLiteral("--standard"), QStringLiteral("osha-80"), QStringLiteral("--exclude"),
            QStringLiteral("23:55:00 - 00:04:59")},
    };
    for (const QStringList& options : sameHour) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const CliRun run = runCli(QStringList {QStringLiteral("stats"), file} + options);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QList<QByteArray> lines = outputLines(run);
        // The heading, the file's stored row, then the row worked out with the options. Only the
        // third one changes with the options.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines.at(2), kHourAt90);
        EXPECT_TRUE(run.err.isEmpty());
    }

    // The options alone, no stretch: the loud minutes count. Ten minutes at
    // 100 dB weigh 4 each under q = 5: dose (3600 + 2400) / 288 = 20.83 %.
    const CliRun all = runCli(QStringList {QStringLiteral("stats"), file} + c90);
    ASSERT_EQ(all.exitCode, 0) << all.err.constData();
    EXPECT_TRUE(outputLines(all).at(2).startsWith("20.83\t"));
    // No option: the file's own settings, as always.
    const CliRun plain = runCli({QStringLiteral("stats"), file});
    ASSERT_EQ(plain.exitCode, 0);
    // Without options, stats keeps the file's C = 85 and q = 3, so its computed row must differ
    // from the one under c90.
    EXPECT_NE(outputLines(plain).at(2), outputLines(all).at(2));
}

TEST_F(ReanalysisCli, ReanalysedFileReadsBackAsAnyRecording)
{
    // From 09:00:00: 1800 s at 90, a 300 s pause, 600 s at 100 (09:35:00 to 09:44:59), then 1800 s
    // under range. That is 4200 samples in all.
    GeneratedFile f = runsFrom(9 * 3600, {{1800, "90.0"}});
    f.pauses.push_back({9 * 3600 + 1800, 300});
    for (int i = 0; i < 600; ++i)
        f.samples.push_back({9 * 3600 + 2100 + i, "100.0"});
    for (int i = 0; i < 1800; ++i)
        f.samples.push_back({9 * 3600 + 2700 + i, "----"});
    const QString in = write(QStringLiteral("in.dosi"), dataFileBytes(f));
    const QByteArray before = readAll(in);
    const QString out = path("out.dosi");

    // The excluded stretch is exactly the 600 loud samples. ISO90 becomes the written settings
    // checked below.
    const CliRun run = runCli({QStringLiteral("reanalyse"), in, QStringLiteral("-o"), out,
        QStringLiteral("--standard"), QStringLiteral("ISO90"), QStringLiteral("--exclude"),
        QStringLiteral("09:35:00-09:44:59")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
    // The input is never rewritten, not even in part.
    EXPECT_EQ(readAll(in), before);

    const audrel::files::DataFileContents back = audrel::files::readDataFile(readAll(out));
    EXPECT_EQ(back.firstLine, QStringLiteral("Real Time Data"));
    // The settings run response, frequency, threshold, criterion, exchange rate. ISO90 is written
    // as Lt 70, C 90, q 3.
    EXPECT_EQ(back.settings[2].value, QStringLiteral("70"));
    EXPECT_EQ(back.settings[3].value, QStringLiteral("90"));
    EXPECT_EQ(back.settings[4].value, QStringLiteral("3"));
    ASSERT_EQ(back.pauseRows.size(), 2);
    // The excluded stretch becomes a pause of its own after the recorded one. Its end is the first
    // second kept, 09:45:00, and its length is 600 s.
    EXPECT_EQ(back.pauseRows.at(1), QStringList({"2", "09:35:00", "09:45:00", "600"}));
    // 4200 - 600 = 3600 samples left. They are numbered again from 1 with no gap, so the last one
    // is number 3600.
    EXPECT_EQ(back.samples.size(), 3600);
    EXPECT_EQ(back.samples.number(3599), 3600);

    // stats reads it as any recording: its stored row is what its samples
    // give with its settings, and what stats gave with the options.
    const CliRun stats = runCli({QStringLiteral("stats"), out});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.constData();
    const QList<QByteArray> lines = outputLines(stats);
    ASSERT_EQ(lines.size(), 3);
    // Rows 1 and 2 equal: the stored row was written from the same samples and settings stats now
    // reads.
    EXPECT_EQ(lines.at(1), lines.at(2));
    const CliRun options = runCli({QStringLiteral("stats"), in, QStringLiteral("--standard"),
        QStringLiteral("ISO90"), QStringLiteral("--exclude"), QStringLiteral("09:35:00-09:44:59")});
    ASSERT_EQ(options.exitCode, 0);
    EXPECT_EQ(outputLines(options).at(2), lines.at(1));
    // Half an hour at 90 dB and half an hour under range (no energy) under
    // C = 90, q = 3: dose 6.25 %, Leq 87.0.
    EXPECT_TRUE(lines.at(1).startsWith("6.25\t87.0\t")) << lines.at(1).constData();
}

TEST_F(ReanalysisCli, ExportWritesBothDialects)
{
    const QString in = write(
        QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{2, "90.5"}, {1, "----"}})));
    // The plain dialect: UTF-8 heading, ISO dates, a decimal point, CRLF line ends. An under-range
    // "----" becomes an empty level cell.
    const QByteArray comma = "N\xc2\xba,Data,Hora,N\xc3\xadvel (dB)\r\n"
                             "1,2024-03-05,10:00:00,90.5\r\n"
                             "2,2024-03-05,10:00:01,90.5\r\n"
                             "3,2024-03-05,10:00:02,\r\n";
    // The spreadsheet dialect: a UTF-8 byte order mark, ';' between cells and a decimal comma
    // ("90,5"). Everything else matches the plain one.
    const QByteArray excel = "\xef\xbb\xbfN\xc2\xba;Data;Hora;N\xc3\xadvel (dB)\r\n"
                             "1;2024-03-05;10:00:00;90,5\r\n"
                             "2;2024-03-05;10:00:01;90,5\r\n"
                             "3;2024-03-05;10:00:02;\r\n";
    const CliRun toFile
        = runCli({QStringLiteral("export"), in, QStringLiteral("-o"), path("out.csv")});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.constData();
    EXPECT_EQ(readAll(path("out.csv")), comma);
    const CliRun toExcel = runCli({QStringLiteral("export"), QStringLiteral("--excel"), in,
        QStringLiteral("-o"), path("x.csv")});
    ASSERT_EQ(toExcel.exitCode, 0) << toExcel.err.constData();
    EXPECT_EQ(readAll(path("x.csv")), excel);
    // "-o -" sends the same bytes to standard output.
    const CliRun toOut
        = runCli({QStringLiteral("export"), in, QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_EQ(toOut.exitCode, 0);
    EXPECT_EQ(toOut.out, comma);
}

TEST_F(ReanalysisCli, BadUsageIsOneLineAndWritesNothing)
{
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{60, "90.0"}})));
    const QString out = path("out.dosi");
    // A link to the input. Writing through it would overwrite the input, so it must be refused as
    // the input itself.
    QFile::link(in, path("link.dosi"));
    const QString o = QStringLiteral("-o");
    // Every case is a usage error, caught before anything is read or written. Examples:
    // out-of-range settings, stretches without seconds or ending before they start, dates with
    // '-', two inputs, reanalyse and export without -o, -o aimed at the input, and options another
    // command lacks.
    const QList<QStringList> usage = {
        {"stats", in, "--criterion", "abc"},
        {"stats", in, "--criterion", "0"},
        {"stats", in, "--threshold", "-1"},
        {"stats", in, "--exchange-rate", "7"},
        {"stats", in, "--exchange-rate"},
        {"stats", in, "--standard", "NIOSH"},
        {"stats", in, "--exclude", "10:00:00"},
        {"stats", in, "--exclude", "10:00-10:01"},
        {"stats", in, "--exclude", "2024/03/05 10:01:00-2024/03/05 10:00:00"},
        {"stats", in, "--exclude", "2024-03-05 10:00:00-10:01:00"},
        {"stats", in, "--bogus"},
        {"stats", in, in},
        {"reanalyse", in},
        {"reanalyse", in, o, "-"},
        {"reanalyse", in, o, in},
        {"reanalyse", in, o, path("link.dosi")},
        {"reanalyse", in, o, out, "--criterion", "x"},
        {"reanalyse", o, out},
        {"reanalyse", in, o, out, "--excel"},
        {"export", in},
        {"export", in, o},
        {"export", in, o, in},
        {"export", in, o, out, "--criterion", "90"},
        {"export", o, out},
    };
    for (const QStringList& args : usage) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        // Either the command's own one-line error or a usage line. Both are accepted, but exactly
        // one line is.
        EXPECT_TRUE(run.err.startsWith("audrel-cli " + args.first().toLatin1() + ": ")
            || run.err.startsWith("usage: "))
            << run.err.constData();
        // out.dosi is the only output named in the list. It must never appear, whichever case ran.
        EXPECT_FALSE(QFile::exists(out));
    }
    // After all 24 refusals, the input still holds the bytes it was written with.
    EXPECT_EQ(readAll(in), dataFileBytes(runsFrom(10 * 3600, {{60, "90.0"}})));
}

TEST_F(ReanalysisCli, FilesThatCannotBeReadOrWrittenLeaveNothing)
{
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{600, "90.0"}})));
    const QString missing = path("missing.dosi");
    const QString noFolder = path("no/such/folder/out.dosi");
    // A file that stood at OUT before stays as it was.
    const QString kept = write(QStringLiteral("kept.csv"), "before");
    GeneratedFile list = runsFrom(10 * 3600, {{10, "90.0"}});
    // An unknown first line makes the file no data file, so reanalyse has nothing to rebuild.
    list.firstLine = "Something else";
    const QString notData = write(QStringLiteral("other.dosi"), dataFileBytes(list));

    // A time alone needs the date of a stamped sample.
    const QString noStamps = write(QStringLiteral("nostamps.dosi"),
        QByteArray(dataFileBytes(runsFrom(10 * 3600, {{3, "90.0"}})))
            .replace("2024/03/05 ", "ontem "));

    // 256 pauses: every other second excluded.
    QStringList manyStretches
        = {QStringLiteral("reanalyse"), in, QStringLiteral("-o"), path("many.dosi")};
    // 256 one-second stretches two seconds apart, each its own gap. The output would need 256
    // pause rows, one more than a data file holds (255), so reanalyse must fail.
    for (int i = 0; i < 256; ++i) {
        const QTime t = QTime(10, 0).addSecs(2 * i);
        manyStretches << QStringLiteral("--exclude")
                      << t.toString("HH:mm:ss") + '-' + t.toString("HH:mm:ss");
    }
    const struct
    {
        QStringList args;
        QString out;
    } cases[] = {
        {{"stats", missing, "--criterion", "90"}, {}},
        {{"stats", noStamps, "--exclude", "10:00:00-10:00:01"}, {}},
        {{"reanalyse", missing, "-o", path("r.dosi")}, path("r.dosi")},
        {{"reanalyse", notData, "-o", path("r.dosi")}, path("r.dosi")},
        {{"reanalyse", in, "-o", noFolder}, noFolder},
        {manyStretches, path("many.dosi")},
        {{"export", missing, "-o", kept}, kept},
        {{"export", in, "-o", noFolder}, noFolder},
        {{"export", m_dir.path(), "-o", kept}, kept},
    };
    for (const auto& c : cases) {
        // Only the first four words go into the trace, so the 256-stretch command stays readable.
        SCOPED_TRACE(c.args.mid(0, 4).join(' ').toStdString());
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli " + c.args.first().toLatin1() + ": "))
            << run.err.constData();
        // The kept file is checked byte for byte. Other outputs must not exist. Cases with no
        // output (stats) write nothing to check.
        if (c.out == kept) {
            EXPECT_EQ(readAll(kept), "before");
        } else if (!c.out.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.out));
        }
    }
    const CliRun many = runCli(manyStretches);
    // The refusal must say why, naming the count of pauses that did not fit.
    EXPECT_TRUE(many.err.contains("256 pauses")) << many.err.constData();

    // Standard output that refuses the bytes.
    QProcess process;
    // On Linux, every write to /dev/full fails with ENOSPC. Export to standard output must notice
    // the failed write and exit 1.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(AUDREL_CLI),
        {QStringLiteral("export"), in, QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(kStuckAfterMs));
    EXPECT_EQ(process.exitCode(), 1);
}

TEST_F(ReanalysisCli, AFullDiskLeavesNoFile)
{
    // About 130 kB of file and of CSV: more than the folder has left. The
    // size limit is set for this process and passed on to the command.
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{4000, "90.0"}})));
    // Each kind of disk fault in turn, in a folder of its own. It is filled just before the
    // command and given room just after, so what is left in it can be listed.
    for (const audrel::testsupport::DiskFault fault : audrel::testsupport::diskFaults()) {
        audrel::testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        for (const QString& command : {QStringLiteral("reanalyse"), QStringLiteral("export")}) {
            SCOPED_TRACE(::testing::Message() << fault << ", " << command.toStdString());
            const QString out = full.filePath(QStringLiteral("out"));
            QStringList args = {command, in, QStringLiteral("-o"), out};
            if (command == QLatin1String("reanalyse"))
                args << QStringLiteral("--criterion") << QStringLiteral("90");
            full.fill();
            const CliRun run = runCli(args);
            full.makeRoom();
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
            // The error line carries the system's own text for the fault, not a general message.
            EXPECT_TRUE(run.err.contains(full.systemText().toUtf8())) << run.err.constData();
            EXPECT_FALSE(QFile::exists(out));
            // No partial or temporary file is left in the full folder.
            EXPECT_EQ(full.entries(), QStringList());
        }
    }
}

TEST_F(ReanalysisCli, EveryCommandHasItsHelp)
{
    // Each command's --help exits 0 and starts with its own usage line.
    for (const char* command : {"stats", "reanalyse", "export"}) {
        const CliRun run = runCli({QLatin1String(command), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_TRUE(run.out.startsWith(QByteArray("usage: audrel-cli ") + command)) << command;
    }
    EXPECT_TRUE(runCli({QStringLiteral("reanalyse"), QStringLiteral("--help")})
                    .out.contains("--exclude FROM-TO"));
    const CliRun top = runCli({QStringLiteral("--help")});
    EXPECT_TRUE(top.out.contains("audrel-cli export FILE.dosi -o OUT.csv [--excel]"));
    EXPECT_TRUE(top.out.contains("audrel-cli reanalyse FILE.dosi -o OUT.dosi"));
}

namespace {

namespace gen = audrel::sim::logger;

// Eight hours at 90.0 dB logged at `intervalCode` (3: 5 s, 8: 1 min, 9: 2 min)
// under C = 90 (code 3), Lt = 80, q = 5, with the meter's own summary of
// them: dose 100 %, Leq 90.0, SE 3.2 Pa²h, LEPd 90.0, SEL 134.6.
QByteArray eightLoggedHours(std::uint8_t intervalCode)
{
    // Seconds between logged samples for the code, e.g. 60 for code 8.
    const int interval = gen::intervalSeconds(intervalCode);
    gen::DataSet set;
    set.hour = 8;
    set.minute = 0;
    set.intervalCode = intervalCode;
    set.settingsByte = 0x81; // Fast, A, 70-140, q = 5
    set.threshold = 80;
    set.criterionCode = 3; // 90 dB
    // One level per interval over 28800 s, in tenths of a dB (900 = 90.0). That is 5760 levels for
    // code 3, 480 for code 8 and 240 for code 9.
    set.levels.assign(std::size_t(28800 / interval), 900);
    set.summary.seconds = 28800;
    set.summary.doseDigits = 100000000; // 100 %
    set.summary.leq = 900;
    set.summary.exposureDigits = 32000; // 3.2000 Pa²h
    set.summary.percentiles = {900, 900, 900, 900, 900};
    set.summary.lepd = 900;
    set.summary.sel = 1346;
    set.summary.maximum = 912;
    set.summary.peak = 1203;
    const audrel::logger::ScanResult scan
        = audrel::logger::scanDump(gen::buildImage({set}, gen::Trailer::Full), 80);
    const auto view = audrel::logger::decodeDataSet(scan, 1, 140);
    // Empty when the built image does not decode. The test stops on that with ASSERT_FALSE.
    return view ? audrel::logger::dataLoggerFileBytes(*view) : QByteArray();
}

double cellNumber(const QByteArray& line, int column)
{
    // The cell as a number, so "100.0000" and "100.00" compare equal. A missing column reads as
    // empty text, i.e. 0.
    return line.split('\t').value(column).toDouble();
}

} // namespace

TEST_F(ReanalysisCli, StatsOfALoggedSetAgreesWithTheMetersOwnRow)
{
    // The meter's row (the file's stored line) and the row stats computes
    // from the samples: Dose, Leq, SE, LEPd, SEL and PDose the same, each
    // to the decimals both write. (The meter's TWA goes through its
    // truncating logarithm: 89.9 for 100 %.)
    for (const std::uint8_t code : {std::uint8_t(3), std::uint8_t(8), std::uint8_t(9)}) {
        SCOPED_TRACE(int(code));
        const QByteArray bytes = eightLoggedHours(code);
        ASSERT_FALSE(bytes.isEmpty());
        const QString in = write(QStringLiteral("logged.dosi"), bytes);
        const CliRun run = runCli({QStringLiteral("stats"), in});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QList<QByteArray> lines = outputLines(run);
        ASSERT_EQ(lines.size(), 3);
        // The meter's stored dose has four decimals. The computed row writes two.
        EXPECT_TRUE(lines.at(1).startsWith("100.0000\t90.0\t3.2000\t")) << lines.at(1).constData();
        EXPECT_EQ(lines.at(2),
            "100.00\t90.0\t3.2000\t90.0\t90.0\t90.0\t90.0\t90.0\t90.0\t134.6\t120.3\t90.0\t90.0\t"
            "90.0\t100.00");
        // Dose, Leq, SE, LEPd, SEL and PDose. TWA and the other columns are left out of the
        // comparison.
        for (const int column : {0, 1, 2, 8, 9, 14})
            EXPECT_EQ(cellNumber(lines.at(1), column), cellNumber(lines.at(2), column)) << column;

        // Re-analysed with the hour from 12:00 left out: 7 hours, 87.5 %.
        const QString out = path("out.dosi");
        const CliRun cut = runCli({QStringLiteral("reanalyse"), in, QStringLiteral("-o"), out,
            QStringLiteral("--exclude"), QStringLiteral("12:00:00-12:59:59")});
        ASSERT_EQ(cut.exitCode, 0) << cut.err.constData();
        const audrel::files::DataFileContents back = audrel::files::readDataFile(readAll(out));
        // Seven of the eight hours at the same level keep 7/8 of 100 %.
        EXPECT_EQ(back.statisticsCells.value(0), QStringLiteral("87.50"));
        ASSERT_EQ(back.pauseRows.size(), 1);
        // For a logged set, the pause row gives the hour as "01:00:00". The recording above gave
        // seconds ("600").
        EXPECT_EQ(back.pauseRows.at(0), QStringList({"1", "12:00:00", "13:00:00", "01:00:00"}));
    }
}

TEST_F(ReanalysisCli, ADeviceOrFifoAsOutputIsRefusedNeverReplaced)
{
    // `audrel-cli export shift.dosi -o /dev/full` left /dev/full a regular
    // file. The nodes here are the test's own, in its folder.
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{60, "90.0"}})));
    const QString fifo = path("fifo");
    // A FIFO the test owns. The command must refuse it without opening it, or it could wait on it
    // until kStuckAfterMs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = path("full");
    // Character device 1,7, which on Linux is /dev/full. mknod needs privilege, so when it fails
    // the device case is dropped and the link points to the FIFO.
    const bool haveDevice
        = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    const QString link = path("null-link.pdf");
    // A link with an ordinary-looking name. The command must follow it to the node before deciding
    // it is no regular file.
    ASSERT_TRUE(QFile::link(haveDevice ? device : fifo, link));
    // stat follows links, so a link reports its target's type. A path stat cannot reach gives 0.
    const auto typeOf = [](const QString& p) {
        struct stat found = {};
        return ::stat(QFile::encodeName(p).constData(), &found) == 0 ? found.st_mode & S_IFMT
                                                                     : mode_t(0);
    };
    QStringList targets = {fifo, link};
    if (haveDevice)
        targets << device;
    for (const QString& target : targets) {
        const mode_t before = typeOf(target);
        for (const char* command : {"export", "reanalyse", "report"}) {
            SCOPED_TRACE(std::string(command) + " " + target.toStdString());
            // "report" joins the two commands here. It must refuse with the same one-line message.
            const CliRun run = runCli({QLatin1String(command), in, QStringLiteral("-o"), target});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
            EXPECT_EQ(run.err,
                "audrel-cli " + QByteArray(command) + ": " + QFile::encodeName(target)
                    + ": not a regular file (a device, FIFO or socket): it is not replaced\n");
            // The node keeps its type: no command replaced it with a regular file.
            EXPECT_EQ(typeOf(target), before);
        }
    }
    // Nothing was left beside them either (the link is no file of its own).
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("in.dosi")}));
    // The one device a test may look at: /dev/full is still one.
    EXPECT_EQ(typeOf(QStringLiteral("/dev/full")), mode_t(S_IFCHR));
}

TEST_F(ReanalysisCli, AFullDiskNamesItsCause)
{
    // A file size limit in audrel-cli's own process: every write past it
    // fails with EFBIG (SIGXFSZ ignored), as a full disk fails with ENOSPC.
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(10 * 3600, {{4000, "90.0"}})));
    const auto limit = [] {
        // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the
        // process. That lets the command report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        // A 4096-byte soft limit. The roughly 130 kB input gives outputs well past it. The hard
        // limit is left as it was.
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    for (const char* command : {"export", "reanalyse", "report"}) {
        SCOPED_TRACE(command);
        const QString out = path("out.csv");
        // limit runs in the child before audrel-cli starts. The test process itself can still
        // write its files.
        const CliRun run = runCli({QLatin1String(command), in, QStringLiteral("-o"), out}, limit);
        EXPECT_EQ(run.exitCode, 1);
        // "File too large" is the system text for EFBIG. It follows the output path on the one
        // error line.
        EXPECT_EQ(run.err,
            "audrel-cli " + QByteArray(command) + ": " + QFile::encodeName(out)
                + ": File too large\n");
        EXPECT_FALSE(QFile::exists(out));
        // Only the input is left. No temporary or partial output survives the failed write.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral("in.dosi")}));
    }
}

// The commands read a file through a buffer far shorter than a long
// recording: what they write is what the same file read whole gives,
// wherever a piece of it ends.
TEST_F(ReanalysisCli, AFileReadPieceByPieceGivesWhatTheWholeFileGives)
{
    // Pauses come every 10007 samples, at 10007, 20014 and 30021, which makes three.
    const QByteArray bytes = longRecording(10, 7); // 36,000 samples, 1.1 MB, 3 pauses
    const QString in = write(QStringLiteral("long.dosi"), bytes);
    // The file read whole in-process is the reference every command's output is compared with.
    const DataFileContents whole = readDataFile(bytes);

    const struct
    {
        const char* option;
        CsvDialect dialect;
    } dialects[] = {{nullptr, CsvDialect::Comma}, {"--excel", CsvDialect::Spreadsheet}};
    for (const auto& d : dialects) {
        QStringList args = {QStringLiteral("export"), in, QStringLiteral("-o"), path("out.csv")};
        if (d.option)
            args << QLatin1String(d.option);
        const CliRun run = runCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        // The CSV the command wrote from pieces must match the one built from the whole file's
        // samples, byte for byte.
        EXPECT_EQ(readAll(path("out.csv")), samplesCsv(whole.samples, d.dialect));
    }

    // The same re-analysis as the command-line options: C = 90 and the same two stretches, one
    // given as time alone and one with full stamps.
    ReanalysisSettings settings = recordedSettings(whole);
    settings.criterion = 90.0;
    settings.excluded
        = {{QDateTime(QDate(2024, 3, 5), QTime(9, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 30))},
            {QDateTime(QDate(2024, 3, 5), QTime(12, 0)),
                QDateTime(QDate(2024, 3, 5), QTime(12, 0, 10))}};
    const QStringList options = {QStringLiteral("--criterion"), QStringLiteral("90"),
        QStringLiteral("--exclude"), QStringLiteral("09:00:00-09:30:00"),
        QStringLiteral("--exclude"), QStringLiteral("2024/03/05 12:00:00-2024/03/05 12:00:10")};
    const CliRun made
        = runCli(QStringList {QStringLiteral("reanalyse"), in, QStringLiteral("-o"), path("r.dosi")}
            + options);
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    QString error;
    // The bytes the library makes from the whole file. A failure stops the test with the library's
    // own message.
    const std::optional<QByteArray> expected = reanalysedFile(whole, settings, &error);
    ASSERT_TRUE(expected) << error.toStdString();
    EXPECT_EQ(readAll(path("r.dosi")), *expected);

    const CliRun stats = runCli(QStringList {QStringLiteral("stats"), in} + options);
    ASSERT_EQ(stats.exitCode, 0) << stats.err.constData();
    ASSERT_EQ(outputLines(stats).size(), 3);
    // stats prints the computed row as reanalyse's statistics cells joined by TAB.
    EXPECT_EQ(outputLines(stats).at(2),
        reanalyse(whole, settings).statisticsCells.join(QLatin1Char('\t')).toUtf8());
}
