// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/LiveReadout.h"

#include <gtest/gtest.h>

using namespace audrel;

namespace {
// Builds a status frame with only the level, settings byte and peak set; both readings are tenths
// of a decibel, so 853 becomes 85.3.
link::StatusFrame frame(unsigned level, std::uint8_t settings, unsigned peak = 1000)
{
    link::StatusFrame f;
    f.levelRaw = level;
    f.settings = settings;
    f.peakRaw = peak;
    return f;
}
} // namespace

// Each row seeds rangeTop with the range an earlier frame left behind, because the under-range
// test uses that range rather than the one the new frame decodes.
TEST(LiveReadout, UnderRangeUsesThePreviousFramesRange)
{
    struct Row
    {
        int previousRange;
        unsigned level;
        std::uint8_t settings;
        const char* text;
    };
    const Row rows[] = {
        {0, 100, 0x00, "10.0"}, // first frame: no range known, never "----"
        {140, 669, 0x00, "----"}, // 66.9 below 67 in 70-140
        {140, 670, 0x00, "67.0"},
        {130, 669, 0x00, "66.9"}, // this frame says 140, but the level was taken in 130
        {130, 569, 0x20, "----"},
        {140, 569, 0x20, "----"},
    };
    // A fresh LiveValues per row keeps ranges and maxima from leaking between rows.
    for (const auto& r : rows) {
        state::LiveValues live;
        live.rangeTop = r.previousRange;
        monitor::applyStatusFrame(live, frame(r.level, r.settings));
        EXPECT_EQ(live.levelText, QString::fromLatin1(r.text))
            << r.level << " in " << r.previousRange;
        // levelValue is always raw/10, even when the text shows "----" (669 still stores 66.9).
        EXPECT_DOUBLE_EQ(live.levelValue, r.level / 10.0);
    }
}

// One LiveValues is reused across three frames so the running maximum carries over.
TEST(LiveReadout, SettingsPeakAndMaximum)
{
    state::LiveValues live;
    live.rangeTop = 140;
    // Settings 0xE5 decodes to Fast, C weighting, range top 130 and exchange rate 6; a peak of
    // 1600 shows as a bound text, not as 160.0.
    monitor::applyStatusFrame(live, frame(1234, 0xE5, 1600));
    EXPECT_EQ(live.responseText, QStringLiteral("Fast"));
    EXPECT_EQ(live.weightingText, QStringLiteral("C"));
    EXPECT_EQ(live.rangeTop, 130);
    EXPECT_EQ(live.exchangeRate, 6);
    EXPECT_EQ(monitor::maxTitle(live.responseText), QStringLiteral("LFMax"));
    EXPECT_EQ(live.peakText, QStringLiteral("< 93"));
    EXPECT_DOUBLE_EQ(live.liveMax, 123.4);
    EXPECT_EQ(live.maxText, QStringLiteral("123.4"));

    // A lower level leaves the maximum; an under-range text counts as 0.
    monitor::applyStatusFrame(live, frame(900, 0x00, 5));
    EXPECT_EQ(live.maxText, QStringLiteral("123.4"));
    EXPECT_EQ(live.peakText, QStringLiteral("< 103"));
    // 150.0 beats 123.4, so the maximum moves, and an in-range peak shows as its value.
    monitor::applyStatusFrame(live, frame(1500, 0x00, 1234));
    EXPECT_EQ(live.maxText, QStringLiteral("150.0"));
    EXPECT_EQ(live.peakText, QStringLiteral("123.4"));
}

TEST(LiveReadout, EveryFrameLeavesTheCriterionOfCodeZero)
{
    // Whatever a logger scan or a user preset row decoded before, a status
    // frame decodes as criterion code 0.
    state::ProgramState state;
    state.criterionFromCode = 90;
    state.live.rangeTop = 140;
    monitor::applyStatusFrame(state, frame(853, 0x01));
    // criterionFromCode is overwritten with 80 whatever it held before.
    EXPECT_EQ(state.criterionFromCode, 80);
    EXPECT_EQ(state.live.levelText, QStringLiteral("85.3"));
    EXPECT_EQ(state.live.responseText, QStringLiteral("Fast"));
    EXPECT_EQ(state.criterionLevel, 85.0) << "the PC's own level is another value";
}
