// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpAndVersion.h"

#include "AudrelVersion.h"

#include <string_view>

namespace audrel::app {

namespace {

std::string versionText()
{
    return std::string("audrel ") + kVersion + '\n';
}

constexpr const char* kUsageLine = "Uso: audrel [ARQUIVO.dosi...]\n";

// Qt's own options, which QApplication takes out of the arguments: those
// that take a value (as the next argument or after "=") and those that do
// not. Qt accepts them with one dash or two.
constexpr std::string_view kQtOptionsWithValue[] = {"platform", "platformpluginpath",
    "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session", "display", "geometry", "name", "title", "visual", "style", "stylesheet"};
constexpr std::string_view kQtFlags[]
    = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// A linear search; each list has under twenty names.
template<std::size_t N> bool isOneOf(std::string_view name, const std::string_view (&names)[N])
{
    for (const std::string_view known : names) {
        if (name == known)
            return true;
    }
    return false;
}

std::string helpText()
{
    return std::string(kUsageLine) + "\n" + kProgramName + ' ' + kVersion
        + ": o programa de acompanhamento de um dosímetro de ruído ligado ao PC\n"
          "por porta serial. Mostra a leitura ao vivo do medidor, grava uma amostra por\n"
          "segundo com os valores de exposição, transfere a memória do medidor, abre\n"
          "arquivos de dados \".dosi\" como listas, histogramas e gráficos, imprime\n"
          "relatórios e configura o medidor.\n"
          "\n"
          "Os arquivos de dados indicados na linha de comando são abertos ao iniciar;\n"
          "sem arquivos, o programa começa pela escolha da porta do medidor.\n"
          "\n"
          "Opções:\n"
          "  --library        abre a biblioteca de medições, sem o medidor\n"
          "  -h, --help       mostra esta ajuda e termina\n"
          "  -v, --version    mostra a versão e termina\n";
}

} // namespace

// The first match wins, so "-v --help" prints the version. A null entry also ends the scan, as at
// the end of argv. "--" stops it so that a file named "--help" after it is not taken as an option.
std::optional<std::string> helpOrVersionText(std::span<char* const> arguments)
{
    // The first argument is the program itself.
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != nullptr; ++i) {
        const std::string_view argument(arguments[i]);
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help")
            return helpText();
        if (argument == "-v" || argument == "--version")
            return versionText();
    }
    return std::nullopt;
}

std::optional<std::string> unknownOptionText(std::span<char* const> arguments)
{
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != nullptr; ++i) {
        const std::string_view argument(arguments[i]);
        if (argument == "--")
            break;
        // Arguments not starting with "-" are file names and are not checked.
        if (argument.empty() || argument.front() != '-')
            continue;
        if (argument == "--library" || argument == "-h" || argument == "--help" || argument == "-v"
            || argument == "--version")
            continue;
        // One or two dashes are removed and any "=value" is cut off, so "-style=fusion" and
        // "--style" both give "style".
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (isOneOf(name, kQtOptionsWithValue)) {
            // A Qt option that takes a value and has no "=" consumes the next argument, so
            // "-platform offscreen" skips "offscreen", even if that argument starts with "-".
            if (!valueAttached)
                ++i; // its value
            continue;
        }
        // A flag given a value, such as "-sync=1", is not accepted and falls through to the
        // message.
        if (!valueAttached && isOneOf(name, kQtFlags))
            continue;
        // The option is named exactly as typed, dashes and value included.
        return std::string("audrel: opção desconhecida: ") + std::string(argument) + '\n'
            + kUsageLine + "Veja: audrel --help\n";
    }
    return std::nullopt;
}

} // namespace audrel::app
