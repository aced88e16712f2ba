// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleColumns.h"

#include "GridLook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace audrel::views {

namespace {

// Width samples of the three columns, in the grid's font.
const QString kWidthSamples[kSampleColumnCount] = {
    QStringLiteral("ABCADE"),
    QStringLiteral("AAAA/AA/AAHH:NN:SS"),
    QStringLiteral("ABCADE"),
};

} // namespace

SampleColumns::SampleColumns(QWidget* parent)
    : QWidget(parent)
    , m_model(new SampleListModel(this))
{
    // Margins and spacing are zero so the three grids touch and read as one table.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < kSampleColumnCount; ++i) {
        auto* grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("GridN%1").arg(i));
        grid->setModel(m_model);
        setUpGrid(*grid);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Each grid hides every column except its own index, so grid i shows only model column i,
        // yet all three share the same model, rows and selection indexes.
        for (int c = 0; c < kSampleColumnCount; ++c)
            grid->setColumnHidden(c, c != i);
        setColumnWidthFor(*grid, i, kWidthSamples[i]);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One scroll bar, at the right of the level column, serves all three.
        const bool last = i == kSampleColumnCount - 1;
        grid->setVerticalScrollBarPolicy(last ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        int width = widthForColumns(*grid);
        // Only the last grid shows a scroll bar, so only its fixed width is widened by the bar's
        // width.
        if (last)
            width += grid->verticalScrollBar()->sizeHint().width();
        grid->setFixedWidth(width);
        row->addWidget(grid);
        m_grids[std::size_t(i)] = grid;

        // The lambda captures i so followScroll knows which grid moved and leaves it alone.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, i](int value) { followScroll(i, value); });
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, i](const QModelIndex& current) { followCurrent(i, current.row()); });
    }
    // The stretch takes up any extra width, keeping the fixed-width grids together at the left.
    row->addStretch();
}

QTableView* SampleColumns::grid(int index) const
{
    if (index < 0 || index >= kSampleColumnCount)
        return nullptr;
    return m_grids[std::size_t(index)];
}

int SampleColumns::topRow() const
{
    // Grid 0 is read because followScroll keeps all three scroll bars at the same value.
    return m_grids[0]->verticalScrollBar()->value();
}

void SampleColumns::setTopRow(int row)
{
    // Setting one grid is enough: the others follow its scroll bar.
    m_grids[0]->verticalScrollBar()->setValue(row);
}

void SampleColumns::followScroll(int source, int row)
{
    // Setting the other grids' bars emits their valueChanged, which calls back here. The flag
    // stops that recursion, so topRowChanged is emitted once, for the grid the user moved.
    if (m_following)
        return;
    m_following = true;
    for (int i = 0; i < kSampleColumnCount; ++i) {
        if (i != source)
            m_grids[std::size_t(i)]->verticalScrollBar()->setValue(row);
    }
    m_following = false;
    Q_EMIT topRowChanged(row);
}

void SampleColumns::followCurrent(int source, int row)
{
    // A negative row means there is no current row, as after a model reset, so there is nothing to
    // copy.
    if (m_following || row < 0)
        return;
    m_following = true;
    for (int i = 0; i < kSampleColumnCount; ++i) {
        if (i == source)
            continue;
        QTableView* grid = m_grids[std::size_t(i)];
        // index(row, i) addresses the column that grid i shows, so the current index lands on a
        // visible cell.
        grid->selectionModel()->setCurrentIndex(m_model->index(row, i),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Keep the three at the source's top row, whatever picking scrolled.
    const int top = m_grids[std::size_t(source)]->verticalScrollBar()->value();
    // While m_following is set, the valueChanged calls these cause return early, so this
    // realignment emits no topRowChanged.
    for (QTableView* grid : m_grids)
        grid->verticalScrollBar()->setValue(top);
    m_following = false;
}

} // namespace audrel::views
