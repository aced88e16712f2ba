// SPDX-License-Identifier: GPL-3.0-or-later
// Between stretches of time and rows of the list: runs of rows inside
// stretches, the stretch that rows cover, rows whose clock jumps back or
// cannot be read.
#include "files/StretchRows.h"

#include <gtest/gtest.h>

using namespace audrel::files;

namespace {

QDateTime at(const char* time)
{
    return QDateTime::fromString(
        QStringLiteral("2024/03/05 ") + QLatin1String(time), "yyyy/MM/dd HH:mm:ss");
}

// One row per text, numbered from 1.
SampleTable table(const QList<QByteArray>& stamps)
{
    SampleTable samples;
    for (qsizetype i = 0; i < stamps.size(); ++i)
        samples.append(i + 1, QByteArrayView(stamps[i]), QByteArrayView("80.0"));
    return samples;
}

// 10:00:00 .. 10:00:09, a row that is no date-time, then the clock set back
// to 09:59:58 for two rows.
const QList<QByteArray> kStamps {"2024/03/05 10:00:00", "2024/03/05 10:00:01",
    "2024/03/05 10:00:02", "2024/03/05 10:00:03", "2024/03/05 10:00:04", "2024/03/05 10:00:05",
    "2024/03/05 10:00:06", "2024/03/05 10:00:07", "2024/03/05 10:00:08", "2024/03/05 10:00:09",
    "garbage", "2024/03/05 09:59:58", "2024/03/05 09:59:59"};

} // namespace

TEST(StretchRows, RunsInsideStretchesBothEndsIncluded)
{
    const StretchRows rows(table(kStamps));
    ASSERT_EQ(rows.size(), 13);
    EXPECT_FALSE(rows.stamp(10).has_value());
    EXPECT_FALSE(rows.stamp(13).has_value());
    EXPECT_EQ(rows.stamp(11), at("09:59:58"));

    const struct
    {
        QList<ExcludedStretch> stretches;
        QList<RowRun> runs;
        qsizetype count; // rows in the first stretch
    } cases[] = {
        {{}, {}, 0},
        {{{at("10:00:02"), at("10:00:04")}}, {{2, 4}}, 3},
        {{{at("10:00:02"), at("10:00:02")}, {at("10:00:08"), at("10:00:09")}}, {{2, 2}, {8, 9}}, 1},
        // Overlapping stretches give one run; the clock set back brings rows
        // 11 and 12 inside too, the unreadable row 10 never is.
        {{{at("09:59:00"), at("10:00:01")}, {at("10:00:01"), at("10:00:03")}}, {{0, 3}, {11, 12}},
            4},
        {{{at("11:00:00"), at("12:00:00")}}, {}, 0},
        // A stretch that ends before it starts, or has no end, leaves nothing
        // out, as the core takes it.
        {{{at("10:00:05"), at("10:00:02")}, {at("10:00:01"), QDateTime()}}, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows.runsIn(c.stretches, 100), c.runs);
        if (!c.stretches.isEmpty()) {
            EXPECT_EQ(rows.countsIn(c.stretches).first(), c.count);
        }
    }
}

TEST(StretchRows, TooManyRunsEndInOneThatReachesTheLastRowInside)
{
    QList<QByteArray> stamps;
    for (int i = 0; i < 20; ++i)
        stamps << (i % 2 ? QByteArray("2024/03/05 10:00:00") : QByteArray("2024/03/05 11:00:00"));
    const StretchRows rows(table(stamps));
    const QList<ExcludedStretch> early {{at("10:00:00"), at("10:00:00")}};
    EXPECT_EQ(rows.runsIn(early, 100).size(), 10);
    EXPECT_EQ(rows.runsIn(early, 3), QList<RowRun>({{1, 1}, {3, 3}, {5, 19}}));
    EXPECT_TRUE(rows.runsIn(early, 0).isEmpty());
}

TEST(StretchRows, StretchOfRowsSpansTheirEarliestAndLatestStamps)
{
    const StretchRows rows(table(kStamps));
    const struct
    {
        RowRun run;
        std::optional<ExcludedStretch> stretch;
    } cases[] = {
        {{2, 5}, ExcludedStretch {at("10:00:02"), at("10:00:05")}},
        {{9, 12}, ExcludedStretch {at("09:59:58"), at("10:00:09")}},
        {{10, 10}, std::nullopt},
        {{-5, 0}, ExcludedStretch {at("10:00:00"), at("10:00:00")}},
        {{12, 400}, ExcludedStretch {at("09:59:59"), at("09:59:59")}},
        {{13, 20}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ExcludedStretch> got = rows.stretchOf(c.run);
        ASSERT_EQ(got.has_value(), c.stretch.has_value()) << c.run.first;
        if (got) {
            EXPECT_EQ(got->from, c.stretch->from);
            EXPECT_EQ(got->to, c.stretch->to);
        }
    }
}

TEST(StretchRows, PickedRowsAsRuns)
{
    EXPECT_TRUE(StretchRows::runsOf({}).isEmpty());
    EXPECT_EQ(StretchRows::runsOf({4}), QList<RowRun>({{4, 4}}));
    EXPECT_EQ(StretchRows::runsOf({1, 2, 3, 7, 9, 10}), QList<RowRun>({{1, 3}, {7, 7}, {9, 10}}));
}
