// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveElsewhere.h"

#include "platform/Dialogs.h"

namespace audrel::monitor {

QString saveOrChooseElsewhere(platform::Dialogs& dialogs, QWidget* parent, const QString& path,
    QByteArrayView bytes, const files::SaveProgress& progress)
{
    QString error;
    if (files::saveDataFile(path, bytes, &error, progress))
        return path;
    return chooseElsewhere(dialogs, parent, bytes, error, path, progress);
}

QString chooseElsewhere(platform::Dialogs& dialogs, QWidget* parent, QByteArrayView bytes,
    QString error, const QString& suggested, const files::SaveProgress& progress)
{
    for (;;) {
        dialogs.message(parent,
            QStringLiteral("Não foi possível gravar o arquivo de dados (%1). "
                           "Escolha outro local para salvá-lo.")
                .arg(error),
            platform::MessageIcon::Exclamation);
        const QString other = dialogs.saveFileName(parent, platform::kDataFileFilter, suggested);
        if (other.isEmpty())
            return {};
        if (files::saveDataFile(other, bytes, &error, progress))
            return other;
    }
}

} // namespace audrel::monitor
