// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFiles.h"

#include "AudrelPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <initializer_list>

namespace audrel::app {

namespace {

// The first of `candidates` that is a file, cleaned of "..".
QString firstFile(std::initializer_list<QString> candidates)
{
    // Candidates are tried in order, so an installed copy listed first wins over the source tree's
    // copy.
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    // Empty when no candidate is a file; ProgramMenu then disables the matching "Manual" or "Abrir
    // exemplo" action.
    return {};
}

} // namespace

// Each field is looked up on its own, so one file may come from the installed folders and another
// from the source tree.
ProgramFiles findProgramFiles(
    const QString& programFolder, const QString& sourceFolder, const QString& systemLicence)
{
    const QDir program(programFolder);
    const QDir docs(program.filePath(QString::fromLatin1(kDocFolderFromProgram)));
    const QDir examples(program.filePath(QString::fromLatin1(kExampleFolderFromProgram)));
    const QDir source(sourceFolder);
    // With no source folder this yields an empty path, which firstFile skips, so only the
    // installed copies are tried.
    const auto inSource = [&](const char* relative) {
        return sourceFolder.isEmpty() ? QString() : source.filePath(QString::fromLatin1(relative));
    };
    const QString manual = QString::fromLatin1(kManualFileName);
    const QString example = QString::fromLatin1(kExampleFileName);

    ProgramFiles files;
    files.manual = firstFile({docs.filePath(manual), inSource("docs/manual/manual.html")});
    files.example = firstFile(
        {examples.filePath(example), inSource("desktop/exemplos/exemplo-jornada.dosi")});
    files.copyright
        = firstFile({docs.filePath(QStringLiteral("copyright")), inSource("desktop/copyright")});
    files.licenceText = firstFile({systemLicence, inSource("LICENSE")});
    return files;
}

ProgramFiles programFiles()
{
    // The system licence path is left at its default.
    return findProgramFiles(
        QCoreApplication::applicationDirPath(), QString::fromLatin1(kSourceFolder));
}

} // namespace audrel::app
