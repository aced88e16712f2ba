// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridLook.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace audrel::views {

namespace {

// Room for the cell's margins and the grid line on either side.
constexpr int kCellPadding = 12;

} // namespace

// Each row is the font's line height plus 6 px. The minimum and the default section size are both
// set to this, so Fixed rows cannot end up shorter. Columns are Fixed too, and their widths come
// from setColumnWidthFor.
void setUpGrid(QTableView& grid)
{
    grid.verticalHeader()->hide();
    const int rowHeight = grid.fontMetrics().height() + 6;
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setMinimumSectionSize(rowHeight);
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.setWordWrap(false);
    grid.setTextElideMode(Qt::ElideNone);
    grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setCornerButtonEnabled(false);
}

// The width is the larger of the sample in the cell font and the header text in the header font,
// plus kCellPadding. With no model the header is empty, so the sample alone decides. For example,
// a 60 px sample and a 40 px header give 72 px.
void setColumnWidthFor(QTableView& grid, int column, const QString& sample)
{
    const QFontMetrics cellMetrics(grid.font());
    const QFontMetrics headerMetrics(grid.horizontalHeader()->font());
    QString header;
    if (grid.model())
        header = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int width
        = qMax(cellMetrics.horizontalAdvance(sample), headerMetrics.horizontalAdvance(header));
    grid.setColumnWidth(column, width + kCellPadding);
}

// Adds the header's hinted height, the rows at the default row height, and the frame on both
// sides. The result is exact only because setUpGrid fixes the row heights.
int heightForRows(const QTableView& grid, int rows)
{
    const int frame = 2 * grid.frameWidth();
    return grid.horizontalHeader()->sizeHint().height()
        + rows * grid.verticalHeader()->defaultSectionSize() + frame;
}

// Adds up only the visible columns, plus the frame on both sides; with no model, this is the frame
// alone.
int widthForColumns(const QTableView& grid)
{
    int width = 2 * grid.frameWidth();
    const int columns = grid.model() ? grid.model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        if (!grid.isColumnHidden(c))
            width += grid.columnWidth(c);
    }
    return width;
}

} // namespace audrel::views
