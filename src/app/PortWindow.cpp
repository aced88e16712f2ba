// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortWindow.h"

#include "exposure/FixedLog100.h"
#include "link/MeterCodes.h"
#include "platform/AccessibleNames.h"
#include "platform/PortNames.h"
#include "platform/PortSurvey.h"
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

#include <cmath>
#include <utility>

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

// Where something answers under a COM number.
bool isThere(const platform::PortEntry& entry)
{
    switch (entry.source) {
    case platform::PortSource::Link:
    case platform::PortSource::Adapter:
    case platform::PortSource::OnBoard:
        return true;
    default:
        return false;
    }
}

// The port that connected last time, where there is one: the meter is
// usually on the same adapter. Before any, the first adapter plugged in.
int startingIndex(int lastPortIndex, const platform::PortMap& ports)
{
    if (lastPortIndex >= 0)
        return lastPortIndex;
    for (int n = 1; n <= platform::kPortCount; ++n) {
        if (ports.entry(n).source == platform::PortSource::Adapter)
            return n - 1;
    }
    return 0;
}

} // namespace

PortWindow::PortWindow(QWidget* parent)
    : PortWindow([] { return platform::surveyPorts(); }, parent)
{ }

PortWindow::PortWindow(PortSurvey survey, QWidget* parent)
    : QWidget(parent)
    , m_survey(std::move(survey))
    , m_ports(m_survey())
{
    setObjectName(QStringLiteral("Port"));
    setWindowTitle(QStringLiteral("Port"));
    platform::announceAsDialog(*this);

    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_txtCOM = new QComboBox(this);
    m_txtCOM->setObjectName(QStringLiteral("TxtCOM"));
    m_txtCOM->addItems(platform::portNames());
    m_txtCOM->setCurrentIndex(startingIndex(m_txtCOM->findText(platform::lastPortName()), m_ports));
    // Pick-only: typed letters would change the choice behind the user's back.
    m_txtCOM->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PortWindow::confirm);
    row->addWidget(m_txtCOM, 1);
    // The window shows the list alone; screen readers read it as "Porta".
    platform::nameInput(*m_txtCOM, QStringLiteral("Porta"));
    row->addWidget(ok);
    column->addLayout(row);
    // Beside the list, never in it: the list holds the sixteen names only.
    m_lblDevice = new QLabel(this);
    m_lblDevice->setObjectName(QStringLiteral("LblDevice"));
    m_lblDevice->setTextFormat(Qt::PlainText);
    m_lblDevice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_lblDevice);
    connect(m_txtCOM, &QComboBox::currentIndexChanged, this, &PortWindow::showChosenDevice);
    showChosenDevice();
    m_surveyTimer.setInterval(kSurveyInterval);
    connect(&m_surveyTimer, &QTimer::timeout, this, &PortWindow::lookAtPorts);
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
    m_txta->setAccessibleName(QStringLiteral("Número de teste"));
    m_txta->installEventFilter(this);
    m_lblX = new QLabel(box);
    m_lblX->setObjectName(QStringLiteral("LblX"));
    m_lbly = new QLabel(box);
    m_lbly->setObjectName(QStringLiteral("Lbly"));
    m_text1 = new QLineEdit(box);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("Tecla de teste"));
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

void PortWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_surveyTimer.start();
}

void PortWindow::hideEvent(QHideEvent* event)
{
    // The window stays in memory while the program runs: no more looks.
    m_surveyTimer.stop();
    QWidget::hideEvent(event);
}

void PortWindow::lookAtPorts()
{
    m_ports = m_survey();
    showChosenDevice();
}

void PortWindow::showChosenDevice()
{
    const int number = m_txtCOM->currentIndex() + 1;
    if (number < 1)
        return;
    const platform::PortEntry& chosen = m_ports.entry(number);
    QString text = platform::portCaption(number, chosen);
    if (!isThere(chosen)) {
        // The adapter the user looks for is likely under another number.
        QStringList elsewhere;
        for (int n = 1; n <= platform::kPortCount; ++n) {
            if (isThere(m_ports.entry(n)))
                elsewhere << platform::portCaption(n, m_ports.entry(n));
        }
        if (!elsewhere.isEmpty())
            text += QStringLiteral("\nOutras portas encontradas:\n") + elsewhere.join(u'\n');
    }
    m_lblDevice->setText(text);
    // Read out with the list's name by screen readers.
    m_txtCOM->setAccessibleDescription(text);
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
