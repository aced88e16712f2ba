// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIcon.h"

#include <QDirIterator>

namespace audrel::app {

QIcon builtInProgramIcon()
{
    // One PNG a size, rendered from desktop/icons/audrel.svg: a pixmap icon
    // needs no SVG support in Qt.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/audrel/icons"), {QStringLiteral("audrel.png")},
        QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

QIcon programIcon()
{
    return QIcon::fromTheme(QStringLiteral("audrel"), builtInProgramIcon());
}

} // namespace audrel::app
