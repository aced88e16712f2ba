// SPDX-License-Identifier: GPL-3.0-or-later
// The program when the server of its pseudo-terminal goes away: the whole
// program (port, link, poll, main window) against audrel-metersim, first
// polling the live meter (the floor), then with the simulator killed. Prints
// the CPU the program uses in each phase, as a share of one core, and how
// long it took to show the port message. Then the same during a recording:
// the CPU while the program waits for the adapter, and how long after the
// simulator is back at the same link the recording takes samples again.
//
//   lost_port_bench [SECONDS] [path/to/audrel-metersim]
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/PortNames.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

using namespace audrel;

constexpr int kPort = 15;

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU time and wall time over a stretch of the run.
class Stretch
{
public:
    Stretch()
        : m_cpuStart(processCpuSeconds())
    {
        m_wall.start();
    }
    [[nodiscard]] double seconds() const { return double(m_wall.nsecsElapsed()) / 1e9; }
    [[nodiscard]] double cpu() const { return processCpuSeconds() - m_cpuStart; }
    [[nodiscard]] double coreShare() const { return cpu() / seconds() * 100.0; }

private:
    double m_cpuStart;
    QElapsedTimer m_wall;
};

void printStretch(const char* what, const Stretch& stretch)
{
    std::printf("  %-34s %6.2f s wall, %7.3f s CPU, %6.2f %% of one core\n", what,
        stretch.seconds(), stretch.cpu(), stretch.coreShare());
}

bool startSimulator(QProcess& meter, const QString& simulator)
{
    meter.start(simulator, {QStringLiteral("--port"), QStringLiteral("COM%1").arg(kPort)});
    if (!meter.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(simulator));
        return false;
    }
    return platform::waitUntil(
        [] { return QFileInfo(platform::portLinkPath(kPort)).exists(); }, 5.0);
}

// A recording while the simulator is killed and started again: the program
// waits for it, trying the port once a second.
bool waitingForTheAdapter(const QString& simulator, double seconds)
{
    QProcess meter;
    if (!startSimulator(meter, simulator))
        return false;
    QTemporaryDir folder;
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<platform::QtSerialPort>(), dialogs, clock);
    program.setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    if (!program.start(kPort, platform::deviceForPort(kPort))
        || !platform::waitUntil([&] { return program.session()->poller().cycles() >= 1; }, 5.0)) {
        std::fprintf(stderr, "the meter does not answer the poll\n");
        return false;
    }
    dialogs.saveAnswers = {folder.filePath(QStringLiteral("rec.dosi"))};
    program.panel()->runCommand(QStringLiteral("Save"));
    QLabel* count = program.panel()->countLabel();
    platform::waitUntil([&] { return count->text().toInt() >= 2; }, 5.0);

    std::printf("a recording while the simulator is killed and started again\n");
    ::kill(pid_t(meter.processId()), SIGKILL);
    meter.waitForFinished(5000);
    platform::waitUntil([&] { return program.isWaitingForPort(); }, 5.0);
    Stretch waiting;
    platform::WaitSeconds(seconds);
    printStretch("waiting for the adapter:", waiting);

    const int before = count->text().toInt();
    QElapsedTimer back;
    back.start();
    if (!startSimulator(meter, simulator))
        return false;
    const bool resumed = platform::waitUntil([&] { return count->text().toInt() > before; }, 10.0);
    std::printf("  %-34s %6.2f s (%s)\n",
        "back until the next sample:", double(back.elapsed()) / 1000.0,
        resumed ? "the same recording goes on" : "NOT RESUMED");
    program.panel()->runCommand(QStringLiteral("Save"));
    meter.kill();
    meter.waitForFinished(5000);
    return resumed;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const QString simulator = argc > 2
        ? QString::fromLocal8Bit(argv[2])
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../sim/audrel-metersim");

    // The simulator's COMn link goes into a folder of this run: a killed
    // simulator cannot remove it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QProcess meter;
    meter.start(simulator, {QStringLiteral("--port"), QStringLiteral("COM%1").arg(kPort)});
    if (!meter.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(simulator));
        return 1;
    }
    platform::waitUntil([] { return QFileInfo(platform::portLinkPath(kPort)).exists(); }, 5.0);

    QTemporaryDir folder;
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<platform::QtSerialPort>(), dialogs, clock);
    program.setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    QSignalSpy finished(&program, &app::Program::finished);
    if (!program.start(kPort, platform::deviceForPort(kPort))) {
        std::fprintf(stderr, "cannot open the simulator's port\n");
        return 1;
    }
    if (!platform::waitUntil([&] { return program.session()->poller().cycles() >= 1; }, 5.0)) {
        std::fprintf(stderr, "the meter does not answer the poll\n");
        return 1;
    }

    std::printf(
        "program over a pseudo-terminal whose server is killed, %.1f s per phase\n", seconds);
    Stretch floor;
    platform::WaitSeconds(seconds);
    printStretch("polling the live meter (floor):", floor);

    Stretch lost;
    ::kill(pid_t(meter.processId()), SIGKILL);
    meter.waitForFinished(5000);
    const bool ended = platform::waitUntil([&] { return finished.count() > 0; }, seconds);
    const double toMessage = lost.seconds();
    const double cpuToMessage = lost.cpu();
    platform::WaitSeconds(seconds - toMessage);
    if (ended) {
        std::printf("  %-34s %6.3f s wall, %7.3f s CPU\n",
            "server killed until the message:", toMessage, cpuToMessage);
        std::printf("  message: \"%s\"\n", qPrintable(dialogs.messages.back().text));
    } else {
        std::printf("  no message within %.1f s of the server's end (LblCOM: %s)\n", seconds,
            qPrintable(program.panel()->findChild<QLabel*>(QStringLiteral("LblCOM"))->text()));
    }
    printStretch("after the server's end:", lost);
    std::printf(
        "  port still open:                   %s\n", program.port().isOpen() ? "yes" : "no");
    return waitingForTheAdapter(simulator, seconds) ? 0 : 1;
}
