// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryAutoAdd.h"

#include "PrivateDataNotice.h"
#include "library/Library.h"
#include "library/LibrarySetting.h"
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
    library::Library library;
    if (!library.open(library::savedLibraryLocation(settings))) {
        tellNotKept(dialogs, parent, library.lastError());
        return false;
    }
    tellTightened(dialogs, parent, library.tightenedPaths());
    if (!library.importBytes(bytes)) {
        tellNotKept(dialogs, parent, library.lastError());
        return false;
    }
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
