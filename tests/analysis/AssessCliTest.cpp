// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli assess run as the user runs it: NR-15 and NHO-01 assessments of
// files built byte by byte, against figures worked by hand; the named
// standards in stats; refusals with the other commands' exit codes.
//
// Dose weight of a second at L dB(A) (L >= 80): 2^((L - 85) / q), q = 5
// (NR-15) or 3 (NHO-01); measured dose D_m = sum / 28800 s; workday dose
// D = D_m x workday / T; level 85 + k log10(D_m x 28800 / T), k = 16.6096
// (NR-15) or 10 (NHO-01); NEN = 85 + 10 log10 D.
#include "CliRun.h"
#include "GeneratedDataFiles.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::analysis::test;

namespace {

namespace gen = audrel::sim::logger;

constexpr std::int64_t kSeven = 7 * 3600; // 07:00:00 on 2024/03/05

// 2 h at 86 dB(A) from 07:00, a pause of an hour, a 10-minute test tone at
// 110 dB(A) from 10:00:00 to 10:09:59, 2 h at 86 dB(A).
GeneratedFile shiftWithToneAndPause()
{
    GeneratedFile f = runsFrom(kSeven, {{7200, "86.0"}});
    f.pauses.push_back({kSeven + 7200, 3600});
    std::int64_t second = kSeven + 7200 + 3600;
    for (int i = 0; i < 600; ++i)
        f.samples.push_back({second++, "110.0"});
    for (int i = 0; i < 7200; ++i)
        f.samples.push_back({second++, "86.0"});
    return f;
}

// Eight hours at 90.0 dB logged once a minute (480 samples) by the meter.
QByteArray eightLoggedHoursAt90()
{
    gen::DataSet set;
    set.hour = 8;
    set.minute = 0;
    set.intervalCode = 8; // 1 min
    set.settingsByte = 0x81; // Fast, A, 70-140, q = 5
    set.threshold = 80;
    set.criterionCode = 3; // 90 dB
    set.levels.assign(480, 900);
    set.summary.seconds = 28800;
    set.summary.doseDigits = 100000000;
    set.summary.leq = 900;
    set.summary.exposureDigits = 32000;
    set.summary.percentiles = {900, 900, 900, 900, 900};
    set.summary.lepd = 900;
    set.summary.sel = 1346;
    set.summary.maximum = 912;
    set.summary.peak = 1203;
    const audrel::logger::ScanResult scan
        = audrel::logger::scanDump(gen::buildImage({set}, gen::Trailer::Full), 80);
    const auto view = audrel::logger::decodeDataSet(scan, 1, 140);
    return view ? audrel::logger::dataLoggerFileBytes(*view) : QByteArray();
}

QByteArray lines(std::initializer_list<const char*> pairs)
{
    QByteArray b;
    for (const char* pair : pairs)
        b += QByteArray(pair) + '\n';
    return b;
}

class AssessCli : public CliFolder
{
};

} // namespace

TEST_F(AssessCli, FourHoursAt86StandingForTheWorkday)
{
    // The tone left out and the pause not measured: 4 h at 86 dB(A).
    const QString in = write(QStringLiteral("turno.dosi"), dataFileBytes(shiftWithToneAndPause()));
    const QString tone = QStringLiteral("10:00:00-10:09:59");

    // NHO-01: w = 2^(1/3) = 1.259921; D_m = 14400 x 1.259921 / 28800 =
    // 0.629961; D = 1.259921; NE = NEN = 85 + 10 log10 1.259921 = 86.003.
    CliRun run = runCli({"assess", in, "--standard", "NHO-01", "--exclude", tone});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(run.out,
        lines({"standard\tNHO-01", "measured_seconds\t14400", "workday_hours\t8",
            "dose_measured\t63.00", "dose_workday\t125.99", "level\t86.0", "nen\t86.0",
            "action_level\t82.0", "limit\t85.0", "verdict\tabove_limit"}));

    // NR-15: w = 2^(1/5) = 1.148698; D_m = 0.574349; D = 1.148698; level =
    // 85 + 16.6096 x log10 1.148698 = 86.0. No NEN.
    run = runCli({"assess", in, "--standard=nr-15", "--exclude", tone});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out,
        lines({"standard\tNR-15", "measured_seconds\t14400", "workday_hours\t8",
            "dose_measured\t57.43", "dose_workday\t114.87", "level\t86.0", "action_level\t50.00",
            "limit\t100.00", "verdict\tabove_limit"}));

    // The tone kept: 15000 s measured; ten minutes at 110 dB(A) weigh
    // 600 x 2^(25/3) = 193,524 s, D_m = (14400 x 1.259921 + 193524) / 28800
    // = 7.3495; D = 7.3495 x 28800 / 15000 = 14.111, NEN = 96.5.
    run = runCli({"assess", in, "--standard", "NHO-01"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("measured_seconds\t15000\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains("nen\t96.5\n")) << run.out.constData();

    // Two stretches, each given with its own --exclude: the tone's two
    // halves leave the same 4 hours.
    run = runCli({"assess", in, "--standard", "NHO-01", "--exclude", "10:00:00-10:04:59",
        "--exclude", "2024/03/05 10:05:00-2024/03/05 10:09:59"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("measured_seconds\t14400\nworkday_hours\t8\n"))
        << run.out.constData();
}

TEST_F(AssessCli, EightHoursAt83OnAnEightAndATwelveHourWorkday)
{
    const QString in
        = write(QStringLiteral("83.dosi"), dataFileBytes(runsFrom(kSeven, {{28800, "83.0"}})));
    const struct
    {
        QStringList options;
        QByteArray expected;
    } cases[] = {
        // w = 2^(-2/3) = 0.629961 a second all day: NEN = 85 - 2.007.
        {{"--standard", "NHO-01"},
            lines({"standard\tNHO-01", "measured_seconds\t28800", "workday_hours\t8",
                "dose_measured\t63.00", "dose_workday\t63.00", "level\t83.0", "nen\t83.0",
                "action_level\t82.0", "limit\t85.0", "verdict\tabove_action"})},
        // w = 2^(-2/5) = 0.757858.
        {{"--standard", "NR-15"},
            lines({"standard\tNR-15", "measured_seconds\t28800", "workday_hours\t8",
                "dose_measured\t75.79", "dose_workday\t75.79", "level\t83.0", "action_level\t50.00",
                "limit\t100.00", "verdict\tabove_action"})},
        // A 12-hour shift: D = 0.629961 x 12 / 8 = 0.944941, NEN = 84.754.
        {{"--standard", "NHO-01", "--workday", "12"},
            lines({"standard\tNHO-01", "measured_seconds\t28800", "workday_hours\t12",
                "dose_measured\t63.00", "dose_workday\t94.49", "level\t83.0", "nen\t84.8",
                "action_level\t82.0", "limit\t85.0", "verdict\tabove_action"})},
        // D = 0.757858 x 1.5 = 1.136787: the long shift is above the limit.
        {{"--standard", "NR-15", "--workday=12"},
            lines({"standard\tNR-15", "measured_seconds\t28800", "workday_hours\t12",
                "dose_measured\t75.79", "dose_workday\t113.68", "level\t83.0",
                "action_level\t50.00", "limit\t100.00", "verdict\tabove_limit"})},
        // 7 h 30 min: D = 0.757858 x 7.5 / 8 = 0.710492.
        {{"--workday", "7.5", "--standard", "NR-15"},
            lines({"standard\tNR-15", "measured_seconds\t28800", "workday_hours\t7.5",
                "dose_measured\t75.79", "dose_workday\t71.05", "level\t83.0", "action_level\t50.00",
                "limit\t100.00", "verdict\tabove_action"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const CliRun run = runCli(QStringList {"assess", in} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, c.expected);
    }
}

TEST_F(AssessCli, ALoggedSampleWeighsItsMinute)
{
    // 480 samples at 90 dB(A) a minute apart: 8 hours. NR-15: w = 2 a second,
    // D = 200 %, level 85 + 16.6096 x log10 2 = 90.0. NHO-01: w = 2^(5/3) =
    // 3.174802, D = 317.48 %, NEN = 85 + 5.017 = 90.0.
    const QByteArray bytes = eightLoggedHoursAt90();
    ASSERT_FALSE(bytes.isEmpty());
    const QString in = write(QStringLiteral("logged.dosi"), bytes);
    CliRun run = runCli({"assess", in, "--standard", "NR-15"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out,
        lines({"standard\tNR-15", "measured_seconds\t28800", "workday_hours\t8",
            "dose_measured\t200.00", "dose_workday\t200.00", "level\t90.0", "action_level\t50.00",
            "limit\t100.00", "verdict\tabove_limit"}));
    run = runCli({"assess", in, "--standard", "NHO-01"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("dose_workday\t317.48\nlevel\t90.0\nnen\t90.0\n"))
        << run.out.constData();
}

TEST_F(AssessCli, QuietDaysAndNoDose)
{
    // Two hours at 79.9 dB(A): under the threshold, no dose, no level.
    const QString in
        = write(QStringLiteral("quiet.dosi"), dataFileBytes(runsFrom(kSeven, {{7200, "79.9"}})));
    const CliRun run = runCli({"assess", in, "--standard", "NHO-01"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out,
        lines({"standard\tNHO-01", "measured_seconds\t7200", "workday_hours\t8",
            "dose_measured\t0.00", "dose_workday\t0.00", "level\t----", "nen\t----",
            "action_level\t82.0", "limit\t85.0", "verdict\tbelow_action"}));
}

TEST_F(AssessCli, RefusalsAsTheOtherCommands)
{
    const QString in
        = write(QStringLiteral("in.dosi"), dataFileBytes(runsFrom(kSeven, {{60, "90.0"}})));
    QByteArray cut = dataFileBytes(runsFrom(kSeven, {{60, "90.0"}}));
    cut.chop(cut.size() - cut.lastIndexOf("LFMax"));
    const QString unfinished = write(QStringLiteral("cut.dosi"), cut);
    const struct
    {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"assess", in}, 2, "--standard NR-15 or NHO-01 is needed"},
        {{"assess", in, "--standard", "ISO85"}, 2, "not NR-15 or NHO-01: 'ISO85'"},
        {{"assess", in, "--standard", "NR-15", "--workday", "0"}, 2, "--workday"},
        {{"assess", in, "--standard", "NR-15", "--workday", "25"}, 2, "--workday"},
        {{"assess", in, "--standard", "NR-15", "--workday", "oito"}, 2, "--workday"},
        {{"assess", in, "--standard", "NR-15", "--exclude", "07:00"}, 2, "--exclude"},
        {{"assess", in, "--standard", "NR-15", "--criterion", "90"}, 2, "unknown option"},
        {{"assess", in, "--standard", "NR-15", "--standard", "NHO-01"}, 2, "given twice"},
        {{"assess", "--standard", "NR-15"}, 2, "no data file given"},
        {{"assess", in, in, "--standard", "NR-15"}, 2, "one data file at a time"},
        {{"assess", m_dir.filePath("none.dosi"), "--standard", "NR-15"}, 1, "none.dosi"},
        {{"assess", m_dir.path(), "--standard", "NR-15"}, 1, ""},
        {{"assess", unfinished, "--standard", "NR-15"}, 1, "cut.dosi"},
        // Every sample excluded: no measured time to stand for the workday.
        {{"assess", in, "--standard", "NR-15", "--exclude", "06:00:00-08:00:00"}, 1,
            "no measured time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli assess: ")) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
    }

    // Standard output that refuses the lines.
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(AUDREL_CLI), {"assess", in, "--standard", "NR-15"});
    ASSERT_TRUE(process.waitForFinished(kStuckAfterMs));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().startsWith("audrel-cli assess: "));

    const CliRun help = runCli({"assess", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: audrel-cli assess FILE.dosi --standard NR-15|NHO-01"));
    EXPECT_TRUE(runCli({"--help"}).out.contains("audrel-cli assess FILE.dosi"));
}

TEST_F(AssessCli, TheRulesAreNamedStandardsOfTheOtherCommands)
{
    // One hour at 90 dB(A). Under NR-15 (85, 80, 5): w = 2, dose 25.00 %,
    // TWA = 85 + 16.6096 log10 0.25 = 75.0, LAvg 90.0, PDose 200.00. Under
    // NHO-01 (85, 80, 3): w = 2^(5/3) = 3.174802, dose 39.69 %, TWA = 85 +
    // 9.9658 log10 0.396850 = 81.0, LAvg 90.0, PDose 317.48.
    const QString in
        = write(QStringLiteral("h.dosi"), dataFileBytes(runsFrom(kSeven, {{3600, "90.0"}})));
    const struct
    {
        const char* standard;
        const char* dose;
        const char* twa;
        const char* pdose;
    } cases[] = {
        {"NR-15", "25.00", "75.0", "200.00"},
        {"nho-01", "39.69", "81.0", "317.48"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli({"stats", in, "--standard", c.standard});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QList<QByteArray> rows = run.out.split('\n');
        ASSERT_GE(rows.size(), 3);
        const QList<QByteArray> cells = rows.at(2).split('\t');
        ASSERT_EQ(cells.size(), 15);
        EXPECT_EQ(cells.at(0), c.dose) << c.standard;
        EXPECT_EQ(cells.at(11), c.twa) << c.standard;
        EXPECT_EQ(cells.at(13), "90.0") << c.standard;
        EXPECT_EQ(cells.at(14), c.pdose) << c.standard;
    }
    const CliRun unknown = runCli({"stats", in, "--standard", "NR15"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("ISO90, NR-15, NHO-01: 'NR15'")) << unknown.err.constData();
}
