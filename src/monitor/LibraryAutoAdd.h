// SPDX-License-Identifier: GPL-3.0-or-later
// A file the program has just saved (a finished recording, a real-time list,
// a logged data set) also goes into the library of measurements, when the
// setting asks for it (on unless the user turned it off). The file on disk
// is already written and stays as it is. The library takes the file on a
// thread of its own (library::LibraryThread), so neither the save, the
// windows nor the recording tick wait for it; a library that cannot take
// the file is told in a notice that waits for nothing, never a question.
#pragma once

#include <QByteArray>

class QObject;
class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::monitor {

// The object name of the library thread that takes a file in, a child of
// the window that saved it until the library has answered.
inline constexpr char kLibraryAddName[] = "LibraryAdd";

// Hands `bytes` to the library named in the settings and returns at once;
// false when the setting is off. A library that refuses them is a notice on
// `parent` later, while `parent` is there.
bool addSavedFileToLibrary(platform::Dialogs& dialogs, QWidget* parent, const QByteArray& bytes);

// The same once the event loop is back: for saves made inside the
// one-second tick, which hands its file over after it has returned. Nothing
// happens when `context` is gone by then.
void addSavedFileToLibraryLater(
    platform::Dialogs& dialogs, QWidget* parent, QObject* context, const QByteArray& bytes);

} // namespace audrel::monitor
