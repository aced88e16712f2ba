// SPDX-License-Identifier: GPL-3.0-or-later
// The standards a re-analysis can be made under by name: the meter's eight
// fixed standards (ExposureStandards.h), then the two Brazilian rules, which
// also give an assessment (Assessment.h). The meter itself knows only its
// eight: its standard window shows kFixedStandardTable, not this list.
#pragma once

#include "Assessment.h"
#include "ExposureStandards.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace audrel::exposure {

struct NamedStandard
{
    std::string_view caption; // "ISO85", "NR-15"
    double criterion = 0.0; // dB
    double threshold = 0.0; // dB
    double exchangeRate = 0.0; // dB
    const AssessmentRule* assessment = nullptr; // the rule it assesses by; none for the meter's
};

inline constexpr std::size_t kNamedStandardCount
    = kFixedStandardTable.size() + kAssessmentRules.size();

namespace detail {
constexpr std::array<NamedStandard, kNamedStandardCount> namedStandardTable()
{
    std::array<NamedStandard, kNamedStandardCount> table {};
    std::size_t i = 0;
    for (const ExposureStandard& s : kFixedStandardTable)
        table[i++] = {s.caption, double(s.criterion), double(s.threshold), double(s.exchangeRate)};
    for (const AssessmentRule& rule : kAssessmentRules)
        table[i++] = {rule.caption, rule.criterion, rule.threshold, rule.exchangeRate, &rule};
    return table;
}
} // namespace detail

inline constexpr std::array<NamedStandard, kNamedStandardCount> kNamedStandards
    = detail::namedStandardTable();

// The standard whose caption is `caption`, letter case aside; nullopt for
// any other text.
[[nodiscard]] std::optional<NamedStandard> namedStandardByCaption(std::string_view caption);

// Every caption in order, joined by ", ": for a message that lists them.
[[nodiscard]] std::string namedStandardCaptions();

} // namespace audrel::exposure
