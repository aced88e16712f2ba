// SPDX-License-Identifier: GPL-3.0-or-later
// --workday HOURS, the workday an NR-15 or NHO-01 assessment projects the
// measured dose to (audrel-cli assess and report).
#pragma once

#include <QString>

#include <optional>

namespace audrel::cli {

inline constexpr char kWorkdayHelp[]
    = "the workday the measurement stands for, in hours\n"
      "                       (above 0, at most 24; 7.5 is 7 h 30 min); default 8";

// The hours `text` gives ("8", "12", "7.5"); nullopt when it is no workday.
[[nodiscard]] std::optional<double> workdayHoursOf(const QString& text);

// "--workday: not a number of hours above 0 and up to 24: 'TEXT'".
[[nodiscard]] QString workdayProblem(const QString& text);

// The hours as the output writes them: "8", "7.5".
[[nodiscard]] QString workdayHoursText(double hours);

} // namespace audrel::cli
