// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWindow.h"

#include "monitor/LibraryAutoAdd.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "monitor/SaveElsewhere.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "platform/ToolbarAccess.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"
#include "views/BusyMessages.h"
#include "views/RealTimePlaces.h"
#include "views/SampleColumns.h"
#include "views/ViewIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTableView>
#include <QToolBar>

namespace audrel::views {

// Builds a toolbar with one Save action, a SampleColumns grid as the central widget, and
// connections that keep the grid in step with the recording controller's list feed.
ListWindow::ListWindow(
    monitor::MeterSession& session, monitor::RecordingController& recording, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_recording(recording)
{
    setObjectName(QStringLiteral("List"));
    platform::closeOnEscape(*this);
    setWindowTitle(QStringLiteral("Lista em tempo real"));
    // Each close deletes the window, so each List command builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(32, 32));
    QAction* saveAction = toolbar->addAction(viewIcon(ViewImage::Save), QStringLiteral("Save"));
    saveAction->setObjectName(QStringLiteral("Save"));
    saveAction->setToolTip(QStringLiteral("Salvar como"));
    saveAction->setShortcut(QKeySequence::Save);
    connect(saveAction, &QAction::triggered, this, &ListWindow::save);
    platform::makeToolbarAccessible(*toolbar);
    m_columns = new SampleColumns(this);
    setCentralWidget(m_columns);
    resize(kRealTimeListSize);

    // The list's rows are the feed's own: shown, not copied.
    m_columns->model().followTable(&m_recording.listFeed().rows());
    connect(&m_recording, &monitor::RecordingController::listRowAdded, this, &ListWindow::addRow);
    // After a restart of the list, followGrowth makes the model read the feed's row count again.
    connect(&m_recording, &monitor::RecordingController::listRestarted, this,
        [this] { m_columns->model().followGrowth(); });
    // If the controller goes first, the model stops following its feed's rows, so it never reads
    // rows of a destroyed controller.
    connect(&m_recording, &QObject::destroyed, this,
        [this] { m_columns->model().followTable(nullptr); });
    // When the controller ends the list, the window closes; closeEvent then calls closeList as
    // well.
    connect(&m_recording, &monitor::RecordingController::listClosed, this, &QWidget::close);
}

void ListWindow::addRow()
{
    // Before scrolling, the model must take in the feed's new row count, or rowCount would give
    // the old length.
    m_columns->model().followGrowth();
    // Keep the newest row in view once the list is longer than the window.
    const int rows = m_columns->model().rowCount();
    // With kVisibleRows at 21 and 30 rows, the top row becomes 9, so the last 21 rows stay in
    // view; with 21 rows or fewer nothing scrolls.
    if (rows > kVisibleRows)
        m_columns->setTopRow(rows - kVisibleRows);
}

void ListWindow::save()
{
    auto& dialogs = m_session.dialogs();
    // A save is refused while recording runs, with a message captioned by the window title.
    if (m_session.state().recordingActive) {
        dialogs.message(
            this, kSaveDuringRecording, platform::MessageIcon::Information, windowTitle());
        return;
    }
    const QString fileName = dialogs.saveDataFileName(this);
    // An empty name from the dialog ends the save and writes nothing.
    if (fileName.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString caption = windowTitle();
    setWindowTitle(QString::number(m_recording.listFeed().state().ListCount)
        + QStringLiteral(" gravações completas"));
    const QByteArray bytes = m_recording.listFileContents();
    QString error;
    const bool written = files::saveDataFile(fileName, bytes, &error);
    setWindowTitle(caption);
    QGuiApplication::restoreOverrideCursor();
    // If the write failed, chooseElsewhere offers another place with the error; a non-empty name
    // from it counts as saved, and only a saved file is offered to the library.
    const bool saved
        = written || !monitor::chooseElsewhere(dialogs, this, bytes, error, fileName).isEmpty();
    if (saved)
        (void)monitor::addSavedFileToLibrary(dialogs, this, bytes);
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // closeList runs on every close, whether from the user, Escape or the controller's listClosed.
    m_recording.closeList();
    event->accept();
}

void installListCommand(
    monitor::MeterSession& session, monitor::RecordingController& recording, QWidget* panel)
{
    auto* panelWindow = qobject_cast<monitor::PanelWindow*>(panel);
    // The command captures session and recording by reference, so both must outlive the panel's
    // command.
    panelWindow->setCommand(QStringLiteral("List"), [&session, &recording, panel] {
        // The list reads the meter's preset: not while another exchange runs.
        if (session.state().listOpen || session.state().dialogOpen)
            return;
        recording.openList();
        if (!session.state().listOpen)
            return; // the preset read failed: the connection search runs
        // A child of the main window, shown as a window of its own: it goes
        // when the main window goes.
        auto* window = new ListWindow(session, recording, panel);
        window->setWindowFlag(Qt::Window);
        // Places the new window relative to the main window.
        placeRealTimeList(*window, *panel);
        window->show();
    });
}

} // namespace audrel::views
