// SPDX-License-Identifier: GPL-3.0-or-later
// The file view `FileListdB`: a data file read by the Open command, shown
// as its settings, pauses, statistics and sample list, with the graph
// ("Plot"), the level distributions and percentile table ("Ln", then
// "0.1 dB" or "1 dB") and the printed report ("Print"); in addition the
// re-analysis window ("Reanalyse"), the samples as CSV ("Csv") and the PDF
// report ("Pdf").
#pragma once

#include "DataListView.h"
#include "HistogramWindow.h"
#include "PlotWindow.h"
#include "exposure/LevelDistribution.h"
#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"
#include "files/DataFileReader.h"
#include "files/report/PdfReportLayout.h"
#include "files/report/ReportComposer.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::views {

class ReanalysisWindow;

class FileListWindow : public QMainWindow
{
    Q_OBJECT

public:
    inline static const QString kProgressSuffix = QStringLiteral(" completas");
    inline static const QString kDistributionProgressSuffix
        = QStringLiteral(" gravações completas");

    explicit FileListWindow(monitor::MeterSession& session, QWidget* parent = nullptr);
    // Closes the graph and histogram windows it opened.
    ~FileListWindow() override;

    // Shows a data file: every panel, the pauses (hidden when the file has
    // none), the statistics row, the samples and the maximum. The caption
    // counts the samples, then reads `title`.
    void load(const QString& title, files::DataFileContents contents);

    // A line above the settings that tells what is wrong with the file
    // shown (a data file cut short: what it lacks); empty hides it.
    void setNotice(const QString& text);
    [[nodiscard]] QString notice() const;

    // The main window, which the graph window opens beside.
    void setMainWindow(QWidget* mainWindow);
    // The file shown, which a re-analysis never writes over.
    void setSourcePath(const QString& path) { m_sourcePath = path; }
    [[nodiscard]] QString sourcePath() const { return m_sourcePath; }
    // The file as it was read: its own setting titles and first line, and the
    // samples shown.
    [[nodiscard]] files::DataFileContents fileContents() const;
    // The SHA-256 of the file's bytes: the graph's names come from the
    // library's measurement of the same file, and go back to it.
    void setFileHash(const QString& sha256) { m_fileHash = sha256; }

    [[nodiscard]] DataListView& body() { return *m_body; }
    [[nodiscard]] const DataListView& body() const { return *m_body; }
    [[nodiscard]] QString fileTitle() const { return m_title; }
    // Item 12's upper range limit: the top of the graph's Y axis.
    [[nodiscard]] double rangeUpperLimit() const { return m_rangeUpperLimit; }

    [[nodiscard]] QAction* toolbarAction(const QString& key) const;

    // Toolbar "Plot": the level column into the graph view.
    void showPlot();
    // Toolbar "Ln": shows or hides the resolution box `PicResolution`.
    void toggleResolution();
    // `Cmd01dB` / `Cmd1dB`: both distributions, the limits of the chosen one,
    // the percentile table, and the histogram window of that resolution.
    void showDistribution(Resolution resolution);
    // Toolbar "Print": the report through the printer.
    void printReport();
    // Toolbar "Reanalyse": the re-analysis window of this file (the one
    // already open is raised).
    void showReanalysis();
    // Toolbar "Csv": the samples as a CSV file.
    void exportCsv();

    // Sample positions shaded in the graph (now and whenever it opens)
    // while the re-analysis window is open.
    void setShadedPositions(const QList<PositionStretch>& positions);

    // What the report prints.
    [[nodiscard]] files::ReportContents reportContents() const;

    // Toolbar "Pdf" ("Relatório PDF"): the save dialog, the question whether
    // to list the samples, then the PDF written with its progress shown.
    void exportPdfReport();
    // What the PDF report shows: the report's pairs, the statistics and pause
    // rows, and the recomputed row when one is set.
    [[nodiscard]] files::PdfReportInput pdfReportInput() const;
    // A statistics row computed again from this file's samples with other
    // settings (a re-analysis): the PDF report shows it below the stored
    // row, under its label. std::nullopt takes it away. Loading a file keeps
    // it: whoever computed it for the file sets it again or clears it.
    void setRecomputedRow(std::optional<files::RecomputedRow> row);
    [[nodiscard]] const std::optional<files::RecomputedRow>& recomputedRow() const
    {
        return m_recomputed;
    }

    // The results of the last distribution.
    [[nodiscard]] const exposure::LevelDistribution& distribution() const { return m_distribution; }
    [[nodiscard]] const exposure::LnTable& lnTable() const { return m_lnTable; }
    [[nodiscard]] const exposure::HistogramLimits& limits() const { return m_limits; }

    [[nodiscard]] PlotWindow* plotWindow() const;
    [[nodiscard]] ReanalysisWindow* reanalysisWindow() const;
    [[nodiscard]] HistogramWindow* histogramWindow(Resolution resolution) const;

    // Text boxes `T1`..`T4` beside "Nome", "Departamento", "Empresa",
    // "Observação".
    [[nodiscard]] QLineEdit* identificationField(int index) const;

Q_SIGNALS:
    // Data files were dropped on the window: they open as Open would.
    void filesDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildToolbar();
    QWidget* buildHeader(QWidget* parent);
    void closeHistograms();
    // The re-analysis window's row, for the PDF report while it is open.
    void takeRecomputedRow(const QString& label, const QStringList& cells);
    // Where the graph and the histograms open: beside the main window, or
    // where it would stand when there is none.
    [[nodiscard]] QPoint besideMainWindow() const;
    // Shows the progress caption at most a few times a second and lets
    // the window repaint.
    void showProgress(
        qsizetype row, const QString& suffix, bool force = false, bool leadingSpace = false);

    monitor::MeterSession& m_session;
    DataListView* m_body = nullptr;
    QLabel* m_notice = nullptr;
    QGroupBox* m_resolution = nullptr;
    std::array<QLineEdit*, 4> m_identification {};
    QHash<QString, QAction*> m_actions;
    QString m_title;
    QString m_sourcePath;
    // What the file holds besides its samples (the body keeps those).
    files::DataFileContents m_fileHead;
    QList<PositionStretch> m_shaded;
    QPointer<ReanalysisWindow> m_reanalysis;
    QString m_fileHash;
    double m_rangeUpperLimit = 0.0;
    exposure::LevelDistribution m_distribution;
    exposure::LnTable m_lnTable;
    exposure::HistogramLimits m_limits;
    QPointer<QWidget> m_mainWindow;
    QPointer<PlotWindow> m_plot;
    std::array<QPointer<HistogramWindow>, 2> m_histograms;
    std::optional<files::RecomputedRow> m_recomputed;
    qint64 m_lastProgress = -1;
    bool m_busy = false;
};

} // namespace audrel::views
