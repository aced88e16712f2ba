// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/FixedLog100.h"

#include <gtest/gtest.h>

using audrel::exposure::FixedLog100;
using audrel::exposure::fixedLog2Table;

// Indices 0 and 1 both give 0, and 256 gives 32768, which is 8 × 4096, so the table looks like
// log2 scaled by 4096. The rows near 511 are checked one by one.
TEST(FixedLog100, TableRowsIncludingTheRomQuirks)
{
    const std::pair<int, int> rows[] = {
        {0, 0}, {1, 0}, {2, 4096}, {3, 6492}, {4, 8192}, {6, 10558}, {10, 13606},
        {100, 27213}, {256, 32768}, {273, 33148}, {481, 36495}, {509, 36829},
        {510, 36840}, {511, 36852},
    };
    for (auto [index, value] : rows)
        EXPECT_EQ(fixedLog2Table(index), value) << "index " << index;
}

// The results are integers, so nearby inputs share a value. For example, 10 and 10.9 both give 99,
// 511 and 512 both give 270, and 0 and 1 both give 0.
TEST(FixedLog100, WorkedValues)
{
    const std::pair<double, int> rows[] = {
        {0, 0}, {1, 0}, {2, 30}, {6, 77}, {10, 99}, {10.9, 99}, {100, 199}, {511, 270},
        {512, 270}, {1000, 299}, {3600, 355}, {10000, 399}, {28800, 445}, {99999999, 799},
    };
    for (auto [x, expected] : rows)
        EXPECT_EQ(FixedLog100(x), expected) << "x = " << x;
}

// The expected values use the same formula the code is checked against: 30825 × (4096 × exponent +
// table entry) / 65536, then / 64. The exponent is 23 and the table entry is 32768 for index 256
// or 36852 for index 511.
TEST(FixedLog100, TopOfTheRangeUsesExponent23)
{
    // 2^31 .. 2^32-1 halve 23 times into 256..511.
    EXPECT_EQ(FixedLog100(2147483648.0), (30825LL * (4096 * 23 + 32768) / 65536) / 64);
    EXPECT_EQ(FixedLog100(4294967295.0), (30825LL * (4096 * 23 + 36852) / 65536) / 64);
    // Out-of-range inputs are clamped, never undefined.
    EXPECT_EQ(FixedLog100(-5), 0);
    EXPECT_EQ(FixedLog100(1e12), FixedLog100(4294967295.0));
}
