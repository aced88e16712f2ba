// SPDX-License-Identifier: GPL-3.0-or-later
// The first window, titled "Port": the user picks COM1..COM16. Beside the list it
// says which device the chosen COM stands for (a USB adapter is given a COM
// number of its own: platform/AdapterPorts), looking again every
// kSurveyInterval while it is shown, so that an adapter plugged in meanwhile
// shows.
#pragma once

#include "platform/AdapterPorts.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QComboBox;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QShowEvent;

namespace audrel::app {

class PortWindow : public QWidget
{
    Q_OBJECT

public:
    // What the machine's ports are now; tests give a list of their own.
    using PortSurvey = std::function<platform::PortMap()>;

    explicit PortWindow(QWidget* parent = nullptr);
    explicit PortWindow(PortSurvey survey, QWidget* parent = nullptr);

    static constexpr std::chrono::milliseconds kSurveyInterval {2000};

    // The port number as chosen so far (1 for the initial "COM1").
    [[nodiscard]] int portNumber() const { return m_portNumber; }

Q_SIGNALS:
    // OK was pressed (or Return): the choice is confirmed.
    void accepted(int portNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return presses OK and Escape closes the window, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // The ports are looked at while the window is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] static bool isAnswerKey(int key);
    void lookAtPorts();
    void showChosenDevice();
    void confirm();
    void buildTestControls();
    void showFixedLog();
    void cutToTwoDecimals();

    PortSurvey m_survey;
    platform::PortMap m_ports;
    QTimer m_surveyTimer;
    QComboBox* m_txtCOM = nullptr;
    QLabel* m_lblDevice = nullptr;
    QLineEdit* m_txta = nullptr;
    QLabel* m_lblX = nullptr;
    QLabel* m_lbly = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label1 = nullptr;
    int m_portNumber = 0;
};

} // namespace audrel::app
