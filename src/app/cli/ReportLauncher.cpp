// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli report: replaced by audrel-cli-report, found beside audrel-cli
// (the build tree) or in the program's libexec folder (installed).
#include "CliCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace audrel::cli {

namespace {

// Runs "audrel-cli report" by replacing this process with the separate report program.
// reportProgram looks for an executable regular file, first beside the running program and then in
// the libexec folder reached from its parent. startReport execs it with its own path as argv[0],
// followed by the remaining arguments. Control only comes back when the program is not found or
// exec fails, and both give exit status 1.
const QString kReportProgram = QStringLiteral("audrel-cli-report");

QString reportProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    // AUDREL_LIBEXEC_DIR is a build-time string joined to "../", so the installed layout is found
    // relative to the bin folder.
    const QString candidates[] = {here.filePath(kReportProgram),
        here.filePath(QStringLiteral("../" AUDREL_LIBEXEC_DIR "/audrel/") + kReportProgram)};
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

} // namespace

int startReport(const QStringList& args)
{
    const QString program = reportProgram();
    if (program.isEmpty()) {
        std::fprintf(
            stderr, "audrel-cli report: %s is not installed\n", qPrintable(kReportProgram));
        return 1;
    }
    // The byte arrays own the argument strings, and argv only points into them, so they must stay
    // alive until execv.
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(program));
    for (const QString& arg : args)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : bytes)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // exec discards stdio buffers that are not yet written, so everything pending is flushed
    // first.
    std::fflush(nullptr);
    ::execv(argv.front(), argv.data());
    std::fprintf(stderr, "audrel-cli report: cannot start %s: %s\n", qPrintable(program),
        std::strerror(errno));
    return 1;
}

} // namespace audrel::cli
