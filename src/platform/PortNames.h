// SPDX-License-Identifier: GPL-3.0-or-later
// The program offers the sixteen names COM1..COM16 everywhere. On Windows a
// name is the port itself; elsewhere COMn is whatever the link
// <config>/audrel/ports/COMn points to (a USB adapter, the simulator's
// pseudo-terminal), without such a link the adapter that was given COMn
// (AdapterPorts), and otherwise the n-th on-board port.
#pragma once

#include <QString>
#include <QStringList>

namespace audrel::platform {

inline constexpr int kPortCount = 16;

// "COM1" .. "COM16".
[[nodiscard]] QStringList portNames();
// 1..16 for "COM1".."COM16"; 0 for any other text.
[[nodiscard]] int portNumberFromName(const QString& name);
// The folder holding the COMn links (~/.config/audrel/ports on Linux).
[[nodiscard]] QString portLinkFolder();
// The link path for COMn inside that folder.
[[nodiscard]] QString portLinkPath(int number);
// The device to open for COMn, as the system lists its ports now.
[[nodiscard]] QString deviceForPort(int number);

} // namespace audrel::platform
