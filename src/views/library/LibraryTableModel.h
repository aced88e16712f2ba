// SPDX-License-Identifier: GPL-3.0-or-later
// The measurements of the library as a table: start, duration, worker,
// company, department, Leq, Dose, TWA and kind, one row each. The display
// shows the texts; the sort role gives numbers and stamps that sort as
// they read (seconds, dB, percent; "----" below every number).
#pragma once

#include "library/Measurement.h"

#include <QAbstractTableModel>
#include <QList>

namespace audrel::views {

class LibraryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Start, Duration, Worker, Company, Department, Leq, Dose, Twa, Kind, ColumnCount };

    explicit LibraryTableModel(QObject* parent = nullptr);

    void setMeasurements(QList<library::MeasurementSummary> measurements);
    [[nodiscard]] const QList<library::MeasurementSummary>& measurements() const { return m_rows; }
    [[nodiscard]] const library::MeasurementSummary& measurement(int row) const
    {
        return m_rows.at(row);
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(
        int section, Qt::Orientation orientation, int role) const override;

    // The kind as the surveyor says it.
    [[nodiscard]] static QString kindCaption(library::MeasurementKind kind);

private:
    [[nodiscard]] QVariant displayText(const library::MeasurementSummary& m, int column) const;
    [[nodiscard]] QVariant sortKey(const library::MeasurementSummary& m, int column) const;

    QList<library::MeasurementSummary> m_rows;
};

} // namespace audrel::views
