// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Open" command: a data file chosen in the open dialog
// is read into the file view `FileListdB`. Files dropped on a window, picked
// from the recent files or given on the command line open the same way, each
// in a file view of its own; whatever is opened replaces the file views
// opened before.
#pragma once

#include "files/DataFileCheck.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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
    // Without a main window (no meter): the file views are placed where the
    // main window would stand.
    explicit OpenCommand(monitor::MeterSession& session, QObject* parent = nullptr);

    // The toolbar command: the open dialog ("All Files (*.dosi)", "All
    // Files (*.*)"); nothing happens for Cancel or while a dialog is open.
    void run();

    // Reads `path` into a new file view, closing the ones already open. The
    // live poll is held while the file is read; the recording tick goes on.
    // Null when the file cannot be read, is no regular file, is larger
    // than any data file or is no data file (a message tells why). A data
    // file cut short is shown with a notice naming what it lacks.
    FileListWindow* open(const QString& path);

    // Each file in a file view of its own, as open() does for one; a file
    // that cannot be read gets its message and the others still open. The
    // views open before are closed once one of the files could be read.
    QList<FileListWindow*> openAll(const QStringList& paths);

    // A data file held in memory (a measurement of the library) in a new
    // file view captioned `title`, as open() shows a file read from disk
    // (and refuses what open() refuses).
    FileListWindow* openBytes(const QString& title, const QByteArray& bytes);

    // Files dropped on a window or picked from the recent files: openAll(),
    // but nothing happens while a dialog is open, as for the toolbar.
    void openFiles(const QStringList& paths);

    // The file view opened last, if it is still open.
    [[nodiscard]] FileListWindow* fileView() const;
    // Every file view still open, in the order they were opened.
    [[nodiscard]] QList<FileListWindow*> fileViews() const;

Q_SIGNALS:
    // A file view was opened (tests, and an offline program that ends with
    // its last window).
    void viewOpened(FileListWindow* view);

private:
    void closeViews();
    // `path`: the file read, or empty for bytes that come from no file.
    // `contents` are `bytes` read; a file cut short is shown with a notice
    // naming what it lacks.
    FileListWindow* showFile(const QString& path, const QString& title, const QByteArray& bytes,
        files::DataFileContents contents, const files::DataFileCheck& check, int cascade);

    monitor::MeterSession& m_session;
    QPointer<QWidget> m_owner;
    QList<QPointer<FileListWindow>> m_views;
};

} // namespace audrel::views
