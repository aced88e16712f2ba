// SPDX-License-Identifier: GPL-3.0-or-later
// `MeterSetup`, "Configurações do equipamento": the meter's measurement
// settings (time and frequency weighting, peak type, range, exchange rate),
// written with "_", and the criterion and threshold levels the PC applies in
// its exposure figures (kept on the PC, never sent).
#pragma once

#include "MeterWindow.h"

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::config {

class PickList;

class MeterSetupWindow : public MeterWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Configurações do equipamento");

    MeterSetupWindow(monitor::MeterSession& session, QWidget* parent);

    // Presets the lists from the live settings and the two levels in force.
    void presetFromProgram();

    // CmdOK: stores the levels, sends the settings byte, closes.
    void accept();

    [[nodiscard]] PickList* list(const QString& name) const;

private:
    void build();

    monitor::MeterSession& m_session;
    PickList* m_fsi = nullptr;
    PickList* m_ac = nullptr;
    PickList* m_threshold = nullptr;
    PickList* m_criterion = nullptr;
    PickList* m_exchangeRate = nullptr;
    PickList* m_peak = nullptr;
    PickList* m_range = nullptr;
};

} // namespace audrel::config
