// SPDX-License-Identifier: GPL-3.0-or-later
// The user's data folder (a running recording's temporary file and journal,
// the library of measurements) is readable by the user's account alone. A
// folder or library left open to other accounts by an older version is
// tightened when the program starts or opens the library, and a notice
// that waits for nothing says so; the next time there is nothing to say.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::monitor {

// One notice naming `paths`; nothing when the list is empty.
void tellTightened(platform::Dialogs& dialogs, QWidget* parent, const QStringList& paths);

// At the program's start: `folder` (made when missing) and the default
// library, when it exists, readable by the user alone; tells what was open.
void keepDataFolderPrivate(platform::Dialogs& dialogs, QWidget* parent, const QString& folder);

} // namespace audrel::monitor
