// SPDX-License-Identifier: GPL-3.0-or-later
#include "PauseArea.h"

#include "GridLook.h"
#include "TextGridModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// Rows shown before the grid scrolls.
constexpr int kVisibleRows = 4;

} // namespace

// Builds the pause area as a column holding a raised heading panel above a table view fed by a
// TextGridModel. setRows(), rows() and headings() pass straight through to that model, and
// setShown() switches both widgets and the area together while keeping the choice for isShown().
PauseArea::PauseArea(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    m_panel = new QLabel(QStringLiteral("TEMPO DE PAUSA"), this);
    m_panel->setObjectName(QStringLiteral("PlPause"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setAlignment(Qt::AlignCenter);

    m_model = new TextGridModel({QStringLiteral("No.s"), QStringLiteral("Pausa"),
                                    QStringLiteral("Retorno"), QStringLiteral("período")},
        this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GridPause"));
    m_grid->setModel(m_model);
    setUpGrid(*m_grid);
    setColumnWidthFor(*m_grid, 0, QStringLiteral("AAAAA"));
    for (int c = 1; c < 4; ++c)
        setColumnWidthFor(*m_grid, c, QStringLiteral("AA:AA:AA"));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The width keeps room for the vertical scroll bar even while it is hidden, so the fixed grid
    // never has to change width once a fifth row makes it scroll; the height fits kVisibleRows
    // rows.
    m_grid->setFixedSize(widthForColumns(*m_grid) + m_grid->verticalScrollBar()->sizeHint().width(),
        heightForRows(*m_grid, kVisibleRows));
    // Set after the grid's size is fixed, so the heading panel spans the grid exactly.
    m_panel->setFixedWidth(m_grid->width());

    column->addWidget(m_panel);
    column->addWidget(m_grid);
    // The stretch keeps panel and grid at the top when the area is given more height.
    column->addStretch();
}

void PauseArea::setRows(QList<QStringList> rows)
{
    m_model->setRows(std::move(rows));
}

const QList<QStringList>& PauseArea::rows() const
{
    return m_model->rows();
}

const QStringList& PauseArea::headings() const
{
    return m_model->headers();
}

void PauseArea::setShown(bool shown)
{
    m_shown = shown;
    m_panel->setVisible(shown);
    m_grid->setVisible(shown);
    // The area itself is hidden as well, so a layout holding it gives up its space.
    setVisible(shown);
}

} // namespace audrel::views
