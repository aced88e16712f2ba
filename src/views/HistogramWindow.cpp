// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistogramWindow.h"

#include "GraphControl.h"
#include "GridLook.h"
#include "TextGridModel.h"
#include "ViewIcons.h"
#include "WindowPrint.h"
#include "exposure/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "platform/ToolbarAccess.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace audrel::views {

namespace {

// One entry of Combo1: its text and the track mode it selects. The position of an entry in kModes
// is its combo index.
struct ModeRow
{
    const char* item;
    TrackMode mode;
};

// clang-format off
    constexpr ModeRow kModes[] = {
        {"Normal", TrackMode::Normal},
        {"PanXY",  TrackMode::PanXY},
        {"PanX",   TrackMode::PanX},
        {"PanY",   TrackMode::PanY},
        {"ZoomXY", TrackMode::ZoomXY},
        {"ZoomX",  TrackMode::ZoomX},
        {"ZoomY",  TrackMode::ZoomY},
        {"Redefinir escala", TrackMode::Normal},
    };
// clang-format on
constexpr int kModeCount = int(std::size(kModes));
// The last row, "Redefinir escala", selects Normal mode. pickMode recognises it by this index and
// also resets the scale.
constexpr int kResetIndex = kModeCount - 1;

// The 0.1 dB graph counts in tenths of a dB; its axis reads in dB.
class TenthsTicker : public QCPAxisTicker
{
protected:
    // Ticks fall on counter indices, which are tenths of a dB. Tick 653 is divided to 65.3 and
    // formatted with one decimal.
    QString getTickLabel(double tick, const QLocale&, QChar, int) override
    {
        return QString::fromStdString(exposure::formatFixed(tick / 10.0, 1));
    }
};

// The 1 dB graph has no ticks between whole decibels.
class WholeDbTicker : public QCPAxisTicker
{
protected:
    // The tick step is never below 1, so no tick falls between whole decibels.
    double getTickStep(const QCPRange& range) override
    {
        return std::max(1.0, QCPAxisTicker::getTickStep(range));
    }
    // A step of 1 gets no sub-ticks; larger steps keep the base ticker's count.
    int getSubTickCount(double tickStep) override
    {
        return tickStep <= 1.0 ? 0 : QCPAxisTicker::getSubTickCount(tickStep);
    }
};

const GraphControl::Colours kScreenColours {QColor(212, 208, 200), Qt::black, Qt::black};
const QColor kScreenBars(0, 200, 0);
const QColor kPrintBars(70, 70, 70);

} // namespace

// For example, maxCount 730 gives wanted 766.5 and power 100; the first step reaching it is 8, so
// the top is 800. maxCount 95 gives 99.75, power 10 and step 10, so the top is 100. maxCount 1
// gives 1.05, power 1, so the top is 1.2.
double histogramAxisTop(std::uint32_t maxCount)
{
    if (maxCount == 0)
        return 1.0;
    // Some room above the highest bar, then the next round number.
    const double wanted = maxCount * 1.05;
    // This is the largest power of ten not above wanted.
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double step : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (step * power >= wanted)
            return step * power;
    }
    return 10.0 * power;
}

// The object name follows the resolution. The constructor builds, in order: the toolbar, the
// hidden mode combo, the graph with its bars, the Ln grid and the hidden panels. pickMode(0) then
// sets Normal mode. Until fill is called, m_limits and m_yMax keep their default values.
HistogramWindow::HistogramWindow(Resolution resolution, platform::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_resolution(resolution)
    , m_dialogs(dialogs)
{
    setObjectName(resolution == Resolution::Tenths ? QStringLiteral("Histogram")
                                                   : QStringLiteral("Histogram1"));
    setWindowTitle(kCaption);
    platform::closeOnEscape(*this);
    resize(900, 720);

    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_limit = m_toolbar->addAction(viewIcon(ViewImage::Limit), QStringLiteral("Limit"));
    m_limit->setObjectName(QStringLiteral("Limit"));
    m_limit->setToolTip(QStringLiteral("Limite"));
    m_limit->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    connect(m_limit, &QAction::triggered, this, &HistogramWindow::toggleLimit);
    m_print = m_toolbar->addAction(viewIcon(ViewImage::Print), QStringLiteral("Print"));
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setToolTip(QStringLiteral("Imprimir"));
    m_print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(m_print, &QAction::triggered, this, &HistogramWindow::print);
    platform::makeToolbarAccessible(*m_toolbar);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    m_mode = new QComboBox(central);
    m_mode->setObjectName(QStringLiteral("Combo1"));
    for (const ModeRow& row : kModes)
        m_mode->addItem(QString::fromUtf8(row.item));
    m_mode->setCurrentIndex(0);
    m_mode->hide();
    connect(m_mode, &QComboBox::activated, this, &HistogramWindow::pickMode);
    column->addWidget(m_mode, 0, Qt::AlignLeft);

    m_graph = new GraphControl(central);
    m_graph->setObjectName(QStringLiteral("CWG"));
    m_graph->setMinimumSize(400, 260);
    m_bars = new QCPBars(m_graph->xAxis, m_graph->yAxis);
    // A width of one key unit gives one bar per counter, each touching its neighbours.
    m_bars->setWidth(1.0);
    m_bars->setPen(QPen(kScreenBars.darker(130)));
    m_bars->setBrush(kScreenBars);
    m_graph->yAxis->setLabel(QStringLiteral("FREQÜÊNCIA"));
    m_graph->xAxis->setLabel(QStringLiteral("dB"));
    // At 0.1 dB the keys are counter indices, which is why the ticker divides the labels by 10.
    if (resolution == Resolution::Tenths)
        m_graph->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TenthsTicker));
    else
        m_graph->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new WholeDbTicker));
    for (QCPAxis* axis : {m_graph->xAxis, m_graph->yAxis})
        axis->grid()->setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
    m_graph->setColours(kScreenColours);
    column->addWidget(m_graph, 1);

    // The headers are "Ln" and then " 0" to " 9", which makes 11 columns.
    QStringList headers {QStringLiteral("Ln")};
    for (int c = 0; c < 10; ++c)
        headers << QStringLiteral(" %1").arg(c);
    m_lnModel = new TextGridModel(headers, this);
    m_gridLn = new QTableView(central);
    m_gridLn->setObjectName(QStringLiteral("GridLn"));
    m_gridLn->setModel(m_lnModel);
    setUpGrid(*m_gridLn);
    setColumnWidthFor(*m_gridLn, 0, QStringLiteral("ABCDEFAA1"));
    for (int c = 1; c <= 10; ++c)
        setColumnWidthFor(*m_gridLn, c, QStringLiteral("ABCDEFAA"));
    m_gridLn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridLn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is fixed to exactly 11 columns and 10 rows with its scroll bars off, so the whole
    // table shows at once.
    m_gridLn->setFixedSize(widthForColumns(*m_gridLn), heightForRows(*m_gridLn, 10));
    column->addWidget(m_gridLn, 0, Qt::AlignHCenter);

    buildPercentilePanels(central);
    setCentralWidget(central);
    pickMode(0);
}

HistogramWindow::~HistogramWindow() = default;

// Places the pairs ten to a layout row: entry i goes in row i / 10, with its caption in column (i
// % 10) × 2 and its value just right of it. For example, entry 37 is in row 3, columns 14 and 15.
// Each value label is also kept in m_sln for fill.
void HistogramWindow::buildPercentilePanels(QWidget* parent)
{
    // `SLnP`(i) "L(i)" and `SLn`(i): one panel pair per percentile entry.
    // The grid shows the same table in a readable block, so the panels are
    // kept out of sight; they carry the texts for anything that reads them.
    auto* panels = new QWidget(parent);
    panels->setObjectName(QStringLiteral("PercentilePanels"));
    auto* grid = new QGridLayout(panels);
    for (int i = 0; i < exposure::LnTable::kSize; ++i) {
        auto* caption = new QLabel(QStringLiteral("L(%1)").arg(i), panels);
        caption->setObjectName(QStringLiteral("SLnP%1").arg(i));
        auto* value = new QLabel(panels);
        value->setObjectName(QStringLiteral("SLn%1").arg(i));
        grid->addWidget(caption, i / 10, (i % 10) * 2);
        grid->addWidget(value, i / 10, (i % 10) * 2 + 1);
        m_sln[std::size_t(i)] = value;
    }
    panels->hide();
}

QAction* HistogramWindow::toolbarAction(const QString& key) const
{
    if (key == QLatin1String("Limit"))
        return m_limit;
    if (key == QLatin1String("Print"))
        return m_print;
    return nullptr;
}

std::pair<double, double> HistogramWindow::initialXRange() const
{
    if (m_resolution == Resolution::Tenths)
        return {m_limits.HistogramFirstBin - 5.0, m_limits.HistogramLastBin + 5.0};
    return {double(m_limits.HistogramFirstBin), m_limits.HistogramLastBin + 1.0};
}

// Stores the limits first, because initialXRange below reads them.
void HistogramWindow::fill(std::span<const std::uint32_t> counts,
    const exposure::HistogramLimits& limits, const exposure::LnTable& table)
{
    m_limits = limits;
    // A 0.1 dB counter is the levels that round to its tenth, so its bar is
    // centred on it; a 1 dB counter holds its whole decibel d up to d + 1,
    // so its bar spans d .. d + 1.
    const double offset = m_resolution == Resolution::Tenths ? 0.0 : 0.5;
    QVector<double> keys(qsizetype(counts.size()));
    QVector<double> values(qsizetype(counts.size()));
    std::uint32_t highest = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        keys[qsizetype(i)] = double(i) + offset;
        values[qsizetype(i)] = counts[i];
        highest = std::max(highest, counts[i]);
    }
    // The keys are built in ascending order, so the data is passed as already sorted.
    m_bars->setData(keys, values, true);
    m_yMax = histogramAxisTop(highest);

    const auto [xMin, xMax] = initialXRange();
    m_graph->xAxis->setRange(xMin, xMax);
    m_graph->yAxis->setRange(0.0, m_yMax);
    m_graph->replot();

    QList<QStringList> rows;
    // Row r is labelled "L(r0)", so row 3 reads "L(30)". Column c holds entry 10r + c, so row 3,
    // column 7 holds entry 37. The same text goes to panel SLn37. This fills entries 0..99.
    for (int r = 0; r < 10; ++r) {
        QStringList row {QStringLiteral("L(%1").arg(r) + QStringLiteral("0)")};
        for (int c = 0; c < 10; ++c) {
            const int index = 10 * r + c;
            const QString text = QString::fromStdString(table.at(index));
            row << text;
            m_sln[std::size_t(index)]->setText(text);
        }
        rows << row;
    }
    m_lnModel->setRows(std::move(rows));
}

// Any index outside the table is ignored. The combo is set to match only when the call did not
// come from it. After the reset row the mode stays Normal, while the combo keeps showing
// "Redefinir escala".
void HistogramWindow::pickMode(int index)
{
    if (index < 0 || index >= kModeCount)
        return;
    if (m_mode->currentIndex() != index)
        m_mode->setCurrentIndex(index);
    m_graph->setTrackMode(kModes[index].mode);
    if (index == kResetIndex)
        resetScale();
}

// Puts back the X range from the stored limits and the Y top from the last fill.
void HistogramWindow::resetScale()
{
    m_graph->setTrackMode(TrackMode::Normal);
    const auto [xMin, xMax] = initialXRange();
    m_graph->xAxis->setRange(xMin, xMax);
    m_graph->yAxis->setRange(0.0, m_yMax);
    m_graph->replot();
}

// Each trigger flips the combo between hidden and shown.
void HistogramWindow::toggleLimit()
{
    m_mode->setVisible(m_mode->isHidden());
}

// Nothing changes if the printer dialog is cancelled. The screen colours, bar pen and bar brush
// are saved first, and the graph is replotted in the print colours before the capture, so the
// picture shows the white graph. All the saved values are then put back and the graph is replotted
// again.
void HistogramWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_dialogs.choosePrinter(this, printer))
        return;

    const GraphControl::Colours colours = m_graph->colours();
    const QPen barPen = m_bars->pen();
    const QBrush barBrush = m_bars->brush();

    m_toolbar->hide();
    m_graph->setColours({Qt::white, Qt::white, Qt::black});
    m_bars->setPen(QPen(Qt::black));
    m_bars->setBrush(kPrintBars);
    m_graph->replot();

    // Captures only the central widget, at its own size.
    printPicture(printer, windowPicture(*centralWidget()), centralWidget()->rect());

    m_graph->setColours(colours);
    m_bars->setPen(barPen);
    m_bars->setBrush(barBrush);
    m_toolbar->show();
    m_graph->replot();
}

} // namespace audrel::views
