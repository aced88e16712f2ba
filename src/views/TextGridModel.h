// SPDX-License-Identifier: GPL-3.0-or-later
// A small grid of texts under one header row: the pause table, the
// statistics row, the percentile table. The header row is the view's
// horizontal header; the rows below it are the data rows.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace audrel::views {

class TextGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TextGridModel(QStringList headers, QObject* parent = nullptr);

    [[nodiscard]] const QStringList& headers() const { return m_headers; }
    [[nodiscard]] const QList<QStringList>& rows() const { return m_rows; }

    // Back to the header row only.
    void clearRows();
    // Replaces the data rows; a row may hold fewer cells than there are
    // columns (the missing ones show empty), extra cells are kept but not
    // shown.
    void setRows(QList<QStringList> rows);
    void appendRow(QStringList cells);
    // Cell `column` of data row `row` (0 = first row under the header); empty
    // outside the grid.
    [[nodiscard]] QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

} // namespace audrel::views
