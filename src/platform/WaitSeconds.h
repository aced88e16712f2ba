// SPDX-License-Identifier: GPL-3.0-or-later
// The one delay of the meter protocol. The meter has no handshake: the PC
// sends, waits a fixed time and takes what has arrived, so these waits are
// part of the protocol. They run a nested event loop on a monotonic clock:
// windows stay responsive, the CPU sleeps, and midnight does not matter.
#pragma once

#include <functional>

namespace audrel::platform {

// Waits the given number of seconds while window events are processed
// (at least once). Returns early only when the application is quitting.
void WaitSeconds(double seconds);

// Waits until done() is true or timeoutSeconds have passed, re-checking
// whenever an event has been handled (bytes arriving wake it) and at least
// every 10 ms. Returns done().
bool waitUntil(const std::function<bool()>& done, double timeoutSeconds);

// True once the application has started to quit; long waits end at once.
[[nodiscard]] bool isQuitting();
void setQuitting();

} // namespace audrel::platform
