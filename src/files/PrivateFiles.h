// SPDX-License-Identifier: GPL-3.0-or-later
// Files that hold workers' exposure in the user's own data folder (the
// library of measurements, a running recording's temporary file and
// journal) are readable by their owner alone: the folder 0700, the files
// 0600, whatever the umask. On a shared office PC every other account could
// otherwise read every worker's noise exposure, which is health data.
//
//     files::PrivateFile result = files::keepFolderPrivate(folder);
//     result.tightened += files::keepPrivate(folder + "/biblioteca.sqlite").tightened;
//     if (!result.tightened.isEmpty())
//         tell(files::tightenedNoticeInPortuguese(result.tightened));
//
// A folder or file made by an older version with the usual 0755 and 0644 is
// tightened (its group and other bits taken away) and named in `tightened`,
// so that the user is told once: the next call finds it private. Files the
// user saves elsewhere keep the system's usual permissions: only the callers
// that keep data in the user's data folder use this.
#pragma once

#include <QString>
#include <QStringList>

namespace audrel::files {

enum class IfMissing {
    Create, // an empty file 0600 (SQLite takes an empty file for a new database)
    Skip, // nothing is created
};

struct PrivateFile
{
    // What was open to other accounts and is now the owner's alone, in the
    // order it was found.
    QStringList tightened;
    // Why the folder or file could not be made or tightened, in the words of
    // systemErrorText(); empty when all went well.
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// Makes the folder `folder` (and the parents it lacks) exist, 0700 when it is
// made here; an existing one loses its group and other bits.
[[nodiscard]] PrivateFile keepFolderPrivate(const QString& folder);

// The file at `path` readable by its owner alone: made empty with 0600 when
// it is missing (IfMissing::Create; its folder must exist), an existing one
// without its group and other bits. The folder is left as it is: a caller
// that owns the folder makes it private with keepFolderPrivate().
[[nodiscard]] PrivateFile keepPrivate(const QString& path, IfMissing ifMissing = IfMissing::Create);

// The notice that tells the user which folders and files were open to other
// accounts: one text for all of them, in the program's language and in the
// command line's.
[[nodiscard]] QString tightenedNoticeInPortuguese(const QStringList& paths);
[[nodiscard]] QString tightenedNoticeInEnglish(const QStringList& paths);

} // namespace audrel::files
