// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenCommand.h"

#include "FileListWindow.h"
#include "files/DataFileCheck.h"
#include "files/DataFileReader.h"
#include "files/FileRead.h"
#include "library/MeasurementFacts.h"
#include "monitor/MeterSession.h"
#include "platform/Dialogs.h"
#include "platform/RememberedPlaces.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"

#include <QFileInfo>
#include <QWidget>

namespace audrel::views {

namespace {

// Sets `ProgramState::dialogOpen` for the life of the command.
class DialogScope
{
public:
    explicit DialogScope(state::ProgramState& state)
        : m_state(state)
    {
        m_state.setDialogOpen(true);
    }
    ~DialogScope() { m_state.setDialogOpen(false); }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    state::ProgramState& m_state;
};

// Beside the main window, a little down, so both stay in view.
constexpr QPoint kOffsetFromOwner {40, 40};
// Files opened together are stacked, each a step lower and to the right, so
// every caption can be seen.
constexpr QPoint kCascadeStep {28, 28};

} // namespace

OpenCommand::OpenCommand(monitor::MeterSession& session, QWidget& owner)
    : QObject(&owner)
    , m_session(session)
    , m_owner(&owner)
{ }

OpenCommand::OpenCommand(monitor::MeterSession& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{ }

FileListWindow* OpenCommand::fileView() const
{
    for (auto it = m_views.crbegin(); it != m_views.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

QList<FileListWindow*> OpenCommand::fileViews() const
{
    QList<FileListWindow*> views;
    for (const QPointer<FileListWindow>& view : m_views) {
        if (view)
            views << view;
    }
    return views;
}

void OpenCommand::run()
{
    if (m_session.state().dialogOpen)
        return;
    QString path;
    {
        DialogScope dialog(m_session.state());
        path = m_session.dialogs().openFileName(m_owner, platform::kOpenDataFileFilter);
    }
    if (path.isEmpty())
        return;
    open(path);
}

void OpenCommand::openFiles(const QStringList& paths)
{
    if (m_session.state().dialogOpen)
        return;
    (void)openAll(paths);
}

FileListWindow* OpenCommand::open(const QString& path)
{
    const QList<FileListWindow*> opened = openAll({path});
    return opened.isEmpty() ? nullptr : opened.constFirst();
}

QList<FileListWindow*> OpenCommand::openAll(const QStringList& paths)
{
    QList<FileListWindow*> opened;
    if (paths.isEmpty())
        return opened;
    DialogScope dialog(m_session.state());
    const auto hold = m_session.hold();

    for (const QString& path : paths) {
        // A folder, a FIFO or a device is refused before it is opened, and a
        // file far larger than any recording before it is read.
        const files::FileBytes file = files::readFileCapped(path, files::kMaxDataFileBytes);
        if (!file.ok()) {
            m_session.dialogs().message(m_owner,
                QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                    .arg(QFileInfo(path).fileName(), file.reasonInPortuguese()),
                platform::MessageIcon::Critical);
            continue;
        }
        // Checked as audrel-cli and the library check it: bytes that are no
        // data file are refused before anything is shown.
        files::DataFileContents contents = files::readDataFile(file.bytes);
        const files::DataFileCheck check = files::checkDataFile(file.bytes, contents);
        if (!check.isDataFile()) {
            m_session.dialogs().message(m_owner,
                QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                    .arg(QFileInfo(path).fileName(), files::missingInPortuguese(check)),
                platform::MessageIcon::Critical);
            continue;
        }
        // What is opened now replaces the file views opened before.
        if (opened.isEmpty())
            closeViews();
        opened << showFile(path, QFileInfo(path).fileName(), file.bytes, std::move(contents), check,
            int(opened.size()));
        platform::rememberOpenedFile(path);
    }
    return opened;
}

FileListWindow* OpenCommand::openBytes(const QString& title, const QByteArray& bytes)
{
    DialogScope dialog(m_session.state());
    const auto hold = m_session.hold();
    files::DataFileContents contents = files::readDataFile(bytes);
    const files::DataFileCheck check = files::checkDataFile(bytes, contents);
    if (!check.isDataFile()) {
        m_session.dialogs().message(m_owner,
            QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                .arg(title, files::missingInPortuguese(check)),
            platform::MessageIcon::Critical);
        return nullptr;
    }
    closeViews();
    // No file on disk is its source: nothing of the library is written over.
    return showFile(QString(), title, bytes, std::move(contents), check, 0);
}

void OpenCommand::closeViews()
{
    for (const QPointer<FileListWindow>& view : std::as_const(m_views)) {
        if (view)
            view->close();
    }
    m_views.clear();
}

FileListWindow* OpenCommand::showFile(const QString& path, const QString& title,
    const QByteArray& bytes, files::DataFileContents contents, const files::DataFileCheck& check,
    int cascade)
{
    auto* view = new FileListWindow(m_session);
    view->setMainWindow(m_owner);
    view->setSourcePath(path);
    m_views << view;
    connect(view, &FileListWindow::filesDropped, this, &OpenCommand::openFiles);
    const QPoint anchor
        = m_owner ? m_owner->frameGeometry().topLeft() : platform::availableTopLeft();
    // Made smaller rather than moved back, so that each caption stays in view.
    platform::placeWindowShrinking(*view, anchor + kOffsetFromOwner + cascade * kCascadeStep);
    view->setWindowTitle(title);
    // The graph finds the file's names in the library by its content.
    view->setFileHash(library::sha256Of(bytes));
    view->show();
    Q_EMIT viewOpened(view);

    // A line the file's end cut through has lost part of its texts: it is
    // not shown, and the notice says so.
    if (check.lastSampleCut)
        contents.samples.removeLast();
    view->load(title, std::move(contents));
    if (!check.isComplete()) {
        view->setNotice(QStringLiteral("Arquivo de dados incompleto: %1.")
                            .arg(files::missingInPortuguese(check)));
    }
    return view;
}

} // namespace audrel::views
