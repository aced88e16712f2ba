// SPDX-License-Identifier: GPL-3.0-or-later
// The sample list as the surveyors know it: three single-column grids side
// by side, `GridN`(0) "No.s", `GridN`(1) "     Data  Hora    " and
// `GridN`(2) "dB" (object names GridN0, GridN1, GridN2), each a view of one
// column of the same SampleListModel. Scrolling any of them sets the same
// top row on the other two, so the three columns move as one list; a row
// picked in one is picked in all three.
#pragma once

#include "SampleListModel.h"

#include <QWidget>

#include <array>

class QTableView;

namespace audrel::views {

class SampleColumns : public QWidget
{
    Q_OBJECT

public:
    explicit SampleColumns(QWidget* parent = nullptr);

    [[nodiscard]] SampleListModel& model() { return *m_model; }
    [[nodiscard]] const SampleListModel& model() const { return *m_model; }

    // `GridN`(index), index 0..2.
    [[nodiscard]] QTableView* grid(int index) const;

    // The first row shown (0 = the first sample), the same in all three.
    [[nodiscard]] int topRow() const;
    void setTopRow(int row);

Q_SIGNALS:
    void topRowChanged(int row);

private:
    void followScroll(int source, int row);
    void followCurrent(int source, int row);

    SampleListModel* m_model = nullptr;
    std::array<QTableView*, kSampleColumnCount> m_grids {};
    bool m_following = false;
};

} // namespace audrel::views
