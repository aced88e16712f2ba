// SPDX-License-Identifier: GPL-3.0-or-later
// A file the program has just saved (a finished recording, a real-time list,
// a logged data set) also goes into the library of measurements, when the
// setting asks for it (on unless the user turned it off). The file on disk
// is already written and stays as it is: a library that cannot take the file
// is told in a notice that waits for nothing, never a question, so neither
// the save nor the recording tick waits for it.
#pragma once

#include <QByteArray>

class QObject;
class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::monitor {

// Takes `bytes` into the library named in the settings. False when the
// setting is off or the library refused them (a notice then says why).
bool addSavedFileToLibrary(platform::Dialogs& dialogs, QWidget* parent, const QByteArray& bytes);

// The same once the event loop is back: for saves made inside the
// one-second tick, which the library's transaction must not delay. Nothing
// happens when `context` is gone by then.
void addSavedFileToLibraryLater(
    platform::Dialogs& dialogs, QWidget* parent, QObject* context, const QByteArray& bytes);

} // namespace audrel::monitor
