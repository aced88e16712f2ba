// SPDX-License-Identifier: GPL-3.0-or-later
// One logged data set decoded for the list window: settings panels, pauses,
// the meter's summary and the list of records.
//
// The list is kept compact (a time step and a raw level per record, six bytes)
// and turned into text row by row on request, so a data set of hundreds of
// thousands of records decodes at once and a window shows only the rows it
// needs.
#pragma once

#include "ImageScan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace audrel::logger {

// The texts of the list window's panels.
struct SettingsPanels
{
    QString response; // PlFSI: "Slow", "Fast", "Imp"
    QString weighting; // PlAC: "A", "C"
    QString threshold; // PlThreshold: "80"
    QString criterion; // PlCriterion: "85"
    QString exchangeRate; // PlExchangeRate: "3"
    QString peak; // PlPeak: the peak level text of the summary
    QString range; // PlRange: "70-140"
    QString calibrationTime; // PlCalTime: "yyyy/mm/dd hh:mm:ss"
    QString calibrationLevel; // PlCaldB
    QString maximumTitle; // TitleMax: "LSMax dB", "LFMax dB", "LIMax dB"
    QString maximum; // PlMax
};

class DataSetView
{
public:
    [[nodiscard]] const DataSetInfo& info() const { return m_info; }
    [[nodiscard]] const SettingsPanels& panels() const { return m_panels; }

    // The seven title:value pairs in the order the list window saves them:
    // time weighting, frequency weighting, threshold, criterion, exchange
    // rate, peak, range.
    [[nodiscard]] QList<std::pair<QString, QString>> settingsPairs() const;

    // One row per pause: number, start and end as times of day, length
    // "hh:mm:ss". Empty when the data set has no pause.
    [[nodiscard]] const std::vector<QStringList>& pauseRows() const { return m_pauseRows; }
    // The 15 summary cells (headers: summaryHeaders()).
    [[nodiscard]] const QStringList& summaryRow() const { return m_summary; }
    // The measuring time T of the summary, seconds.
    [[nodiscard]] std::uint32_t measuredTime() const { return m_measuredTime; }

    [[nodiscard]] qsizetype rowCount() const { return qsizetype(m_levels.size()); }
    // Row i from 0; texts as the list shows them.
    [[nodiscard]] QString rowNumberText(qsizetype i) const { return QString::number(i + 1); }
    // "yyyy/mm/dd hh:mm:ss"; empty when the header's start is not a real date.
    [[nodiscard]] QString rowStampText(qsizetype i) const;
    // The level as the live readout would show it ("----" below its range).
    [[nodiscard]] QString rowLevelText(qsizetype i) const;
    // The three cells joined by TAB.
    [[nodiscard]] QString rowText(qsizetype i) const;
    // Raw values behind the texts.
    [[nodiscard]] unsigned rowLevelRaw(qsizetype i) const { return m_levels[std::size_t(i)]; }
    // Seconds after the data set's start.
    [[nodiscard]] std::int64_t rowOffsetSeconds(qsizetype i) const
    {
        return std::int64_t(m_steps[std::size_t(i)]) * m_info.intervalSeconds;
    }
    // The range top used for the level texts (the live readout's).
    [[nodiscard]] int listRangeTop() const { return m_listRangeTop; }

    // A problem the decode met (a start that is not a real date); empty if none.
    [[nodiscard]] const QString& problem() const { return m_problem; }

private:
    friend std::optional<DataSetView> decodeDataSet(const ScanResult&, int, int);

    DataSetInfo m_info;
    SettingsPanels m_panels;
    std::vector<QStringList> m_pauseRows;
    QStringList m_summary;
    std::uint32_t m_measuredTime = 0;
    std::optional<std::int64_t> m_startSeconds; // since 2000-01-01
    int m_listRangeTop = 140;
    std::vector<std::uint32_t> m_steps; // intervals after the start, per record
    std::vector<std::uint16_t> m_levels;
    QString m_problem;
};

// Decodes data set `number` (1 for the first) of a scan. liveRangeTop is the
// range of the live readout at this moment: the list's "----" follows it, as
// in the live window, while the summary's range tests follow the data set's
// own range. std::nullopt when the scan holds no such data set.
[[nodiscard]] std::optional<DataSetView> decodeDataSet(
    const ScanResult& scan, int number, int liveRangeTop);

// Settings titles of the list window, in settingsPairs() order.
[[nodiscard]] const QStringList& settingsTitles();
// Header cells of the pause grid and of the record list.
[[nodiscard]] const QStringList& pauseHeaders();
[[nodiscard]] const QStringList& listHeaders();

} // namespace audrel::logger
