// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QFileInfo>
#include <QUrl>

namespace audrel::app {

namespace {

// A desktop "file:" address that names a local file becomes its path. Any other argument,
// including a non-local URL, is taken as a path string. Both are made absolute against the current
// directory.
QString localPath(const QString& argument)
{
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    return QFileInfo(argument).absoluteFilePath();
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty())
            continue;
        // After "--", even "--library" or "-x.dosi" is listed as a file.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument == QLatin1String("--library")) {
            line.library = true;
            continue;
        }
        // Other options are skipped here; main() judges them.
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')))
            continue;
        line.files << localPath(argument);
    }
    return line;
}

} // namespace audrel::app
