// SPDX-License-Identifier: GPL-3.0-or-later
// What a button that cannot act now says when pressed, instead of doing
// nothing without a word.
#pragma once

#include <QString>

namespace audrel::views {

// "Salvar como" of the data list and of the real-time list: their files are
// not written while a recording is written.
inline const QString kSaveDuringRecording = QString::fromUtf8(
    "Não é possível salvar a lista enquanto uma gravação está em andamento. Termine a gravação "
    "(botão \"Interromper registro\" da janela principal) e salve a lista depois.");

// The logger window while the meter sends its memory or a data set is being
// listed: the link is in use.
inline const QString kLoggerBusy = QString::fromUtf8(
    "Aguarde: a memória do medidor está sendo transferida ou um conjunto de dados está sendo "
    "listado.");

} // namespace audrel::views
