// SPDX-License-Identifier: GPL-3.0-or-later
// What the program was started with: data files to open, as the desktop
// passes them when the user opens ".dosi" files with Audrel. With files the
// program starts without a meter (OfflineProgram); so it does with
// --library, which shows the library of measurements; without either, in the
// port window as always.
#pragma once

#include <QStringList>

namespace audrel::app {

struct CommandLine
{
    // Absolute paths, in the order given.
    QStringList files;
    // --library: the library of measurements, also without a meter.
    bool library = false;
};

// `arguments` as QCoreApplication::arguments() gives them (the program's
// name first; Qt's own options already taken out). An argument that starts
// with "-" is an option, for main() to handle, unless it follows "--";
// "file:" addresses from the desktop become local paths.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

} // namespace audrel::app
