// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListWindow.h"

#include "CsvExportCommand.h"
#include "PauseArea.h"
#include "PdfReportCommand.h"
#include "PlotLibraryFields.h"
#include "PlotWindow.h"
#include "ReanalysisWindow.h"
#include "ReportPrint.h"
#include "SampleColumns.h"
#include "SummaryGrid.h"
#include "ViewIcons.h"
#include "exposure/NumberText.h"
#include "monitor/MeterSession.h"
#include "platform/EscapeCloses.h"
#include "platform/FileDrop.h"
#include "platform/ToolbarAccess.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// One entry per toolbar action. `key` is the action's text, its object name and its key in
// m_actions (which toolbarAction reads). `command` is a member pointer connected straight to the
// action's triggered signal.
struct ToolbarButton
{
    const char* key;
    const char* tooltip;
    ViewImage image;
    const char* shortcut; // listed in README.md: the tooltips stay as they are
    void (FileListWindow::*command)();
};

// clang-format off
    constexpr ToolbarButton kButtons[] = {
        {"Plot",  "Gráfico",    ViewImage::Plot,      "Ctrl+G", &FileListWindow::showPlot},
        {"Ln",    "Histograma", ViewImage::Histogram, "Ctrl+H", &FileListWindow::toggleResolution},
        {"Print", "Imprimir",   ViewImage::Print,     "Ctrl+P", &FileListWindow::printReport},
        {"Reanalyse", "Reanalisar", ViewImage::Reanalyse, "Ctrl+R", &FileListWindow::showReanalysis},
        {"Csv",   "Exportar CSV", ViewImage::Csv,     "Ctrl+E", &FileListWindow::exportCsv},
        {"Pdf",   "Relatório PDF", ViewImage::Pdf,    "Ctrl+D", &FileListWindow::exportPdfReport},
    };
// clang-format on

const char* const kIdentificationLabels[] = {"Nome", "Departamento", "Empresa", "Observação"};

// The graph's Y axis spans the meter's 70 dB measuring range below the
// range top.
constexpr double kMeasuringSpan = 70.0;
// A file without a usable range line: the larger of the meter's ranges.
constexpr double kDefaultRangeTop = 140.0;

// Where the re-analysis window stands from the graph's corner.
constexpr QPoint kReanalysisStep {48, 48};

// Progress captions are refreshed at most this often.
constexpr qint64 kProgressMs = 150;
// Being a power of two lets `row & (kRowsPerClockLook - 1)` act as a cheap remainder. For example,
// row 8192 gives 0 and looks at the clock, while row 5000 gives 904 and is skipped.
constexpr qsizetype kRowsPerClockLook = 4096; // a power of two

// A view over the bytes without a copy: it is valid only while the bytes it was made from still
// exist.
std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

// Index into m_histograms: 0.1 dB uses slot 0, whole dB uses slot 1.
std::size_t slot(Resolution resolution)
{
    return resolution == Resolution::Tenths ? 0 : 1;
}

// Clears the busy flag however a command ends.
class BusyScope
{
public:
    // Sets the flag here and clears it in the destructor, so an early return still clears it. It
    // sets rather than restores the old value; every command that takes a scope first returns
    // while the flag is set, so scopes do not nest.
    explicit BusyScope(bool& busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

// WA_DeleteOnClose makes closing the window delete it, so the destructor runs on close. The notice
// label sits above the identification header, and the list body below takes all extra height.
FileListWindow::FileListWindow(monitor::MeterSession& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FileListdB"));
    platform::closeOnEscape(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    resize(1040, 760);
    buildToolbar();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);
    m_notice = new QLabel(central);
    m_notice->setObjectName(QStringLiteral("LblNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff3cd; color: #5c4400; padding: 4px; "
                       "border: 1px solid #d9b64c; }"));
    m_notice->hide();
    column->addWidget(m_notice);
    column->addWidget(buildHeader(central));
    m_body = new DataListView(central);
    column->addWidget(m_body, 1);
    setCentralWidget(central);
}

// The QPointer members are null for windows the user already closed, so only windows still open
// are closed here.
FileListWindow::~FileListWindow()
{
    if (m_reanalysis) {
        // Its closing must not call back into a view half gone.
        m_reanalysis->disconnect(this);
        m_reanalysis->close();
    }
    if (m_plot)
        m_plot->close();
    closeHistograms();
}

// Each entry of kButtons becomes one action with its icon, tooltip and shortcut, and is registered
// under its key for toolbarAction.
void FileListWindow::buildToolbar()
{
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(32, 32));
    for (const ToolbarButton& button : kButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = toolbar->addAction(viewIcon(button.image), key);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tooltip));
        action->setShortcut(QKeySequence(QString::fromLatin1(button.shortcut)));
        connect(action, &QAction::triggered, this, button.command);
        m_actions.insert(key, action);
    }
    platform::makeToolbarAccessible(*toolbar);
}

// The four fields fill a 2×2 grid: row i/2, label column (i%2)*2, field column one to its right.
// So i=0 and i=1 share row 0 (columns 0–1 and 2–3), and i=2 and i=3 share row 1. The resolution
// box stays hidden until "Ln" toggles it.
QWidget* FileListWindow::buildHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);

    auto* fields = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kIdentificationLabels[i]), header);
        label->setObjectName(QStringLiteral("L%1").arg(i + 1));
        auto* field = new QLineEdit(header);
        field->setObjectName(QStringLiteral("T%1").arg(i + 1));
        field->setMinimumWidth(220);
        label->setBuddy(field);
        fields->addWidget(label, i / 2, (i % 2) * 2);
        fields->addWidget(field, i / 2, (i % 2) * 2 + 1);
        m_identification[std::size_t(i)] = field;
    }
    row->addLayout(fields);
    row->addSpacing(16);

    m_resolution = new QGroupBox(QStringLiteral("Resolução"), header);
    m_resolution->setObjectName(QStringLiteral("PicResolution"));
    auto* buttons = new QHBoxLayout(m_resolution);
    auto* tenths = new QPushButton(QStringLiteral("0.1 dB"), m_resolution);
    tenths->setObjectName(QStringLiteral("Cmd01dB"));
    auto* whole = new QPushButton(QStringLiteral("1 dB"), m_resolution);
    whole->setObjectName(QStringLiteral("Cmd1dB"));
    buttons->addWidget(tenths);
    buttons->addWidget(whole);
    connect(tenths, &QPushButton::clicked, this, [this] { showDistribution(Resolution::Tenths); });
    connect(whole, &QPushButton::clicked, this, [this] { showDistribution(Resolution::WholeDb); });
    m_resolution->hide();
    row->addWidget(m_resolution, 0, Qt::AlignTop);
    row->addStretch();
    return header;
}

QAction* FileListWindow::toolbarAction(const QString& key) const
{
    return m_actions.value(key);
}

// An index outside 0..3 gives nullptr rather than reading past the array.
QLineEdit* FileListWindow::identificationField(int index) const
{
    if (index < 0 || index >= int(m_identification.size()))
        return nullptr;
    return m_identification[std::size_t(index)];
}

// Empty text hides the label; any other text shows it.
void FileListWindow::setNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

QString FileListWindow::notice() const
{
    return m_notice->text();
}

void FileListWindow::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
}

// With no main window set (or once it is gone, since the pointer is a QPointer) the windows open
// at the top left of the available screen area.
QPoint FileListWindow::besideMainWindow() const
{
    return m_mainWindow ? platform::besideRightEdge(*m_mainWindow)
                        : platform::availableTopLeft(this);
}

void FileListWindow::dragEnterEvent(QDragEnterEvent* event)
{
    platform::acceptFileDrag(event);
}

// Emits only when the drop yielded at least one file.
void FileListWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = platform::takeFileDrop(event);
    if (!files.isEmpty())
        Q_EMIT filesDropped(files);
}

PlotWindow* FileListWindow::plotWindow() const
{
    return m_plot;
}

ReanalysisWindow* FileListWindow::reanalysisWindow() const
{
    return m_reanalysis;
}

HistogramWindow* FileListWindow::histogramWindow(Resolution resolution) const
{
    return m_histograms[slot(resolution)];
}

// Two gates, both skipped when `force` is set: the row must be a multiple of kRowsPerClockLook,
// then at least kProgressMs must have passed. A stamp of -1 always passes the time gate. For row
// 8192 with suffix " completas" the caption reads "8192 completas", with a leading space when
// `leadingSpace` is set.
void FileListWindow::showProgress(
    qsizetype row, const QString& suffix, bool force, bool leadingSpace)
{
    // The clock is looked at only every few thousand rows: reading it for
    // each of 345,600 rows would cost more than the rows themselves.
    if (!force && (row & (kRowsPerClockLook - 1)) != 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!force && m_lastProgress >= 0 && now - m_lastProgress < kProgressMs)
        return;
    m_lastProgress = now;
    setWindowTitle(
        (leadingSpace ? QStringLiteral(" ") : QString()) + QString::number(row) + suffix);
    // User input is excluded, so the caption repaints but clicks and keys wait until the loop
    // ends; m_busy guards the rest.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The samples are moved out before contents is copied into m_fileHead, so that copy does not
// duplicate the sample table. They are then moved back and handed to the body, and fileContents
// joins the two again.
void FileListWindow::load(const QString& title, files::DataFileContents contents)
{
    m_title = title;
    m_rangeUpperLimit = contents.rangeUpperLimit;
    files::SampleTable samples = std::move(contents.samples);
    m_fileHead = contents;
    contents.samples = std::move(samples);
    const qsizetype rows = contents.samples.size();
    // The reader has the whole file already: one progress caption with the
    // count, then the title.
    m_lastProgress = -1;
    // Forced, so the count shows whatever the clock says, e.g. "345600 completas", before the
    // title replaces it.
    showProgress(rows, kProgressSuffix, true);
    m_body->setContents(std::move(contents));
    setWindowTitle(m_title);
}

void FileListWindow::toggleResolution()
{
    m_resolution->setVisible(m_resolution->isHidden());
}

void FileListWindow::closeHistograms()
{
    for (QPointer<HistogramWindow>& window : m_histograms) {
        if (window)
            window->close();
    }
}

// Each call clears m_distribution and counts every sample again, so the result always matches the
// current list. The window's caption is saved first and put back once the progress captions are
// done.
void FileListWindow::showDistribution(Resolution resolution)
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    const QString caption = windowTitle();
    const files::SampleTable& samples = m_body->samples();
    const qsizetype n = samples.size();
    {
        const auto hold = m_session.hold();
        m_distribution.clear();
        m_lastProgress = -1;
        for (qsizetype i = 0; i < n; ++i) {
            m_distribution.addLevelText(asStringView(samples.levelBytes(i)));
            showProgress(i + 1, kDistributionProgressSuffix);
        }
        setWindowTitle(caption);
    }

    // Both resolutions are filled in the one pass; only the limits and the histogram window depend
    // on the button pressed.
    const exposure::LevelHistogram& tenths = m_distribution.tenths();
    const auto& wholeDb = m_distribution.wholeDb();
    // Limits of the chosen resolution; an empty distribution gives 0 and 0.
    m_limits = resolution == Resolution::Tenths
        ? exposure::histogramLimits(tenths.view())
        : exposure::histogramLimits(std::span<const std::uint32_t>(wholeDb));
    // The percentile table always walks the 0.1 dB counters; in this view an
    // under-range sample reads as the 55.0 dB it is counted at.
    m_lnTable
        = exposure::percentileTable(tenths.view(), double(n), exposure::PercentileStyle::FileView);

    // Both histogram windows are closed before the new one opens, so at most one is open after
    // this call.
    closeHistograms();
    auto* window = new HistogramWindow(resolution, m_session.dialogs());
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_histograms[slot(resolution)] = window;
    if (resolution == Resolution::Tenths)
        window->fill(tenths.view(), m_limits, m_lnTable);
    else
        window->fill(std::span<const std::uint32_t>(wholeDb), m_limits, m_lnTable);
    // The resolution box hides once a resolution is chosen; "Ln" shows it again.
    m_resolution->hide();
    platform::placeWindow(*window, besideMainWindow());
    window->show();
    window->raise();
}

// The Y axis runs from 70 dB below the range top up to it: a range top of 140 gives 70..140, and a
// file with range top 130 gives 60..130. A range top of 0 or below falls back to 140.
void FileListWindow::showPlot()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    const files::SampleTable& samples = m_body->samples();
    const qsizetype count = samples.size();
    const double top = m_rangeUpperLimit > 0.0 ? m_rangeUpperLimit : kDefaultRangeTop;

    QVector<double> values(count);
    {
        const auto hold = m_session.hold();
        const QString caption = windowTitle();
        m_lastProgress = -1;
        for (qsizetype i = 0; i < count; ++i) {
            values[i] = exposure::leadingNumber(asStringView(samples.levelBytes(i)));
            showProgress(i + 1, kProgressSuffix, false, true);
        }
        setWindowTitle(caption);
    }

    // The graph window is made, placed and linked to the library fields only once. Later calls
    // reuse it where the user left it, with the hash it was made with.
    if (!m_plot) {
        m_plot = new PlotWindow(m_session.dialogs());
        m_plot->setAttribute(Qt::WA_DeleteOnClose);
        // The graph opens beside the main window: its left edge at the main
        // window's right edge, its top level with the main window's top.
        platform::placeWindow(*m_plot, besideMainWindow());
        PlotLibraryFields::attach(*m_plot, m_fileHash, m_session.dialogs());
    }
    m_plot->setYCaption(QStringLiteral("dB ( Y ) :"));
    m_plot->setSampleClock(files::SampleClock(samples));
    m_plot->plot(values, top - kMeasuringSpan, top);
    // Re-applied on every call so a graph opened after the re-analysis shaded stretches still
    // shows them.
    m_plot->setShadedStretches(m_shaded);
    m_plot->show();
    m_plot->raise();
}

// Identification pairs use the fixed labels with the typed text. The settings come from eight
// panels in a fixed order ending with Maximum; the calibration panels are not included.
files::ReportContents FileListWindow::reportContents() const
{
    files::ReportContents report;
    for (int i = 0; i < 4; ++i) {
        report.identification.append(files::ReportPair {
            QString::fromUtf8(kIdentificationLabels[i]), m_identification[std::size_t(i)]->text()});
    }
    const SettingsPanels& panels = m_body->panels();
    for (Panel panel : {Panel::TimeWeighting, Panel::FrequencyWeighting, Panel::Threshold,
             Panel::Criterion, Panel::ExchangeRate, Panel::Peak, Panel::Range, Panel::Maximum})
        report.settings.append(files::ReportPair {panels.title(panel), panels.value(panel)});
    report.statisticsHeadings = m_body->summaryGrid().headings();
    report.statisticsValues = m_body->summaryGrid().values();
    report.pausesShown = m_body->pausesShown();
    report.pauseHeadings = m_body->pauseArea().headings();
    report.pauseRows = m_body->pauseArea().rows();
    report.sampleHeadings = SampleListModel::headings();
    return report;
}

void FileListWindow::printReport()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    views::printReport(*this, m_session, reportContents(), m_body->samples());
}

// The library's names replace the typed ones only when all four fields are empty; one typed field
// keeps all four as typed. Pause rows are passed only while the pause area is shown.
files::PdfReportInput FileListWindow::pdfReportInput() const
{
    const files::ReportContents report = reportContents();
    files::PdfReportInput input;
    input.title = m_title;
    input.identification = report.identification;
    // Nothing typed: the names the library keeps for this file, if any.
    const bool typed = std::any_of(m_identification.begin(), m_identification.end(),
        [](const QLineEdit* field) { return !field->text().isEmpty(); });
    if (!typed) {
        if (const auto fields = PlotLibraryFields::fieldsOf(m_fileHash)) {
            input.identification = files::identificationPairs(
                fields->worker, fields->company, fields->department, fields->note);
        }
    }
    input.settings = report.settings;
    input.statisticsHeadings = report.statisticsHeadings;
    input.statisticsValues = report.statisticsValues;
    input.recomputed = m_recomputed;
    input.pauseHeadings = report.pauseHeadings;
    if (report.pausesShown)
        input.pauseRows = report.pauseRows;
    return input;
}

void FileListWindow::setRecomputedRow(std::optional<files::RecomputedRow> row)
{
    m_recomputed = std::move(row);
}

// m_fileHead holds everything but the samples; the body's current samples are added to a copy of
// it.
files::DataFileContents FileListWindow::fileContents() const
{
    files::DataFileContents contents = m_fileHead;
    contents.samples = m_body->samples();
    return contents;
}

// No busy scope is taken: the window is made once from a snapshot of fileContents, and later calls
// only show and raise it.
void FileListWindow::showReanalysis()
{
    if (m_busy)
        return;
    if (!m_reanalysis) {
        m_reanalysis
            = new ReanalysisWindow(*this, fileContents(), m_sourcePath, m_session.dialogs());
        m_reanalysis->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_reanalysis, &ReanalysisWindow::excludedPositionsChanged, this,
            &FileListWindow::setShadedPositions);
        connect(m_reanalysis, &ReanalysisWindow::recomputedRowChanged, this,
            &FileListWindow::takeRecomputedRow);
        // The first figures were computed before anyone listened.
        setShadedPositions(m_reanalysis->excludedPositions());
        takeRecomputedRow(m_reanalysis->settingsText(), m_reanalysis->result().statisticsCells);
        // A step down and right of where the graph opens, so both can be seen
        // at once.
        platform::placeWindow(*m_reanalysis, besideMainWindow() + kReanalysisStep);
    }
    m_reanalysis->show();
    m_reanalysis->raise();
}

// Kept in m_shaded so a graph opened later gets the stretches (see showPlot).
void FileListWindow::setShadedPositions(const QList<PositionStretch>& positions)
{
    m_shaded = positions;
    if (m_plot)
        m_plot->setShadedStretches(positions);
}

// Empty cells clear the row. Otherwise the excluded stretches and the assessment come from the
// re-analysis window while it exists, and are empty without it.
void FileListWindow::takeRecomputedRow(const QString& label, const QStringList& cells)
{
    if (cells.isEmpty()) {
        setRecomputedRow(std::nullopt);
        return;
    }
    // The report counts and shades the samples the re-analysis left out.
    setRecomputedRow(files::RecomputedRow {label, cells,
        m_reanalysis ? m_reanalysis->settings().excluded : QList<files::ExcludedStretch>(),
        m_reanalysis ? m_reanalysis->assessment() : std::nullopt});
}

// The suggestion swaps the source file's last extension for ".csv" in the same folder:
// "/d/run.txt" gives "/d/run.csv", and "a.b.txt" gives "a.b.csv". With no source path the dialog
// starts without a name.
void FileListWindow::exportCsv()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    const QString suggested = m_sourcePath.isEmpty()
        ? QString()
        : QFileInfo(m_sourcePath)
              .dir()
              .filePath(QFileInfo(m_sourcePath).completeBaseName() + QStringLiteral(".csv"));
    (void)exportSamplesCsv(m_session.dialogs(), this, m_body->samples(), suggested);
}

// The range top falls back to 140 as in showPlot, so the PDF uses the same limits as the graph.
void FileListWindow::exportPdfReport()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    views::exportPdfReport(*this, m_session.dialogs(), pdfReportInput(), m_body->samples(),
        m_rangeUpperLimit > 0.0 ? m_rangeUpperLimit : kDefaultRangeTop, m_sourcePath);
}

} // namespace audrel::views
