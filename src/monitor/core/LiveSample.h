// SPDX-License-Identifier: GPL-3.0-or-later
// What the one-second tick samples: the level the status poll read for that
// second (LevelReadings) and the exposure settings in force. A second for
// which the meter gave no reading is not measured: it carries no level.
#pragma once

#include <QDateTime>
#include <QString>

namespace audrel::monitor::core {

struct LiveSample
{
    QDateTime now; // PC clock
    bool measured = true; // a reading stands for this second
    double levelValue = 0.0; // dB
    QString levelText; // as shown ("----" under range)
    double criterionLevel = 85.0; // dB
    double thresholdLevel = 80.0; // dB
    double exchangeRate = 3.0; // dB
    QString responseText; // "Slow", "Fast", "Imp"
};

// 96 hours of one-second samples: a recording ends by itself there, the
// real-time list saves itself and starts again.
inline constexpr qint64 kMaxSamples = 345600;

// A data file has room for 254 pauses; RunPause refuses a 255th.
inline constexpr int kMaxPauses = 254;

// "hh:mm:ss" and "yyyy/mm/dd hh:mm:ss" of the PC clock.
[[nodiscard]] QString timeText(const QDateTime& now);
[[nodiscard]] QString stampText(const QDateTime& now);

// A level text is higher than another when its leading number is ("----"
// counts as 0).
[[nodiscard]] bool isHigherLevel(const QString& text, const QString& than);

} // namespace audrel::monitor::core
