// SPDX-License-Identifier: GPL-3.0-or-later
// The Logger command, the `Memory` window and the `DataListdB` window of the
// real program against the simulated meter, offscreen.
#include "app/Program.h"
#include "files/CsvExport.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"
#include "library/Library.h"
#include "library/LibraryThread.h"
#include "library/MeasurementFacts.h"
#include "logger/DataSetView.h"
#include "logger/DumpCollector.h"
#include "logger/HandImages.h"
#include "logger/ImageScan.h"
#include "monitor/ClickableLabel.h"
#include "monitor/LibraryAutoAdd.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "sim/MeterSimulator.h"
#include "sim/SimSerialPort.h"
#include "sim/logger/LoggerImageBuilder.h"
#include "support/ScriptedDialogs.h"
#include "views/BusyMessages.h"
#include "views/DataListView.h"
#include "views/PauseArea.h"
#include "views/SampleColumns.h"
#include "views/SettingsPanels.h"
#include "views/SummaryGrid.h"
#include "views/logger/DataListWindow.h"
#include "views/logger/LoggerCommand.h"
#include "views/logger/MemoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace audrel;
namespace gen = audrel::sim::logger;

namespace {

// The default library starts empty: what an earlier run kept proves nothing.
void forgetLibrary()
{
    // Removes the database at the default path and the same path with "-wal" and "-shm" added, so
    // nothing of an earlier run stays beside it; a missing file is simply not removed.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(library::defaultDatabasePath() + QLatin1String(suffix));
}

// A data file the program saved is kept in the default library, once the
// library has answered: it takes the file on a thread of its own.
void expectInLibrary(const QByteArray& bytes)
{
    // The file is stored on a library thread, so the lookup waits, for up to 20 s, until no
    // LibraryThread named kLibraryAddName under any top-level window has work pending. Looking
    // earlier could miss a file that is about to be added.
    ASSERT_TRUE(platform::waitUntil(
        [] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QObject* add :
                    top->findChildren<QObject*>(QString::fromLatin1(monitor::kLibraryAddName))) {
                    // Other objects carrying the same name fail the cast and are skipped.
                    const auto* worker = dynamic_cast<library::LibraryThread*>(add);
                    if (worker && worker->pending() > 0)
                        return false;
                }
            }
            return true;
        },
        20.0));
    // An empty path opens the default library, the same one forgetLibrary() clears. The file is
    // then found by the SHA-256 of its bytes, and its stored bytes must match exactly.
    library::Library kept;
    ASSERT_TRUE(kept.open(QString())) << qPrintable(kept.lastError().inEnglish);
    const std::optional<qint64> id = kept.findFile(library::sha256Of(bytes));
    ASSERT_TRUE(id) << qPrintable(kept.lastError().inEnglish);
    EXPECT_EQ(kept.fileBytes(*id), bytes);
}

// A data set of 2-byte level records.
gen::DataSet levelSet(std::uint8_t intervalCode, std::size_t records, unsigned seed)
{
    // Levels are 600 + (seed × 31 + i × 17) mod 700 tenths, so they run from 60.0 to 129.9 dB. For
    // seed 2, record 0 is 662 (66.2 dB) and record 1 is 679. The summary is computed from these
    // levels and the interval's seconds.
    gen::DataSet set;
    set.intervalCode = intervalCode;
    for (std::size_t i = 0; i < records; ++i)
        set.levels.push_back(std::uint16_t(600 + (seed * 31 + i * 17) % 700));
    set.summary = gen::summaryOf(set.levels, gen::intervalSeconds(intervalCode));
    return set;
}

// Four data sets: 10 s with a pause, 1 s on another day in C/Fast/130,
// 1 min in statistics records, 60 min with two pauses.
std::vector<gen::DataSet> surveySets()
{
    std::vector<gen::DataSet> sets;
    sets.push_back(levelSet(4, 30, 1)); // 10 s
    sets[0].pauses = {{12, 125, 185}}; // records at 130..180 s move on past 185 s
    sets.push_back(levelSet(1, 500, 2)); // 1 s
    sets[1].day = 15;
    sets[1].hour = 13;
    sets[1].minute = 30;
    sets[1].second = 59;
    sets[1].settingsByte = 0x25; // Fast, C, 60-130
    sets.push_back(levelSet(8, 40, 3)); // 1 min: 50-byte records
    sets.push_back(levelSet(15, 3, 4)); // 60 min: 50-byte records
    // Two pauses: after record 0, from 0 s to 100 s, and after record 1, from 3700 s to 3800 s.
    sets[3].pauses = {{0, 0, 100}, {1, 3700, 3800}};
    return sets;
}

// The memory grid row, tab-joined: number, 20yy/mm/dd hh:mm:ss with every field padded to two
// digits, interval in seconds, and record count. For the second survey set this is "2\t2013/10/15
// 13:30:59\t1\t500".
QString expectedRow(int number, const gen::DataSet& set)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1\t20%2/%3/%4 %5:%6:%7\t%8\t%9")
        .arg(number)
        .arg(two(set.year), two(set.month), two(set.day), two(set.hour), two(set.minute),
            two(set.second))
        .arg(gen::intervalSeconds(set.intervalCode))
        .arg(set.levels.size());
}

// The real Program runs over a SimSerialPort attached to the simulated meter, with scripted
// dialogs, the system clock, and a temporary folder for every file the tests write.
struct LoggerFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    sim::SimSerialPort* port = nullptr;
    std::unique_ptr<app::Program> program;
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
        // The raw pointer must be taken before the unique_ptr is moved into Program, because
        // simPort is empty after the move.
        auto simPort = std::make_unique<sim::SimSerialPort>(meter);
        port = simPort.get();
        program = std::make_unique<app::Program>(std::move(simPort), dialogs, clock);
        program->setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        // Nothing is checked until a first poll cycle has run, because the tests read the live
        // range from state().
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        // One poll cycle first, so the live range is known.
        ASSERT_TRUE(
            platform::waitUntil([&] { return program->session()->poller().cycles() >= 1; }, 4.0));
    }

    monitor::PanelWindow& panel() { return *program->panel(); }
    state::ProgramState& state() { return program->state(); }
    views::LoggerCommand& command()
    {
        return *panel().findChild<views::LoggerCommand*>(QStringLiteral("LoggerCommand"));
    }
    views::MemoryWindow* memory() { return command().memoryWindow(); }
    views::DataListWindow* dataList() { return command().dataListWindow(); }

    // The meter's commands other than the live poll's.
    QByteArray commandLetters()
    {
        QByteArray letters;
        for (const auto& c : meter.commands()) {
            if (c.letter != 'F' && c.letter != '`')
                letters += c.letter;
        }
        return letters;
    }

    bool pollRunning() { return program->session()->poller().isRunning(); }

    // Loads the image and capacity code into the simulated meter and clears its wire log, so
    // commandLetters() shows only this command's traffic. The tests read the outcome as soon as
    // runCommand returns.
    void download(const QByteArray& dump, std::uint8_t capacityCode = 2)
    {
        meter.setLoggerImage(dump, capacityCode);
        meter.clearWireLog();
        panel().runCommand(QStringLiteral("Logger"));
    }

    template<typename T> T* find(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString label(QWidget* window, const char* name) { return find<QLabel>(window, name)->text(); }

    // Clicks the centre of the cell in the grid's viewport; an invalid rectangle, for example for
    // a cell out of view, fails the test.
    void clickCell(QTableView* grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

} // namespace

TEST_F(LoggerFixture, EmptyMemoryShowsItsMessageAndNoWindow)
{
    // An empty image makes the status reply report an empty memory. Only 'A' is sent, an
    // information box appears, and no window opens.
    download(QByteArray());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Não há dados armazenados na memória!"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(memory(), nullptr);
    EXPECT_EQ(commandLetters(), QByteArray("A"));
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_FALSE(state().memoryWindowOpen);
    EXPECT_TRUE(pollRunning());
}

TEST_F(LoggerFixture, PointerPastTheCapacityIsRefusedBeforeAnyDump)
{
    // A 128 K memory (2 x 65535 bytes) whose pointer says 200,000: the
    // program used to fetch 196,416 bytes the meter never held.
    download(QByteArray(200000 - 3584, '\x55'), 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
        QString::fromUtf8("O medidor informou um endereço de memória inválido."));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(memory(), nullptr);
    EXPECT_EQ(commandLetters(), QByteArray("A"));
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(pollRunning());
}

TEST_F(LoggerFixture, MalformedStatusReplySearchesWithoutWindow)
{
    const QByteArray dump = gen::buildImage(surveySets(), gen::Trailer::Full);
    // Each case breaks only the status reply. No window opens and no message appears; instead the
    // poller is left searching for the meter.
    const std::pair<const char*, std::function<void(sim::Faults&)>> cases[] = {
        {"5 bytes", [](sim::Faults& f) { f.replyCut = 5; }},
        {"7 bytes", [](sim::Faults& f) { f.extraBytes = 1; }},
        {"no STX", [](sim::Faults& f) { f.framing = sim::FramingFault::BadStart; }},
        {"no ETX", [](sim::Faults& f) { f.framing = sim::FramingFault::BadEnd; }},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        fault(meter.faults());
        download(dump);
        EXPECT_EQ(memory(), nullptr);
        EXPECT_EQ(commandLetters(), QByteArray("A"));
        EXPECT_TRUE(program->session()->poller().isSearching());
        EXPECT_TRUE(dialogs.messages.empty());

        // Clearing the faults lets the poller find the meter again within 4 s, so each case starts
        // on a working line.
        meter.faults() = sim::Faults();
        ASSERT_TRUE(platform::waitUntil(
            [&] { return !program->session()->poller().isSearching() && !state().dialogOpen; },
            4.0));
        EXPECT_TRUE(pollRunning());
    }
}

TEST_F(LoggerFixture, DownloadListsEveryDataSetOfBothLayouts)
{
    const auto sets = surveySets();
    for (const auto trailer : {gen::Trailer::Full, gen::Trailer::Compact}) {
        SCOPED_TRACE(trailer == gen::Trailer::Full ? "full" : "compact");
        const QByteArray dump = gen::buildImage(sets, trailer);
        download(dump);
        ASSERT_TRUE(memory());
        ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messages[0].text);
        EXPECT_TRUE(memory()->isVisible());
        EXPECT_EQ(memory()->windowTitle(), QStringLiteral("Registrador de dados"));
        // Besides the poll, exactly two commands reach the meter: 'A' and then 'I'.
        EXPECT_EQ(commandLetters(), QByteArray("AI"));

        EXPECT_EQ(label(memory(), "SSPanel1"), QString::fromUtf8("Memória"));
        EXPECT_EQ(label(memory(), "SSPanel2"), QStringLiteral("Restante"));
        EXPECT_EQ(label(memory(), "LblSize"), QStringLiteral("128 K"));
        // Remaining space is the capacity, 2 × 65535, minus the pointer, 3584 plus the dump
        // length, in K of 1024 bytes with one decimal.
        const double left = (2 * 65535.0 - (3584.0 + double(dump.size()))) / 1024.0;
        EXPECT_EQ(
            label(memory(), "LblRemain"), QString::number(left, 'f', 1) + QStringLiteral(" K"));
        auto* progress = find<QProgressBar>(memory(), "SSMessage");
        EXPECT_EQ(progress->text(), QStringLiteral("Dados Gravados"));

        auto* grid = find<QTableView>(memory(), "GridSet");
        const QStringList headers {QStringLiteral("Dado"), QStringLiteral("Data Tempo"),
            QStringLiteral("Amostragem"), QString::fromUtf8("Gravações")};
        for (int c = 0; c < headers.size(); ++c) {
            EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
            // Every header, and for the date column the width of a full date-time text, must fit
            // its column.
            EXPECT_GE(grid->columnWidth(c),
                grid->fontMetrics().horizontalAdvance(
                    c == 1 ? QStringLiteral("AAAA/AA/AA AA:AA:AA") : headers[c]));
        }
        ASSERT_EQ(memory()->dataSetRowCount(), int(sets.size()));
        for (int n = 0; n < int(sets.size()); ++n) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << memory()->cell(n, c);
            EXPECT_EQ(cells.join(QLatin1Char('\t')), expectedRow(n + 1, sets[std::size_t(n)]));
        }

        EXPECT_FALSE(state().dialogOpen);
        EXPECT_TRUE(state().memoryWindowOpen);
        EXPECT_TRUE(pollRunning());

        // A second Logger command while the window is open does nothing.
        meter.clearWireLog();
        panel().runCommand(QStringLiteral("Logger"));
        EXPECT_EQ(commandLetters(), QByteArray());

        memory()->close();
        EXPECT_FALSE(state().memoryWindowOpen);
        // Closing only schedules the deletion; memory() reads null once the posted DeferredDelete
        // events have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(memory(), nullptr);
    }
}

TEST_F(LoggerFixture, DumpAtLineRateShowsProgressPerChunk)
{
    const QByteArray dump = gen::buildImage({levelSet(1, 700, 5)}, gen::Trailer::Full); // 1.5 KB
    // With pacing on, the port delivers bytes at line rate, so the dump arrives in many small
    // chunks instead of at once.
    port->setPacing(true);

    // The window appears once the status reply is in; from then on every
    // value its progress display takes is recorded.
    QList<int> values;
    QMetaObject::Connection watch;
    QTimer follow;
    follow.setInterval(1);
    // The window is created inside download(), so it cannot be watched beforehand. A 1 ms timer
    // connects to its progress display as soon as it exists, and watch stops it from connecting
    // twice.
    QObject::connect(&follow, &QTimer::timeout, [&] {
        if (memory() && !watch) {
            watch = QObject::connect(memory()->progressDisplay(), &QProgressBar::valueChanged,
                [&](int v) { values << v; });
        }
    });
    follow.start();
    download(dump);
    follow.stop();

    ASSERT_TRUE(memory());
    EXPECT_EQ(memory()->dataSetRowCount(), 1);
    EXPECT_EQ(memory()->cell(0, 3), QStringLiteral("700"));
    // At 1920 bytes a second in chunks of about 19 bytes: many rising steps,
    // the last at 100 %, then the flood display goes off.
    EXPECT_GE(values.size(), 20);
    // All values but the last rise; the next to last is 100, and the last is 0 when the display is
    // cleared.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));
    EXPECT_EQ(values.value(values.size() - 2), 100);
    EXPECT_EQ(values.value(values.size() - 1), 0);
}

TEST_F(LoggerFixture, ClosingTheWindowCancelsTheDownloadAndLeavesTheLineClean)
{
    const auto sets = surveySets();
    const QByteArray dump = gen::buildImage(sets, gen::Trailer::Full); // 1.9 s at line rate
    port->setPacing(true);
    // The window is closed once a fifth of the memory has come.
    bool closed = false;
    QTimer closer;
    closer.setInterval(5);
    // Closes the window once, as soon as its progress reaches 20 %.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!closed && memory() && memory()->progressDisplay()->value() >= 20) {
            closed = true;
            memory()->close();
        }
    });
    closer.start();
    QElapsedTimer took;
    took.start();
    download(dump);
    closer.stop();

    ASSERT_TRUE(closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(memory(), nullptr);
    EXPECT_FALSE(state().memoryWindowOpen);
    EXPECT_TRUE(dialogs.messages.empty());
    // A cancelled download leaves no scanned data sets.
    EXPECT_TRUE(command().scan().dataSets.empty());
    // The meter sends the rest of its memory whatever the program does: the
    // command let it pass before giving the line back, and sent nothing
    // meanwhile.
    EXPECT_GE(took.elapsed(), dump.size() * 1000 / sim::SimSerialPort::kLineBytesPerSecond - 250);
    EXPECT_EQ(commandLetters(), QByteArray("AI"));
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(pollRunning());
    // The poll's replies are read whole again: no dump byte is left to be
    // taken for a status frame.
    const auto cycles = program->session()->poller().cycles();
    ASSERT_TRUE(platform::waitUntil(
        [&] { return program->session()->poller().cycles() >= cycles + 4; }, 4.0));
    EXPECT_FALSE(program->session()->poller().isSearching());

    // A new download runs as on a fresh line.
    port->setPacing(false);
    download(dump);
    ASSERT_TRUE(memory());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(memory()->dataSetRowCount(), int(sets.size()));
}

// While the meter sends its memory, the window's clickable parts say why
// they wait, in a notice that does not hold up the transfer; the transfer
// ends as it would have.
TEST_F(LoggerFixture, ClicksDuringADownloadAreToldToWait)
{
    const QByteArray dump = gen::buildImage({levelSet(1, 700, 5)}, gen::Trailer::Full); // 1.5 KB
    port->setPacing(true);
    bool clicked = false;
    QTimer follow;
    follow.setInterval(1);
    // At 20 % progress, one click on the remaining-space label and one request to list data set 1.
    // Each gets its own kLoggerBusy notice.
    QObject::connect(&follow, &QTimer::timeout, [&] {
        if (clicked || !memory() || memory()->progressDisplay()->value() < 20)
            return;
        clicked = true;
        QTest::mouseClick(find<monitor::ClickableLabel>(memory(), "LblRemain"), Qt::LeftButton);
        command().showDataSet(1);
    });
    follow.start();
    download(dump);
    follow.stop();

    ASSERT_TRUE(clicked);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& message : dialogs.messages) {
        EXPECT_EQ(message.text, views::kLoggerBusy);
        EXPECT_FALSE(message.waited) << "a notice, not a box that waits";
    }
    EXPECT_TRUE(dialogs.confirmTexts.isEmpty()) << "no erase question during the transfer";
    EXPECT_EQ(commandLetters(), QByteArray("AI"));
    ASSERT_TRUE(memory());
    EXPECT_EQ(memory()->dataSetRowCount(), 1);
    // The transfer still finishes and leaves the window not busy, with its one data set listed.
    EXPECT_FALSE(memory()->isBusy());
}

TEST_F(LoggerFixture, EscapeWhileADataSetIsListedSaysWhyTheWindowStays)
{
    download(gen::buildImage({levelSet(1, 700, 5)}, gen::Trailer::Full));
    ASSERT_TRUE(memory());
    ASSERT_TRUE(QTest::qWaitForWindowActive(memory()));
    // As while the listing of a data set turns the event loop.
    memory()->setBusy(true);
    // While busy, Escape leaves the window open and posts one kLoggerBusy notice that does not
    // wait.
    QTest::keyClick(memory(), Qt::Key_Escape);
    ASSERT_TRUE(memory());
    EXPECT_TRUE(memory()->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, views::kLoggerBusy);
    EXPECT_FALSE(dialogs.messages[0].waited) << "a notice: the listing goes on underneath";

    memory()->setBusy(false);
    // Once no longer busy, Escape closes the window and adds no message.
    QTest::keyClick(memory(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(memory());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(LoggerFixture, StalledDumpEndsWithAMessageAndThePollRunsAgain)
{
    const QByteArray dump = gen::buildImage(surveySets(), gen::Trailer::Full);
    // A 300 ms stall limit and a meter that stops after 300 bytes make the stall fire quickly. The
    // expected text comes from a collector fed the same 300 bytes, so the counts in it match.
    command().setStallTimeout(std::chrono::milliseconds(300));
    meter.faults().dumpStopsAfter = 300;
    download(dump);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    logger::DumpCollector expected(dump.size());
    expected.append(dump.first(300));
    EXPECT_EQ(dialogs.messages[0].text, expected.stalledMessage());
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Exclamation);
    // The partial image is not listed.
    ASSERT_TRUE(memory());
    EXPECT_EQ(memory()->dataSetRowCount(), 0);
    EXPECT_TRUE(command().scan().dataSets.empty());
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(pollRunning());
    // After a stall the progress display shows its resting text again.
    EXPECT_EQ(find<QProgressBar>(memory(), "SSMessage")->text(), QStringLiteral("Dados Gravados"));
}

TEST_F(LoggerFixture, BrokenImageListsWhatWasFoundWithAMessage)
{
    // The memory ends 40 bytes into the second data set: its trailer would
    // run past the end.
    const QByteArray whole = gen::buildImage(surveySets(), gen::Trailer::Full);
    // The first data set's length alone, built the same way. Cutting 40 bytes past it puts the
    // second set's trailer out of reach.
    const qsizetype first = gen::buildDataSet(surveySets()[0], gen::Trailer::Full).size();
    const QByteArray dump = whole.first(first + 40);
    download(dump);
    ASSERT_TRUE(memory());
    EXPECT_EQ(memory()->dataSetRowCount(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message box shows the scan's own message, and the one complete data set is still listed.
    EXPECT_EQ(dialogs.messages[0].text, command().scan().message());
    EXPECT_FALSE(dialogs.messages[0].text.isEmpty());
    EXPECT_TRUE(pollRunning());
}

TEST_F(LoggerFixture, RowClickListsTheDataSetInDataList)
{
    const auto sets = surveySets();
    const QByteArray dump = gen::buildImage(sets, gen::Trailer::Full);
    download(dump);
    ASSERT_TRUE(memory());
    auto* grid = find<QTableView>(memory(), "GridSet");

    meter.clearWireLog();
    clickCell(grid, 0, 2); // any column picks the data set of its row
    views::DataListWindow* list = dataList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->objectName(), QStringLiteral("DataListdB"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Lista de dados"));
    // Decoding the chosen set works on the downloaded image and sends no command to the meter.
    EXPECT_EQ(commandLetters(), QByteArray()); // a decode talks to nobody
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(pollRunning());
    EXPECT_TRUE(memory()->isVisible());

    // Settings byte 0: Slow, A, 70-140, 3 dB; threshold 80, criterion 85.
    EXPECT_EQ(label(list, "PlFSI"), QStringLiteral("Slow"));
    EXPECT_EQ(label(list, "PlAC"), QStringLiteral("A"));
    EXPECT_EQ(label(list, "PlThreshold"), QStringLiteral("80"));
    EXPECT_EQ(label(list, "PlCriterion"), QStringLiteral("85"));
    EXPECT_EQ(label(list, "PlExchangeRate"), QStringLiteral("3"));
    EXPECT_EQ(label(list, "PlRange"), QStringLiteral("70-140"));
    EXPECT_EQ(label(list, "TitlePeak"), QStringLiteral("Valor de pico"));
    EXPECT_EQ(label(list, "PlCalTime"), QStringLiteral("2013/10/14 08:55:00"));
    EXPECT_EQ(label(list, "PlCaldB"), QStringLiteral("94.0"));
    EXPECT_EQ(label(list, "TitleMax"), QStringLiteral("LSMax dB"));

    // The same dump is decoded directly, with the fixed criterion fallback and the live range top,
    // to compare panels and summary with the window.
    const logger::ScanResult scan
        = logger::scanDump(dump, logger::test::kCriterionAfterStatusFrame);
    const auto view = logger::decodeDataSet(scan, 1, state().live.rangeTop);
    ASSERT_TRUE(view);
    EXPECT_EQ(label(list, "PlPeak"), view->panels().peak);
    EXPECT_EQ(label(list, "PlMax"), view->panels().maximum);
    EXPECT_EQ(list->body().summaryRow(), view->summaryRow());
    EXPECT_EQ(list->body().summaryRow().size(), 15);

    // The pause: shown, one row; records after it stamped past its end.
    EXPECT_TRUE(list->body().pausesShown());
    EXPECT_FALSE(find<QLabel>(list, "PlPause")->isHidden());
    // Set 1 starts at 09:05:00; its pause after record 12 runs from 125 s to 185 s, that is
    // 09:07:05 to 09:08:05, which lasts 00:01:00.
    ASSERT_EQ(list->body().pauseRows().size(), 1);
    EXPECT_EQ(list->body().pauseRows()[0],
        (QStringList {QStringLiteral("1"), QStringLiteral("09:07:05"), QStringLiteral("09:08:05"),
            QStringLiteral("00:01:00")}));
    const files::SampleTable& rows = list->body().samples();
    ASSERT_EQ(rows.size(), 30);
    // Each record is stamped at the end of its interval. Record 1 is at 09:05:10 and record 12 at
    // 120 s, 09:07:00. Record 13 would fall at 130 s but moves 60 s on, past the pause, to
    // 09:08:10.
    EXPECT_EQ(rows.dateTime(0), QStringLiteral("2013/10/14 09:05:10"));
    EXPECT_EQ(rows.dateTime(11), QStringLiteral("2013/10/14 09:07:00"));
    EXPECT_EQ(rows.dateTime(12), QStringLiteral("2013/10/14 09:08:10"));
    // Each row carries its 1-based number and the same level text the decoded view gives.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows.number(i), i + 1);
        ASSERT_EQ(rows.level(i), view->rowLevelText(i)) << i;
    }
    auto* first = find<QTableView>(list, "GridN1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->model()->rowCount(), 30);

    // Another row: the old window goes, a fresh one shows the statistics set.
    QPointer<views::DataListWindow> old = list;
    clickCell(grid, 2, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    list = dataList();
    ASSERT_TRUE(list);
    // Set 3 holds 40 one-minute records with no pause; its first stamp is one minute after the
    // 09:05:00 start.
    EXPECT_EQ(list->body().sampleCount(), 40);
    EXPECT_FALSE(list->body().pausesShown());
    EXPECT_TRUE(find<QLabel>(list, "PlPause")->isHidden());
    EXPECT_EQ(list->body().samples().dateTime(0), QStringLiteral("2013/10/14 09:06:00"));
}

TEST_F(LoggerFixture, UnknownCriterionCodeTakesTheCriterionOfTheLivePoll)
{
    // The first data set carries criterion code 7, which the meter's table
    // does not have; the second carries code 3 (90 dB).
    QByteArray unknown = logger::test::fullLevelSet();
    // Byte 15 of the header holds the criterion code.
    unknown[15] = 0x07;
    const QByteArray dump = unknown + logger::test::fullBlockSet();
    const int rangeTop = state().live.rangeTop;
    // Scanning with 80 and with 85 as the fallback criterion gives different summary rows, so the
    // fallback visibly matters.
    const auto withPoll = logger::decodeDataSet(logger::scanDump(dump, 80), 1, rangeTop);
    const auto withPc = logger::decodeDataSet(logger::scanDump(dump, 85), 1, rangeTop);
    ASSERT_TRUE(withPoll && withPc);
    const auto row
        = [](const QStringList& cells) { return cells.join(QLatin1Char('\t')).toStdString(); };
    ASSERT_NE(row(withPoll->summaryRow()), row(withPc->summaryRow())) << "TWA and LAvg rest on it";

    // The PC's own criterion level, 85 from the start or what the
    // measurement setup chose, plays no part.
    for (const double pcCriterion : {85.0, 90.0}) {
        SCOPED_TRACE(pcCriterion);
        // The PC's criterion is changed, then a fresh poll cycle is awaited, so criterionFromCode
        // has been set from a status frame before the download.
        state().criterionLevel = pcCriterion;
        const qint64 cycles = program->session()->poller().cycles();
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->session()->poller().cycles() > cycles; }, 4.0));
        EXPECT_EQ(state().criterionFromCode, 80); // every status frame decodes as code 0

        download(dump);
        ASSERT_TRUE(memory());
        ASSERT_EQ(command().scan().dataSets.size(), 2u);
        EXPECT_EQ(command().scan().dataSets[0].criterionLevel, 80);
        EXPECT_EQ(command().scan().dataSets[1].criterionLevel, 90);
        // The shared value follows the headers the scan decoded.
        EXPECT_EQ(state().criterionFromCode, 90);

        command().showDataSet(1);
        ASSERT_TRUE(dataList());
        EXPECT_EQ(label(dataList(), "PlCriterion"), QStringLiteral("80"));
        EXPECT_EQ(row(dataList()->body().summaryRow()), row(withPoll->summaryRow()));
        // Both windows are closed and their deletions flushed, so the next iteration starts with
        // no window open.
        dataList()->close();
        memory()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LoggerFixture, SavedDataSetReadsBackUnchanged)
{
    forgetLibrary();
    const auto sets = surveySets();
    download(gen::buildImage(sets, gen::Trailer::Full));
    ASSERT_TRUE(memory());
    for (const int number : {1, 2, 4}) {
        SCOPED_TRACE(number);
        command().showDataSet(number);
        views::DataListWindow* list = dataList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->saveAction()->toolTip(), QStringLiteral("Salvar como"));

        const QString path = dir.filePath(QStringLiteral("set%1.dosi").arg(number));
        // The scripted save dialog returns the queued path.
        dialogs.saveAnswers = {path};
        list->saveAction()->trigger();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Lista de dados"));
        EXPECT_TRUE(pollRunning());
        EXPECT_TRUE(program->session()->recordTimer().isActive());

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QList<QByteArray> lines = bytes.split('\n');
        // The file starts with its first line followed by four empty lines, each ending in "\r\n".
        EXPECT_TRUE(bytes.startsWith("Data Logger vOZ\r\n\r\n\r\n\r\n\r\n"));
        // The saved data set went into the library (the default one, in
        // the test's own data folder) byte for byte.
        expectInLibrary(bytes);
        if (sets[std::size_t(number - 1)].pauses.empty()) {
            EXPECT_EQ(lines.value(13), QByteArray("0\r"));
            EXPECT_EQ(lines.value(14), QByteArray("Times\tPause\tRelease Period\r"));
        }

        // Reading the file back gives the same settings, pauses, statistics, samples and maximum
        // as the window shows.
        const files::DataFileContents back = files::readDataFile(bytes);
        const views::DataListView& body = list->body();
        EXPECT_EQ(back.firstLine, QStringLiteral("Data Logger vOZ"));
        EXPECT_EQ(back.settings, body.settings());
        EXPECT_EQ(back.pauseCount, body.pauseRows().size());
        EXPECT_EQ(back.pauseRows, body.pauseRows());
        EXPECT_EQ(back.statisticsCells, body.summaryRow());
        EXPECT_TRUE(back.samples == body.samples());
        EXPECT_EQ(back.samples.size(), qsizetype(sets[std::size_t(number - 1)].levels.size()));
        EXPECT_EQ(back.maximumTitle, body.maximumTitle());
        EXPECT_EQ(back.maximumValue, body.maximumValue());
    }
}

TEST_F(LoggerFixture, SaveRefusedWhileRecordingAndWriteErrorsReported)
{
    forgetLibrary();
    download(gen::buildImage(surveySets(), gen::Trailer::Full));
    command().showDataSet(1);
    views::DataListWindow* list = dataList();
    ASSERT_TRUE(list);

    // While recording, save refuses before the dialog is shown, so the queued answer stays unused.
    state().recordingActive = true;
    dialogs.saveAnswers = {dir.filePath(QStringLiteral("refused.dosi"))};
    list->save();
    EXPECT_EQ(dialogs.saveAnswers.size(), 1u); // the dialog was not even shown
    // ...but the press is answered with why.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, views::kSaveDuringRecording);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Interromper registro")));
    dialogs.messages.clear();
    state().recordingActive = false;

    // A folder that cannot take the file: the reason, and another place.
    dialogs.saveAnswers = {dir.filePath(QStringLiteral("missing/folder/set.dosi")),
        dir.filePath(QStringLiteral("elsewhere.dosi"))};
    list->save();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de dados")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("missing/folder/set.dosi")));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(pollRunning());
    QFile elsewhere(dir.filePath(QStringLiteral("elsewhere.dosi")));
    ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
    const QByteArray written = elsewhere.readAll();
    EXPECT_EQ(written, files::dataLoggerFile(list->body().contents()));
    expectInLibrary(written); // saved elsewhere is saved

    // With no answer queued the dialog is cancelled, and no further message is added.
    dialogs.saveAnswers = {}; // Cancel writes nothing
    list->save();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(LoggerFixture, CsvExportInBothDialectsAfterSave)
{
    download(gen::buildImage(surveySets(), gen::Trailer::Full));
    command().showDataSet(2);
    views::DataListWindow* list = dataList();
    ASSERT_TRUE(list);
    QAction* csv = list->csvAction();
    EXPECT_EQ(csv->objectName(), QStringLiteral("Csv"));
    EXPECT_EQ(csv->toolTip(), QStringLiteral("Exportar CSV"));
    const QList<QAction*> buttons = find<QToolBar>(list, "Toolbar1")->actions();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0], list->saveAction());
    EXPECT_EQ(buttons[1], csv);

    // The second data set as the image was built: started 2013/10/15
    // 13:30:59, one record a second, each stamped at the end of its second;
    // record i holds (600 + (2 * 31 + 17 i) mod 700) tenths of a dB. The
    // meter answers in its 140 dB range, whose bottom is 67.0 dB: a level
    // under it is "----", an empty cell.
    const auto expectedCsv = [](char separator, char decimalPoint) {
        QByteArray csv = QByteArray("N\xc2\xba") + separator + "Data" + separator + "Hora"
            + separator + "N\xc3\xadvel (dB)\r\n";
        for (int i = 0; i < 500; ++i) {
            // With seed 2, record i holds 600 + (62 + 17 i) mod 700 tenths. For example, record 0
            // is 662, under 670, so its cell is empty; record 1 is 679, written 67.9 or 67,9.
            const int tenths = 600 + (62 + 17 * i) % 700;
            const QTime time = QTime(13, 30, 59).addSecs(i + 1);
            csv += QByteArray::number(i + 1) + separator + "2013-10-15" + separator
                + time.toString(QStringLiteral("HH:mm:ss")).toLatin1() + separator;
            if (tenths >= 670)
                csv += QByteArray::number(tenths / 10) + decimalPoint
                    + QByteArray::number(tenths % 10);
            csv += "\r\n";
        }
        return csv;
    };
    const struct
    {
        int filter;
        QByteArray expected;
    } cases[] = {{0, expectedCsv(',', '.')}, {1, "\xef\xbb\xbf" + expectedCsv(';', ',')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString path = dir.filePath(QStringLiteral("set%1.csv").arg(c.filter));
        dialogs.saveAnswers = {path};
        dialogs.saveFilterAnswers = {c.filter};
        csv->trigger();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.expected);
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // A folder that cannot take the file: the reason, and another place.
    dialogs.saveAnswers = {dir.filePath(QStringLiteral("missing/set.csv")),
        dir.filePath(QStringLiteral("elsewhere.csv"))};
    // The fallback save after a failed write keeps the chosen dialect, so elsewhere.csv must match
    // filter 0's output.
    dialogs.saveFilterAnswers = {0};
    csv->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    QFile elsewhere(dir.filePath(QStringLiteral("elsewhere.csv")));
    ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
    EXPECT_EQ(elsewhere.readAll(), cases[0].expected);
}

TEST_F(LoggerFixture, RemainingLabelErasesOnlyAfterOk)
{
    download(gen::buildImage(surveySets(), gen::Trailer::Full));
    ASSERT_TRUE(memory());
    auto* remain = find<monitor::ClickableLabel>(memory(), "LblRemain");

    // The first click is answered Cancel: nothing is sent and the image stays in the meter. The
    // second is answered OK: 'S' is sent, the memory is erased, and the window closes.
    dialogs.confirmAnswers = {false, true};
    meter.clearWireLog();
    QTest::mouseClick(remain, Qt::LeftButton);
    EXPECT_EQ(dialogs.confirmTexts.value(0),
        QString::fromUtf8("Todos os dados armazenados na memória serão apagados"));
    EXPECT_EQ(commandLetters(), QByteArray());
    ASSERT_TRUE(memory());
    EXPECT_TRUE(memory()->isVisible());
    EXPECT_FALSE(meter.loggerImage().isEmpty());

    QTest::mouseClick(remain, Qt::LeftButton);
    EXPECT_EQ(commandLetters(), QByteArray("S"));
    EXPECT_TRUE(meter.loggerImage().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(memory(), nullptr);
    EXPECT_FALSE(state().memoryWindowOpen);
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(pollRunning());
}

TEST_F(LoggerFixture, LoggerDoesNothingWhileADialogIsOpen)
{
    meter.setLoggerImage(gen::buildImage(surveySets(), gen::Trailer::Full), 2);
    // While a dialog is open, the Logger command sends nothing and opens no window.
    state().setDialogOpen(true);
    meter.clearWireLog();
    panel().runCommand(QStringLiteral("Logger"));
    EXPECT_EQ(commandLetters(), QByteArray());
    EXPECT_EQ(memory(), nullptr);
}
