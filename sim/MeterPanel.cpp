// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterPanel.h"

#include <algorithm>
#include <array>
#include <string>

namespace audrel::sim {

namespace {

// One menu page edits one field of the settings byte.
struct Page
{
    // The field's position in the settings byte: rESP uses bits 0-1, FrEq bit 2, rAnG bit 5 and
    // ErAt bits 6-7.
    const char* name;
    int shift;
    std::uint8_t mask; // after the shift
    int count; // values the page offers: 0 .. count - 1
    // Entries from count onwards are padding and are never shown, since m_value stays below count.
    std::array<const char*, 4> texts;
};

constexpr std::array<Page, 4> kPages = {{
    {"rESP", 0, 0x03, 3, {"SLo", "FASt", "Inp", ""}},
    {"FrEq", 2, 0x01, 2, {"A", "C", "", ""}},
    {"rAnG", 5, 0x01, 2, {"140", "130", "", ""}},
    {"ErAt", 6, 0x03, 4, {"3", "4", "5", "6"}},
}};

constexpr int kPageCount = int(kPages.size());
constexpr int kLeftCell = 0;
constexpr int kRightCell = kLcdCells - 1;

// Bit 5 is the rAnG field; set means the 130 range.
bool rangeIs130(std::uint8_t settings)
{
    return (settings & 0x20) != 0;
}

// The level with one decimal: 853 -> "85.3", 5 -> "0.5".
std::string levelText(unsigned tenths)
{
    return std::to_string(tenths / 10) + '.' + char('0' + tenths % 10);
}

} // namespace

// Copies the current page's stored field into the unsaved value, so a page always opens showing
// what the settings byte holds.
void MeterPanel::loadValue(std::uint8_t settings)
{
    const Page& page = kPages[std::size_t(m_page)];
    // Time weighting 3 is impulse as well; the menu offers it as 2.
    m_value = std::min((settings >> page.shift) & page.mask, page.count - 1);
}

void MeterPanel::press(MeterKey key, std::uint8_t& settings)
{
    if (key == MeterKey::Menu) {
        // Menu both opens and closes; closing drops m_value, since only Enter writes the settings
        // byte.
        m_open = !m_open;
        m_page = 0;
        loadValue(settings);
        return;
    }
    if (!m_open)
        return;
    const Page& page = kPages[std::size_t(m_page)];
    switch (key) {
    case MeterKey::Left:
    case MeterKey::Right:
        // Adding kPageCount - 1 instead of subtracting 1 keeps the result non-negative: Left from
        // page 0 gives (0 + 3) % 4 = 3, the ErAt page.
        m_page = (m_page + (key == MeterKey::Right ? 1 : kPageCount - 1)) % kPageCount;
        loadValue(settings);
        break;
    case MeterKey::Up:
        m_value = (m_value + 1) % page.count;
        break;
    case MeterKey::Down:
        // Adding count - 1 wraps Down from 0 to the last value without a negative remainder.
        m_value = (m_value + page.count - 1) % page.count;
        break;
    case MeterKey::Enter: {
        // Clears only this page's bits before writing the value: on ErAt with value 2 and settings
        // 0x01, the mask is 0xC0 and the result is 0x81.
        const auto fieldMask = std::uint8_t(page.mask << page.shift);
        settings = std::uint8_t((settings & ~fieldMask) | (m_value << page.shift));
        m_open = false;
        break;
    }
    case MeterKey::Menu:
        break;
    }
}

LcdCells MeterPanel::cells(unsigned level, std::uint8_t settings) const
{
    LcdCells cells {};
    if (m_open) {
        const Page& page = kPages[std::size_t(m_page)];
        putText(cells, kLeftCell, page.name);
        putTextRight(cells, kRightCell, page.texts[std::size_t(m_value)]);
        return cells;
    }
    const char weighting = (settings & 0x04) ? 'C' : 'A';
    const int response = settings & 0x03;
    // Response 3 shows as I, the same as 2.
    const char timeWeighting = response == 0 ? 'S' : response == 1 ? 'F' : 'I';
    putText(cells, kLeftCell, std::string {'L', weighting, timeWeighting});
    // Below the measuring range the meter shows dashes instead of a number.
    const unsigned bottom = rangeIs130(settings) ? 570 : 670;
    putTextRight(cells, kRightCell, level < bottom ? "----" : levelText(level));
    return cells;
}

} // namespace audrel::sim
