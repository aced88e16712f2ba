// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListFeed.h"

#include "exposure/LnTable.h"
#include "files/DataFileLines.h"
#include "files/DataFileWriter.h"
#include "files/StatisticsRow.h"

namespace audrel::monitor::core {

void ListFeed::open(const QString& levelText)
{
    // Statistics, rows and unmeasured stretches are cleared before the flag is set, so the first
    // tick after opening writes row 1.
    restart(levelText);
    m_state.ListOpen = true;
}

void ListFeed::close()
{
    // Only the flag and the count are reset here; the rows and statistics stay as they are until
    // the next open clears them.
    m_state.ListOpen = false;
    m_state.ListCount = 0;
}

void ListFeed::restart(const QString& levelText)
{
    m_accumulator.reset();
    m_rows.clear();
    m_unmeasured.clear();
    m_unmeasuredOpen = false;
    m_state.ListCount = 0;
    m_state.ListMaxText = levelText;
}

ListTickResult ListFeed::tick(const LiveSample& sample, const SettingsNow& settingsNow)
{
    ListTickResult result;
    if (!m_state.ListOpen)
        return result;
    // A silent second adds no row and leaves the accumulator untouched; it only extends or opens a
    // stretch of unmeasured seconds.
    if (!sample.measured) {
        noteUnmeasured(sample.now);
        result.notMeasured = true;
        return result;
    }
    if (m_unmeasuredOpen) {
        // The first measured second after a silence closes the open stretch, and its end becomes
        // this second's time.
        m_unmeasuredOpen = false;
        m_unmeasured.last().end = timeText(sample.now);
    }
    if (isHigherLevel(sample.levelText, m_state.ListMaxText))
        m_state.ListMaxText = sample.levelText;
    // A level text that contains '-', such as "----", is passed to the accumulator as under range.
    m_accumulator.addSample(sample.levelValue, sample.levelText.contains(QLatin1Char('-')),
        sample.criterionLevel, sample.thresholdLevel, sample.exchangeRate);
    m_state.ListCount = m_accumulator.count();
    result.fed = true;
    result.row = ListRow {m_state.ListCount, stampText(sample.now), sample.levelText};
    m_rows.append(
        result.row.number, QStringView(result.row.stamp), QStringView(result.row.levelText));

    // At the 345600th row, the file's bytes are built before the restart empties the rows.
    // ListOpen stays true, so the next tick starts again at row 1.
    if (m_state.ListCount >= kMaxSamples) {
        result.autoSave = ListAutoSave {
            sample.now.toString(QStringLiteral("MMddhhmmss")) + QStringLiteral(".dosi"),
            fileContents(settingsNow(), sample.responseText)};
        // The new list's maximum starts from the level shown now, as when the
        // list is opened, not from the saved list's maximum.
        restart(sample.levelText);
    }
    return result;
}

void ListFeed::noteUnmeasured(const QDateTime& now)
{
    // While it lasts, the stretch ends where the next second begins.
    const QString end = timeText(now.addSecs(1));
    if (m_unmeasuredOpen) {
        ++m_unmeasured.last().seconds;
        m_unmeasured.last().end = end;
        return;
    }
    m_unmeasuredOpen = true;
    // Each new silence takes one of the kMaxPauses slots and starts with a length of one second.
    if (m_unmeasured.size() < kMaxPauses) {
        m_unmeasured << files::PauseLine {timeText(now), end, 1};
        return;
    }
    // Every slot taken: the last stretch takes these seconds too.
    ++m_unmeasured.last().seconds;
    m_unmeasured.last().end = end;
}

QByteArray ListFeed::fileContents(
    const files::SettingsPairs& settings, const QString& responseText) const
{
    const exposure::LnTable table = exposure::percentileTable(m_accumulator.histogram().view(),
        double(m_state.ListCount), exposure::PercentileStyle::Recording);
    const QStringList cells = files::statisticsCells(
        m_accumulator.figures(), table, files::settingAt(settings, files::Setting::Peak).value);
    return files::realTimeListFile(settings, cells, m_rows, files::maximumTitle(responseText),
        m_state.ListMaxText, m_unmeasured);
}

} // namespace audrel::monitor::core
