// SPDX-License-Identifier: GPL-3.0-or-later
// `audrel --help` and `audrel --version`. They are answered from the raw
// arguments before the QApplication exists: it needs a display and aborts
// without one, and these two need none.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace audrel::app {

// The text to print on the standard output before ending with 0 when the
// arguments ask for help (-h, --help) or the version (-v, --version);
// std::nullopt to start the program. Arguments after "--" are file names.
[[nodiscard]] std::optional<std::string> helpOrVersionText(std::span<char* const> arguments);

} // namespace audrel::app
