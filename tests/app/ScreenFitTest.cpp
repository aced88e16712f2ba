// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program lies whole inside the available area of a
// 1024 x 768 screen, the smallest a surveyor's laptop or a projector has: the
// offscreen platform is given that screen by the test's configuration file.
// Windows that the program places beside the main window (the graph, the
// recording programme) are moved into the screen instead of hanging off it;
// windows wider than the screen (the file view, the logged data list, the
// re-analysis) are made narrower, their statistics grid scrolling sideways.
#include "DemoLogger.h"
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/PortWindow.h"
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/HistogramWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/ViewTestFiles.h"
#include "views/library/DailySummaryWindow.h"
#include "views/library/LibraryWindow.h"
#include "views/logger/LoggerCommand.h"
#include "views/logger/MemoryWindow.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

const QSize kScreen {1024, 768};

QRect available(const QWidget& window)
{
    return window.screen()->availableGeometry();
}

// The window's frame once it is on the screen.
QRect frameOf(QWidget& window)
{
    QCoreApplication::processEvents();
    return window.frameGeometry();
}

std::string describe(const QRect& frame)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .toStdString();
}

QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

struct ScreenFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    QTemporaryDir dir;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kScreen)
            << "the test runs on a 1024 x 768 offscreen screen (see CMakeLists.txt)";
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        ASSERT_TRUE(
            platform::waitUntil([&] { return program->session()->poller().cycles() >= 1; }, 4.0));
    }
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != program->panel())
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program.reset();
    }

    monitor::PanelWindow& panel() { return *program->panel(); }

    QString writeSurvey(int samples)
    {
        viewtests::FileRecipe file;
        for (int i = 0; i < samples; ++i)
            file.levels << QByteArray::number(60 + i % 40) + ".1";
        const QString path = dir.filePath(QStringLiteral("survey.dosi"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(viewtests::fileBytes(file));
        return path;
    }
};

#define EXPECT_INSIDE_SCREEN(window)                                                               \
    EXPECT_TRUE(available(window).contains(frameOf(window)))                                       \
        << (window).objectName().toStdString() << " frame " << frameOf(window).x() << ","          \
        << frameOf(window).y() << " " << frameOf(window).width() << "x"                            \
        << frameOf(window).height()

} // namespace

TEST_F(ScreenFixture, ThePortWindowAndTheMainWindowAreWhereTheyAsk)
{
    app::PortWindow port;
    port.show();
    EXPECT_INSIDE_SCREEN(port);
    EXPECT_EQ(frameOf(port).topLeft(), QPoint(3700 / 15, 2700 / 15));
    EXPECT_INSIDE_SCREEN(panel());
    EXPECT_EQ(frameOf(panel()).topLeft(), QPoint(0, 0));
}

TEST_F(ScreenFixture, EveryToolbarWindowLiesInsideTheScreen)
{
    meter.setLoggerImage(sim::demoLoggerImage(), 2);
    // One window at a time: some hold `ProgramState::dialogOpen` while they
    // are open.
    const struct
    {
        const char* key;
        const char* window;
        bool besideMain; // its Part asks for the main window's right edge
    } commands[] = {
        {"Setup", "MeterSetup", true},
        {"RecSetup", "Setup", true},
        {"RecOption", "REC", false},
        {"RTC", "RTC", true},
        {"Btn", "Buttons", true},
        {"Graph", "RealTimeSLM", false},
        {"List", "List", false},
        {"Logger", "Memory", false},
        {"Library", "Library", false},
    };
    const QRect main = frameOf(panel());
    for (const auto& c : commands) {
        SCOPED_TRACE(c.key);
        panel().runCommand(QString::fromLatin1(c.key));
        QWidget* window = shownWindow(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_INSIDE_SCREEN(*window);
        const QRect frame = frameOf(*window);
        if (c.besideMain) {
            // Beside the main window where that fits, else moved left only
            // as far as it must.
            EXPECT_EQ(frame.top(), main.top());
            EXPECT_EQ(frame.left(),
                std::min(
                    main.left() + main.width(), available(*window).right() + 1 - frame.width()));
        }
        if (QString::fromLatin1(c.window) == QLatin1String("Memory")) {
            auto* memory = qobject_cast<views::MemoryWindow*>(window);
            ASSERT_NE(memory, nullptr);
            Q_EMIT memory->dataSetClicked(1);
            QWidget* list = shownWindow(QStringLiteral("DataListdB"));
            ASSERT_NE(list, nullptr);
            EXPECT_INSIDE_SCREEN(*list);
        }
        if (auto* library = qobject_cast<views::LibraryWindow*>(window)) {
            library->showDailySummary();
            ASSERT_TRUE(platform::waitUntil(
                [&] { return library->dailySummaryWindow() != nullptr; }, 10.0));
            EXPECT_INSIDE_SCREEN(*library->dailySummaryWindow());
        }
        for (QWidget* open : QApplication::topLevelWidgets()) {
            if (open != &panel())
                open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(platform::waitUntil([&] { return !program->state().dialogOpen; }, 4.0));
    }
}

TEST_F(ScreenFixture, TheChartDoesNotOpenOverTheRealTimeList)
{
    panel().runCommand(QStringLiteral("List"));
    panel().runCommand(QStringLiteral("Graph"));
    QWidget* list = shownWindow(QStringLiteral("List"));
    QWidget* chart = shownWindow(QStringLiteral("RealTimeSLM"));
    ASSERT_TRUE(list && chart);
    EXPECT_INSIDE_SCREEN(*list);
    EXPECT_INSIDE_SCREEN(*chart);
    // The main window is 680 pixels wide: the chart has no room beside it
    // and goes below it, right of the list.
    EXPECT_EQ(frameOf(*list).topLeft(), QPoint(0, frameOf(panel()).bottom() + 1));
    EXPECT_EQ(frameOf(*chart).left(), frameOf(*list).right() + 1);
    EXPECT_FALSE(frameOf(panel()).intersects(frameOf(*list)));
    EXPECT_FALSE(frameOf(panel()).intersects(frameOf(*chart)));
    EXPECT_FALSE(frameOf(*list).intersects(frameOf(*chart)))
        << "both can be watched while the recording runs: main " << describe(frameOf(panel()))
        << ", list " << describe(frameOf(*list)) << ", chart " << describe(frameOf(*chart));
}

TEST_F(ScreenFixture, TheFileViewTheGraphAndTheHistogramsLieInsideTheScreen)
{
    dialogs.openAnswers = {writeSurvey(600)};
    panel().runCommand(QStringLiteral("Open"));
    views::FileListWindow* view = panel().findChild<views::OpenCommand*>()->fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_INSIDE_SCREEN(*view);

    view->showPlot();
    ASSERT_NE(view->plotWindow(), nullptr);
    EXPECT_INSIDE_SCREEN(*view->plotWindow());
    EXPECT_EQ(frameOf(*view->plotWindow()).top(), frameOf(panel()).top());

    for (const views::Resolution resolution :
        {views::Resolution::Tenths, views::Resolution::WholeDb}) {
        view->showDistribution(resolution);
        views::HistogramWindow* histogram = view->histogramWindow(resolution);
        ASSERT_NE(histogram, nullptr);
        EXPECT_INSIDE_SCREEN(*histogram);
    }

    view->showReanalysis();
    QWidget* reanalysis = shownWindow(QStringLiteral("Reanalysis"));
    ASSERT_NE(reanalysis, nullptr);
    EXPECT_INSIDE_SCREEN(*reanalysis);
}
