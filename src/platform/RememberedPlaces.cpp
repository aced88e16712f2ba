// SPDX-License-Identifier: GPL-3.0-or-later
#include "RememberedPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace audrel::platform {

namespace {

// The "files/" and "port/" prefixes group these values under two sections of the settings store
// that a default QSettings opens.
const QString kLastFolderKey = QStringLiteral("files/lastFolder");
const QString kRecentFilesKey = QStringLiteral("files/recent");
const QString kLastPortKey = QStringLiteral("port/last");

} // namespace

QString lastFolder()
{
    return QSettings().value(kLastFolderKey).toString();
}

void rememberFolderOf(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    // Only the folder is kept; a relative path is first resolved against the current directory.
    QSettings().setValue(kLastFolderKey, QFileInfo(filePath).absolutePath());
}

QString dialogStartPath(const QString& suggested)
{
    const QString folder = lastFolder();
    // An absolute suggestion wins, and so does any suggestion while no folder is remembered. With
    // "/data" remembered: "log.txt" gives "/data/log.txt", "" gives "/data", and "/tmp/x" stays
    // "/tmp/x".
    if (folder.isEmpty() || QFileInfo(suggested).isAbsolute())
        return suggested;
    if (suggested.isEmpty())
        return folder;
    return QDir(folder).filePath(suggested);
}

QStringList recentFiles()
{
    QStringList list = QSettings().value(kRecentFilesKey).toStringList();
    // Whatever the settings file holds, the list stays short.
    list.removeAll(QString());
    // If the settings file holds ten names, newest first, the last two are dropped.
    if (list.size() > kRecentFileCount)
        list.resize(kRecentFileCount);
    return list;
}

void rememberOpenedFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // The stored list is read back already trimmed, so the saved list never grows past
    // kRecentFileCount.
    QSettings().setValue(
        kRecentFilesKey, withRecentFile(recentFiles(), QFileInfo(path).absoluteFilePath()));
}

QStringList withRecentFile(QStringList list, const QString& path)
{
    // Removing before prepending keeps a reopened file once and moves it to the front: [a, b, c]
    // with b gives [b, a, c].
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > kRecentFileCount)
        list.resize(kRecentFileCount);
    return list;
}

QStringList recentFolders()
{
    QStringList folders;
    // Folders keep the order in which they first appear, so the newest file's folder comes first.
    // Files that share a folder yield fewer folders than files.
    for (const QString& file : recentFiles()) {
        const QString folder = QFileInfo(file).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString lastPortName()
{
    return QSettings().value(kLastPortKey).toString();
}

void rememberPortName(const QString& name)
{
    // An empty name is stored as given, and lastPortName() then reads as it does before any
    // connection.
    QSettings().setValue(kLastPortKey, name);
}

} // namespace audrel::platform
