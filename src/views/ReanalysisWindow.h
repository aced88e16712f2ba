// SPDX-License-Identifier: GPL-3.0-or-later
// "Reanálise": the file view's samples analysed again under another exposure
// standard (criterion, threshold, exchange rate) and without the stretches
// the user leaves out (a break, a test tone, a moment the dosimeter was off
// the worker). The figures the file holds and the figures computed again
// stand one above the other, with the percentile table; under NR-15 or
// NHO-01 the assessment of the kept samples for a workday follows
// (AssessmentPanel). "Salvar como" writes the re-analysed file under another
// name. The file itself is never changed.
#pragma once

#include "PlotWindow.h"
#include "exposure/Assessment.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "files/StretchRows.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QTableView;
class QTableWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

class AssessmentPanel;
class FileListWindow;
class SummaryGrid;
class TextGridModel;

class ReanalysisWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Reanálise");
    // The last item of the standard list: values of the user's own.
    static inline const QString kCustomStandard = QStringLiteral("Personalizado");

    // `file` is what the file view shows, read from `sourcePath`; the
    // window starts on the settings the file was recorded with.
    ReanalysisWindow(FileListWindow& view, files::DataFileContents file, QString sourcePath,
        platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReanalysisWindow() override;

    // The standard list: exposure::kNamedStandards (the meter's eight, then
    // NR-15 and NHO-01), then "Personalizado".
    void pickStandard(int index);
    // The list's item of the standard named `caption`; -1 for none.
    [[nodiscard]] int standardIndex(const QString& caption) const;
    void setCriterion(double level);
    void setThreshold(double level);
    void setExchangeRate(int rate);
    // The workday the assessment projects the measured time to.
    void setWorkdayHours(double hours);

    // Adds the graph view's current X range, the rows picked in the file
    // view's list, or the typed from-to; each says why when there is
    // nothing to add. Removes the stretch picked in the list.
    void excludePlotRange();
    void excludeSelectedRows();
    void excludeTypedRange();
    void removeSelectedStretch();
    void addStretch(const files::ExcludedStretch& stretch);

    // "Salvar como": the re-analysed file under a name the user picks,
    // never over the file it came from.
    void saveAs();

    [[nodiscard]] const files::ReanalysisSettings& settings() const { return m_settings; }
    [[nodiscard]] const files::Reanalysis& result() const { return m_result; }
    // Under NR-15 or NHO-01, the assessment of the kept samples.
    [[nodiscard]] const std::optional<exposure::Assessment>& assessment() const
    {
        return m_assessment;
    }
    [[nodiscard]] const AssessmentPanel& assessmentPanel() const { return *m_assessmentPanel; }
    // The rows of the graph left out, as positions (1 = the first sample).
    [[nodiscard]] QList<PositionStretch> excludedPositions() const { return m_positions; }
    // What the recomputed row was computed with, in the PDF report's words.
    [[nodiscard]] QString settingsText() const;

Q_SIGNALS:
    // After every recomputation: the positions to shade in the graph and
    // the recomputed statistics row with its description. Both are sent
    // empty when the window closes.
    void excludedPositionsChanged(const QList<audrel::views::PositionStretch>& positions);
    void recomputedRowChanged(const QString& label, const QStringList& cells);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildStandard();
    QWidget* buildStretches();
    QWidget* buildResults();
    void showStandardValues(const files::ReanalysisSettings& values);
    void assess();
    void takeEditedValues();
    void stretchesChanged();
    void recompute();
    void showStretchList();
    void excludeRows(const QList<files::RowRun>& runs, const QString& whenNone);
    [[nodiscard]] QString chooseTarget();

    QPointer<FileListWindow> m_view;
    files::DataFileContents m_file;
    QString m_sourcePath;
    platform::Dialogs& m_dialogs;
    files::StretchRows m_rows;
    files::ReanalysisSettings m_settings;
    files::Reanalysis m_result;
    std::optional<exposure::Assessment> m_assessment;
    QList<PositionStretch> m_positions;

    QComboBox* m_standard = nullptr;
    QDoubleSpinBox* m_criterion = nullptr;
    QDoubleSpinBox* m_threshold = nullptr;
    QComboBox* m_exchangeRate = nullptr;
    QTableWidget* m_stretchList = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QDateTimeEdit* m_to = nullptr;
    SummaryGrid* m_stored = nullptr;
    SummaryGrid* m_recomputed = nullptr;
    QLabel* m_counts = nullptr;
    TextGridModel* m_lnModel = nullptr;
    QTableView* m_gridLn = nullptr;
    AssessmentPanel* m_assessmentPanel = nullptr;
    bool m_showing = false; // the window sets its own controls
};

} // namespace audrel::views
