// SPDX-License-Identifier: GPL-3.0-or-later
// A look at the machine's serial ports: what the system lists, the links of
// the ports folder, and the COM numbers kept for adapters (the file
// adapters.conf beside the ports folder), mapped by mapPorts. An adapter
// seen for the first time is remembered with its new number.
#pragma once

#include "AdapterPorts.h"

namespace audrel::platform {

// The ports QSerialPortInfo lists, with their by-id names.
[[nodiscard]] QList<SystemPort> listedPorts();
// The links COM1..COM16 of the ports folder, by number.
[[nodiscard]] QMap<int, PortLink> portLinks();
// The file of the COM numbers kept for adapters (~/.config/audrel/adapters.conf).
[[nodiscard]] QString adapterFilePath();
[[nodiscard]] std::vector<RememberedAdapter> rememberedAdapters();
void rememberAdapters(const std::vector<RememberedAdapter>& adapters);

// The map for `listed` with this user's links and kept numbers; new
// adapters are remembered.
[[nodiscard]] PortMap surveyPorts(const QList<SystemPort>& listed);
// The same for what the system lists now.
[[nodiscard]] PortMap surveyPorts();

} // namespace audrel::platform
