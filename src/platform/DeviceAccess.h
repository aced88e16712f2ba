// SPDX-License-Identifier: GPL-3.0-or-later
// Why this user may not open a serial device, and what to do about it. On
// Linux a USB adapter's device belongs to a group (dialout on Debian) whose
// members may read and write it; a user outside the group is refused, and
// one just added keeps being refused until logging in again.
#pragma once

#include <QString>

#include <optional>

namespace audrel::platform {

struct DeniedDevice
{
    QString node; // the device itself, links followed: "/dev/ttyUSB0"
    QString user; // the user's login name
    QString group; // the group that owns the device; empty when unknown
    bool ownedByUser = false; // the owner's rights, not the group's, apply
    bool groupMayOpen = false; // the group may read and write the device
    bool listedInGroup = false; // the group database names the user in it
};

// What stands between this process and opening `device` for reading and
// writing; nullopt when nothing does (or when it does not exist).
[[nodiscard]] std::optional<DeniedDevice> deniedDevice(const QString& device);
// "Sem permissão para abrir /dev/ttyUSB0. Peça ao administrador ...": what
// to do, in the program's words.
[[nodiscard]] QString permissionAdvice(const DeniedDevice& denied);

} // namespace audrel::platform
