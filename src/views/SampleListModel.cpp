// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleListModel.h"

#include <limits>

namespace audrel::views {

namespace {

// A view counts rows in an int; a table longer than that (never written
// by the meter or the program) shows its first rows only.
int shownRows(qsizetype rows)
{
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
    m_table = std::move(table);
    endResetModel();
}

void SampleListModel::clear()
{
    setTable({});
}

void SampleListModel::appendSample(qint64 number, const QString& dateTime, const QString& level)
{
    const int row = shownRows(m_table.size());
    if (row == std::numeric_limits<int>::max())
        return;
    beginInsertRows({}, row, row);
    m_table.append(number, QStringView(dateTime), QStringView(level));
    endInsertRows();
}

QString SampleListModel::text(qsizetype row, SampleColumn column) const
{
    if (row < 0 || row >= m_table.size())
        return {};
    switch (column) {
    case SampleColumn::Number:
        return QString::number(m_table.number(row));
    case SampleColumn::DateTime:
        return m_table.dateTime(row);
    case SampleColumn::Level:
        return m_table.level(row);
    }
    return {};
}

int SampleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows(m_table.size());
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= kSampleColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings().at(section);
}

} // namespace audrel::views
