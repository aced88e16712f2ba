// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's front panel as the simulator models it: six keys and the
// twelve-cell display.
//
// Normally the display shows "L", the frequency weighting and the time
// weighting on the left ("LAF") and the level right-aligned in the last four
// cells ("85.3", or "----" below the measuring range). Menu opens a small
// settings menu: the page name on the left, its value on the right. Left and
// Right move between pages, Up and Down change the value, Enter stores it in
// the settings byte and closes the menu, Menu closes it without storing.
//
// Pages: "rESP" time weighting (SLo, FASt, Inp), "FrEq" frequency weighting
// (A, C), "rAnG" measuring range top (140, 130), "ErAt" exchange rate (3..6).
#pragma once

#include "SevenSegment.h"

#include <cstdint>

namespace audrel::sim {

enum class MeterKey { Up, Down, Left, Right, Menu, Enter };

class MeterPanel
{
public:
    // Applies one key press; Enter on an open menu rewrites `settings`.
    void press(MeterKey key, std::uint8_t& settings);

    [[nodiscard]] bool menuOpen() const { return m_open; }
    [[nodiscard]] int page() const { return m_page; }

    // The display for the current level (tenths of a dB) and settings byte.
    [[nodiscard]] LcdCells cells(unsigned level, std::uint8_t settings) const;

private:
    void loadValue(std::uint8_t settings);

    bool m_open = false;
    int m_page = 0;
    int m_value = 0; // the value shown on the open page, not yet stored
};

} // namespace audrel::sim
