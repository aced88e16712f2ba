// SPDX-License-Identifier: GPL-3.0-or-later
// Which library the program opens, kept in the program's settings (the
// QSettings of organisation and application "audrel": on Linux
// ~/.config/audrel/audrel.conf) under kLibrarySettingKey:
//
//     [biblioteca]
//     local=postgresql://ana@servidor/ruido
//
// Absent or empty: the default SQLite file in the user's data folder. The
// text is what Library::open() takes. A URL with a password is never saved:
// the settings file is plain text.
#pragma once

#include "LibraryError.h"

#include <QSettings>
#include <QString>

namespace audrel::library {

inline constexpr char kLibrarySettingKey[] = "biblioteca/local";
// Whether the files the program saves (a finished recording, a real-time
// list, a logged data set) are also taken into the library; on when absent.
inline constexpr char kAutoAddSettingKey[] = "biblioteca/guardar_automaticamente";

[[nodiscard]] QString savedLibraryLocation(const QSettings& settings);

// Saves `where` after reading it as Library::open() would; false (and
// nothing saved) when it cannot be read or holds a password.
[[nodiscard]] bool saveLibraryLocation(
    QSettings& settings, const QString& where, LibraryError* error = nullptr);

[[nodiscard]] bool savedFilesGoToLibrary(const QSettings& settings);
void setSavedFilesGoToLibrary(QSettings& settings, bool on);

} // namespace audrel::library
