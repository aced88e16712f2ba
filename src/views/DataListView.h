// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the list windows (the file view `FileListdB`, the data list
// `DataListdB`): the settings panels, the statistics grid `GridSummary`, the
// pause area (`PlPause`, `GridPause`) and the three sample columns
// `GridN`(0..2). A window puts its own toolbar around it.
//
// Filling: setContents() takes a whole data file as the reader gives it;
// the single setters fill one part (a logged data set is decoded part by
// part). Reading back: contents() gives the same value, with this window's
// title captions, for the data file writers.
//
//     auto* body = new views::DataListView(window);
//     body->setContents(files::readDataFile(bytes));   // or part by part:
//     body->panels().setValue(views::Panel::Peak, peakText);
//     body->setPauses(rows);            // shows the pause area when not empty
//     body->setSummaryRow(cells);
//     body->setSamples(std::move(table));
//     body->setMaximum(QStringLiteral("LFMax dB"), QStringLiteral("94.2"));
//     ...
//     files::dataLoggerFile(body->contents());          // saving
#pragma once

#include "SettingsPanels.h"
#include "files/DataFileReader.h"
#include "files/SampleTable.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace audrel::views {

class PauseArea;
class SampleColumns;
class SummaryGrid;

class DataListView : public QWidget
{
    Q_OBJECT

public:
    explicit DataListView(QWidget* parent = nullptr);

    // Everything a data file holds: the seven settings values, the
    // calibration time, the pauses (the area shown when the pause count is
    // not 0), the statistics row, the samples and the maximum. The samples
    // are moved out of `contents`.
    void setContents(files::DataFileContents&& contents);
    void setContents(const files::DataFileContents& contents);

    // The seven settings values (time weighting .. range), as panel values.
    void setSettings(const files::SettingsPairs& settings);
    // `PlCalTime` and `PlCaldB`.
    void setCalibration(const QString& time, const QString& level);
    // The pause rows (number, start, end, length); the pause area is shown
    // when there is at least one row, hidden otherwise.
    void setPauses(QList<QStringList> rows);
    // Shows or hides the pause area whatever its rows.
    void setPausesShown(bool shown);
    // The 15 cells of the statistics row.
    void setSummaryRow(QStringList cells);
    void setSamples(files::SampleTable samples);
    void appendSample(qint64 number, const QString& dateTime, const QString& level);
    void clearSamples();
    // `TitleMax` / `PlMax`.
    void setMaximum(const QString& title, const QString& value);

    // What the window shows, as a data file value: settings with this
    // window's titles, the pause rows (none while the area is hidden), the
    // statistics row, the samples and the maximum.
    [[nodiscard]] files::DataFileContents contents() const;
    [[nodiscard]] files::SettingsPairs settings() const;
    [[nodiscard]] QList<QStringList> pauseRows() const;
    [[nodiscard]] bool pausesShown() const;
    [[nodiscard]] QStringList summaryRow() const;
    [[nodiscard]] const files::SampleTable& samples() const;
    [[nodiscard]] qsizetype sampleCount() const;
    [[nodiscard]] QString maximumTitle() const;
    [[nodiscard]] QString maximumValue() const;

    // The parts, for windows that need a control directly.
    [[nodiscard]] SettingsPanels& panels() { return *m_panels; }
    [[nodiscard]] const SettingsPanels& panels() const { return *m_panels; }
    [[nodiscard]] PauseArea& pauseArea() { return *m_pauses; }
    [[nodiscard]] const PauseArea& pauseArea() const { return *m_pauses; }
    [[nodiscard]] SummaryGrid& summaryGrid() { return *m_summary; }
    [[nodiscard]] const SummaryGrid& summaryGrid() const { return *m_summary; }
    [[nodiscard]] SampleColumns& columns() { return *m_columns; }
    [[nodiscard]] const SampleColumns& columns() const { return *m_columns; }

private:
    SettingsPanels* m_panels = nullptr;
    PauseArea* m_pauses = nullptr;
    SummaryGrid* m_summary = nullptr;
    SampleColumns* m_columns = nullptr;
};

} // namespace audrel::views
