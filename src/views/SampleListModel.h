// SPDX-License-Identifier: GPL-3.0-or-later
// The sample list of a data file, a logged data set or the real-time list as
// a table model: column 0 the row number ("No.s"), column 1 the date and
// time, column 2 the level text ("dB"). The rows stay in the compact
// SampleTable (a 96-hour file has 345,600 of them); a text is decoded only
// when a view asks for a visible cell.
#pragma once

#include "files/SampleTable.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace audrel::views {

enum class SampleColumn { Number = 0, DateTime = 1, Level = 2 };
inline constexpr int kSampleColumnCount = 3;

class SampleListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SampleListModel(QObject* parent = nullptr);

    // The heading cells "No.s", "     Data  Hora    ", "dB".
    [[nodiscard]] static const QStringList& headings();

    [[nodiscard]] const files::SampleTable& table() const
    {
        return m_followed ? *m_followed : m_table;
    }
    void setTable(files::SampleTable table);
    // Shows a table that someone else fills (the real-time list's rows),
    // without a copy; followGrowth() after rows were added to it. nullptr
    // goes back to the model's own table.
    void followTable(const files::SampleTable* table);
    void followGrowth();
    void clear();
    // One row at the end (the real-time list adds one per second).
    void appendSample(qint64 number, const QString& dateTime, const QString& level);

    [[nodiscard]] QString text(qsizetype row, SampleColumn column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    files::SampleTable m_table;
    const files::SampleTable* m_followed = nullptr;
    int m_followedRows = 0; // rows of the followed table the views know of
};

} // namespace audrel::views
