// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers between runs, for the user's convenience only
// (QSettings): the folder of the last file chosen in a file dialog, the data
// files opened last, and the port that last connected. Nothing about the
// measurement is kept here.
#pragma once

#include <QString>
#include <QStringList>

namespace audrel::platform {

inline constexpr qsizetype kRecentFileCount = 8;

// The folder the last file dialog chose in; empty before any.
[[nodiscard]] QString lastFolder();
// Remembers the folder that holds `filePath`.
void rememberFolderOf(const QString& filePath);
// Where a file dialog starts: `suggested` when it names a folder, else the
// suggested name in the last folder (the last folder itself for none).
[[nodiscard]] QString dialogStartPath(const QString& suggested);

// The data files opened last, the newest first, at most kRecentFileCount.
[[nodiscard]] QStringList recentFiles();
// Puts `path` (made absolute) first in the recent files.
void rememberOpenedFile(const QString& path);
// `list` with `path` first, once, cut to kRecentFileCount.
[[nodiscard]] QStringList withRecentFile(QStringList list, const QString& path);
// The folders of the recent files, once each, the newest first.
[[nodiscard]] QStringList recentFolders();

// "COM3" for the port that last connected; empty before any.
[[nodiscard]] QString lastPortName();
void rememberPortName(const QString& name);

} // namespace audrel::platform
