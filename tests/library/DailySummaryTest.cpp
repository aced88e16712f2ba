// SPDX-License-Identifier: GPL-3.0-or-later
// The daily summary over samples, without a database.
#include "library/DailySummary.h"

#include "exposure/NumberText.h"
#include "files/DataFileReader.h"
#include "files/SettingsPairs.h"
#include "library/DailyAssessment.h"

#include <QDateTime>

#include <cmath>
#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;

namespace {

// Samples as (stamp, level) pairs, criterion 85, threshold 80, exchange
// rate `rate`.
files::DataFileContents samples(
    std::initializer_list<std::pair<const char*, const char*>> rows, const char* rate = "3")
{
    files::DataFileContents contents;
    contents.settings = files::mainWindowSettings("Slow", "A", "80", "85", rate, "Llpk", "70-140");
    qint64 n = 0;
    for (const auto& [stamp, level] : rows)
        contents.samples.append(++n, QByteArrayView(stamp), QByteArrayView(level));
    return contents;
}

// `count` samples at `level` on 2024/03/05 from `start` seconds after
// midnight, `step` seconds apart, criterion 85, threshold 80, exchange rate
// `rate`.
files::DataFileContents run(
    int start, int count, const char* level, const char* rate = "3", int step = 1)
{
    files::DataFileContents contents;
    contents.settings = files::mainWindowSettings("Slow", "A", "80", "85", rate, "Llpk", "70-140");
    for (int i = 0; i < count; ++i) {
        const QByteArray stamp = QDateTime(QDate(2024, 3, 5), QTime(0, 0).addSecs(start + i * step))
                                     .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
                                     .toLatin1();
        contents.samples.append(i + 1, QByteArrayView(stamp), QByteArrayView(level));
    }
    return contents;
}

struct DayFigures
{
    std::string workdayDose;
    std::string nen;
    exposure::Verdict verdict;
};

DayFigures assessed(const DailyRow& row, const exposure::AssessmentRule& rule, double hours)
{
    const std::optional<exposure::Assessment> a = dailyAssessment(row, rule, hours);
    if (!a)
        return {"none", "none", exposure::Verdict::BelowAction};
    return {exposure::formatFixed(a->workdayDose, 2),
        a->nen ? exposure::formatFixed(*a->nen, 1) : "----", a->verdict};
}

} // namespace

// A worker's day under NR-15 and NHO-01, worked by hand: 2 h at 86 dB(A) in
// the morning and 2 h in the afternoon, recorded under different exchange
// rates (so the day's own dose does not add up), are 4 h at 86 under each
// rule. NHO-01: w = 2^(1/3) = 1.259921, D_m = 14400 x 1.259921 / 28800 =
// 63.00 %, D = 125.99 % for 8 h, NEN 86.0; for 12 h D = 188.99 %, NEN =
// 85 + 10 log10 1.889882 = 87.8. NR-15: w = 2^(1/5) = 1.148698, D = 114.87 %
// for 8 h, 172.30 % for 12 h.
TEST(DailySummary, TheRulesAssessTheWholeDay)
{
    DailySummaryBuilder builder;
    builder.add(1, "Ana", run(8 * 3600, 7200, "86.0", "5"));
    builder.add(2, "Ana", run(13 * 3600, 7200, "86.0", "3"));
    // Bruno: 4 h at 86 logged a minute apart, then 4 h under range.
    builder.add(3, "Bruno", run(7 * 3600, 240, "86.0", "3", 60), 60);
    builder.add(4, "Bruno", run(11 * 3600, 14400, "----"));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 2);
    const DailyRow& ana = rows.at(0);
    EXPECT_EQ(ana.seconds, 14400);
    EXPECT_FALSE(ana.dose);
    EXPECT_EQ(exposure::formatFixed(ana.ruleDoses[0], 2), "57.43");
    EXPECT_EQ(exposure::formatFixed(ana.ruleDoses[1], 2), "63.00");
    const auto& nr15 = exposure::kAssessmentRules[0];
    const auto& nho01 = exposure::kAssessmentRules[1];
    const struct
    {
        const DailyRow& row;
        const exposure::AssessmentRule& rule;
        double hours;
        const char* workdayDose;
        const char* nen;
        exposure::Verdict verdict;
    } cases[] = {
        {ana, nho01, 8, "125.99", "86.0", exposure::Verdict::AboveLimit},
        {ana, nho01, 12, "188.99", "87.8", exposure::Verdict::AboveLimit},
        {ana, nr15, 8, "114.87", "----", exposure::Verdict::AboveLimit},
        {ana, nr15, 12, "172.30", "----", exposure::Verdict::AboveLimit},
        // 8 measured hours, half of them at 86: D = 0.629961, NEN = 83.0.
        {rows.at(1), nho01, 8, "63.00", "83.0", exposure::Verdict::AboveAction},
        // NR-15: D = 0.574349, at or above the action level of 50 %.
        {rows.at(1), nr15, 8, "57.43", "----", exposure::Verdict::AboveAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.worker.toStdString() + " " + std::string(c.rule.caption) + " "
            + std::to_string(c.hours));
        const DayFigures f = assessed(c.row, c.rule, c.hours);
        EXPECT_EQ(f.workdayDose, c.workdayDose);
        EXPECT_EQ(f.nen, c.nen);
        EXPECT_EQ(f.verdict, c.verdict);
    }
    EXPECT_EQ(rows.at(1).seconds, 28800);
    // Another rule than the two is none to assess by.
    const exposure::AssessmentRule other = nho01;
    EXPECT_FALSE(dailyAssessment(ana, other, 8));
}

TEST(DailySummary, SamplesWithoutADateTakeTheDayOfTheSampleBefore)
{
    DailySummaryBuilder builder;
    builder.add(1, "Ana",
        samples({{"damaged", "90.0"}, {"2024/03/05 23:59:59", "90.0"}, {"", "90.0"},
            {"2024/03/06 00:00:00", "90.0"}, {"2024/13/06 00:00:01", "90.0"}}));
    builder.add(2, "Ana", samples({{"", "90.0"}, {"never a date", "90.0"}}));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).day, QDate(2024, 3, 5));
    EXPECT_EQ(rows.at(0).seconds, 3);
    EXPECT_EQ(rows.at(1).day, QDate(2024, 3, 6));
    EXPECT_EQ(rows.at(1).seconds, 2);
    EXPECT_EQ(builder.undated(), QList<qint64> {2});
}

TEST(DailySummary, UnderRangeSamplesCountAsSecondsWithoutEnergy)
{
    DailySummaryBuilder builder;
    builder.add(1, "Ana",
        samples({{"2024/03/05 08:00:00", "90.0"}, {"2024/03/05 08:00:01", "----"},
            {"2024/03/05 08:00:02", "90.0"}, {"2024/03/05 08:00:03", "----"}}));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).seconds, 4);
    // Two seconds of 10^9 over four: 10 log10(5e8).
    EXPECT_NEAR(rows.at(0).leq, 10.0 * std::log10(5e8), 1e-9);
    // 2 x 2^(5/3) / 288.
    EXPECT_NEAR(*rows.at(0).dose, 2.0 * std::pow(2.0, 5.0 / 3.0) / 288.0, 1e-12);
}

TEST(DailySummary, OnlyTheDaysAskedFor)
{
    DailySummaryBuilder builder(QDate(2024, 3, 6), QDate(2024, 3, 6));
    builder.add(1, "Ana",
        samples({{"2024/03/05 23:59:59", "90.0"}, {"2024/03/06 00:00:00", "80.0"},
            {"2024/03/07 00:00:00", "90.0"}}));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).day, QDate(2024, 3, 6));
    EXPECT_EQ(rows.at(0).seconds, 1);
    EXPECT_NEAR(rows.at(0).leq, 80.0, 1e-9);
}

TEST(DailySummary, NoDoseWithoutAValidExchangeRate)
{
    DailySummaryBuilder builder;
    builder.add(7, "Ana", samples({{"2024/03/05 08:00:00", "90.0"}}, ""));
    builder.add(8, "Ana", samples({{"2024/03/05 09:00:00", "90.0"}}));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).measurements, 2);
    EXPECT_NEAR(rows.at(0).leq, 90.0, 1e-9);
    EXPECT_FALSE(rows.at(0).dose);
    EXPECT_TRUE(rows.at(0).doseProblem.contains("7")) << rows.at(0).doseProblem.toStdString();
}

TEST(DailySummary, WorkersApartAndInOrder)
{
    DailySummaryBuilder builder;
    builder.add(1, "Rui", samples({{"2024/03/05 08:00:00", "90.0"}}));
    builder.add(2, "Ana", samples({{"2024/03/06 08:00:00", "90.0"}}));
    builder.add(3, "Ana", samples({{"2024/03/05 08:00:00", "90.0"}}));
    const QList<DailyRow> rows = builder.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).worker, "Ana");
    EXPECT_EQ(rows.at(0).day, QDate(2024, 3, 5));
    EXPECT_EQ(rows.at(1).worker, "Ana");
    EXPECT_EQ(rows.at(1).day, QDate(2024, 3, 6));
    EXPECT_EQ(rows.at(2).worker, "Rui");
}
