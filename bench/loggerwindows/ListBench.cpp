// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a 96-hour data set (345,600 one-second records) in the `DataListdB`
// window of the real program: from the click on its row to the list shown,
// with the core decode apart; and saving it as a logged-data file.
//
//   logger_list_bench [RECORDS]      (default 345600)
#include "BenchSupport.h"
#include "app/Program.h"
#include "logger/DataSetView.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "sim/MeterSimulator.h"
#include "sim/SimSerialPort.h"
#include "views/DataListView.h"
#include "views/logger/DataListWindow.h"
#include "views/logger/LoggerCommand.h"
#include "views/logger/MemoryWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace audrel;

namespace {

// Builds a logger memory holding one data set of RECORDS one-second records and downloads it
// through the real program over an in-process simulated port. It then times, five times over, the
// core decode, the listing in the data list window up to its first paint, and the save of the list
// to a file, and prints the median of each. median takes its vector by value and sorts that copy,
// returning the middle element, the upper of the two middles for an even count. It needs at least
// one value, which kRuns provides.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto records = std::size_t(argc > 1 ? std::atoll(argv[1]) : 345600);
    constexpr int kRuns = 5;

    sim::MeterSimulator meter;
    const QByteArray dump = sim::logger::buildImage(
        {bench::levelDataSet(1, records, 14)}, sim::logger::Trailer::Full);
    // The same capacity arithmetic as the download bench: dump plus 3584 bytes in 65535-byte
    // units, plus one, capped at 255.
    const int capacityUnits = int(std::min<qsizetype>((dump.size() + 3584) / 65535 + 1, 255));
    meter.setLoggerImage(dump, std::uint8_t(capacityUnits));

    QTemporaryDir dir;
    bench::PrintingDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    if (!program.start(1, QStringLiteral("sim")))
        return 1;
    // The wait's result is not checked here; if no cycle completes within 5 s, the Logger command
    // still runs and the check below stops a failed download.
    platform::waitUntil([&] { return program.session()->poller().cycles() >= 1; }, 5.0);
    program.panel()->runCommand(QStringLiteral("Logger"));
    auto* command = program.panel()->findChild<views::LoggerCommand*>();
    // The image was built from a single data set, so anything other than exactly one listed set
    // means the download went wrong.
    if (!command->memoryWindow() || command->scan().dataSets.size() != 1) {
        std::fprintf(stderr, "the download did not complete\n");
        return 1;
    }

    std::vector<double> decodes, listings, saves;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clockDecode;
        clockDecode.start();
        // Decoding is timed on its own and its result discarded, so the core cost can be set
        // beside the full listing figure.
        const auto view = logger::decodeDataSet(command->scan(), 1, 140);
        decodes.push_back(double(clockDecode.nsecsElapsed()) / 1e9);

        QElapsedTimer clockList;
        clockList.start();
        command->showDataSet(1);
        // Without this, the listing time would stop before the window is drawn.
        QCoreApplication::processEvents(); // the window's first paint
        listings.push_back(double(clockList.nsecsElapsed()) / 1e9);

        views::DataListWindow* list = command->dataListWindow();
        // A list with fewer samples than records means the timing covered an incomplete listing,
        // so the run stops.
        if (!list || list->body().sampleCount() != qsizetype(records)) {
            std::fprintf(stderr, "the list is incomplete\n");
            return 1;
        }
        // Each run's save dialog returns the same path, so every save overwrites set.dosi and the
        // size printed below is that of the last run.
        dialogs.saveAnswer = dir.filePath(QStringLiteral("set.dosi"));
        QElapsedTimer clockSave;
        clockSave.start();
        list->save();
        saves.push_back(double(clockSave.nsecsElapsed()) / 1e9);
    }

    std::printf("listing a logged data set in DataListdB, %zu records, median of %d runs\n",
        records, kRuns);
    std::printf("  core decode (records, summary):   %.3f s\n", median(decodes));
    std::printf("  click to list shown (all of it):  %.3f s (goal < 1 s)\n", median(listings));
    std::printf("  save as \"Data Logger vOZ\" file:  %.3f s (%.1f MB)\n", median(saves),
        double(QFileInfo(dir.filePath(QStringLiteral("set.dosi"))).size()) / 1e6);
    return 0;
}
