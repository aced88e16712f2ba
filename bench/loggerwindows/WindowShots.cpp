// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the logger windows against the simulated meter's demonstration
// memory, for a look at their layout: the `Memory` window after the download
// and `DataListdB` with a data set with a pause and one of statistics records.
//
//   logger_window_shots [DIRECTORY]      (default /tmp/shots)
#include "BenchSupport.h"
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "sim/DemoLogger.h"
#include "sim/MeterSimulator.h"
#include "sim/SimSerialPort.h"
#include "views/logger/DataListWindow.h"
#include "views/logger/LoggerCommand.h"
#include "views/logger/MemoryWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace audrel;

namespace {

bool shoot(QWidget* window, const QString& path)
{
    QCoreApplication::processEvents();
    const bool ok = window && window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(folder);

    sim::MeterSimulator meter;
    meter.setLoggerImage(sim::demoLoggerImage(), 2);
    QTemporaryDir dir;
    bench::PrintingDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    if (!program.start(1, QStringLiteral("sim")))
        return 1;
    platform::waitUntil([&] { return program.session()->poller().cycles() >= 1; }, 5.0);
    program.panel()->runCommand(QStringLiteral("Logger"));
    auto* command = program.panel()->findChild<views::LoggerCommand*>();

    bool ok = shoot(command->memoryWindow(), folder + QStringLiteral("/memory.png"));
    command->showDataSet(1);
    ok &= shoot(command->dataListWindow(), folder + QStringLiteral("/datalist-pause.png"));
    command->showDataSet(3);
    ok &= shoot(command->dataListWindow(), folder + QStringLiteral("/datalist-statistics.png"));
    return ok ? 0 : 1;
}
