// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleListModel.h"

#include <limits>

namespace audrel::views {

namespace {

// A view counts rows in an int; a table longer than that (never written
// by the meter or the program) shows its first rows only.
int shownRows(qsizetype rows)
{
    // For example, a count of 3,000,000,000 becomes 2,147,483,647.
    return int(qMin<qsizetype>(rows, std::numeric_limits<int>::max()));
}

} // namespace

SampleListModel::SampleListModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

const QStringList& SampleListModel::headings()
{
    static const QStringList kHeadings {
        QStringLiteral("No.s"), QStringLiteral("     Data  Hora    "), QStringLiteral("dB")};
    return kHeadings;
}

void SampleListModel::setTable(files::SampleTable table)
{
    beginResetModel();
    // Following is dropped first, so table() and rowCount() read the model's own table from the
    // reset on.
    m_followed = nullptr;
    m_table = std::move(table);
    endResetModel();
}

void SampleListModel::followTable(const files::SampleTable* table)
{
    beginResetModel();
    // The own table is emptied so its rows are not kept beside the followed one. m_followedRows
    // records how many rows the views have been told about.
    m_table.clear();
    m_followed = table;
    m_followedRows = table ? shownRows(table->size()) : 0;
    endResetModel();
}

void SampleListModel::followGrowth()
{
    if (!m_followed)
        return;
    const int rows = shownRows(m_followed->size());
    // A smaller count cannot be announced as an insertion, so it is treated as a full reset, which
    // re-reads the size.
    if (rows < m_followedRows) {
        followTable(m_followed); // the table was emptied
        return;
    }
    if (rows == m_followedRows)
        return;
    // For example, with 10 rows known and 13 now, rows 10 to 12 are announced as inserted.
    beginInsertRows({}, m_followedRows, rows - 1);
    m_followedRows = rows;
    endInsertRows();
}

void SampleListModel::clear()
{
    setTable({});
}

void SampleListModel::appendSample(qint64 number, const QString& dateTime, const QString& level)
{
    // In following mode the rows come from the followed table through followGrowth, so an append
    // here would be ignored.
    if (m_followed)
        return; // its owner adds the rows
    const int row = shownRows(m_table.size());
    // Once the row count reaches the int maximum, further samples are dropped so rowCount() stays
    // representable.
    if (row == std::numeric_limits<int>::max())
        return;
    beginInsertRows({}, row, row);
    m_table.append(number, QStringView(dateTime), QStringView(level));
    endInsertRows();
}

QString SampleListModel::text(qsizetype row, SampleColumn column) const
{
    const files::SampleTable& rows = table();
    // Rows outside the table give an empty text rather than reading past its end.
    if (row < 0 || row >= rows.size())
        return {};
    switch (column) {
    case SampleColumn::Number:
        return QString::number(rows.number(row));
    case SampleColumn::DateTime:
        return rows.dateTime(row);
    case SampleColumn::Level:
        return rows.level(row);
    }
    return {};
}

int SampleListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // In following mode the count is the announced one, not the followed table's current size, so
    // rows added since the last followGrowth stay hidden and views never see rows they were not
    // told about.
    return m_followed ? m_followedRows : shownRows(m_table.size());
}

int SampleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kSampleColumnCount;
}

QVariant SampleListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= kSampleColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), SampleColumn(index.column()));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant SampleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything other than the three horizontal display headings, such as vertical row numbers, is
    // left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= kSampleColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings().at(section);
}

} // namespace audrel::views
