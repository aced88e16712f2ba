// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's exposure preset and its user preset table ("R" then "C"): the
// peak type of a measurement depends on them.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace audrel::monitor {

class MeterSession;

struct PresetTable
{
    int presetIndex = 0; // 0..16; the meter's 255 ("none chosen") counts as 0
    QByteArray userTable; // 9 rows of 4 bytes
};

// Reads both with the link already held by the caller. On a wrong reply the
// connection search starts and the result is empty: the caller ends.
[[nodiscard]] std::optional<PresetTable> readPresetAndUserTable(MeterSession& session);

// "Llpk" or "Lcpk": fixed for the eight built-in standards, from the user
// row's settings byte for presets 8 and up.
[[nodiscard]] QString peakTypeForPreset(const PresetTable& table);

} // namespace audrel::monitor
