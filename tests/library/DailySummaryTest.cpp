// SPDX-License-Identifier: GPL-3.0-or-later
// The daily summary over samples, without a database.
#include "library/DailySummary.h"

#include "files/DataFileReader.h"
#include "files/SettingsPairs.h"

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

} // namespace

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
