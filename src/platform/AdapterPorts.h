// SPDX-License-Identifier: GPL-3.0-or-later
// Which device each of COM1..COM16 stands for, worked out from what the
// system lists, without touching anything (PortSurvey reads the system and
// remembers). Serial adapters (USB, and any listed port that is not an
// on-board /dev/ttyS<n>) get a COM number of their own the first time they
// are seen, as Windows gives them, and keep it from then on, also while
// unplugged and when they come back under another device name. The number
// is the lowest one that no link in the ports folder, no on-board port and
// no other remembered adapter holds. A link the user made wins over
// everything.
#pragma once

#include "PortNames.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace audrel::platform {

// A serial port as the system lists it (QSerialPortInfo).
struct SystemPort
{
    QString location; // "/dev/ttyUSB0"
    QString description; // "FT232R USB UART"; may be empty
    QString manufacturer; // "FTDI"; may be empty
    QString serialNumber; // "A50285BI"; empty for many cheap adapters
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    QString byIdPath; // "/dev/serial/by-id/usb-FTDI_...-port0", where the system made one
};

// A link COMn in the ports folder.
struct PortLink
{
    QString path; // the link itself, which is opened
    QString target; // where it leads, all links followed; as written when it leads nowhere
    bool leadsSomewhere = false;
};

// A COM number kept for one adapter.
struct RememberedAdapter
{
    int number = 0;
    QString identity; // adapterIdentity(): the same adapter on every plug
    QString description; // shown while it is unplugged

    friend bool operator==(const RememberedAdapter&, const RememberedAdapter&) = default;
};

enum class PortSource {
    Nothing, // nothing found: the n-th on-board port is tried
    Link, // the user's link in the ports folder
    DeadLink, // a link that leads nowhere, and nothing else holds the number
    Adapter, // an adapter plugged in now
    AbsentAdapter, // the number is kept for an adapter that is unplugged
    OnBoard, // the n-th on-board port, which the system lists
};

struct PortEntry
{
    PortSource source = PortSource::Nothing;
    QString device; // what COMn opens
    QString name; // the adapter's or port's words, or the link's target
    QString systemName; // "ttyUSB0"; empty where nothing is plugged in
};

struct PortMap
{
    std::array<PortEntry, kPortCount> entries; // COM1 first
    std::vector<RememberedAdapter> remembered; // what to remember after this look

    [[nodiscard]] const PortEntry& entry(int number) const { return entries.at(number - 1); }
};

// What tells an adapter from every other across plugs and device names: its
// vendor, product and serial number ("0403:6001:A50285BI"); without a serial
// number the system's by-id name, and without that its device.
[[nodiscard]] QString adapterIdentity(const SystemPort& port);
// 1..16 for an on-board port /dev/ttyS0../dev/ttyS15, and for a port
// Windows has numbered itself (\\.\COM1..\\.\COM16); 0 for anything else.
[[nodiscard]] int onBoardNumber(const QString& location);
// The map for the listed ports, the links of the ports folder (by number)
// and the adapters remembered so far; `remembered` entries of numbers out of
// range, or repeating a number or an identity, are dropped.
[[nodiscard]] PortMap mapPorts(const QList<SystemPort>& listed, const QMap<int, PortLink>& links,
    const std::vector<RememberedAdapter>& remembered);
// The words of the port window for COMn: "COM3 — FT232R USB UART (ttyUSB0)".
[[nodiscard]] QString portCaption(int number, const PortEntry& entry);

} // namespace audrel::platform
