// SPDX-License-Identifier: GPL-3.0-or-later
// The first window, `Port`: the user picks COM1..COM16.
#pragma once

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace audrel::app {

class PortWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PortWindow(QWidget* parent = nullptr);

    // The port number as chosen so far (1 for the initial "COM1").
    [[nodiscard]] int portNumber() const { return m_portNumber; }

Q_SIGNALS:
    // `CmdOK`: the choice is confirmed.
    void accepted(int portNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return presses OK and Escape closes the window, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] static bool isAnswerKey(int key);
    void confirm();
    void buildTestControls();
    void showFixedLog();
    void cutToTwoDecimals();

    QComboBox* m_txtCOM = nullptr;
    QLineEdit* m_txta = nullptr;
    QLabel* m_lblX = nullptr;
    QLabel* m_lbly = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label1 = nullptr;
    int m_portNumber = 0;
};

} // namespace audrel::app
