// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one of the installed or built programs as a user would from a plain
// terminal: no display, no Qt platform chosen.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace audrel::desktoptest {

struct ProcessRun
{
    int exitCode = -1; // -1: crashed or aborted; -2: still running, killed
    QByteArray out;
    QByteArray err;
};

// A program that has not ended by then hangs: it is killed, so no test waits on it.
constexpr int kHungAfterMs = 20000;

inline QProcessEnvironment withoutDisplay(QProcessEnvironment environment)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

inline ProcessRun runProgram(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment
    = withoutDisplay(QProcessEnvironment::systemEnvironment()))
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kHungAfterMs)) {
        process.kill();
        process.waitForFinished();
        return ProcessRun {-2, process.readAllStandardOutput(), process.readAllStandardError()};
    }
    return ProcessRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace audrel::desktoptest
