// SPDX-License-Identifier: GPL-3.0-or-later
// The one shared program state: the values every window reads (the live
// readout, the exposure levels in force, the guard flags) in one object that
// tells its listeners what changed. Windows never reach into each other's
// widgets to share data; they read and write here.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace audrel::state {

// What the live status poll decoded last.
struct LiveValues
{
    double levelValue = 0.0; // dB
    QString levelText; // one decimal, or "----" below range
    QString responseText; // "Slow", "Fast", "Imp"
    QString weightingText; // "A", "C"
    QString levelModeText; // "Lavg", "min"
    QString peakWeightingText; // "Llpk", "Lcpk"
    int rangeTop = 0; // 140 or 130; 0 until the first frame
    int exchangeRate = 3; // dB
    double liveMax = 0.0; // dB
    QString maxText; // text shown for liveMax
    QString peakText;
    QString calibrationTime;
    QString calibrationLevel;
    QByteArray statusReply; // the last status reply, as received
    std::array<std::uint8_t, 12> lcd {};
    // Started at every valid status frame; invalid before the first. A level
    // older than kLevelFreshMs is no reading of now: the meter has not
    // answered since.
    QElapsedTimer levelRead;
    static constexpr qint64 kLevelFreshMs = 1500;
    [[nodiscard]] bool levelIsFresh() const
    {
        return levelRead.isValid() && levelRead.elapsed() <= kLevelFreshMs;
    }
};

class ProgramState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int portNumber = 0; // COMn, 1..16
    LiveValues live;

    // Exposure levels the PC applies (the meter is not told about them).
    double criterionLevel = 85.0; // dB
    double thresholdLevel = 80.0; // dB

    // The criterion level (dB) the last decoded criterion code gave. Every
    // valid status frame decodes as code 0 (80 dB); the logger scan and the
    // exposure standard window's user rows set it from their own codes, and
    // an unknown code keeps it, so a logged data set with an unknown code
    // takes the criterion decoded before it. 80 from the start, so a download
    // reads alike whether or not a status frame has arrived yet.
    int criterionFromCode = 80;

    int presetIndex = 0; // the preset the meter reported last, 0..16
    QString peakTypeText;

    // Guard flags of the toolbar's windows.
    bool dialogOpen = false; // a window owns the meter or a dialog is open
    bool listOpen = false;
    bool realTimeChartOpen = false;
    bool keypadOpen = false;
    bool memoryWindowOpen = false;

    // Recording flags read by several windows (the recording itself lives in
    // the monitor).
    bool recordingActive = false;

    void setDialogOpen(bool open)
    {
        if (dialogOpen == open)
            return;
        dialogOpen = open;
        Q_EMIT dialogOpenChanged(open);
    }

    void notifyLiveChanged() { Q_EMIT liveChanged(); }
    void notifyLevelsChanged() { Q_EMIT levelsChanged(); }

Q_SIGNALS:
    void liveChanged(); // a status frame or calibration frame was decoded
    void levelsChanged(); // criterion or threshold changed
    void dialogOpenChanged(bool open);
};

} // namespace audrel::state
