// SPDX-License-Identifier: GPL-3.0-or-later
// The eight exposure standards built into the meter (preset indexes 0..7):
// the criterion level, threshold level and exchange rate each applies, with
// the time weighting, frequency weighting, peak and range the meter measures
// with under it. One table for the exposure standard window, re-analysis
// and audrel-cli.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace audrel::exposure {

struct ExposureStandard
{
    std::string_view caption; // "OSHA-80", as the standard window shows it
    std::string_view response; // "Slow", "Fast"
    std::string_view weighting; // "A"
    int threshold = 0; // dB
    int criterion = 0; // dB
    int exchangeRate = 0; // dB
    std::string_view peak; // "Llpk", "Lcpk"
    std::string_view range; // "70-140"
};

// clang-format off
inline constexpr std::array<ExposureStandard, 8> kFixedStandardTable {{
    {"OSHA-80", "Slow", "A", 80, 90, 5, "Llpk", "70-140"},
    {"OSHA-90", "Slow", "A", 90, 90, 5, "Llpk", "70-140"},
    {"MSHA-80", "Slow", "A", 80, 90, 5, "Llpk", "70-140"},
    {"MSHA-90", "Slow", "A", 90, 90, 5, "Llpk", "70-140"},
    {"DOD",     "Slow", "A", 80, 85, 4, "Llpk", "70-140"},
    {"ACGIH",   "Slow", "A", 80, 85, 3, "Llpk", "70-140"},
    {"ISO85",   "Fast", "A", 70, 85, 3, "Lcpk", "70-140"},
    {"ISO90",   "Fast", "A", 70, 90, 3, "Lcpk", "70-140"},
}};
// clang-format on

// Two captions are the same with letter case aside ("iso85" is "ISO85").
[[nodiscard]] bool sameCaption(std::string_view a, std::string_view b);

// The standard whose caption is `caption`, letter case aside ("iso85"
// finds "ISO85"); nullopt for any other text.
[[nodiscard]] std::optional<ExposureStandard> fixedStandardByCaption(std::string_view caption);

// The exchange rates the meter offers: 3, 4, 5 and 6 dB.
[[nodiscard]] constexpr bool isMeterExchangeRate(int rate)
{
    return rate >= 3 && rate <= 6;
}

} // namespace audrel::exposure
