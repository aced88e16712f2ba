// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-metersim: the simulated meter on a pseudo-terminal, linked as
// <config>/audrel/ports/COMn so that the program finds it under that name.
//
//   audrel-metersim [--port COM1] [--scenario constant:85.3|cycle:70,80,95.5|walk:SEED]
//                   [--settings BYTE] [--logger-demo] [--mute-after SECONDS]
//                   [--no-pace] [--print-link]
//
// Runs until SIGINT or SIGTERM, then removes the link.
#include "AudrelVersion.h"
#include "DemoLogger.h"
#include "MeterSimulator.h"
#include "PtyServer.h"
#include "platform/PortNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using audrel::sim::LevelScenario;
using audrel::sim::MeterSimulator;
using audrel::sim::PtyServer;

// Used for both stdout and stderr.
void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
    std::fflush(stream); // a script reading our output must see it at once
}

// The COMn link to the pseudo-terminal; removed again when this goes, unless
// another server has taken the name meanwhile.
class PortLink
{
public:
    // Only stores the paths. The link is made by create(), so the destructor removes nothing if
    // create() was never called or failed.
    PortLink(QString linkPath, QString target)
        : m_link(std::move(linkPath))
        , m_target(std::move(target))
    { }
    ~PortLink()
    {
        // The link is removed only if this object made it and it still points at this server's
        // device, so a link since taken by another server survives.
        if (m_created && QFileInfo(m_link).symLinkTarget() == m_target)
            QFile::remove(m_link);
    }
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    [[nodiscard]] bool create(QString* error)
    {
        const QFileInfo old(m_link);
        // The ports folder may not exist yet; mkpath creates every missing folder on the way.
        if (!QDir().mkpath(old.absolutePath())) {
            *error = QStringLiteral("cannot create the folder %1").arg(old.absolutePath());
            return false;
        }
        // An existing link, whatever its target, is replaced. A regular file or folder under that
        // name is left alone and reported.
        if (old.isSymLink()) {
            QFile::remove(m_link);
        } else if (old.exists()) {
            *error = QStringLiteral("%1 exists and is no link; not replacing it").arg(m_link);
            return false;
        }
        if (!QFile::link(m_target, m_link)) {
            *error = QStringLiteral("cannot create the link %1").arg(m_link);
            return false;
        }
        // Set only once the link exists, so after a failed create the destructor has nothing to
        // remove.
        m_created = true;
        return true;
    }

private:
    QString m_link;
    QString m_target;
    bool m_created = false;
};

// SIGINT and SIGTERM end the event loop, so that the link is removed. A signal
// handler may only touch plain data, hence the one file-level descriptor: the
// handler writes a byte into a socket pair that the event loop watches.
int s_signalWriteEnd = -1;

void onSignal(int)
{
    // Only write() is called here, which POSIX allows inside a signal handler. The byte's value is
    // never looked at.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(s_signalWriteEnd, &byte, 1);
}

class QuitOnSignal
{
public:
    QuitOnSignal()
    {
        // Without the socket pair no handlers are installed, so both signals keep their default
        // action.
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0)
            return;
        // m_fds[0] is the handler's write end; m_fds[1] is the read end the event loop watches.
        s_signalWriteEnd = m_fds[0];
        m_notifier = std::make_unique<QSocketNotifier>(m_fds[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            // Drains the byte so the notifier does not fire again for it. quit() then makes exec()
            // return, and main's locals, the link included, are destroyed.
            [[maybe_unused]] const auto count = ::read(m_fds[1], &byte, 1);
            QCoreApplication::quit();
        });
        struct sigaction action
        {
        };
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART resumes system calls the signal interrupts instead of letting them fail with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
    }
    ~QuitOnSignal()
    {
        // Default actions come back before the write end is cleared and closed, so a late signal
        // gets its default action instead of a write.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        m_notifier.reset();
        s_signalWriteEnd = -1;
        for (const int fd : m_fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

private:
    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// "145" or "0x91".
std::optional<std::uint8_t> byteFromText(const QString& text)
{
    bool ok = false;
    // A "0x" prefix in either case selects base 16 for the rest. "145" and "0x91" both give 145;
    // "256" and "0x1FF" are refused.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const uint value = (hex ? text.mid(2) : text).toUInt(&ok, hex ? 16 : 10);
    if (!ok || value > 255)
        return std::nullopt;
    return std::uint8_t(value);
}

// Returns 1 so that main can return the result as its exit code.
int fail(const QString& message)
{
    printLine(stderr, QStringLiteral("audrel-metersim: %1").arg(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("audrel-metersim"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(audrel::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a simulated noise dosimeter on a pseudo-terminal linked as COMn."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("The port name to take, COM1 to COM16."), QStringLiteral("COMn"),
        QStringLiteral("COM1"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
        QStringLiteral("What the meter measures: constant:85.3, cycle:70,80,95.5 or walk:SEED."),
        QStringLiteral("scenario"), QStringLiteral("constant:85.3"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("The settings byte of the status frame (decimal or 0x hex)."),
        QStringLiteral("byte"));
    const QCommandLineOption loggerOption(QStringLiteral("logger-demo"),
        QStringLiteral("Fill the logger memory with demonstration data."));
    const QCommandLineOption muteOption(QStringLiteral("mute-after"),
        QStringLiteral("Stop answering after this many seconds."), QStringLiteral("seconds"));
    const QCommandLineOption noPaceOption(QStringLiteral("no-pace"),
        QStringLiteral("Send replies at once instead of at 19200 baud."));
    const QCommandLineOption printLinkOption(QStringLiteral("print-link"),
        QStringLiteral("Print only the link path (one line) instead of the device and link."));
    parser.addOptions({portOption, scenarioOption, settingsOption, loggerOption, muteOption,
        noPaceOption, printLinkOption});
    parser.process(app);

    const int portNumber = audrel::platform::portNumberFromName(parser.value(portOption));
    // A port number of 0 is taken as a name outside COM1 to COM16.
    if (portNumber == 0)
        return fail(
            QStringLiteral("unknown port %1 (COM1 to COM16)").arg(parser.value(portOption)));
    const auto scenario = LevelScenario::parse(parser.value(scenarioOption));
    if (!scenario)
        return fail(QStringLiteral("unknown scenario %1").arg(parser.value(scenarioOption)));

    MeterSimulator meter(*scenario);
    if (parser.isSet(settingsOption)) {
        const auto settings = byteFromText(parser.value(settingsOption));
        if (!settings)
            return fail(QStringLiteral("the settings byte must be 0 to 255"));
        meter.setSettings(*settings);
    }
    if (parser.isSet(loggerOption)) {
        meter.setLoggerImage(audrel::sim::demoLoggerImage());
        printLine(stderr,
            QStringLiteral("audrel-metersim: logger memory holds %1 bytes of demo data")
                .arg(meter.loggerImage().size()));
    }
    // Lives in main's scope, so it outlasts the event loop. It is started only when --mute-after
    // is given.
    QTimer muteTimer;
    if (parser.isSet(muteOption)) {
        bool ok = false;
        const double seconds = parser.value(muteOption).toDouble(&ok);
        // Non-numbers and negatives are refused. 2.5 gives a 2500 ms timer; 0 mutes on the first
        // pass of the event loop.
        if (!ok || seconds < 0)
            return fail(QStringLiteral("--mute-after takes a number of seconds"));
        muteTimer.setSingleShot(true);
        QObject::connect(&muteTimer, &QTimer::timeout, [&meter] {
            // Only the meter's answers stop; the server keeps running.
            meter.faults().mute = true;
            printLine(stderr, QStringLiteral("audrel-metersim: the meter stopped answering"));
        });
        muteTimer.start(std::chrono::milliseconds(qRound64(seconds * 1000)));
    }

    // Before the link exists: a signal from then on must remove it again.
    const QuitOnSignal quitOnSignal;
    PtyServer server(meter);
    // Pacing is on unless --no-pace is given, and is set before start().
    server.setPacing(!parser.isSet(noPaceOption));
    QString error;
    if (!server.start(&error))
        return fail(error);
    // Declared after the server, so it is destroyed first and removes the link while the
    // pseudo-terminal is still open.
    PortLink link(audrel::platform::portLinkPath(portNumber), server.devicePath());
    if (!link.create(&error))
        return fail(error);

    const QString linkPath = audrel::platform::portLinkPath(portNumber);
    // --print-link prints the link path alone on one line; otherwise both the device and the link
    // are printed.
    if (parser.isSet(printLinkOption)) {
        printLine(stdout, linkPath);
    } else {
        printLine(stdout, QStringLiteral("device %1").arg(server.devicePath()));
        printLine(stdout, QStringLiteral("link %1").arg(linkPath));
    }
    // exec() returns after SIGINT or SIGTERM through quitOnSignal, and its value becomes the exit
    // code.
    return QCoreApplication::exec();
}
