// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemErrorText.h"

#include <QtGlobal>

#include <cerrno>

namespace audrel::files {

namespace {

struct KnownError
{
    int number;
    const char* reason; // UTF-8
};

// The reasons a surveyor meets when saving or opening a data file: a full
// disk or memory card, a folder or card that is read-only or not theirs, a
// file that has gone.
// clang-format off
const KnownError kKnownErrors[] = {
    {ENOSPC,       "sem espaço no disco"},
#ifdef EDQUOT
    {EDQUOT,       "cota de disco esgotada"},
#endif
    {EACCES,       "permissão negada"},
    {EPERM,        "operação não permitida"},
    {ENOENT,       "arquivo não encontrado"},
    {ENOTDIR,      "pasta não encontrada"},
    {EROFS,        "sistema de arquivos somente leitura"},
    {EFBIG,        "arquivo grande demais"},
    {EISDIR,       "é uma pasta"},
    {EIO,          "erro de leitura ou gravação no dispositivo"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {EBUSY,        "dispositivo ou recurso ocupado"},
};
// clang-format on

} // namespace

QString portugueseReason(int errorNumber)
{
    for (const KnownError& known : kKnownErrors) {
        if (known.number == errorNumber)
            return QString::fromUtf8(known.reason);
    }
    return {};
}

QString systemErrorText(int errorNumber, const QString& systemText)
{
    const QString reason = portugueseReason(errorNumber);
    if (reason.isEmpty())
        return systemText;
    if (systemText.isEmpty())
        return reason;
    // A dash, not brackets: the messages already put this text in brackets.
    return reason + QString::fromUtf8(" — ") + systemText;
}

QString systemErrorText(const QString& systemText)
{
    // Qt words a file error with qt_error_string(errno), in the user's
    // language when the system has a translation: the same call finds the
    // number back.
    if (!systemText.isEmpty()) {
        for (const KnownError& known : kKnownErrors) {
            if (qt_error_string(known.number) == systemText)
                return systemErrorText(known.number, systemText);
        }
    }
    return systemText;
}

} // namespace audrel::files
