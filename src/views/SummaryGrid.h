// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics grid `GridSummary`: the header row "Dose" .. "PDose" and
// one row of values. It asks for its whole width; on a screen too narrow for
// it (1024 pixels) it scrolls sideways rather than pushing its window off
// the screen, and grows by the scroll bar's height while it does.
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
    // The whole grid's width, as tall as it is now.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    TextGridModel* m_model = nullptr;
    int m_wholeWidth = 0;
};

} // namespace audrel::views
