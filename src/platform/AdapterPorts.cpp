// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdapterPorts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace audrel::platform {

namespace {

QString onBoardDevice(int number)
{
    // The fallback device for COMn is the (n-1)-th on-board port: COM1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

QString adapterWords(const SystemPort& port)
{
    // Description first, then manufacturer, then a fixed caption when the system gives neither.
    if (!port.description.isEmpty())
        return port.description;
    if (!port.manufacturer.isEmpty())
        return port.manufacturer;
    return QStringLiteral("Adaptador serial");
}

QString onBoardWords(const SystemPort& port)
{
    return port.description.isEmpty() ? QStringLiteral("Porta serial") : port.description;
}

// ttyUSB2 before ttyUSB10: the text before the trailing digits, then their value.
bool inDeviceOrder(const SystemPort* a, const SystemPort* b)
{
    // The lazy prefix leaves every trailing digit to group 2: "/dev/ttyUSB10" splits into
    // "/dev/ttyUSB" and "10". No digits read as 0, and equal numbers fall back to the whole
    // location, so the order stays strict.
    static const QRegularExpression trailingDigits(QStringLiteral("^(.*?)(\\d*)$"));
    const auto ma = trailingDigits.match(a->location);
    const auto mb = trailingDigits.match(b->location);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    const auto na = ma.captured(2).toULongLong();
    const auto nb = mb.captured(2).toULongLong();
    if (na != nb)
        return na < nb;
    return a->location < b->location;
}

// The remembered adapters that make sense: a number in range, each number
// and each identity once (the settings file may have been edited by hand).
std::vector<RememberedAdapter> sensible(const std::vector<RememberedAdapter>& remembered)
{
    std::vector<RememberedAdapter> kept;
    for (const RememberedAdapter& adapter : remembered) {
        // Entries with a number outside 1..kPortCount or no identity are dropped outright.
        if (adapter.number < 1 || adapter.number > kPortCount || adapter.identity.isEmpty())
            continue;
        // The first entry for a number or an identity wins; any later one repeating either is
        // dropped.
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
            return k.number == adapter.number || k.identity == adapter.identity;
        });
        if (!repeated)
            kept.push_back(adapter);
    }
    return kept;
}

struct Present
{
    const SystemPort* port;
    QString identity;
};

} // namespace

QString adapterIdentity(const SystemPort& port)
{
    // All three parts are needed; each id is four zero-padded hex digits, so vendor 0x403 gives
    // "0403".
    if (!port.serialNumber.isEmpty() && port.vendorId && port.productId)
        return QStringLiteral("%1:%2:%3")
            .arg(*port.vendorId, 4, 16, QLatin1Char('0'))
            .arg(*port.productId, 4, 16, QLatin1Char('0'))
            .arg(port.serialNumber);
    if (!port.byIdPath.isEmpty())
        return port.byIdPath;
    return port.location;
}

int onBoardNumber(const QString& location)
{
    // Windows numbers every port itself (\\.\COM3), adapters too.
    static const QRegularExpression windows(QStringLiteral("^(?:\\\\\\\\\\.\\\\)?COM(\\d{1,2})$"));
    if (const auto match = windows.match(location); match.hasMatch()) {
        const int number = match.captured(1).toInt();
        return number <= kPortCount ? number : 0;
    }
    static const QRegularExpression onBoard(QStringLiteral("^/dev/ttyS(\\d{1,2})$"));
    const auto match = onBoard.match(location);
    if (!match.hasMatch())
        return 0;
    const int index = match.captured(1).toInt();
    // ttyS0..ttyS15 become 1..16; ttyS16 and above give 0.
    return index < kPortCount ? index + 1 : 0;
}

PortMap mapPorts(const QList<SystemPort>& listed, const QMap<int, PortLink>& links,
    const std::vector<RememberedAdapter>& remembered)
{
    PortMap map;
    map.remembered = sensible(remembered);

    // Numbers no adapter may take: the user's links and the on-board ports.
    std::array<bool, kPortCount> held {};
    QSet<QString> linkTargets;
    for (auto it = links.begin(); it != links.end(); ++it) {
        // Keys out of range and links that lead nowhere hold no number, so a dead link's number
        // stays free for adapters.
        if (it.key() < 1 || it.key() > kPortCount || !it->leadsSomewhere)
            continue;
        held.at(it.key() - 1) = true;
        linkTargets.insert(it->target);
    }
    std::array<const SystemPort*, kPortCount> onBoard {};
    std::vector<const SystemPort*> adapters;
    for (const SystemPort& port : listed) {
        // Any port with an on-board number, a Windows-numbered adapter too, holds that number and
        // is never handed out.
        if (const int number = onBoardNumber(port.location)) {
            onBoard.at(number - 1) = &port;
            held.at(number - 1) = true;
        } else {
            adapters.push_back(&port);
        }
    }
    // The device order decides which newcomer gets the lower free number, and which of two
    // look-alikes keeps the shared identity.
    std::sort(adapters.begin(), adapters.end(), inDeviceOrder);
    // Two adapters of one kind without serial numbers may look alike: the
    // second is told apart by its device.
    std::vector<Present> present;
    QSet<QString> identities;
    for (const SystemPort* port : adapters) {
        QString identity = adapterIdentity(*port);
        // A repeated identity falls back to the device, so the first adapter in device order keeps
        // the shared one.
        if (identities.contains(identity))
            identity = port->location;
        identities.insert(identity);
        present.push_back({port, identity});
    }

    std::array<const SystemPort*, kPortCount> plugged {};
    const auto rememberedAs = [&](const QString& identity) {
        return std::find_if(map.remembered.begin(), map.remembered.end(),
            [&](const RememberedAdapter& r) { return r.identity == identity; });
    };
    // First the adapters back on the numbers they keep, so that a newcomer
    // never takes one of those.
    std::vector<Present> newcomers;
    for (const Present& adapter : present) {
        const auto known = rememberedAs(adapter.identity);
        // A remembered adapter gets its number back only when no link or on-board port holds it;
        // otherwise it is placed like a newcomer.
        if (known != map.remembered.end() && !held.at(known->number - 1)) {
            plugged.at(known->number - 1) = adapter.port;
            // The description is refreshed while it is plugged in, so the one shown when unplugged
            // is the latest.
            known->description = adapterWords(*adapter.port);
        } else {
            newcomers.push_back(adapter);
        }
    }
    const auto isKept = [&](int number) {
        return std::any_of(map.remembered.begin(), map.remembered.end(),
            [&](const RememberedAdapter& r) { return r.number == number; });
    };
    for (const Present& adapter : newcomers) {
        // An adapter the user has linked already has its number.
        if (linkTargets.contains(adapter.port->location))
            continue;
        int number = 0;
        // The lowest number not held, not plugged and not kept; a displaced remembered adapter's
        // own number is still kept, so it moves to another.
        for (int n = 1; n <= kPortCount && number == 0; ++n) {
            if (!held.at(n - 1) && !plugged.at(n - 1) && !isKept(n))
                number = n;
        }
        if (number == 0) {
            // Every number is taken: the lowest one kept for an adapter that
            // is not plugged in passes to this one.
            std::sort(map.remembered.begin(), map.remembered.end(),
                [](const auto& a, const auto& b) { return a.number < b.number; });
            const auto absent = std::find_if(
                map.remembered.begin(), map.remembered.end(), [&](const RememberedAdapter& r) {
                    // Absent means nothing was plugged on the number and no link or on-board port
                    // holds it.
                    return !plugged.at(r.number - 1) && !held.at(r.number - 1);
                });
            if (absent == map.remembered.end())
                continue;
            number = absent->number;
            // The absent adapter's record is dropped, so it is a newcomer the next time it is
            // plugged in.
            map.remembered.erase(absent);
        }
        // Looked up afresh because the erase above may have moved entries; a displaced adapter's
        // record is moved to the new number.
        const auto known = rememberedAs(adapter.identity);
        if (known != map.remembered.end()) {
            known->number = number;
            known->description = adapterWords(*adapter.port);
        } else {
            map.remembered.push_back({number, adapter.identity, adapterWords(*adapter.port)});
        }
        plugged.at(number - 1) = adapter.port;
    }

    for (int n = 1; n <= kPortCount; ++n) {
        PortEntry& entry = map.entries.at(n - 1);
        const auto link = links.constFind(n);
        const auto rememberedHere = std::find_if(map.remembered.begin(), map.remembered.end(),
            [&](const RememberedAdapter& r) { return r.number == n; });
        // A link that leads somewhere wins; then a plugged adapter, an on-board port, an absent
        // adapter, a dead link, nothing.
        if (link != links.constEnd() && link->leadsSomewhere) {
            entry.source = PortSource::Link;
            entry.device = link->path;
            entry.name = link->target;
            const auto target = std::find_if(listed.begin(), listed.end(),
                [&](const SystemPort& port) { return port.location == link->target; });
            if (target != listed.end()) {
                // A link to a listed port takes that port's words and system name; otherwise its
                // name stays the target path.
                entry.name = onBoardNumber(target->location) ? onBoardWords(*target)
                                                             : adapterWords(*target);
                entry.systemName = QFileInfo(target->location).fileName();
            }
        } else if (const SystemPort* port = plugged.at(n - 1)) {
            entry = {PortSource::Adapter, port->location, adapterWords(*port),
                QFileInfo(port->location).fileName()};
        } else if (const SystemPort* port = onBoard.at(n - 1)) {
            entry = {PortSource::OnBoard, port->location, onBoardWords(*port),
                QFileInfo(port->location).fileName()};
        } else if (rememberedHere != map.remembered.end()) {
            // An absent adapter's number opens the on-board device of that number; only its
            // remembered description is shown.
            entry = {PortSource::AbsentAdapter, onBoardDevice(n), rememberedHere->description, {}};
        } else if (link != links.constEnd()) {
            entry = {PortSource::DeadLink, link->path, link->target, {}};
        } else {
            entry = {PortSource::Nothing, onBoardDevice(n), {}, {}};
        }
    }
    // The remembered list is returned sorted by number, whatever order the steps above left.
    std::sort(map.remembered.begin(), map.remembered.end(),
        [](const auto& a, const auto& b) { return a.number < b.number; });
    return map;
}

QString portCaption(int number, const PortEntry& entry)
{
    const QString com = QStringLiteral("COM%1 — ").arg(number);
    switch (entry.source) {
    case PortSource::Link:
        // A link whose target is not listed has no system name, so it shows its target without
        // parentheses.
        if (entry.systemName.isEmpty())
            return com + entry.name;
        [[fallthrough]];
    case PortSource::Adapter:
    case PortSource::OnBoard:
        return com + QStringLiteral("%1 (%2)").arg(entry.name, entry.systemName);
    case PortSource::AbsentAdapter:
        return com + QStringLiteral("%1 (desconectado)").arg(entry.name);
    case PortSource::DeadLink:
        return com + QStringLiteral("%1 (não encontrado)").arg(entry.name);
    case PortSource::Nothing:
        break;
    }
    // Nothing, or a source outside the cases above, reads as no port found.
    return com + QStringLiteral("nenhuma porta encontrada");
}

} // namespace audrel::platform
