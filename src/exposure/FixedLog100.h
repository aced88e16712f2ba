// SPDX-License-Identifier: GPL-3.0-or-later
// 100 x log10(x) in the meter's integer arithmetic.
//
// The meter (and the figures the PC derives from its logger data) compute
// logarithms from a 512-entry table of base-2 logarithms in 1/4096 units and
// truncate at every step; 1000 gives 299, not 300. Logged TWA, PTWA and LAvg
// carry that truncation, so the PC must reproduce it exactly, table quirks
// included.
#pragma once

#include <cstdint>

namespace audrel::exposure {

// The table value for index 0..511 (1/4096 units of log2).
[[nodiscard]] int fixedLog2Table(int index);

// Truncated 100 x log10(x) for 0 <= x < 2^32; fractional parts are dropped.
// 0 and 1 give 0. Inputs outside the range are clamped into it.
[[nodiscard]] int FixedLog100(double x);

} // namespace audrel::exposure
