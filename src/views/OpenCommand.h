// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Open" command: a data file chosen in the open dialog
// is read into the file view `FileListdB`, one file view at a time.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::views {

class FileListWindow;

class OpenCommand : public QObject
{
    Q_OBJECT

public:
    // `owner` is the main window: the dialogs belong to it and the file
    // view is placed beside it.
    OpenCommand(monitor::MeterSession& session, QWidget& owner);

    // The toolbar command: the open dialog ("All Files (*.dosi)", "All
    // Files (*.*)"); nothing happens for Cancel or while a dialog is open.
    void run();

    // Reads `path` into a new file view, closing the one already open. The
    // live poll is held while the file is read; the recording tick goes on.
    // Null when the file cannot be read, is no regular file or is larger
    // than any data file (a message tells why).
    FileListWindow* open(const QString& path);

    // The file view now open, if any.
    [[nodiscard]] FileListWindow* fileView() const;

private:
    monitor::MeterSession& m_session;
    QWidget& m_owner;
    QPointer<FileListWindow> m_view;
};

} // namespace audrel::views
