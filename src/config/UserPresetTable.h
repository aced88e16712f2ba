// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's exposure standards: eight fixed ones and nine user rows. The
// user rows travel as one 36-byte table ("C" reads it, "K" writes it), four
// bytes a row: the settings byte (with the level mode in bit 3), the
// threshold level twice, and the criterion code.
#pragma once

#include "exposure/ExposureStandards.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace audrel::config {

inline constexpr int kFixedStandards = int(exposure::kFixedStandardTable.size());
inline constexpr int kUserRows = 9;
inline constexpr int kStandards = kFixedStandards + kUserRows; // preset indexes 0..16
inline constexpr int kUserRowSize = 4;
inline constexpr int kUserTableSize = kUserRows * kUserRowSize;

// One standard as the window shows it (the fixed ones are labels, the user
// rows lists).
struct StandardTexts
{
    QString response; // "Slow", "Fast", "Imp"
    QString weighting; // "A", "C"
    QString threshold; // "70" .. "90"
    QString criterion; // "80", "84", "85", "90"
    QString exchangeRate; // "3" .. "6"
    QString peak; // "Llpk", "Lcpk"
    QString range; // "70-140", "60-130"
    QString levelMode; // "Lavg", "min"

    bool operator==(const StandardTexts&) const = default;
};

struct FixedStandard
{
    QString caption;
    StandardTexts texts;
};

// The eight standards built into the meter (preset indexes 0..7), as texts
// from the core's table (exposure/ExposureStandards.h).
[[nodiscard]] const std::array<FixedStandard, kFixedStandards>& fixedStandards();
// "usuário1" .. "usuário9" for user rows 0..8.
[[nodiscard]] QString userRowCaption(int row);

// The four bytes of a user row. A criterion other than 80, 84, 85 or 90
// keeps `previousCode` (the code of the row before, 0 for the first row).
[[nodiscard]] std::array<std::uint8_t, kUserRowSize> encodeUserRow(
    const StandardTexts& row, std::uint8_t previousCode);
// The whole 36-byte table, rows in order.
[[nodiscard]] QByteArray encodeUserTable(const std::array<StandardTexts, kUserRows>& rows);

// A user row as the window shows it. The threshold is shown as the meter
// applies it (never above the criterion, never below 70); an unknown
// criterion code shows `previousCriterion`.
[[nodiscard]] StandardTexts decodeUserRow(QByteArrayView row, const QString& previousCriterion);
// All nine rows of a table read from the meter; missing bytes count as 0.
// Each row's criterion code goes through the same decode as every criterion
// code the program reads, so a row 0 with an unknown code shows
// `criterionBefore` (the program's criterion from code), and the last row's
// criterion is what that shared value becomes.
[[nodiscard]] std::array<StandardTexts, kUserRows> decodeUserTable(
    QByteArrayView table, int criterionBefore);

} // namespace audrel::config
