// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramMenu.h"

#include "AboutWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace audrel::app {

ProgramMenu::ProgramMenu(ProgramFiles files, platform::Dialogs& dialogs,
    std::function<void(const QString&)> openExample, QObject* parent)
    : QObject(parent)
    , m_files(std::move(files))
    , m_dialogs(dialogs)
    , m_openExample(std::move(openExample))
{ }

ProgramMenu::~ProgramMenu()
{
    delete m_about.data();
}

void ProgramMenu::installMenu(QWidget& window)
{
    // The window's actions are its menu: a right click anywhere in it (on
    // the toolbar too) and the Menu key show them. F1 is the box's key.
    auto* about = new QAction(QString::fromUtf8("Sobre o Audrel…"), &window);
    about->setObjectName(QStringLiteral("About"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, [this, &window] { showAbout(&window); });

    auto* manual = new QAction(QStringLiteral("Manual"), &window);
    manual->setObjectName(QStringLiteral("Manual"));
    manual->setEnabled(!m_files.manual.isEmpty());
    connect(manual, &QAction::triggered, this, [this, &window] { (void)openManual(&window); });

    auto* example = new QAction(QStringLiteral("Abrir exemplo"), &window);
    example->setObjectName(QStringLiteral("OpenExample"));
    example->setEnabled(!m_files.example.isEmpty());
    connect(example, &QAction::triggered, this, &ProgramMenu::openExample);

    window.addActions({about, manual, example});
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ProgramMenu::installHelpKey(QWidget& window)
{
    // Owned by the window; a window shortcut fires only while it is active.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    help->setObjectName(QStringLiteral("HelpKey"));
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this, &window] { showAbout(&window); });
}

AboutWindow* ProgramMenu::showAbout(QWidget* from)
{
    if (!m_about) {
        // Over the window it was asked from (deleted with it), and deleted
        // when it closes.
        m_about = new AboutWindow(m_files, m_dialogs, from);
        m_about->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
    return m_about;
}

bool ProgramMenu::openManual(QWidget* from)
{
    return app::openManual(m_files, m_dialogs, from);
}

void ProgramMenu::openExample()
{
    if (!m_files.example.isEmpty() && m_openExample)
        m_openExample(m_files.example);
}

} // namespace audrel::app
