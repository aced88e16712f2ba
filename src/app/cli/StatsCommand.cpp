// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommands.h"

#include <cstdio>

namespace audrel::cli {

int runStats(const QStringList&)
{
    std::fputs("audrel-cli stats: not available yet\n", stderr);
    return 1;
}

} // namespace audrel::cli
