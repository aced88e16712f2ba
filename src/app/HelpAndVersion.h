// SPDX-License-Identifier: GPL-3.0-or-later
// `audrel --help` and `audrel --version`, and an option audrel does not
// know. They are answered from the raw arguments before the QApplication
// exists: it needs a display and aborts without one, and these need none.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace audrel::app {

// The text to print on the standard output before ending with 0 when the
// arguments ask for help (-h, --help) or the version (-v, --version);
// std::nullopt to start the program. Arguments after "--" are file names.
[[nodiscard]] std::optional<std::string> helpOrVersionText(std::span<char* const> arguments);

// The message for the standard error, before ending with 2, when an option
// is neither the program's (--library, help, version) nor one of Qt's own
// (-platform, -style, ...): the option named, then the usage line.
// std::nullopt when every option is known. Arguments after "--" are file
// names.
[[nodiscard]] std::optional<std::string> unknownOptionText(std::span<char* const> arguments);

} // namespace audrel::app
