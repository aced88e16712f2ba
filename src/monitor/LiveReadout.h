// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a status frame and a calibration frame into the live values that the
// panel shows and the other windows read.
#pragma once

#include "link/Frames.h"
#include "state/ProgramState.h"

namespace audrel::monitor {

// Applies a valid status frame. The under-range test of the level uses the
// range of the previous frame: the meter reports level and range together,
// and the level was measured in the range that was in force before.
void applyStatusFrame(state::LiveValues& live, const link::StatusFrame& frame);
// The same into the shared state, which also takes the criterion the frame's
// settings decode leaves (80 dB: the frame has no criterion code).
void applyStatusFrame(state::ProgramState& state, const link::StatusFrame& frame);

void applyCalibration(state::LiveValues& live, const link::CalibrationRecord& record);

// "LFMax" for Fast: the caption of the maximum field.
[[nodiscard]] QString maxTitle(const QString& responseText);

} // namespace audrel::monitor
