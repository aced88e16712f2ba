// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveReadout.h"

#include "link/Frames.h"
#include "link/MeterCodes.h"

namespace audrel::monitor {

// The level is formatted with live.rangeTop before the settings byte replaces it, so the
// under-range test uses the range of the previous frame; moving this after the settings block
// would test the level against the new range.
void applyStatusFrame(state::LiveValues& live, const link::StatusFrame& frame)
{
    const auto level = link::formatLevelRaw(frame.levelRaw, live.rangeTop);
    live.levelValue = level.value;
    live.levelText = level.text;

    const auto settings = link::decodeSettingsByte(frame.settings);
    live.responseText = settings.response;
    live.weightingText = settings.weighting;
    live.levelModeText = settings.levelMode;
    live.peakWeightingText = settings.peakWeighting;
    // From here on, rangeTop is the range of this frame, which is the one the peak text below is
    // formatted with.
    live.rangeTop = settings.rangeTop;
    live.exchangeRate = settings.exchangeRate;

    // The maximum follows the text shown: an under-range reading counts as 0.
    const double shown = link::leadingNumber(live.levelText);
    // Strictly greater, so an equal reading keeps the earlier maxText; nothing here ever lowers
    // liveMax.
    if (shown > live.liveMax) {
        live.liveMax = shown;
        live.maxText = live.levelText;
    }
    live.peakText = link::peakText(frame.peakRaw, live.rangeTop);
    live.lcd = frame.lcd;
}

void applyStatusFrame(state::ProgramState& state, const link::StatusFrame& frame)
{
    applyStatusFrame(state.live, frame);
    // Set on every frame, replacing whatever criterion the state held before.
    state.criterionFromCode = link::statusFrameCriterion();
}

void applyCalibration(state::LiveValues& live, const link::CalibrationRecord& record)
{
    live.calibrationTime = link::calibrationTimeText(record);
    live.calibrationLevel = link::calibrationLevelText(record);
}

QString maxTitle(const QString& responseText)
{
    // Only the first character of the response counts: "Fast" gives "LFMax"; an empty response
    // gives "LMax".
    return QStringLiteral("L") + responseText.left(1) + QStringLiteral("Max");
}

} // namespace audrel::monitor
