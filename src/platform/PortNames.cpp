// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortNames.h"

#include "PortSurvey.h"

#include <QStandardPaths>

namespace audrel::platform {

QStringList portNames()
{
    QStringList names;
    // The list is in order, so COMn sits at index n-1.
    for (int n = 1; n <= kPortCount; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

int portNumberFromName(const QString& name)
{
    // Exact, case-sensitive match: "COM3" is at index 2 and gives 3; "com3" or "COM17" gives 0.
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
    // A number outside 1..16 skips the survey and names an on-board port directly, so 17 gives
    // /dev/ttyS16.
    if (number < 1 || number > kPortCount)
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    // Every call takes a fresh survey, which may also rewrite adapters.conf.
    return surveyPorts().entry(number).device;
#endif
}

} // namespace audrel::platform
