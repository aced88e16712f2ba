// SPDX-License-Identifier: GPL-3.0-or-later
// The example data file that comes with the program: a press operator's
// workday in a metalworking shop, recorded the way the program records, one
// sample a second from 07:00 to 16:00 with three pauses (coffee, lunch and a
// short break). The levels are made up, the same on every machine: a
// sequence of the shop's tasks, each with its own level and its own
// pattern (the press's strokes, a grinder's steady noise, a forklift going
// by, a quiet tidy-up at the end that falls below the meter's range), the
// meter's slow time weighting smoothing every second into the next.
#pragma once

#include <QByteArray>

namespace audrel::example {

// The data file, as the recording finalises it.
[[nodiscard]] QByteArray exampleWorkday();

} // namespace audrel::example
