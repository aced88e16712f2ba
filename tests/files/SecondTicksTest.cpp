// SPDX-License-Identifier: GPL-3.0-or-later
// The recording clock: one tick for every second, whenever the timer that
// asks for them actually fires.
#include "monitor/core/SecondTicks.h"

#include <gtest/gtest.h>

using audrel::monitor::core::msToMiddleOfNextSecond;
using audrel::monitor::core::SecondTicks;

TEST(SecondTicks, EveryFiringTakesTheTicksThatFellDue)
{
    // The PC clock's seconds start at monotonic 0, 1000, 2000...: the ticks'
    // middles are at 500, 1500, 2500...
    const struct
    {
        const char* what;
        std::vector<qint64> firings; // monotonic ms
        std::vector<qint64> taken;
    } cases[] = {
        {"on time", {500, 1500, 2500, 3500}, {1, 1, 1, 1}},
        {"wandering by 0.4 s either way", {500, 1900, 2100, 3900, 4100}, {1, 1, 1, 1, 1}},
        {"a busy event loop delays one firing 3.3 s", {500, 1500, 4800, 5500}, {1, 1, 3, 1}},
        {"a firing a little early, then the next one", {500, 999, 1500}, {1, 0, 1}},
        {"the first firing late in its second", {950, 1500, 2500}, {1, 1, 1}},
        {"ten minutes without a firing", {500, 600'500}, {1, 600}},
        {"the same instant twice", {500, 500, 1500}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SecondTicks ticks;
        for (std::size_t i = 0; i < c.firings.size(); ++i) {
            const int intoSecond = int(c.firings[i] % 1000);
            EXPECT_EQ(ticks.take(c.firings[i], intoSecond).count, c.taken[i])
                << c.what << ", firing " << i;
        }
    }
}

TEST(SecondTicks, EachTickIsPlacedInTheMiddleOfItsOwnSecond)
{
    SecondTicks ticks;
    EXPECT_EQ(ticks.take(10'870, 870).lastMs, 10'500);
    // The firing of 11.5 s came only at 12.48 s: its tick and the next one.
    const SecondTicks::Taken late = ticks.take(12'480, 480);
    EXPECT_EQ(late.count, 2);
    EXPECT_EQ(late.lastMs, 12'500);
    const SecondTicks::Taken caughtUp = ticks.take(15'100, 100);
    EXPECT_EQ(caughtUp.count, 3); // 13.5, 14.5, 15.5
    EXPECT_EQ(caughtUp.lastMs, 15'500);
}

TEST(SecondTicks, OverdueTicksAreTakenOnceAndNeverBeforeTheFirstFiring)
{
    SecondTicks ticks;
    EXPECT_EQ(ticks.takeOverdue(5000).count, 0);
    EXPECT_EQ(ticks.take(5500, 500).count, 1);
    EXPECT_EQ(ticks.takeOverdue(8700).count, 3); // the timer was kept away 3.2 s
    EXPECT_EQ(ticks.take(8900, 900).count, 0); // its firing finds them taken
    EXPECT_EQ(ticks.take(9500, 500).count, 1);
}

TEST(SecondTicks, TheTimerAimsAtTheMiddleOfTheNextSecond)
{
    const QDate day(2026, 12, 13);
    const struct
    {
        int ms; // into the second
        int wait;
    } cases[] = {{0, 500}, {250, 250}, {499, 1001}, {500, 1000}, {501, 999}, {900, 600}, {999, 501},
        {301, 1199}, {300, 200}};
    for (const auto& [ms, wait] : cases)
        EXPECT_EQ(msToMiddleOfNextSecond(QDateTime(day, QTime(10, 0, 0, ms))), wait) << ms;
}
