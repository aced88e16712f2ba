// SPDX-License-Identifier: GPL-3.0-or-later
// The pause area of the list windows: the panel `PlPause` "TEMPO DE PAUSA"
// above the grid `GridPause` ("No.s", "Pausa", "Retorno", "período"). Both
// are hidden when the data holds no pauses.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTableView;

namespace audrel::views {

class TextGridModel;

class PauseArea : public QWidget
{
    Q_OBJECT

public:
    explicit PauseArea(QWidget* parent = nullptr);

    // One row per pause: number, start, end, length.
    void setRows(QList<QStringList> rows);
    [[nodiscard]] const QList<QStringList>& rows() const;
    // The heading cells of `GridPause`.
    [[nodiscard]] const QStringList& headings() const;

    // Shows or hides `PlPause` and `GridPause` together.
    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return m_shown; }

    [[nodiscard]] QLabel* panel() const { return m_panel; }
    [[nodiscard]] QTableView* grid() const { return m_grid; }

private:
    QLabel* m_panel = nullptr;
    QTableView* m_grid = nullptr;
    TextGridModel* m_model = nullptr;
    bool m_shown = true;
};

} // namespace audrel::views
