// SPDX-License-Identifier: GPL-3.0-or-later
// The common look of the program's grids: one header row, rows of one text
// line, columns as wide as a sample text in the grid's font.
#pragma once

#include <QString>

class QTableView;

namespace audrel::views {

// No row header, fixed row heights (a 345,600-row list then costs nothing
// to lay out), no word wrap, scrolling by whole rows, read-only cells.
void setUpGrid(QTableView& grid);

// Column `column` as wide as `sample` in the grid's font, plus the cell's
// margins; never narrower than its header text.
void setColumnWidthFor(QTableView& grid, int column, const QString& sample);

// The height that shows the header and `rows` rows without a scroll bar.
[[nodiscard]] int heightForRows(const QTableView& grid, int rows);
// The width that shows every column without a scroll bar.
[[nodiscard]] int widthForColumns(const QTableView& grid);

} // namespace audrel::views
