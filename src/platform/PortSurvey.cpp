// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortSurvey.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace audrel::platform {

namespace {

// When this folder does not exist the listing is empty, and every byIdPath stays empty.
const QString kByIdFolder = QStringLiteral("/dev/serial/by-id");
const QString kIdentityKey = QStringLiteral("identity");
const QString kDescriptionKey = QStringLiteral("description");

} // namespace

QList<SystemPort> listedPorts()
{
    // The system's names that stay the same while the adapter is plugged
    // in, by the device they lead to.
    QHash<QString, QString> byId;
    // System keeps device nodes and broken links in the listing. Names come in name order, so when
    // two names share a target, the later one overwrites the earlier in the hash.
    const auto names
        = QDir(kByIdFolder)
              .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& name : names)
        byId.insert(name.canonicalFilePath(), name.absoluteFilePath());

    QList<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SystemPort port;
        port.location = info.systemLocation();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        // Vendor and product ids are set only when reported, and keep their defaults otherwise.
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        // The port's location is resolved the same way as the by-id names, so the keys match; a
        // port without a by-id name gets an empty text.
        port.byIdPath = byId.value(QFileInfo(port.location).canonicalFilePath());
        ports << port;
    }
    return ports;
}

QMap<int, PortLink> portLinks()
{
    QMap<int, PortLink> links;
    for (int n = 1; n <= kPortCount; ++n) {
        const QFileInfo link(portLinkPath(n));
        // A broken link does not exist but is still a link, so it is kept and reported.
        if (!link.isSymLink() && !link.exists())
            continue;
        PortLink found;
        found.path = link.absoluteFilePath();
        found.leadsSomewhere = link.exists();
        // A working link gives its resolved device. A broken one gives the text it points to, so
        // the place it leads can still be shown.
        found.target = found.leadsSomewhere
            ? link.canonicalFilePath()
            : (link.isSymLink() ? link.symLinkTarget() : found.path);
        links.insert(n, found);
    }
    return links;
}

QString adapterFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/audrel/adapters.conf");
}

std::vector<RememberedAdapter> rememberedAdapters()
{
    QSettings file(adapterFilePath(), QSettings::IniFormat);
    std::vector<RememberedAdapter> adapters;
    // Only the groups COM1..COM16 count; any other group name gives 0 and is skipped.
    for (const QString& group : file.childGroups()) {
        const int number = portNumberFromName(group);
        if (number == 0)
            continue;
        file.beginGroup(group);
        adapters.push_back(
            {number, file.value(kIdentityKey).toString(), file.value(kDescriptionKey).toString()});
        file.endGroup();
    }
    // The list is ordered by COM number, whatever order the file keeps its groups in.
    std::sort(adapters.begin(), adapters.end(),
        [](const auto& a, const auto& b) { return a.number < b.number; });
    return adapters;
}

void rememberAdapters(const std::vector<RememberedAdapter>& adapters)
{
    // Only a convenience: a file that cannot be written costs the numbers
    // their permanence, nothing more.
    QDir().mkpath(QFileInfo(adapterFilePath()).absolutePath());
    QSettings file(adapterFilePath(), QSettings::IniFormat);
    // The whole file is rewritten, so adapters dropped from the list also vanish from it.
    file.clear();
    for (const RememberedAdapter& adapter : adapters) {
        file.beginGroup(QStringLiteral("COM%1").arg(adapter.number));
        file.setValue(kIdentityKey, adapter.identity);
        file.setValue(kDescriptionKey, adapter.description);
        file.endGroup();
    }
    // Any write failure is ignored here, as the comment above allows.
    file.sync();
}

PortMap surveyPorts(const QList<SystemPort>& listed)
{
    // The file is rewritten only when mapPorts changed the kept numbers, so a survey that finds
    // nothing new leaves it untouched.
    const std::vector<RememberedAdapter> before = rememberedAdapters();
    PortMap map = mapPorts(listed, portLinks(), before);
    if (map.remembered != before)
        rememberAdapters(map.remembered);
    return map;
}

PortMap surveyPorts()
{
    return surveyPorts(listedPorts());
}

} // namespace audrel::platform
