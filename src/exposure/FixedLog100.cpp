// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedLog100.h"

#include <array>
#include <cmath>

namespace audrel::exposure {

namespace {

std::array<int, 512> buildTable()
{
    std::array<int, 512> t {};
    for (int k = 2; k < 512; ++k)
        t[std::size_t(k)] = int(std::floor(4096.0 * std::log2(double(k))));
    // The meter's ROM table differs from the rule in three entries; the
    // figures it logs were computed with these, so they are kept.
    t[6] = 10558;
    t[273] = 33148;
    t[481] = 36495;
    return t;
}

const std::array<int, 512>& table()
{
    static const std::array<int, 512> t = buildTable();
    return t;
}

} // namespace

int fixedLog2Table(int index)
{
    if (index < 0 || index > 511)
        return 0;
    return table()[std::size_t(index)];
}

int FixedLog100(double x)
{
    if (!(x >= 0.0)) // negative or NaN
        return 0;
    constexpr double kLimit = 4294967295.0;
    const std::uint64_t value = std::uint64_t(std::floor(x > kLimit ? kLimit : x));

    int exponent = 0;
    if (value >= 512) {
        int bits = 0;
        for (std::uint64_t v = value; v > 1; v >>= 1)
            ++bits;
        exponent = bits - 8; // halvings that bring the value into 256..511
    }
    const auto mantissa = std::size_t(value >> exponent);
    const std::int64_t log2Units = 4096 * std::int64_t(exponent) + table()[mantissa];
    // 30825 / 4194304 is 100 x log10(2) / 4096 to five digits.
    return int((30825 * log2Units / 65536) / 64);
}

} // namespace audrel::exposure
