// SPDX-License-Identifier: GPL-3.0-or-later
// Windows code page 1252, the 8-bit text of the data files ("Ponderação",
// "período"). Qt 6 Core has no codec for it, so the table lives here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace audrel::files {

// Characters the code page cannot hold become "?". The five byte values the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) travel both ways
// as the control characters of the same number, as Windows does.
[[nodiscard]] QByteArray toCp1252(QStringView text);
[[nodiscard]] QString fromCp1252(QByteArrayView bytes);

} // namespace audrel::files
