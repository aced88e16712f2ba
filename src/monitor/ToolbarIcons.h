// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's image list. Images 1 and 13 tell an idle recorder from a
// recording one, 2 and 14 a running recording from a paused one.
#pragma once

#include <QIcon>

namespace audrel::monitor {

enum class ToolbarImage {
    SaveIdle = 1,
    RunPauseRunning = 2,
    Open = 3,
    RecOption = 4,
    List = 5,
    Graph = 6,
    RecSetup = 7,
    Clock = 8,
    Logger = 9,
    Keypad = 10,
    Erase = 11,
    Setup = 12,
    SaveRecording = 13,
    RunPausePaused = 14,
    Library = 15, // the library of measurements, after the twelve buttons
};

[[nodiscard]] QIcon toolbarIcon(ToolbarImage image);

} // namespace audrel::monitor
