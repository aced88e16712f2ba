// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveElsewhere.h"

#include "platform/Dialogs.h"

#include <QFileInfo>

namespace audrel::monitor {

namespace {

// Why a file that must stay as it is was not written.
const QString kKeptUntouched = QStringLiteral("o arquivo de origem não é substituído");

// Writes unless `path` is the file to keep.
bool save(const QString& path, QByteArrayView bytes, QString* error,
    const files::SaveProgress& progress, const ElsewhereOptions& options)
{
    // An empty `keepUntouched` protects no file; otherwise the protected path is refused before
    // anything is written.
    if (!options.keepUntouched.isEmpty() && isSameFile(path, options.keepUntouched)) {
        *error = kKeptUntouched;
        return false;
    }
    return files::saveDataFile(path, bytes, error, progress);
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve links and "..", but only for files that exist, so they are compared
    // only when both exist; otherwise absolute paths are compared and links are not followed.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

QString saveOrChooseElsewhere(platform::Dialogs& dialogs, QWidget* parent, const QString& path,
    QByteArrayView bytes, const files::SaveProgress& progress, const ElsewhereOptions& options)
{
    QString error;
    // The first try goes to the given path; its error starts the message of the first retry.
    if (save(path, bytes, &error, progress, options))
        return path;
    return chooseElsewhere(dialogs, parent, bytes, error, path, progress, options);
}

QString chooseElsewhere(platform::Dialogs& dialogs, QWidget* parent, QByteArrayView bytes,
    QString error, const QString& suggested, const files::SaveProgress& progress,
    const ElsewhereOptions& options)
{
    // Each pass shows the latest error and then asks for a place; cancelling returns an empty
    // text.
    for (;;) {
        dialogs.message(parent,
            QStringLiteral("Não foi possível gravar o arquivo de dados (%1). "
                           "Escolha outro local para salvá-lo.")
                .arg(error),
            platform::MessageIcon::Exclamation);
        // An empty filter means the data-file dialog; any other filter uses the general save
        // dialog.
        const QString other = options.filter.isEmpty()
            ? dialogs.saveDataFileName(parent, suggested)
            : dialogs.saveFileName(parent, options.filter, suggested);
        if (other.isEmpty())
            return {};
        // A failure here replaces `error`, so the next message names the latest cause; the
        // protected file is refused here too.
        if (save(other, bytes, &error, progress, options))
            return other;
    }
}

} // namespace audrel::monitor
