// SPDX-License-Identifier: GPL-3.0-or-later
// The files that come with the program: the manual, the example data file,
// the copyright and the licence's text. An installed program finds them in
// its prefix's share folders, beside its bin folder; a program run from its
// build tree finds them in the source tree it was built from.
#pragma once

#include <QString>

namespace audrel::app {

struct ProgramFiles
{
    // Each is a full path, or empty when the file is nowhere to be found.
    QString manual; // manual.html
    QString example; // a workday's recording, for a first look at the windows
    QString copyright; // the Debian copyright file: the licence and who holds it
    QString licenceText; // the whole GNU GPL, version 3
};

// "manual.html", the name the manual is installed under.
inline constexpr char kManualFileName[] = "manual.html";
// The example data file's name, installed and in the source tree.
inline constexpr char kExampleFileName[] = "exemplo-jornada.dosi";

// Where the files are for a program in `programFolder`, built from the
// source tree `sourceFolder`: the installed copy first, then the source
// copy. The licence's text is the system's (/usr/share/common-licenses/GPL-3
// on Debian), or the source tree's LICENSE.
[[nodiscard]] ProgramFiles findProgramFiles(const QString& programFolder,
    const QString& sourceFolder,
    const QString& systemLicence = QStringLiteral("/usr/share/common-licenses/GPL-3"));

// The files of this program (QCoreApplication::applicationDirPath()).
[[nodiscard]] ProgramFiles programFiles();

} // namespace audrel::app
