// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests over a pseudo-terminal share: whether the machine has
// pseudo-terminals, the audrel-metersim command as a child process, and the
// CPU time this process has used (to tell a wait that sleeps from one that
// spins).
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace audrel::testsupport {

inline bool ptysAvailable()
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// User and system time of this process, in seconds.
inline double processCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Starts `simulator` (audrel-metersim) serving COMn with its link under
// `config`, and returns the link's path; empty when it did not come up.
inline QString startMeterSim(QProcess& process, const QString& simulator,
    const QTemporaryDir& config, int portNumber, const QStringList& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(simulator,
        QStringList {QStringLiteral("--port"), QStringLiteral("COM%1").arg(portNumber),
            QStringLiteral("--print-link")}
            + extra);
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000))
        return {};
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

} // namespace audrel::testsupport
