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

std::string helpText()
{
    return std::string("Uso: audrel [ARQUIVO.dosi...]\n"
                       "\n")
        + kProgramName + ' ' + kVersion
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

} // namespace audrel::app
