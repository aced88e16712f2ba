// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time list: one row a second with its own exposure statistics,
// independent of any recording. A second the meter gave no reading for gets
// no row and counts in no figure; the list's file names those stretches. After 96 hours (345600
// rows) it saves itself and starts again.
//
// The window closes the list (close()) when a toolbar dialog or meter
// exchange starts; the tick itself never looks at the window.
#pragma once

#include "LiveSample.h"
#include "exposure/ExposureAccumulator.h"
#include "files/DataFileLines.h"
#include "files/SampleTable.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace audrel::monitor::core {

struct ListState
{
    bool ListOpen = false;
    qint64 ListCount = 0;
    QString ListMaxText;
};

struct ListRow
{
    qint64 number = 0; // ListCount
    QString stamp; // "yyyy/mm/dd hh:mm:ss"
    QString levelText;
};

// The list's own file, due at every 345600th row: the name
// "mmddhhnnss.dosi" of the moment (month, day, hour, minute, second) and the
// bytes. The window chooses the folder and writes it.
struct ListAutoSave
{
    QString fileName;
    QByteArray bytes;
};

struct ListTickResult
{
    bool fed = false; // a row was added
    bool notMeasured = false; // no reading for this second: no row
    ListRow row;
    std::optional<ListAutoSave> autoSave; // the list then starts again empty
};

// The main window's seven settings pairs as they are now, with "Peak Type"
// holding PeakTypeText: a list file carries the settings of the moment it is
// saved, not those of the moment the list was opened.
using SettingsNow = std::function<files::SettingsPairs()>;

class ListFeed
{
public:
    // The List command: statistics from zero, the maximum from the level
    // shown now.
    void open(const QString& levelText);
    // The window closed: the tick stops feeding it.
    void close();

    // `settingsNow` is asked only when the list saves itself.
    [[nodiscard]] ListTickResult tick(const LiveSample& sample, const SettingsNow& settingsNow);

    // The list's file ("Real Time List") as the Save button writes it.
    [[nodiscard]] QByteArray fileContents(
        const files::SettingsPairs& settings, const QString& responseText) const;

    [[nodiscard]] const ListState& state() const { return m_state; }
    [[nodiscard]] const exposure::ExposureAccumulator& accumulator() const { return m_accumulator; }
    [[nodiscard]] const files::SampleTable& rows() const { return m_rows; }

private:
    void restart(const QString& levelText);

    void noteUnmeasured(const QDateTime& now);

    ListState m_state;
    exposure::ExposureAccumulator m_accumulator;
    files::SampleTable m_rows;
    // The stretches without a reading, written where a recording has its
    // pauses; the last one is open while the meter stays silent.
    QList<files::PauseLine> m_unmeasured;
    bool m_unmeasuredOpen = false;
};

} // namespace audrel::monitor::core
