// SPDX-License-Identifier: GPL-3.0-or-later
// A serial device the user may not open: the program, started on it as that
// user (port_open_probe), shows the port message with what to do. The
// device is a pseudo-terminal given the owner, group and mode a USB
// adapter's device has; when the tests run as root the program runs as the
// unprivileged account nobody (through runuser), otherwise as the user on a device left
// without rights. Skipped where the machine has no pseudo-terminals.
#include "support/NeededPart.h"
#include "support/PtySupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPortMessage = QStringLiteral("Não há porta COM disponível !");

// The far side of a pseudo-terminal, kept open while the test runs.
struct Terminal
{
    int master = -1;
    QString device;

    Terminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            device = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Terminal()
    {
        if (master >= 0)
            ::close(master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
};

struct ProbeRun
{
    int exitCode = -1;
    QString out;
};

struct PortPermission : ::testing::Test
{
    QTemporaryDir folder;
    bool asRoot = ::geteuid() == 0;
    QString program = QStringLiteral(AUDREL_PORT_OPEN_PROBE);
    QString user;

    void SetUp() override
    {
        AUDREL_NEEDS(audrel::testsupport::ptysAvailable(), "no pseudo-terminals on this machine");
        ASSERT_TRUE(folder.isValid());
        // The other account goes through the folder and writes in it.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        if (asRoot) {
            AUDREL_NEEDS(
                ::getpwnam("nobody") && !QStandardPaths::findExecutable("runuser").isEmpty(),
                "no user nobody or no runuser");
            user = QStringLiteral("nobody");
            const QString copy = folder.filePath(QStringLiteral("port_open_probe"));
            ASSERT_TRUE(QFile::copy(program, copy));
            program = copy;
        } else if (const passwd* me = ::getpwuid(::geteuid())) {
            user = QString::fromLocal8Bit(me->pw_name);
        }
    }

    ProbeRun run(const QString& device)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* place : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            environment.insert(QString::fromLatin1(place), folder.path());
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
        if (asRoot)
            process.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), user, QStringLiteral("--"), program, device});
        else
            process.start(program, {device});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    }
};

} // namespace

TEST_F(PortPermission, TheDevicesGroupMayOpenIt_TheMessageNamesTheGroupToJoin)
{
    AUDREL_NEEDS(asRoot, "only root can give a device to another owner and group");
    const group* dialout = ::getgrnam("dialout");
    AUDREL_NEEDS(dialout, "no group dialout");
    Terminal terminal;
    ASSERT_FALSE(terminal.device.isEmpty());
    const QByteArray node = QFile::encodeName(terminal.device);
    // A USB adapter's device: crw-rw---- root dialout.
    ASSERT_EQ(::chown(node.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(node.constData(), 0660), 0);
    // Reached through a COMn link, as the ports folder has them.
    const QString link = folder.filePath(QStringLiteral("COM1"));
    ASSERT_TRUE(QFile::link(terminal.device, link));

    const ProbeRun r = run(link);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
        kPortMessage + QStringLiteral("\n\nSem permissão para abrir ") + terminal.device
            + QStringLiteral(". Peça ao administrador para incluir o seu usuário no grupo dialout "
                             "(sudo adduser nobody dialout) e entre de novo na sessão.\n--\n"));
}

TEST_F(PortPermission, NoOneButItsOwnerMayOpenIt_TheMessageAsksForAccess)
{
    Terminal terminal;
    ASSERT_FALSE(terminal.device.isEmpty());
    const QByteArray node = QFile::encodeName(terminal.device);
    if (asRoot)
        ASSERT_EQ(::chown(node.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(node.constData(), asRoot ? 0600 : 0), 0);

    const ProbeRun r = run(terminal.device);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
        kPortMessage + QStringLiteral("\n\nSem permissão para abrir ") + terminal.device
            + QStringLiteral(". Peça ao administrador para dar ao seu usuário (") + user
            + QStringLiteral(") permissão de leitura e escrita nesse dispositivo.\n--\n"));
}

TEST_F(PortPermission, AMissingDeviceKeepsThePortMessageAlone)
{
    const ProbeRun r = run(folder.filePath(QStringLiteral("COM9")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, kPortMessage + QStringLiteral("\n--\n"));
}
