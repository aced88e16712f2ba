// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics grid `GridSummary`: the header row "Dose" .. "PDose" and
// one row of values.
#pragma once

#include <QStringList>
#include <QTableView>

namespace audrel::views {

class TextGridModel;

class SummaryGrid : public QTableView
{
    Q_OBJECT

public:
    explicit SummaryGrid(QWidget* parent = nullptr);

    // The 15 heading cells.
    [[nodiscard]] const QStringList& headings() const;
    // The values row (empty when the data has none).
    void setValues(QStringList cells);
    [[nodiscard]] QStringList values() const;

private:
    TextGridModel* m_model = nullptr;
};

} // namespace audrel::views
