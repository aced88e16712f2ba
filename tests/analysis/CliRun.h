// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli run as the user runs it: a separate process, its exit code and
// both outputs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace audrel::analysis::test {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run that has not ended by then is stuck (say, waiting on a FIFO): it is
// killed and reported as exit code -2, so a test never hangs on it.
inline constexpr int kStuckAfterMs = 60000;

// `inChild` runs in the child before audrel-cli starts (a resource limit
// that must not bind the test itself).
inline CliRun runCli(const QStringList& args, const std::function<void()>& inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(AUDREL_CLI), args);
    if (!process.waitForFinished(kStuckAfterMs)) {
        process.kill();
        process.waitForFinished();
        return CliRun {-2, {}, {}};
    }
    return CliRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError()};
}

// A test's own folder for the files the commands read and write.
class CliFolder : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

} // namespace audrel::analysis::test
