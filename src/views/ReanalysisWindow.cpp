// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReanalysisWindow.h"

#include "AssessmentPanel.h"
#include "FileListWindow.h"
#include "GraphControl.h"
#include "GridLook.h"
#include "SampleColumns.h"
#include "SummaryGrid.h"
#include "TextGridModel.h"
#include "exposure/NamedStandards.h"
#include "files/SampleAssessment.h"
#include "files/report/PdfReportLayout.h"
#include "monitor/SaveElsewhere.h"
#include "platform/AccessibleNames.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace audrel::views {

namespace {

const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
// Equal to the number of named standards. It is the index of the custom item added after them in
// the combo box, and one past the last named standard.
constexpr int kCustomIndex = int(exposure::kNamedStandards.size());
// The graph shades at most this many runs of rows: a file whose clock
// jumps back and forth at every sample would otherwise ask for a shape per
// sample.
constexpr qsizetype kMaxShadedRuns = 2000;

// Hours beyond a day stay hours: "96:00:00".
QString durationText(qint64 seconds)
{
    // Example: 93784 seconds gives 26 hours, 184 seconds left, so "26:03:04".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool hasValuesOf(const files::ReanalysisSettings& values, int index)
{
    // `index` must address a named standard, below kCustomIndex. All three values must be exactly
    // equal, so a criterion of 85.0 does not match 85.05.
    const exposure::NamedStandard& s = exposure::kNamedStandards[std::size_t(index)];
    return values.criterion == s.criterion && values.threshold == s.threshold
        && values.exchangeRate == s.exchangeRate;
}

// The first named standard whose three values these are (ACGIH before
// NHO-01, which shares them); the list's last item when none is.
int standardIndexOf(const files::ReanalysisSettings& values)
{
    // Scans in list order and returns at the first match, so a standard listed earlier wins when
    // two share the same values.
    for (int i = 0; i < kCustomIndex; ++i) {
        if (hasValuesOf(values, i))
            return i;
    }
    return kCustomIndex;
}

// The ten rows of the percentile table, "L(00)" .. "L(90)", as the
// histogram windows show it.
QList<QStringList> percentileRows(const exposure::LnTable& table)
{
    QList<QStringList> rows;
    for (int r = 0; r < 10; ++r) {
        // Row 3 is labelled "L(3" + "0)" = "L(30)". Its ten cells are table entries 30 .. 39: row
        // r, column c reads entry r * 10 + c.
        QStringList row {QStringLiteral("L(%1").arg(r) + QStringLiteral("0)")};
        for (int c = 0; c < 10; ++c)
            row << QString::fromStdString(table.at(r * 10 + c));
        rows << row;
    }
    return rows;
}

QDoubleSpinBox* levelEditor(const QString& name, QWidget* parent)
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setObjectName(name);
    // The C locale keeps the decimal point a dot whatever the system's locale. Without keyboard
    // tracking, valueChanged fires when editing ends, not at each keystroke, so a reanalysis does
    // not run per typed digit.
    editor->setLocale(QLocale::c());
    editor->setDecimals(1);
    editor->setRange(0.0, 140.0);
    editor->setSuffix(QStringLiteral(" dB"));
    editor->setKeyboardTracking(false);
    return editor;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* heading(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Starts from the settings recorded in the file, with no excluded stretch added by the user, and
// the file's samples as the rows that stretches are matched against.
ReanalysisWindow::ReanalysisWindow(FileListWindow& view, files::DataFileContents file,
    QString sourcePath, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(&view)
    , m_file(std::move(file))
    , m_sourcePath(std::move(sourcePath))
    , m_dialogs(dialogs)
    , m_rows(m_file.samples)
    , m_settings(files::recordedSettings(m_file))
{
    setObjectName(QStringLiteral("Reanalysis"));
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
    setWindowTitle(kCaption);

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildStandard());
    top->addWidget(buildStretches(), 1);
    column->addLayout(top);
    column->addWidget(buildResults());

    // The editors are filled before the combo is set, under m_showing, so no handler reanalyses
    // midway.
    showStandardValues(m_settings);
    m_showing = true;
    m_standard->setCurrentIndex(standardIndexOf(m_settings));
    m_showing = false;
    // Runs the first reanalysis: fills the stretch list, the recomputed grid, the percentiles and
    // the counts, and emits both signals with the file's own settings.
    stretchesChanged();
}

ReanalysisWindow::~ReanalysisWindow() = default;

QWidget* ReanalysisWindow::buildStandard()
{
    auto* box = new QGroupBox(QStringLiteral("Norma de exposição"), this);
    auto* grid = new QGridLayout(box);

    m_standard = new QComboBox(box);
    m_standard->setObjectName(QStringLiteral("ComboStandard"));
    // The combo's items are the named standards in kNamedStandards order, then the custom item. So
    // any index below kCustomIndex addresses kNamedStandards directly.
    for (const exposure::NamedStandard& s : exposure::kNamedStandards)
        m_standard->addItem(QString::fromLatin1(s.caption.data(), qsizetype(s.caption.size())));
    m_standard->addItem(kCustomStandard);
    // activated fires only on the user's picks, not on setCurrentIndex. So the code's own index
    // changes never re-enter pickStandard.
    connect(m_standard, &QComboBox::activated, this, &ReanalysisWindow::pickStandard);

    m_criterion = levelEditor(QStringLiteral("TxtCriterion"), box);
    m_threshold = levelEditor(QStringLiteral("TxtThreshold"), box);
    m_exchangeRate = new QComboBox(box);
    m_exchangeRate->setObjectName(QStringLiteral("ComboExchangeRate"));
    // The rates 3 .. 6 are stored as doubles in the item data. findData in showStandardValues and
    // setExchangeRate compares against these doubles.
    for (int rate = 3; rate <= 6; ++rate)
        m_exchangeRate->addItem(QString::number(rate), double(rate));
    // The m_showing check matters here. When a standard is shown, the criterion is set before the
    // threshold. A handler running in between would see the new criterion with the old threshold,
    // find no matching standard and switch the combo to the custom item.
    for (QDoubleSpinBox* editor : {m_criterion, m_threshold})
        connect(editor, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!m_showing)
                takeEditedValues();
        });
    // No m_showing check is needed here, because activated is not emitted by the code's own
    // setCurrentIndex calls.
    connect(m_exchangeRate, &QComboBox::activated, this, [this] { takeEditedValues(); });

    grid->addWidget(platform::labelFor(*m_standard, QStringLiteral("Norma")), 0, 0);
    grid->addWidget(m_standard, 0, 1);
    grid->addWidget(platform::labelFor(*m_criterion, QStringLiteral("Nível de critério")), 1, 0);
    grid->addWidget(m_criterion, 1, 1);
    grid->addWidget(platform::labelFor(*m_threshold, QStringLiteral("Nível de Limiar")), 2, 0);
    grid->addWidget(m_threshold, 2, 1);
    grid->addWidget(platform::labelFor(*m_exchangeRate, QStringLiteral("Taxa de troca")), 3, 0);
    grid->addWidget(m_exchangeRate, 3, 1);
    grid->setRowStretch(4, 1);
    return box;
}

QWidget* ReanalysisWindow::buildStretches()
{
    auto* box = new QGroupBox(QStringLiteral("Trechos excluídos"), this);
    auto* row = new QHBoxLayout(box);

    // Rows are read-only and selected one whole row at a time. removeSelectedStretch uses the
    // current row as an index into m_settings.excluded, which works because showStretchList writes
    // the rows in that list's order.
    m_stretchList = new QTableWidget(0, 3, box);
    m_stretchList->setObjectName(QStringLiteral("GridExcluded"));
    m_stretchList->setHorizontalHeaderLabels(
        {QStringLiteral("De"), QStringLiteral("Até"), QStringLiteral("Amostras")});
    m_stretchList->verticalHeader()->hide();
    m_stretchList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_stretchList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_stretchList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The width of a stamp written with zeros, plus 16 pixels of padding. It is used for both
    // stamp columns and for the list's minimum width.
    const int stampWidth
        = m_stretchList->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00"))
        + 16;
    m_stretchList->setColumnWidth(0, stampWidth);
    m_stretchList->setColumnWidth(1, stampWidth);
    m_stretchList->horizontalHeader()->setStretchLastSection(true);
    m_stretchList->setMinimumWidth(stampWidth * 2 + 90);
    row->addWidget(m_stretchList, 1);

    auto* actions = new QVBoxLayout;
    auto* fromPlot = button(
        QStringLiteral("Excluir a faixa do gráfico"), QStringLiteral("CmdExcludePlot"), box);
    auto* fromList = button(
        QStringLiteral("Excluir as linhas selecionadas"), QStringLiteral("CmdExcludeRows"), box);
    connect(fromPlot, &QPushButton::clicked, this, &ReanalysisWindow::excludePlotRange);
    connect(fromList, &QPushButton::clicked, this, &ReanalysisWindow::excludeSelectedRows);
    actions->addWidget(fromPlot);
    actions->addWidget(fromList);

    auto* typed = new QGridLayout;
    m_from = new QDateTimeEdit(box);
    m_from->setObjectName(QStringLiteral("TxtFrom"));
    m_to = new QDateTimeEdit(box);
    m_to->setObjectName(QStringLiteral("TxtTo"));
    for (QDateTimeEdit* edit : {m_from, m_to})
        edit->setDisplayFormat(kStampFormat);
    // The typed range starts out as the whole recording: the first and last sample's stamps, where
    // those samples carry one.
    if (m_rows.size() > 0) {
        if (const auto first = m_rows.stamp(0))
            m_from->setDateTime(*first);
        if (const auto last = m_rows.stamp(m_rows.size() - 1))
            m_to->setDateTime(*last);
    }
    typed->addWidget(platform::labelFor(*m_from, QStringLiteral("De")), 0, 0);
    typed->addWidget(m_from, 0, 1);
    typed->addWidget(platform::labelFor(*m_to, QStringLiteral("Até")), 1, 0);
    typed->addWidget(m_to, 1, 1);
    actions->addLayout(typed);
    auto* add = button(
        QStringLiteral("Excluir a faixa digitada"), QStringLiteral("CmdExcludeTyped"), box);
    connect(add, &QPushButton::clicked, this, &ReanalysisWindow::excludeTypedRange);
    actions->addWidget(add);
    auto* remove
        = button(QStringLiteral("Remover o trecho selecionado"), QStringLiteral("CmdRemove"), box);
    connect(remove, &QPushButton::clicked, this, &ReanalysisWindow::removeSelectedStretch);
    actions->addWidget(remove);
    actions->addStretch();
    row->addLayout(actions);
    return box;
}

QWidget* ReanalysisWindow::buildResults()
{
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    // Each heading close to its grid: on a 1024 x 768 screen the statistics
    // grids scroll sideways, and their scroll bars take the room.
    column->setSpacing(3);

    column->addWidget(heading(
        QStringLiteral("Estatísticas gravadas no arquivo"), QStringLiteral("LblStored"), area));
    // The stored grid is filled once, from the file's own cells. The recomputed grid below is
    // refilled by every recompute.
    m_stored = new SummaryGrid(area);
    m_stored->setObjectName(QStringLiteral("GridSummaryStored"));
    m_stored->setValues(m_file.statisticsCells);
    column->addWidget(m_stored);
    column->addWidget(heading(
        QStringLiteral("Estatísticas recalculadas"), QStringLiteral("LblRecomputed"), area));
    m_recomputed = new SummaryGrid(area);
    m_recomputed->setObjectName(QStringLiteral("GridSummaryRecomputed"));
    column->addWidget(m_recomputed);
    m_counts = new QLabel(area);
    m_counts->setObjectName(QStringLiteral("LblSamples"));
    column->addWidget(m_counts);

    column->addWidget(heading(
        QStringLiteral("Tabela de percentis recalculada"), QStringLiteral("LblPercentiles"), area));
    // The columns " 0" .. " 9" are the units digit of the percentile and the rows are the tens, so
    // row L(20), column " 5" is L(25).
    QStringList headers {QStringLiteral("Ln")};
    for (int c = 0; c < 10; ++c)
        headers << QStringLiteral(" %1").arg(c);
    m_lnModel = new TextGridModel(headers, this);
    m_gridLn = new QTableView(area);
    m_gridLn->setObjectName(QStringLiteral("GridLn"));
    m_gridLn->setModel(m_lnModel);
    setUpGrid(*m_gridLn);
    setColumnWidthFor(*m_gridLn, 0, QStringLiteral("ABCDEFAA1"));
    for (int c = 1; c <= 10; ++c)
        setColumnWidthFor(*m_gridLn, c, QStringLiteral("ABCDEFAA"));
    m_gridLn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridLn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size is fixed to exactly 11 columns and 10 rows, with the scroll bars off, so the table
    // never scrolls.
    m_gridLn->setFixedSize(widthForColumns(*m_gridLn), heightForRows(*m_gridLn, 10));
    m_assessmentPanel = new AssessmentPanel(area);
    // Of the reanalysis, only the assessment reads the workday hours, so it is redone without
    // reanalysing. The row is emitted again unchanged.
    connect(m_assessmentPanel, &AssessmentPanel::workdayChanged, this, [this] {
        assess();
        Q_EMIT recomputedRowChanged(settingsText(), m_result.statisticsCells);
    });
    // "Salvar como" in the room beside the table, so that the assessment
    // below still leaves the window within a 768-pixel-high screen.
    auto* save = button(QStringLiteral("Salvar como"), QStringLiteral("CmdSave"), area);
    connect(save, &QPushButton::clicked, this, &ReanalysisWindow::saveAs);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(m_gridLn);
    tableRow->addStretch();
    tableRow->addWidget(save, 0, Qt::AlignBottom);
    column->addLayout(tableRow);
    column->addWidget(m_assessmentPanel);
    return area;
}

void ReanalysisWindow::showStandardValues(const files::ReanalysisSettings& values)
{
    m_showing = true;
    m_criterion->setValue(values.criterion);
    m_threshold->setValue(values.threshold);
    // A rate not offered, for example 2.5, is added as the item "2.5" and selected. It then stays
    // in the list for later picks.
    int rate = m_exchangeRate->findData(values.exchangeRate);
    if (rate < 0) {
        // A file recorded with a rate the meter does not offer shows it as
        // it is, one more item of the list.
        m_exchangeRate->addItem(QString::number(values.exchangeRate), values.exchangeRate);
        rate = m_exchangeRate->count() - 1;
    }
    m_exchangeRate->setCurrentIndex(rate);
    m_showing = false;
}

void ReanalysisWindow::pickStandard(int index)
{
    // The custom index itself is valid, which is why the upper bound is inclusive.
    if (index < 0 || index > kCustomIndex)
        return;
    // Callers other than activated also reach this method, so the combo is brought to the index
    // first. m_showing keeps the editors' handlers quiet meanwhile.
    if (m_standard->currentIndex() != index) {
        m_showing = true;
        m_standard->setCurrentIndex(index);
        m_showing = false;
    }
    // m_settings is left unchanged, so no reanalysis is needed. assess then finds no rule for the
    // custom index and shows its hint.
    if (index == kCustomIndex) {
        // The values shown stay, now the user's own: no rule assesses them.
        assess();
        Q_EMIT recomputedRowChanged(settingsText(), m_result.statisticsCells);
        return;
    }
    // The standard's three values replace the settings. Excluded stretches are kept, and the
    // editors show the new values before the reanalysis.
    const exposure::NamedStandard& s = exposure::kNamedStandards[std::size_t(index)];
    m_settings.criterion = s.criterion;
    m_settings.threshold = s.threshold;
    m_settings.exchangeRate = s.exchangeRate;
    showStandardValues(m_settings);
    recompute();
}

void ReanalysisWindow::setCriterion(double level)
{
    // setValue emits valueChanged only when the value differs. The editor's handler then takes all
    // the editors' values and reanalyses. The same value does nothing.
    m_criterion->setValue(level);
}

void ReanalysisWindow::setThreshold(double level)
{
    m_threshold->setValue(level);
}

int ReanalysisWindow::standardIndex(const QString& caption) const
{
    return m_standard->findText(caption);
}

void ReanalysisWindow::setWorkdayHours(double hours)
{
    m_assessmentPanel->setWorkdayHours(hours);
}

// A rate that is not in the combo is ignored. setCurrentIndex does not emit activated, so the
// values are taken here directly.
void ReanalysisWindow::setExchangeRate(int rate)
{
    const int index = m_exchangeRate->findData(double(rate));
    if (index < 0)
        return;
    m_exchangeRate->setCurrentIndex(index);
    takeEditedValues();
}

void ReanalysisWindow::takeEditedValues()
{
    m_settings.criterion = m_criterion->value();
    m_settings.threshold = m_threshold->value();
    // The rate comes from the item data, a double, not from the item's text.
    m_settings.exchangeRate = m_exchangeRate->currentData().toDouble();
    // A named standard whose values were changed is one of the user's own.
    const int current = m_standard->currentIndex();
    // Example: with NR-15 picked, changing the criterion moves the combo to the custom item, and
    // assess then shows the hint instead of an assessment. An index already on the custom item
    // stays there.
    if (current >= 0 && current != kCustomIndex && !hasValuesOf(m_settings, current)) {
        m_showing = true;
        m_standard->setCurrentIndex(kCustomIndex);
        m_showing = false;
    }
    recompute();
}

void ReanalysisWindow::excludePlotRange()
{
    PlotWindow* plot = m_view ? m_view->plotWindow() : nullptr;
    // The plot window is null while the graph is not open, and also when there is no view.
    if (!plot) {
        m_dialogs.message(this, QStringLiteral("Abra o gráfico e mostre nele a faixa a excluir."),
            platform::MessageIcon::Information);
        return;
    }
    // The positions inside the shown X range, 1 = the first sample.
    const QCPRange x = plot->graph().xRange();
    // Only whole positions inside the shown range count, clamped to 1 .. the row count. For
    // example, a range of 10.4 .. 20.7 gives positions 11 .. 20, which are rows 10 .. 19.
    const qint64 first = std::max<qint64>(1, qint64(std::ceil(x.lower)));
    const qint64 last = std::min<qint64>(qint64(m_rows.size()), qint64(std::floor(x.upper)));
    QList<files::RowRun> runs;
    // A range wholly outside the samples leaves first > last. No run is made, and the message is
    // shown.
    if (first <= last)
        runs << files::RowRun {first - 1, last - 1};
    excludeRows(runs, QStringLiteral("A faixa do gráfico não tem amostras com data e hora."));
}

// Rows selected in any of the sample column grids are merged. The std::set sorts them and drops
// duplicates, so a row selected in several columns counts once.
void ReanalysisWindow::excludeSelectedRows()
{
    QList<qsizetype> picked;
    // Without the view, nothing is picked and the message asks for a selection.
    if (m_view) {
        const SampleColumns& columns = m_view->body().columns();
        std::set<qsizetype> rows;
        for (int i = 0; i < kSampleColumnCount; ++i) {
            QTableView* grid = columns.grid(i);
            if (!grid || !grid->selectionModel())
                continue;
            for (const QModelIndex& index : grid->selectionModel()->selection().indexes())
                rows.insert(index.row());
        }
        picked = QList<qsizetype>(rows.begin(), rows.end());
    }
    excludeRows(files::StretchRows::runsOf(picked),
        QStringLiteral("Selecione na lista as linhas a excluir."));
}

void ReanalysisWindow::excludeRows(const QList<files::RowRun>& runs, const QString& whenNone)
{
    bool added = false;
    for (const files::RowRun& run : runs) {
        // Only runs that stretchOf turns into a stretch are added; the others are dropped. The
        // message appears only when none of the runs yields a stretch.
        if (const auto stretch = m_rows.stretchOf(run)) {
            m_settings.excluded << *stretch;
            added = true;
        }
    }
    if (!added) {
        m_dialogs.message(this, whenNone, platform::MessageIcon::Information);
        return;
    }
    stretchesChanged();
}

void ReanalysisWindow::excludeTypedRange()
{
    const QDateTime from = m_from->dateTime();
    const QDateTime to = m_to->dateTime();
    // Equal stamps are accepted and give a stretch of a single second, since the editors show
    // whole seconds.
    if (from > to) {
        m_dialogs.message(this, QStringLiteral("O início da faixa deve vir antes do fim."),
            platform::MessageIcon::Exclamation);
        return;
    }
    addStretch({from, to});
}

void ReanalysisWindow::addStretch(const files::ExcludedStretch& stretch)
{
    // Appended at the end, so it becomes the stretch list's last row.
    m_settings.excluded << stretch;
    stretchesChanged();
}

void ReanalysisWindow::removeSelectedStretch()
{
    const int row = m_stretchList->currentRow();
    // currentRow is -1 when no row is current. The row indexes m_settings.excluded directly,
    // because the list mirrors it row for row.
    if (row < 0 || row >= m_settings.excluded.size())
        return;
    m_settings.excluded.removeAt(row);
    stretchesChanged();
}

void ReanalysisWindow::stretchesChanged()
{
    // The order matters. First the list is rebuilt, then the shaded positions for the graph,
    // capped at kMaxShadedRuns runs, then the statistics. Zero-based rows 0 .. 4 become positions
    // 1 .. 5.
    showStretchList();
    m_positions.clear();
    for (const files::RowRun& run : m_rows.runsIn(m_settings.excluded, kMaxShadedRuns))
        m_positions << PositionStretch {qint64(run.first) + 1, qint64(run.last) + 1};
    Q_EMIT excludedPositionsChanged(m_positions);
    recompute();
}

void ReanalysisWindow::showStretchList()
{
    // One count of samples per stretch. value(r) gives 0 for a row the counts do not reach.
    const QList<qsizetype> counts = m_rows.countsIn(m_settings.excluded);
    // Setting the row count drops the trailing rows after a removal. setItem replaces the items of
    // the rows that remain.
    m_stretchList->setRowCount(int(m_settings.excluded.size()));
    for (int r = 0; r < m_settings.excluded.size(); ++r) {
        const files::ExcludedStretch& stretch = m_settings.excluded.at(r);
        const QStringList cells {stretch.from.toString(kStampFormat),
            stretch.to.toString(kStampFormat), QString::number(counts.value(r))};
        for (int c = 0; c < cells.size(); ++c)
            m_stretchList->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void ReanalysisWindow::recompute()
{
    // Each change reanalyses the whole file from its samples with the current settings.
    m_result = files::reanalyse(m_file, m_settings);
    m_recomputed->setValues(m_result.statisticsCells);
    m_lnModel->setRows(percentileRows(m_result.percentiles));
    // Settings the core cannot use leave the row empty: the line says why.
    const QString problem = files::settingsProblem(m_settings);
    m_counts->setText(problem.isEmpty()
            ? QStringLiteral("Amostras consideradas: %1    Excluídas: %2    "
                             "Tempo considerado: %3")
                  .arg(m_result.keptSamples)
                  .arg(m_result.excludedSamples)
                  .arg(durationText(m_result.keptSeconds))
            : problem);
    assess();
    Q_EMIT recomputedRowChanged(settingsText(), m_result.statisticsCells);
}

void ReanalysisWindow::assess()
{
    // Cleared first, so an assessment from earlier settings is never shown again.
    m_assessment.reset();
    const int current = m_standard->currentIndex();
    // A rule exists only for a named standard with an assessment pointer. The custom item, or a
    // standard without one, shows the hint naming the standards that assess.
    const exposure::AssessmentRule* rule = current >= 0 && current < kCustomIndex
        ? exposure::kNamedStandards[std::size_t(current)].assessment
        : nullptr;
    if (!rule) {
        m_assessmentPanel->showAssessment(std::nullopt,
            QStringLiteral("Escolha a norma NR-15 ou NHO-01 para avaliar a exposição na jornada."));
        return;
    }
    // When the settings do not count as the rule, m_assessment stays empty and the panel shows the
    // second text.
    if (files::countsAsRule(m_settings, *rule))
        m_assessment = files::assessKept(m_result, *rule, m_assessmentPanel->workdayHours());
    m_assessmentPanel->showAssessment(m_assessment,
        QStringLiteral("Nenhuma amostra considerada: não há tempo medido para avaliar."));
}

QString ReanalysisWindow::settingsText() const
{
    // In the PDF report's words, each stretch from its first to its last
    // second.
    QStringList stretches;
    for (const files::ExcludedStretch& stretch : m_settings.excluded)
        stretches << stretch.from.toString(kStampFormat) + QStringLiteral(" a ")
                + stretch.to.toString(kStampFormat);
    return files::recomputedLabel(
        m_settings.criterion, m_settings.threshold, m_settings.exchangeRate, stretches);
}

QString ReanalysisWindow::chooseTarget()
{
    const QFileInfo source(m_sourcePath);
    // For "/data/a.b.dosi" the suggestion is "/data/a.b-reanalise.dosi", because completeBaseName
    // drops only the last suffix. An empty source path gives no suggestion.
    const QString suggested = m_sourcePath.isEmpty()
        ? QString()
        : source.dir().filePath(source.completeBaseName() + QStringLiteral("-reanalise.dosi"));
    return m_dialogs.saveDataFileName(this, suggested);
}

void ReanalysisWindow::saveAs()
{
    const QString target = chooseTarget();
    // An empty name means the dialog was cancelled, and nothing is written.
    if (target.isEmpty())
        return;
    QString error;
    // The file is rebuilt with the current settings. On failure, `error` holds the reason shown in
    // the message.
    const std::optional<QByteArray> bytes = files::reanalysedFile(m_file, m_settings, &error);
    if (!bytes) {
        m_dialogs.message(this,
            QStringLiteral("Não foi possível reanalisar o arquivo (%1).").arg(error),
            platform::MessageIcon::Exclamation);
        return;
    }
    // The file it came from is refused as a target, here and at any other
    // place offered after a failure.
    (void)monitor::saveOrChooseElsewhere(
        m_dialogs, this, target, *bytes, {}, {QString(), m_sourcePath});
}

void ReanalysisWindow::closeEvent(QCloseEvent* event)
{
    // The graph and the file view go back to the file as it is.
    Q_EMIT excludedPositionsChanged({});
    // Empty settings text and cells clear the recomputed row, just as the empty list clears the
    // shading. Both are sent before the window closes.
    Q_EMIT recomputedRowChanged({}, {});
    event->accept();
}

} // namespace audrel::views
