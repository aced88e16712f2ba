// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts of the data files and the percentile table, independent of the
// user's locale: "." as the decimal point, never a thousands separator.
#pragma once

#include <string>
#include <string_view>

namespace audrel::exposure {

// value rounded to `decimals` places (half away from zero on the value's
// shortest decimal text, so 90.05 gives "90.1" as a person would round it),
// with at least one digit before the point: 0.4 -> "0.4000" for 4 places.
// A result of zero never carries a minus sign. A value that is not a finite
// number has no text and gives "----".
[[nodiscard]] std::string formatFixed(double value, int decimals);

// A level in tenths of a dB as a text with one decimal: 905 -> "90.5".
[[nodiscard]] std::string tenthsText(int tenths);

// Leading-number parse of a text from a file or the meter: leading blanks
// skipped, an optional sign, digits with at most one point; what follows is
// ignored. Text that does not start with a number gives 0 ("----" gives 0).
[[nodiscard]] double leadingNumber(std::string_view text);

// True when the text starts (after blanks) with a number as leadingNumber
// reads it.
[[nodiscard]] bool startsWithNumber(std::string_view text);

} // namespace audrel::exposure
