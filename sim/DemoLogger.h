// SPDX-License-Identifier: GPL-3.0-or-later
// Logger memory for demonstrations, made with the logger image generator:
// three data sets in the full trailer layout: 10-second samples with one
// pause, 1-second samples, and 1-minute statistics records.
#pragma once

#include <QByteArray>

namespace audrel::sim {

// The bytes from memory address 3584 up to the write pointer.
[[nodiscard]] QByteArray demoLoggerImage();

} // namespace audrel::sim
