// SPDX-License-Identifier: GPL-3.0-or-later
// The samples' clock and the ticks of a time axis: within a day, across
// midnight, over a pause, and stamps that are no stamps.
#include "files/report/SampleClock.h"

#include <gtest/gtest.h>

using namespace audrel;

namespace {

// `count` samples one second apart from `day` at `hour`:`minute`.
void addSeconds(files::SampleTable& table, int day, int hour, int minute, int count)
{
    for (int i = 0; i < count; ++i) {
        // t counts seconds from midnight of `day`, and a value of 86400 or more rolls into the
        // next day. For example, 22:00 plus 7200 s is 86400, which gives day + 1 at 00:00:00. The
        // day is not checked against the length of the month.
        const int t = hour * 3600 + minute * 60 + i;
        const int d = day + t / 86400;
        const int s = t % 86400;
        // Row numbers carry on from the table's current size, so a second call after a gap keeps
        // counting at 601, 602 and so on.
        table.append(table.size() + 1,
            QStringLiteral("2024/03/%1 %2:%3:%4")
                .arg(d, 2, 10, QLatin1Char('0'))
                .arg(s / 3600, 2, 10, QLatin1Char('0'))
                .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(s % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("80.0"));
    }
}

struct TickCase
{
    // The sample number the tick falls on, counted from 1. In a table starting at 10:00:00, 10:30
    // is sample 1801.
    double position;
    const char* label;
};

void expectTicks(const QList<files::ClockTick>& ticks, std::initializer_list<TickCase> expected)
{
    // The count is asserted first so that at() below stays in range; a mismatch returns from the
    // helper. Each later failure is tagged with the tick index.
    ASSERT_EQ(ticks.size(), qsizetype(expected.size()));
    qsizetype i = 0;
    for (const TickCase& tick : expected) {
        EXPECT_DOUBLE_EQ(ticks.at(i).position, tick.position) << i;
        EXPECT_EQ(ticks.at(i).label, QString::fromUtf8(tick.label)) << i;
        ++i;
    }
}

} // namespace

TEST(SampleClock, ReadsStampsAndRefusesWhatIsNoStamp)
{
    // Midnight on 2024/03/05 is the base, and each case gives its seconds after that or nullopt
    // when the text is refused.
    const auto base = files::stampSeconds("2024/03/05 00:00:00");
    ASSERT_TRUE(base.has_value());
    struct Case
    {
        const char* text;
        std::optional<qint64> secondsAfterBase;
    };
    // Worked values: 10:20:30 is 10*3600 + 20*60 + 30 = 37230. Feb 29 is five days before Mar 5 in
    // 2024. The refused texts have month 13, hour 24, no time, an empty text, a five-digit year,
    // an extra field and a two-digit year.
    const Case cases[] = {
        {"2024/03/05 10:20:30", 37230},
        {"05/03/2024 10:20:30", 37230}, // day first
        {"2024/03/06 00:00:01", 86401},
        {"2024/02/29 00:00:00", -5 * 86400}, // a leap day
        {"2024/13/05 10:20:30", std::nullopt},
        {"2024/03/05 24:00:00", std::nullopt},
        {"2024/03/05", std::nullopt},
        {"", std::nullopt},
        {"12024/03/05 10:20:30", std::nullopt},
        {"2024/03/05 10:20:30:40", std::nullopt},
        {"24/03/05 10:20:30", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto seconds = files::stampSeconds(QByteArrayView(c.text));
        if (c.secondsAfterBase)
            EXPECT_EQ(seconds, *base + *c.secondsAfterBase) << c.text;
        else
            EXPECT_FALSE(seconds.has_value()) << c.text;
    }
}

TEST(SampleClock, TicksWithinADayAtRoundTimes)
{
    files::SampleTable samples;
    addSeconds(samples, 5, 10, 0, 7200); // 10:00:00 .. 11:59:59
    const files::SampleClock clock(samples);
    ASSERT_TRUE(clock.isValid());
    EXPECT_FALSE(clock.spansDays());
    // With 6 as the third argument, two hours get ticks 30 minutes apart. Ten minutes starting at
    // 10:20 (sample 20*60 + 1 = 1201) get ticks 2 minutes apart.
    expectTicks(
        clock.ticks(1, 7200, 6), {{1, "10:00"}, {1801, "10:30"}, {3601, "11:00"}, {5401, "11:30"}});
    // Zoomed into ten minutes: minutes apart.
    expectTicks(clock.ticks(1201, 1800, 6),
        {{1201, "10:20"}, {1321, "10:22"}, {1441, "10:24"}, {1561, "10:26"}, {1681, "10:28"}});
}

TEST(SampleClock, SecondsApartForAShortList)
{
    files::SampleTable samples;
    addSeconds(samples, 5, 10, 0, 9); // 10:00:00 .. 10:00:08
    // Nine seconds give ticks two seconds apart, and their labels carry the seconds.
    expectTicks(files::SampleClock(samples).ticks(1, 9, 6),
        {{1, "10:00:00"}, {3, "10:00:02"}, {5, "10:00:04"}, {7, "10:00:06"}, {9, "10:00:08"}});
}

TEST(SampleClock, TicksAcrossMidnightCarryTheDate)
{
    files::SampleTable samples;
    addSeconds(samples, 5, 22, 0, 4 * 3600); // 22:00 on the 5th .. 01:59:59 on the 6th
    const files::SampleClock clock(samples);
    EXPECT_TRUE(clock.spansDays());
    // Once the samples span days, each label puts the date on a second line. 00:00 on the 6th is
    // sample 2*3600 + 1 = 7201.
    expectTicks(clock.ticks(1, samples.size(), 6),
        {{1, "22:00\n2024/03/05"}, {3601, "23:00\n2024/03/05"}, {7201, "00:00\n2024/03/06"},
            {10801, "01:00\n2024/03/06"}});
}

TEST(SampleClock, APauseGivesItsFirstSampleTheTick)
{
    files::SampleTable samples;
    addSeconds(samples, 5, 10, 0, 600); // 10:00 .. 10:09:59
    addSeconds(samples, 5, 10, 20, 600); // 10:20 .. 10:29:59
    // Samples 601 to 1200 run from 10:20:00 to 10:29:59, so 10:25 falls on sample 601 + 300 = 901.
    // Only one tick remains at 601.
    const files::SampleClock clock(samples);
    // 10:10, 10:15 and 10:20 all fall on the first sample after the pause.
    expectTicks(
        clock.ticks(1, 1200, 6), {{1, "10:00"}, {301, "10:05"}, {601, "10:20"}, {901, "10:25"}});
}

TEST(SampleClock, UnreadableStampsTakeTheTimeBefore)
{
    files::SampleTable samples;
    samples.append(1, QStringLiteral("garbage"), QStringLiteral("80.0"));
    addSeconds(samples, 5, 10, 0, 2);
    samples.append(4, QStringLiteral("2024/03/05 09:00:00"), QStringLiteral("80.0")); // set back
    const files::SampleClock clock(samples);
    ASSERT_TRUE(clock.isValid());
    // The unreadable first stamp takes the time of sample 2. Sample 4, stamped earlier than sample
    // 3, takes sample 3's time, so times in this table never go backwards.
    EXPECT_EQ(clock.secondsAt(1), clock.secondsAt(2));
    EXPECT_EQ(clock.secondsAt(4), clock.secondsAt(3));
    // Positions outside the table take the first or last sample's time.
    EXPECT_EQ(clock.secondsAt(-7), clock.secondsAt(1));
    EXPECT_EQ(clock.secondsAt(1e12), clock.secondsAt(4));

    // A table with no readable stamp, and a default-built clock, are invalid and give no ticks.
    files::SampleTable none;
    none.append(1, QStringLiteral("----"), QStringLiteral("80.0"));
    EXPECT_FALSE(files::SampleClock(none).isValid());
    EXPECT_TRUE(files::SampleClock(none).ticks(1, 1, 5).isEmpty());
    EXPECT_TRUE(files::SampleClock().ticks(1, 100, 5).isEmpty());
}
