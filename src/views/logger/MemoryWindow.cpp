// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryWindow.h"

#include "monitor/ClickableLabel.h"
#include "monitor/MeterSession.h"
#include "platform/AccessibleNames.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "state/ProgramState.h"
#include "views/BusyMessages.h"
#include "views/GridLook.h"
#include "views/TextGridModel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// Column headers of `GridSet` and the texts their widths are taken from.
struct GridColumn
{
    // Each text is UTF-8 and goes through QString::fromUtf8, since the headers hold non-ASCII
    // letters such as "Gravações".
    const char* header; // UTF-8
    const char* widthSample; // UTF-8
};
// The order here is the model's column order; column 0 ("Dado") must hold the data set number that
// onGridClicked parses. Each widthSample, spaces included, sizes its column through
// setColumnWidthFor.
constexpr GridColumn kGridColumns[] = {
    {"Dado", " Dado "},
    {"Data Tempo", "AAAA/AA/AA AA:AA:AA "},
    {"Amostragem", " Amostragem "},
    {"Gravações", " Gravações "},
};

// Data-set rows shown before the grid scrolls.
constexpr int kVisibleRows = 12;

// A raised, centred caption above a value panel; the window parent makes the window own the label.
QLabel* titlePanel(const QString& caption, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Sunken white value panel. Auto-fill is needed, or the palette's white Window colour is never
// painted behind the text. The minimum height leaves 8 pixels above the font's line height.
void makeValuePanel(QLabel& label)
{
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setAlignment(Qt::AlignCenter);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    label.setPalette(palette);
    label.setMinimumHeight(label.fontMetrics().height() + 8);
}

} // namespace

MemoryWindow::MemoryWindow(monitor::MeterSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
{
    setObjectName(QStringLiteral("Memory"));
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
    setWindowTitle(kCaption);

    auto* column = new QVBoxLayout(this);

    auto* panels = new QGridLayout;
    panels->setHorizontalSpacing(6);
    panels->setVerticalSpacing(2);
    panels->addWidget(
        titlePanel(QString::fromUtf8("Memória"), QStringLiteral("SSPanel1"), this), 0, 0);
    panels->addWidget(
        titlePanel(QStringLiteral("Restante"), QStringLiteral("SSPanel2"), this), 0, 1);
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("LblSize"));
    makeValuePanel(*m_size);
    m_remain = new monitor::ClickableLabel(this);
    m_remain->setObjectName(QStringLiteral("LblRemain"));
    makeValuePanel(*m_remain);
    m_remain->setCursor(Qt::PointingHandCursor);
    panels->addWidget(m_size, 1, 0);
    panels->addWidget(m_remain, 1, 1);
    column->addLayout(panels);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("SSMessage"));
    m_progress->setRange(0, 100);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setTextVisible(true);
    // Starts the bar at 0 with the fixed caption instead of a percentage, until the command
    // announces a transfer.
    setFloodShown(false);
    column->addWidget(m_progress);

    QStringList headers;
    for (const GridColumn& c : kGridColumns)
        headers << QString::fromUtf8(c.header);
    m_model = new TextGridModel(headers, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GridSet"));
    m_grid->setModel(m_model);
    setUpGrid(*m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < int(std::size(kGridColumns)); ++c)
        setColumnWidthFor(*m_grid, c, QString::fromUtf8(kGridColumns[c].widthSample));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Column widths plus the scroll bar, which is always on, so the grid never needs its
    // switched-off horizontal scroll bar.
    m_grid->setFixedWidth(
        widthForColumns(*m_grid) + m_grid->verticalScrollBar()->sizeHint().width());
    m_grid->setMinimumHeight(heightForRows(*m_grid, kVisibleRows));
    column->addWidget(m_grid, 1);

    // Any cell of a row stands for the data set of that row.
    connect(m_grid, &QTableView::clicked, this,
        [this](const QModelIndex& index) { onGridClicked(index.row()); });
    connect(m_remain, &monitor::ClickableLabel::clicked, this, &MemoryWindow::eraseClicked);

    // LoggerCommand::run refuses to start while this flag is set; each accepted close in
    // closeEvent clears it.
    m_session.state().memoryWindowOpen = true;
}

void MemoryWindow::setSizeText(const QString& text)
{
    m_size->setText(text);
}

void MemoryWindow::setRemainingText(const QString& text)
{
    m_remain->setText(text);
}

// Shown, the bar's text is its own percentage; hidden, the value returns to 0 and the bar shows
// the fixed caption.
void MemoryWindow::setFloodShown(bool shown)
{
    if (shown) {
        m_progress->setFormat(QStringLiteral("%p%"));
    } else {
        m_progress->setValue(0);
        m_progress->setFormat(kProgressCaption);
    }
}

void MemoryWindow::setProgress(int percent)
{
    // Out-of-range input is held at the ends: 105 shows 100, -3 shows 0.
    m_progress->setValue(std::clamp(percent, 0, 100));
}

void MemoryWindow::setDataSets(const std::vector<logger::DataSetInfo>& dataSets)
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(dataSets.size()));
    // Each row text is tab-separated, one cell per grid column, with the data set number first.
    for (const logger::DataSetInfo& set : dataSets)
        rows << set.gridRow().split(QLatin1Char('\t'));
    m_model->setRows(std::move(rows));
}

QString MemoryWindow::cell(int row, int column) const
{
    return m_model->cell(row, column);
}

int MemoryWindow::dataSetRowCount() const
{
    return int(m_model->rows().size());
}

// A cell of column 0 that does not parse, empty for instance, emits nothing; "3" emits
// dataSetClicked(3). The number's range is checked by the receiver.
void MemoryWindow::onGridClicked(int row)
{
    bool ok = false;
    const int number = m_model->cell(row, 0).toInt(&ok);
    if (ok)
        Q_EMIT dataSetClicked(number);
}

// The transfer is checked before busy because a running transfer sets both flags; with busy first,
// the window could not be closed to cancel.
void MemoryWindow::closeEvent(QCloseEvent* event)
{
    // Only the window flag is cleared here: the dialog flag and the poll stay with the command,
    // which first drains the rest of the dump.
    if (m_transferring) {
        // The command still holds the link: it clears ProgramState::dialogOpen and
        // starts the poll once the line is quiet.
        m_transferring = false;
        m_session.state().memoryWindowOpen = false;
        Q_EMIT transferCancelled();
        event->accept();
        return;
    }
    if (m_busy) {
        // A data set is being listed: the window stays and says why, without
        // a box that would wait for its OK in the middle of the listing.
        m_session.dialogs().notify(this, kLoggerBusy, platform::MessageIcon::Information, kCaption);
        event->ignore();
        return;
    }
    auto& state = m_session.state();
    state.memoryWindowOpen = false;
    state.setDialogOpen(false);
    // The poll restarts only on this plain close, with no transfer or listing holding the link.
    m_session.poller().start();
    event->accept();
}

} // namespace audrel::views
