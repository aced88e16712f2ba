// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibrarySetting.h"

#include "DatabaseLocation.h"

namespace audrel::library {

QString savedLibraryLocation(const QSettings& settings)
{
    return settings.value(QLatin1String(kLibrarySettingKey)).toString();
}

bool saveLibraryLocation(QSettings& settings, const QString& where, LibraryError* error)
{
    // The text is read exactly as Library::open() would read it before anything is touched, so an
    // unreadable location or one with a password returns false with `error` already filled.
    if (!parseDatabaseLocation(where, error))
        return false;
    // An empty text means the default SQLite file, so the key is removed rather than kept with an
    // empty value.
    if (where.isEmpty())
        settings.remove(QLatin1String(kLibrarySettingKey));
    else
        settings.setValue(QLatin1String(kLibrarySettingKey), where);
    // Writing to disk now lets status() report a failed write to the caller.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        if (error) {
            *error = libraryError(LibraryProblem::WriteFailed,
                QStringLiteral("the setting could not be written to %1").arg(settings.fileName()),
                QString::fromUtf8("não foi possível gravar a configuração em %1")
                    .arg(settings.fileName()));
        }
        return false;
    }
    return true;
}

bool savedFilesGoToLibrary(const QSettings& settings)
{
    // An absent key reads as true.
    return settings.value(QLatin1String(kAutoAddSettingKey), true).toBool();
}

void setSavedFilesGoToLibrary(QSettings& settings, bool on)
{
    settings.setValue(QLatin1String(kAutoAddSettingKey), on);
    settings.sync();
}

} // namespace audrel::library
