// SPDX-License-Identifier: GPL-3.0-or-later
// The reads that come before a configuration window opens. Each runs while
// the caller holds the live poll; a failed read calls
// `MeterSession::searchMeter` and answers nullopt, and the window does not
// open.
#pragma once

#include "RecordingSetupWindow.h"

#include <QByteArray>

#include <optional>

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::config {

// "B" (96 bytes collected within 2 s), then "E", "G", "H" (1 byte each) and
// "U" (2 bytes), each after discarding pending input.
[[nodiscard]] std::optional<ProgrammeRead> readRecordingProgramme(monitor::MeterSession& session);

} // namespace audrel::config
