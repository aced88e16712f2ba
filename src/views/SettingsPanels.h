// SPDX-License-Identifier: GPL-3.0-or-later
// The settings block of the list windows: a title panel and a value panel
// for each measurement setting, the calibration and the maximum level
// (`TitleFSI`/`PlFSI` ... `TitleMax`/`PlMax`), with the captions the file
// view and the data list window show.
#pragma once

#include "files/SettingsPairs.h"

#include <QString>
#include <QWidget>

#include <array>

class QLabel;

namespace audrel::views {

enum class Panel {
    TimeWeighting = 0, // TitleFSI "Ponderação de tempo" / PlFSI
    FrequencyWeighting, // TitleAC "Ponderação de frequência" / PlAC
    Threshold, // TitleThresHold "Nível de Limiar" / PlThreshold
    Criterion, // TitleCriterion "Nível de critério" / PlCriterion
    ExchangeRate, // TitleER "Taxa de troca" / PlExchangeRate
    Peak, // TitlePeak "Valor de pico" / PlPeak
    Range, // TitleRange "Escala" / PlRange
    CalibrationTime, // TitleCalTime "Calibrated Time" / PlCalTime
    CalibrationLevel, // TitleCaldB "Calibrated dB" / PlCaldB
    Maximum, // TitleMax (from the data) / PlMax
};
inline constexpr int kPanelCount = 10;

class SettingsPanels : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPanels(QWidget* parent = nullptr);

    [[nodiscard]] QString title(Panel panel) const;
    [[nodiscard]] QString value(Panel panel) const;
    void setTitle(Panel panel, const QString& caption);
    void setValue(Panel panel, const QString& text);

    // The seven settings of a data file (time weighting .. range): only the
    // values are taken; the titles stay this window's captions.
    void setSettings(const files::SettingsPairs& settings);
    // The seven settings as "title:value" pairs of this window, in file
    // order, for saving.
    [[nodiscard]] files::SettingsPairs settings() const;

    // `TitleMax` / `PlMax`: "LFMax dB" and "94.2".
    void setMaximum(const QString& title, const QString& value);

    [[nodiscard]] QLabel* titlePanel(Panel panel) const;
    [[nodiscard]] QLabel* valuePanel(Panel panel) const;

private:
    std::array<QLabel*, kPanelCount> m_titles {};
    std::array<QLabel*, kPanelCount> m_values {};
};

} // namespace audrel::views
