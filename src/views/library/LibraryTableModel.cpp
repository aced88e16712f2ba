// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryTableModel.h"

#include "library/DailySummaryTable.h"

#include <limits>

namespace audrel::views {

namespace {

// Each number's heading carries its unit.
const char* const kHeadings[] = {"Início", "Duração hh:mm:ss", "Nome", "Empresa", "Departamento",
    "Leq dB", "Dose %", "TWA dB", "Tipo"};

// A figure as the file's statistics row holds it; "----" (no figure)
// sorts below every number.
double figure(const QString& text)
{
    // Presents a list of MeasurementSummary values as a read-only Qt table with the kHeadings
    // captions, giving each cell a display text and a separate sort key. setMeasurements swaps the
    // whole list inside a model reset, so views drop their rows before they read the new ones.
    // data() answers the display role with displayText and Qt::UserRole with sortKey. It gives the
    // worker column the note as its tooltip, and right alignment to the duration and the three
    // figure columns.
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that does not parse becomes minus infinity: "86.5" gives 86.5, while "----" sorts below
    // every number.
    return ok ? value : -std::numeric_limits<double>::infinity();
}

} // namespace

LibraryTableModel::LibraryTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void LibraryTableModel::setMeasurements(QList<library::MeasurementSummary> measurements)
{
    beginResetModel();
    m_rows = std::move(measurements);
    endResetModel();
}

int LibraryTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows or columns under it.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LibraryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString LibraryTableModel::kindCaption(library::MeasurementKind kind)
{
    switch (kind) {
    case library::MeasurementKind::Recording:
        return QString::fromUtf8("Gravação");
    case library::MeasurementKind::RealTimeList:
        return QStringLiteral("Lista em tempo real");
    case library::MeasurementKind::DataLogger:
        return QStringLiteral("Registrador de dados");
    }
    // Reached only for a value outside the three named kinds, which shows as an empty cell.
    return {};
}

QVariant LibraryTableModel::displayText(const library::MeasurementSummary& m, int column) const
{
    switch (column) {
    case Start:
        // A measurement without a start shows "----" instead of an empty cell.
        return m.start.isEmpty() ? QStringLiteral("----") : m.start;
    case Duration:
        return library::durationText(m.seconds);
    case Worker:
        return m.fields.worker;
    case Company:
        return m.fields.company;
    case Department:
        return m.fields.department;
    case Leq:
        return m.leq;
    case Dose:
        return m.dose;
    case Twa:
        return m.twa;
    case Kind:
        return kindCaption(m.kind);
    default:
        return {};
    }
}

QVariant LibraryTableModel::sortKey(const library::MeasurementSummary& m, int column) const
{
    switch (column) {
    case Duration:
        // Duration sorts by its seconds, not by its hh:mm:ss text.
        return m.seconds;
    case Leq:
        return figure(m.leq);
    case Dose:
        return figure(m.dose);
    case Twa:
        return figure(m.twa);
    default:
        // Starts are "yyyy/mm/dd hh:mm:ss": as text they sort by time.
        return displayText(m, column).toString().toCaseFolded();
    }
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const
{
    // A row past the end of the list gives an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const library::MeasurementSummary& m = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m, index.column());
    case Qt::UserRole:
        return sortKey(m, index.column());
    case Qt::ToolTipRole:
        // Only the worker cell has a tooltip, and only when the note is not empty.
        return index.column() == Worker && m.fields.note.size() > 0 ? m.fields.note : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == Duration || index.column() == Leq || index.column() == Dose
            || index.column() == Twa)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant LibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headings are given; a section outside 0..ColumnCount-1 gets none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kHeadings[section]);
}

} // namespace audrel::views
