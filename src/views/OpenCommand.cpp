// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenCommand.h"

#include "FileListWindow.h"
#include "app/state/ProgramState.h"
#include "files/DataFileReader.h"
#include "files/FileRead.h"
#include "monitor/MeterSession.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QWidget>

namespace audrel::views {

namespace {

// Sets `DialogOpen` for the life of the command.
class DialogScope
{
public:
    explicit DialogScope(app::ProgramState& state)
        : m_state(state)
    {
        m_state.setDialogOpen(true);
    }
    ~DialogScope() { m_state.setDialogOpen(false); }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    app::ProgramState& m_state;
};

// Beside the main window, a little down, so both stay in view.
constexpr QPoint kOffsetFromOwner {40, 40};

} // namespace

OpenCommand::OpenCommand(monitor::MeterSession& session, QWidget& owner)
    : QObject(&owner)
    , m_session(session)
    , m_owner(owner)
{ }

FileListWindow* OpenCommand::fileView() const
{
    return m_view;
}

void OpenCommand::run()
{
    if (m_session.state().dialogOpen)
        return;
    QString path;
    {
        DialogScope dialog(m_session.state());
        path = m_session.dialogs().openFileName(&m_owner, platform::kOpenDataFileFilter);
    }
    if (path.isEmpty())
        return;
    open(path);
}

FileListWindow* OpenCommand::open(const QString& path)
{
    DialogScope dialog(m_session.state());
    const auto hold = m_session.hold();

    // A folder, a FIFO or a device is refused before it is opened, and a
    // file far larger than any recording before it is read.
    const files::FileBytes file = files::readFileCapped(path, files::kMaxDataFileBytes);
    if (!file.ok()) {
        m_session.dialogs().message(&m_owner,
            QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                .arg(QFileInfo(path).fileName(), file.reasonInPortuguese()),
            platform::MessageIcon::Critical);
        return nullptr;
    }
    // A new file view replaces the open one.
    if (m_view) {
        m_view->close();
        m_view = nullptr;
    }
    auto* view = new FileListWindow(m_session);
    view->setMainWindow(&m_owner);
    m_view = view;
    view->move(m_owner.frameGeometry().topLeft() + kOffsetFromOwner);
    view->setWindowTitle(QFileInfo(path).fileName());
    view->show();

    view->load(QFileInfo(path).fileName(), files::readDataFile(file.bytes));
    return view;
}

} // namespace audrel::views
