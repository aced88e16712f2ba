// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateDataNotice.h"

#include "files/PrivateFiles.h"
#include "library/DatabaseLocation.h"
#include "library/PrivateLibrary.h"
#include "platform/Dialogs.h"

namespace audrel::monitor {

void tellTightened(platform::Dialogs& dialogs, QWidget* parent, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    dialogs.notify(
        parent, files::tightenedNoticeInPortuguese(paths), platform::MessageIcon::Information);
}

void keepDataFolderPrivate(platform::Dialogs& dialogs, QWidget* parent, const QString& folder)
{
    // A folder that cannot be made is found out by the recording that
    // needs it, which says so in its own words.
    QStringList tightened = files::keepFolderPrivate(folder).tightened;
    // The library's own folder is the same one unless a test chose another.
    tightened += library::keepLibraryPrivate(library::defaultDatabasePath(), files::IfMissing::Skip)
                     .tightened;
    tellTightened(dialogs, parent, tightened);
}

} // namespace audrel::monitor
