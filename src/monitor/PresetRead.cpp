// SPDX-License-Identifier: GPL-3.0-or-later
#include "PresetRead.h"

#include "MeterSession.h"
#include "link/MeterCodes.h"
#include "link/MeterLink.h"

namespace audrel::monitor {

namespace {
// Each user preset has a row of this many bytes, and the first row belongs to preset 8; preset 10,
// for example, starts at byte (10 - 8) * 4 = 8.
constexpr int kUserRowBytes = 4;
constexpr int kFirstUserPreset = 8;
} // namespace

std::optional<PresetTable> readPresetAndUserTable(MeterSession& session)
{
    auto& link = session.link();
    // The preset is asked for first; if it fails, the user table is never requested, the
    // connection search starts and the caller gets nothing.
    const auto preset = link.exchange(link::Command::PresetRead);
    if (!preset.ok) {
        session.searchMeter();
        return std::nullopt;
    }
    const auto table = link.exchange(link::Command::UserTableRead);
    if (!table.ok) {
        session.searchMeter();
        return std::nullopt;
    }
    PresetTable result;
    // The first reply byte is read as unsigned, so the meter's 255 compares as 255 and not as -1.
    const int index = std::uint8_t(preset.reply[0]);
    result.presetIndex = index == 255 ? 0 : index;
    result.userTable = table.reply;
    return result;
}

QString peakTypeForPreset(const PresetTable& table)
{
    const int index = table.presetIndex;
    if (index == 6 || index == 7)
        return QStringLiteral("Lcpk");
    // Preset 8 gives offset 0 and preset 16 gives offset 32, which needs a table of at least 36
    // bytes.
    const int offset = (index - kFirstUserPreset) * kUserRowBytes;
    // Presets 0..5 use linear peaks; so does an index the table has no row
    // for (the meter only knows 17 presets).
    if (index < kFirstUserPreset || offset + kUserRowBytes > table.userTable.size())
        return QStringLiteral("Llpk");
    // The first byte of the preset's row is its settings byte, and its decoded peak weighting is
    // returned.
    return link::decodeSettingsByte(std::uint8_t(table.userTable[offset])).peakWeighting;
}

} // namespace audrel::monitor
