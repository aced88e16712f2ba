// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/ExposureStandards.h"

#include <gtest/gtest.h>

using namespace audrel::exposure;

// The table must hold exactly eight presets, in this order, with these captions and settings. Each
// exchange rate must also be one that isMeterExchangeRate accepts.
TEST(ExposureStandards, TheMetersEightStandardsInPresetOrder)
{
    ASSERT_EQ(kFixedStandardTable.size(), 8u);
    const struct
    {
        std::string_view caption;
        int criterion;
        int threshold;
        int rate;
    } expected[] = {
        {"OSHA-80", 90, 80, 5},
        {"OSHA-90", 90, 90, 5},
        {"MSHA-80", 90, 80, 5},
        {"MSHA-90", 90, 90, 5},
        {"DOD", 85, 80, 4},
        {"ACGIH", 85, 80, 3},
        {"ISO85", 85, 70, 3},
        {"ISO90", 90, 70, 3},
    };
    for (std::size_t i = 0; i < kFixedStandardTable.size(); ++i) {
        const ExposureStandard& s = kFixedStandardTable[i];
        EXPECT_EQ(s.caption, expected[i].caption);
        EXPECT_EQ(s.criterion, expected[i].criterion) << s.caption;
        EXPECT_EQ(s.threshold, expected[i].threshold) << s.caption;
        EXPECT_EQ(s.exchangeRate, expected[i].rate) << s.caption;
        EXPECT_TRUE(isMeterExchangeRate(s.exchangeRate));
    }
}

// The lookup ignores letter case but needs the whole caption. An empty text, a prefix, a longer
// text, a space in place of the hyphen and non-ASCII text all find nothing.
TEST(ExposureStandards, FoundByCaptionWhateverTheLetterCase)
{
    ASSERT_TRUE(fixedStandardByCaption("ISO85"));
    EXPECT_EQ(fixedStandardByCaption("iso85")->caption, "ISO85");
    EXPECT_EQ(fixedStandardByCaption("osha-90")->threshold, 90);
    EXPECT_EQ(fixedStandardByCaption("Dod")->exchangeRate, 4);
    for (const char* other : {"", "ISO", "ISO850", "OSHA 80", "usuário1"})
        EXPECT_FALSE(fixedStandardByCaption(other)) << other;
    // Rates 2 and 7 are rejected, while the table's own rates 3, 4 and 5 passed above.
    EXPECT_FALSE(isMeterExchangeRate(2));
    EXPECT_FALSE(isMeterExchangeRate(7));
}
