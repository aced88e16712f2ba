// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli stats against answers worked by hand from the measurement's
// definitions, on files of constant levels (the statistics goldens beside it
// only keep the figures as they were):
// - OSHA 29 CFR 1910.95, Appendix A, Table G-16a (criterion 90 dB, exchange
//   rate 5 dB, threshold 80 dB): an 8-hour dose of 50 % is a TWA of 85.0 dB,
//   100 % is 90.0, 200 % is 95.0, 400 % is 100.0. Eight hours at a constant L
//   give a dose of 100 × 2^((L − 90) / 5) %.
// - ISO 9612: LEX,8h = LAeq,Te + 10 log10(Te / 8 h); 4 hours at 90 dB give
//   87.0 dB, and 4 hours at 90 with 4 at 80 give 10 log10((10^9 + 10^8) / 2)
//   = 87.4 dB. The exposure is E = Te × p², p = 20 µPa × 10^(L/20): 8 hours
//   at 90 dB are 8 × 4e-10 × 10^9 = 3.2 Pa²·h.
// - The projected figures as the meter defines them, with k = q / log10 2:
//   PTWA = TWA + k log10(T / 8 h), LAvg = C + k log10(D × 8 h / T),
//   PDose = D × 8 h / T.
#include "CliRun.h"
#include "GeneratedDataFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::analysis::test;

namespace {

struct Run
{
    int seconds;
    int tenths; // the level in tenths of a dB
};

struct KnownAnswer
{
    const char* name;
    const char* criterion;
    const char* threshold;
    const char* rate;
    std::vector<Run> runs;
    // The recomputed row's cells by heading; cells not named are not checked.
    std::vector<std::pair<const char*, const char*>> cells;
};

QByteArray fileOf(const KnownAnswer& c)
{
    GeneratedFile f;
    f.criterion = c.criterion;
    f.threshold = c.threshold;
    f.exchangeRate = c.rate;
    std::int64_t second = 7 * 3600;
    for (const Run& run : c.runs) {
        for (int i = 0; i < run.seconds; ++i)
            f.samples.push_back({second++, tenthsText(run.tenths)});
    }
    return dataFileBytes(f);
}

QList<QByteArray> lineCells(const QByteArray& line)
{
    QByteArray trimmed = line;
    if (trimmed.endsWith('\r'))
        trimmed.chop(1);
    return trimmed.split('\t');
}

} // namespace

TEST(StatsKnownAnswers, FiguresWorkedFromTheDefinitions)
{
    const KnownAnswer cases[] = {
        // Table G-16a, eight hours each.
        {"osha-50-percent", "90", "80", "5", {{28800, 850}},
            {{"Dose", "50.00"}, {"TWA", "85.0"}, {"Leq", "85.0"}, {"PTWA", "85.0"},
                {"LAvg", "85.0"}, {"PDose", "50.00"}, {"SE", "1.0119"}, {"LEPd", "85.0"},
                {"SEL", "129.6"}}},
        {"osha-100-percent", "90", "80", "5", {{28800, 900}},
            {{"Dose", "100.00"}, {"TWA", "90.0"}, {"PTWA", "90.0"}, {"LAvg", "90.0"},
                {"PDose", "100.00"}, {"SE", "3.2000"}, {"LEPd", "90.0"}, {"SEL", "134.6"}}},
        {"osha-200-percent", "90", "80", "5", {{28800, 950}},
            {{"Dose", "200.00"}, {"TWA", "95.0"}, {"PTWA", "95.0"}, {"PDose", "200.00"},
                {"SE", "10.1193"}}},
        {"osha-400-percent", "90", "80", "5", {{28800, 1000}},
            {{"Dose", "400.00"}, {"TWA", "100.0"}, {"SE", "32.0000"}}},
        // Below the threshold: no dose, no averages.
        {"osha-below-threshold", "90", "80", "5", {{3600, 799}},
            {{"Dose", "0.00"}, {"TWA", "----"}, {"PTWA", "----"}, {"LAvg", "----"},
                {"PDose", "0.00"}, {"Leq", "79.9"}}},
        // ISO 9612: four hours at 90 dB. With q = 3 and C = 85 the dose is
        // 50 % × 2^(5/3) = 158.74 % and TWA = 85 + 10 log10(1.5874) = 87.0,
        // LEX,8h itself; PTWA = 87.0 + 10 log10(1/2) = 84.0; LAvg = 85 +
        // 10 log10(1.5874 × 2) = 90.0; PDose = 317.48 %; SEL = 90 + 10
        // log10(14400) = 131.6.
        {"iso-4h-at-90", "85", "80", "3", {{14400, 900}},
            {{"LEPd", "87.0"}, {"SE", "1.6000"}, {"Leq", "90.0"}, {"SEL", "131.6"},
                {"Dose", "158.74"}, {"TWA", "87.0"}, {"PTWA", "84.0"}, {"LAvg", "90.0"},
                {"PDose", "317.48"}}},
        // ISO 9612, two levels: energies average, 87.4 dB over 8 hours;
        // E = 4 × 4e-10 × (10^9 + 10^8) = 1.76 Pa²·h.
        {"iso-4h-at-90-4h-at-80", "85", "80", "3", {{14400, 900}, {14400, 800}},
            {{"Leq", "87.4"}, {"LEPd", "87.4"}, {"SE", "1.7600"}, {"SEL", "132.0"}}},
        // Two hours at 95 dB, OSHA: D = 2/8 × 200 % = 50 %, TWA = 85.0;
        // PTWA = 85.0 + 16.61 × log10(1/4) = 75.0; LAvg = 90 + 16.61 ×
        // log10(0.5 × 4) = 95.0; PDose = 200 %; E = 2 × 4e-10 × 10^9.5 =
        // 2.5298 Pa²·h, LEPd = 10 log10(2.5298 / 3.2e-9) = 89.0.
        {"ptwa-2h-at-95", "90", "80", "5", {{7200, 950}},
            {{"Dose", "50.00"}, {"TWA", "85.0"}, {"PTWA", "75.0"}, {"LAvg", "95.0"},
                {"PDose", "200.00"}, {"SE", "2.5298"}, {"LEPd", "89.0"}, {"Leq", "95.0"}}},
        // One hour at the criterion (C 90, q 5): D = 12.5 %, TWA = 90 +
        // 16.61 × log10(0.125) = 75.0, PTWA = 75.0 + 16.61 × log10(1/8) =
        // 60.0, LAvg = 90.0, PDose = 100 %, E = 0.4 Pa²·h, LEPd = 81.0.
        {"ptwa-1h-at-criterion", "90", "80", "5", {{3600, 900}},
            {{"Dose", "12.50"}, {"TWA", "75.0"}, {"PTWA", "60.0"}, {"LAvg", "90.0"},
                {"PDose", "100.00"}, {"SE", "0.4000"}, {"LEPd", "81.0"}, {"SEL", "125.6"}}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const KnownAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".dosi"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = fileOf(c);
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const CliRun run = runCli({QStringLiteral("stats"), path});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        // The heading, the row the file holds, the row recomputed from its
        // samples.
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 3) << run.out.constData();
        const QList<QByteArray> heading = lineCells(lines.at(0));
        const QList<QByteArray> row = lineCells(lines.at(2));
        ASSERT_EQ(row.size(), heading.size()) << run.out.constData();
        for (const auto& [column, expected] : c.cells) {
            const qsizetype at = heading.indexOf(QByteArray(column));
            ASSERT_GE(at, 0) << column;
            EXPECT_EQ(row.at(at), QByteArray(expected)) << column;
        }
    }
}
