// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommands.h"

#include <cstdio>

namespace audrel::cli {

int runDecode(const QStringList&)
{
    std::fputs("audrel-cli decode: not available yet\n", stderr);
    return 1;
}

} // namespace audrel::cli
