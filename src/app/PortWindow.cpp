// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortWindow.h"

#include "exposure/FixedLog100.h"
#include "link/MeterCodes.h"
#include "platform/AccessibleNames.h"
#include "platform/PortNames.h"
#include "platform/RememberedPlaces.h"
#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace audrel::app {

namespace {

// The keys that move through the list of ports or open it, and the ones
// that move on to the next control. A typed letter is none of them.
bool choosesOrMovesOn(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

PortWindow::PortWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Port"));
    setWindowTitle(QStringLiteral("Port"));
    platform::announceAsDialog(*this);

    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_txtCOM = new QComboBox(this);
    m_txtCOM->setObjectName(QStringLiteral("TxtCOM"));
    m_txtCOM->addItems(platform::portNames());
    // The port that connected last time, where there is one: the meter is
    // usually on the same adapter.
    m_txtCOM->setCurrentIndex(std::max(0, m_txtCOM->findText(platform::lastPortName())));
    // Pick-only: typed letters would change the choice behind the user's back.
    m_txtCOM->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PortWindow::confirm);
    row->addWidget(m_txtCOM);
    row->addWidget(ok);
    column->addLayout(row);
    buildTestControls();
    // 3700 and 2700 twips from the screen's top left corner.
    platform::placeWindow(*this, QPoint(3700 / 15, 2700 / 15));
}

void PortWindow::buildTestControls()
{
    // Service test controls: not part of the normal dialog.
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("TestControls"));
    auto* layout = new QVBoxLayout(box);
    m_txta = new QLineEdit(box);
    m_txta->setObjectName(QStringLiteral("Txta"));
    m_txta->installEventFilter(this);
    m_lblX = new QLabel(box);
    m_lblX->setObjectName(QStringLiteral("LblX"));
    m_lbly = new QLabel(box);
    m_lbly->setObjectName(QStringLiteral("Lbly"));
    m_text1 = new QLineEdit(box);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->installEventFilter(this);
    m_label1 = new QLabel(box);
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto* command1 = new QPushButton(QStringLiteral("Command1"), box);
    command1->setObjectName(QStringLiteral("Command1"));
    connect(command1, &QPushButton::clicked, this, &PortWindow::cutToTwoDecimals);
    for (QWidget* w :
        std::initializer_list<QWidget*> {m_txta, m_lblX, m_lbly, m_text1, m_label1, command1})
        layout->addWidget(w);
    box->setVisible(false);
    layout->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(box);
}

bool PortWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_txtCOM) {
        // Return and Escape answer the window, as in a dialog; the arrows
        // choose the port and Tab moves on to OK; typed text is discarded.
        if (isAnswerKey(key->key())) {
            keyPressEvent(key);
            return true;
        }
        return !choosesOrMovesOn(key->key());
    }
    if (watched == m_txta && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        showFixedLog();
        return true;
    }
    if (watched == m_text1 && !key->text().isEmpty())
        m_label1->setText(QString::number(key->text().at(0).unicode()));
    return QWidget::eventFilter(watched, event);
}

bool PortWindow::isAnswerKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void PortWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        return;
    case Qt::Key_Escape:
        // Closing without OK ends the program.
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PortWindow::confirm()
{
    const int number = platform::portNumberFromName(m_txtCOM->currentText());
    if (number != 0)
        m_portNumber = number;
    Q_EMIT accepted(m_portNumber);
    close();
}

void PortWindow::showFixedLog()
{
    const double x = link::leadingNumber(m_txta->text());
    m_lbly->setText(QString::number(exposure::FixedLog100(x)));
    m_lblX->setText(x > 0 ? QString::number(100.0 * std::log10(x)) : QString());
}

void PortWindow::cutToTwoDecimals()
{
    const double x = link::leadingNumber(m_txta->text());
    m_lbly->setText(QString::number(std::trunc(x * 100.0) / 100.0));
}

} // namespace audrel::app
