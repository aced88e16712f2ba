// SPDX-License-Identifier: GPL-3.0-or-later
// `Buttons`, "Painel de controle": the meter's six front-panel keys pressed
// from the PC, above a copy of the meter's twelve-cell display. The display
// is filled by the main window's status poll while this window is open.
#pragma once

#include "MeterWindow.h"
#include "link/CommandTable.h"

#include <array>
#include <cstdint>
#include <span>

class QPushButton;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::config {

class SegmentCell;

class KeypadWindow : public MeterWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Painel de controle");
    static constexpr int kCells = 12;

    KeypadWindow(monitor::MeterSession& session, QWidget* parent);

    // The meter's display copied: bit n of byte k lights segment n of cell
    // LCDk+1.
    void showLcdSegments(std::span<const std::uint8_t> bytes);
    [[nodiscard]] SegmentCell* cell(int index) const { return m_cells.at(std::size_t(index)); }

    // One key press: nothing while a dialog is open or another exchange is
    // on the link; else the key's letter with the live poll stopped around
    // it.
    void press(link::Command key);

protected:
    void onClosing() override;

private:
    QPushButton* addKey(const char* name, const QString& tip, link::Command key, int kind);

    monitor::MeterSession& m_session;
    std::array<SegmentCell*, kCells> m_cells {};
};

} // namespace audrel::config
