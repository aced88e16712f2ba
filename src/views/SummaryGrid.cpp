// SPDX-License-Identifier: GPL-3.0-or-later
#include "SummaryGrid.h"

#include "GridLook.h"
#include "TextGridModel.h"
#include "files/StatisticsRow.h"

#include <QScrollBar>

#include <algorithm>

namespace audrel::views {

namespace {

// Width samples: eight letters for Dose, SE, LEPd and PDose, six for the
// levels.
QString widthSample(int column)
{
    const bool wide = column == 0 || column == 2 || column == 8 || column == 14;
    return wide ? QStringLiteral("AAAAAAAA") : QStringLiteral("AAAAAA");
}

// Room for the first few columns beside the scroll bar.
constexpr int kNarrowest = 300;

} // namespace

SummaryGrid::SummaryGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new TextGridModel(files::statisticsColumnNames(), this))
{
    setObjectName(QStringLiteral("GridSummary"));
    setModel(m_model);
    setUpGrid(*this);
    for (int c = 0; c < files::kStatisticsColumnCount; ++c)
        setColumnWidthFor(*this, c, widthSample(c));
    // Header and values always in full height; sideways only where the
    // window is narrower than the grid.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_wholeWidth = widthForColumns(*this);
    setMaximumWidth(m_wholeWidth);
    setMinimumWidth(std::min(m_wholeWidth, kNarrowest));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fitHeight();
}

QSize SummaryGrid::sizeHint() const
{
    return {m_wholeWidth, height()};
}

void SummaryGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitHeight();
}

void SummaryGrid::fitHeight()
{
    const bool scrolls = width() < m_wholeWidth;
    setFixedHeight(
        heightForRows(*this, 1) + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
}

const QStringList& SummaryGrid::headings() const
{
    return m_model->headers();
}

void SummaryGrid::setValues(QStringList cells)
{
    if (cells.isEmpty())
        m_model->clearRows();
    else
        m_model->setRows({std::move(cells)});
}

QStringList SummaryGrid::values() const
{
    return m_model->rows().isEmpty() ? QStringList() : m_model->rows().constFirst();
}

} // namespace audrel::views
