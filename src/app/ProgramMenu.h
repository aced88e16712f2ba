// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program offers beside its own commands: F1
// shows "Sobre o Audrel", and the main window's menu (right click, or the
// Menu key) holds "Sobre o Audrel…", "Manual" and "Abrir exemplo". The
// main window's toolbar, captions and tooltips stay as they are.
#pragma once

#include "AboutWindow.h"
#include "ProgramFiles.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::app {

class ProgramMenu : public QObject
{
    Q_OBJECT

public:
    // `openExample` opens the example data file in a file view.
    ProgramMenu(ProgramFiles files, platform::Dialogs& dialogs,
        std::function<void(const QString&)> openExample, QObject* parent = nullptr);
    ~ProgramMenu() override;

    // The main window: its menu and F1.
    void installMenu(QWidget& window);
    // Any other window: F1.
    void installHelpKey(QWidget& window);

    // "Sobre o Audrel", over `from`; the one already open is raised.
    AboutWindow* showAbout(QWidget* from);
    // "Manual": the manual in the desktop's browser.
    bool openManual(QWidget* from);
    // "Abrir exemplo": the example data file in a file view.
    void openExample();

    [[nodiscard]] const ProgramFiles& files() const { return m_files; }
    [[nodiscard]] AboutWindow* aboutWindow() const { return m_about; }

private:
    ProgramFiles m_files;
    platform::Dialogs& m_dialogs;
    std::function<void(const QString&)> m_openExample;
    QPointer<AboutWindow> m_about;
};

} // namespace audrel::app
