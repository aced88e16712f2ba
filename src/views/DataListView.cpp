// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataListView.h"

#include "PauseArea.h"
#include "SampleColumns.h"
#include "SummaryGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace audrel::views {

// Panels and the statistics grid stack in one column. The sample columns and the pause area share
// a row beneath them, and only that row takes extra height (stretch 1). The trailing stretch keeps
// spare width to the right of the pause area, so the columns stay at their own width.
DataListView::DataListView(QWidget* parent)
    : QWidget(parent)
{
    m_panels = new SettingsPanels(this);
    m_summary = new SummaryGrid(this);
    m_columns = new SampleColumns(this);
    m_pauses = new PauseArea(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(m_panels, 0, Qt::AlignLeft);
    column->addWidget(m_summary);

    auto* lower = new QHBoxLayout;
    lower->addWidget(m_columns, 0);
    lower->addSpacing(12);
    lower->addWidget(m_pauses, 0, Qt::AlignTop);
    lower->addStretch(1);
    column->addLayout(lower, 1);
}

// The order matters: setPauses shows the area whenever rows exist, then setPausesShown overrides
// that with the file's own pause count, so a file whose count is 0 keeps any rows it has hidden.
// The calibration level is cleared because a data file carries only the time.
void DataListView::setContents(files::DataFileContents&& contents)
{
    setSettings(contents.settings);
    setCalibration(contents.calibrationTime, {});
    setPauses(std::move(contents.pauseRows));
    setPausesShown(contents.pauseCount != 0);
    setSummaryRow(std::move(contents.statisticsCells));
    setSamples(std::move(contents.samples));
    setMaximum(contents.maximumTitle, contents.maximumValue);
}

// Copies the value so the rvalue overload can move parts out without touching the caller's value.
void DataListView::setContents(const files::DataFileContents& contents)
{
    files::DataFileContents copy = contents;
    setContents(std::move(copy));
}

void DataListView::setSettings(const files::SettingsPairs& settings)
{
    m_panels->setSettings(settings);
}

void DataListView::setCalibration(const QString& time, const QString& level)
{
    m_panels->setValue(Panel::CalibrationTime, time);
    m_panels->setValue(Panel::CalibrationLevel, level);
}

// `any` is read before the move, since `rows` is not to be used once handed over.
void DataListView::setPauses(QList<QStringList> rows)
{
    const bool any = !rows.isEmpty();
    m_pauses->setRows(std::move(rows));
    m_pauses->setShown(any);
}

void DataListView::setPausesShown(bool shown)
{
    m_pauses->setShown(shown);
}

void DataListView::setSummaryRow(QStringList cells)
{
    m_summary->setValues(std::move(cells));
}

void DataListView::setSamples(files::SampleTable samples)
{
    m_columns->model().setTable(std::move(samples));
}

void DataListView::appendSample(qint64 number, const QString& dateTime, const QString& level)
{
    m_columns->model().appendSample(number, dateTime, level);
}

void DataListView::clearSamples()
{
    m_columns->model().clear();
}

void DataListView::setMaximum(const QString& title, const QString& value)
{
    m_panels->setMaximum(title, value);
}

// pauseCount is derived from the rows returned, and those are empty while the area is hidden. So a
// hidden area is written as count 0, and setContents hides it again on reload. The calibration
// level is not part of this value; only the time is read back.
files::DataFileContents DataListView::contents() const
{
    files::DataFileContents out;
    out.settings = settings();
    out.calibrationTime = m_panels->value(Panel::CalibrationTime);
    out.pauseRows = pauseRows();
    out.pauseCount = int(out.pauseRows.size());
    out.statisticsCells = summaryRow();
    out.samples = samples();
    out.maximumTitle = maximumTitle();
    out.maximumValue = maximumValue();
    return out;
}

files::SettingsPairs DataListView::settings() const
{
    return m_panels->settings();
}

// While the area is hidden this is empty even if the area still holds rows.
QList<QStringList> DataListView::pauseRows() const
{
    return m_pauses->isShown() ? m_pauses->rows() : QList<QStringList>();
}

bool DataListView::pausesShown() const
{
    return m_pauses->isShown();
}

QStringList DataListView::summaryRow() const
{
    return m_summary->values();
}

const files::SampleTable& DataListView::samples() const
{
    return m_columns->model().table();
}

qsizetype DataListView::sampleCount() const
{
    return samples().size();
}

QString DataListView::maximumTitle() const
{
    return m_panels->title(Panel::Maximum);
}

QString DataListView::maximumValue() const
{
    return m_panels->value(Panel::Maximum);
}

} // namespace audrel::views
