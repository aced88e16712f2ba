// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/NumberText.h"

#include <gtest/gtest.h>
#include <limits>

using namespace audrel::exposure;

// Halves round away from zero: 0.125 gives "0.13", −3.25 gives "−3.3" and 90.05 gives "90.1". A
// negative value that rounds to zero is written without a sign. Large values are written in full
// with no exponent, and infinities and NaN become "----".
TEST(NumberText, FormatFixedRoundsLikeAPerson)
{
    struct Row
    {
        double value;
        int decimals;
        const char* text;
    };
    const Row rows[] = {
        {0.0, 2, "0.00"},
        {0.4, 4, "0.4000"},
        {0.125, 2, "0.13"},
        {90.05, 1, "90.1"},
        {125.5630, 1, "125.6"},
        {99.95, 1, "100.0"},
        {-3.25, 1, "-3.3"},
        {-0.04, 1, "0.0"},
        {1e-7, 4, "0.0000"},
        {12.5, 2, "12.50"},
        {80.969, 1, "81.0"},
        {1234567.0, 0, "1234567"},
        {1e20, 1, "100000000000000000000.0"},
        {std::numeric_limits<double>::infinity(), 1, "----"},
        {-std::numeric_limits<double>::infinity(), 1, "----"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "----"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(formatFixed(row.value, row.decimals), row.text) << row.value;
}

// tenthsText keeps the leading zero (5 gives "0.5"). leadingNumber skips leading blanks and
// accepts a sign and a leading or trailing point. It stops at the first character that cannot
// continue the number, such as the second point in "1.2.3", and returns 0 when no number starts
// the text. startsWithNumber needs a digit, so a lone "." does not count.
TEST(NumberText, TenthsAndLeadingNumbers)
{
    EXPECT_EQ(tenthsText(905), "90.5");
    EXPECT_EQ(tenthsText(5), "0.5");
    EXPECT_EQ(tenthsText(1400), "140.0");

    const std::pair<const char*, double> rows[] = {
        {" 72.5dB", 72.5},
        {"----", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-3", -3.0},
        {"+4", 4.0},
        {"1.2.3", 1.2},
        {"140", 140.0},
    };
    for (auto [text, value] : rows)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text;
    EXPECT_TRUE(startsWithNumber(" 9"));
    EXPECT_FALSE(startsWithNumber("----"));
    EXPECT_FALSE(startsWithNumber("."));
}
