// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextGridModel.h"

namespace audrel::views {

// The header list fixes the column count, and nothing in this class changes it after construction;
// data rows come only through setRows, clearRows and appendRow.
TextGridModel::TextGridModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{ }

void TextGridModel::clearRows()
{
    // Goes through setRows with an empty list, so attached views get a full model reset rather
    // than row removals.
    setRows({});
}

void TextGridModel::setRows(QList<QStringList> rows)
{
    // A reset rather than row-wise signals, because both the number and the content of the rows
    // may change; views drop every cached index and row count.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextGridModel::appendRow(QStringList cells)
{
    // The new row's index is the current size: with two rows, the appended one becomes row 2.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(std::move(cells));
    endInsertRows();
}

QString TextGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QStringList& cells = m_rows.at(row);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

int TextGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers.at(section);
}

} // namespace audrel::views
