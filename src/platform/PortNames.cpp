// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace audrel::platform {

QStringList portNames()
{
    QStringList names;
    for (int n = 1; n <= kPortCount; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

int portNumberFromName(const QString& name)
{
    const auto index = portNames().indexOf(name);
    return index < 0 ? 0 : int(index) + 1;
}

QString portLinkFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/audrel/ports");
}

QString portLinkPath(int number)
{
    return portLinkFolder() + QStringLiteral("/COM%1").arg(number);
}

QString deviceForPort(int number)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    const QFileInfo link(portLinkPath(number));
    if (link.isSymLink() || link.exists())
        return link.absoluteFilePath();
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

} // namespace audrel::platform
