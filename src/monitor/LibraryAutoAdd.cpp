// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryAutoAdd.h"

#include "PrivateDataNotice.h"
#include "library/Library.h"
#include "library/LibrarySetting.h"
#include "library/LibraryThread.h"
#include "platform/Dialogs.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

namespace audrel::monitor {

namespace {

void tellNotKept(platform::Dialogs& dialogs, QWidget* parent, const library::LibraryError& error)
{
    dialogs.notify(parent,
        QString::fromUtf8("O arquivo foi salvo, mas não foi guardado na biblioteca: %1")
            .arg(error.inPortuguese),
        platform::MessageIcon::Exclamation);
}

} // namespace

bool addSavedFileToLibrary(platform::Dialogs& dialogs, QWidget* parent, const QByteArray& bytes)
{
    const QSettings settings;
    if (!library::savedFilesGoToLibrary(settings))
        return false;
    // A thread and a connection of its own for this file: the library may
    // keep it waiting for many seconds (a server that does not answer, a
    // file another program is writing), and neither the window nor the
    // recording tick waits with it. It goes with `parent`; the answer comes
    // back only while `parent` is there to show it.
    auto* worker = new library::LibraryThread(parent);
    worker->setObjectName(QString::fromLatin1(kLibraryAddName));
    worker->ask<library::ImportResult>(
        library::savedLibraryLocation(settings),
        [bytes](library::Library& library) { return library.importBytes(bytes); },
        [&dialogs, parent, worker](const library::LibraryAnswer<library::ImportResult>& answer) {
            tellTightened(dialogs, parent, answer.tightened);
            if (!answer.value)
                tellNotKept(dialogs, parent, answer.error);
            worker->deleteLater();
        });
    return true;
}

void addSavedFileToLibraryLater(
    platform::Dialogs& dialogs, QWidget* parent, QObject* context, const QByteArray& bytes)
{
    QPointer<QWidget> owner(parent);
    QTimer::singleShot(0, context,
        [&dialogs, owner, bytes] { (void)addSavedFileToLibrary(dialogs, owner, bytes); });
}

} // namespace audrel::monitor
