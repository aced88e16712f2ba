// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecoveryOffer.h"

#include "SaveElsewhere.h"
#include "files/RecordingRecovery.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>

namespace audrel::monitor {

namespace {

// The target file is named only when the recording had one, shown with the platform's separators;
// the sample count fills the other placeholder.
QString question(const files::UnfinishedRecording& unfinished)
{
    if (unfinished.saveFileName.isEmpty()) {
        return QStringLiteral("Uma gravação anterior (%1 amostras) não foi finalizada. "
                              "Deseja salvá-la agora?")
            .arg(unfinished.sampleCount);
    }
    return QStringLiteral("Uma gravação anterior para o arquivo %1 (%2 amostras) não foi "
                          "finalizada. Deseja salvá-la agora?")
        .arg(QDir::toNativeSeparators(unfinished.saveFileName))
        .arg(unfinished.sampleCount);
}

// A file that cannot be opened gives an empty array, which is still offered for saving.
QByteArray rawTemporaryFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool offerUnfinishedRecording(
    platform::Dialogs& dialogs, QWidget* parent, const QString& temporaryPath)
{
    const auto unfinished = files::findUnfinishedRecording(temporaryPath);
    // With nothing unfinished at the path, no question is asked and a new recording may go ahead.
    if (!unfinished)
        return true;
    // A No leaves the temporary file and its journal as they are, so the same question comes back
    // later.
    if (!dialogs.confirm(parent, question(*unfinished), platform::MessageIcon::Exclamation))
        return false;
    QString error;
    QByteArray bytes;
    // On failure `error` is filled in and shown in the message that follows.
    if (const auto recovered = files::recoveredRecordingFile(temporaryPath, &error)) {
        bytes = *recovered;
    } else {
        // A temporary file too damaged to finalise is still the only copy of
        // the samples: it is saved as it is rather than asked about forever.
        dialogs.message(parent,
            QStringLiteral("A gravação anterior não pode ser finalizada (%1); ela será salva "
                           "como está.")
                .arg(error),
            platform::MessageIcon::Exclamation);
        bytes = rawTemporaryFile(temporaryPath);
    }
    // The save dialog is asked again after each failed write, always starting on the name chosen
    // at recording time, until a write succeeds or the user cancels.
    for (;;) {
        const QString target = dialogs.saveDataFileName(parent, unfinished->saveFileName);
        if (target.isEmpty())
            return false; // kept, and offered again
        if (files::saveDataFile(target, bytes, &error)) {
            // The unfinished recording is dismissed only after its bytes are on disk, so the
            // temporary file is never the lost copy.
            files::dismissUnfinishedRecording(temporaryPath);
            return true;
        }
        dialogs.message(parent,
            QStringLiteral("Não foi possível salvar a gravação (%1).").arg(error),
            platform::MessageIcon::Exclamation);
    }
}

} // namespace audrel::monitor
