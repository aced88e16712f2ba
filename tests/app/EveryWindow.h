// SPDX-License-Identifier: GPL-3.0-or-later
// The program with a simulated meter, and a walk through every window it can
// show: the port window, the main window, "Sobre o Audrel", each toolbar
// command's window (with
// the logged data list, the daily summary), and a file view with its graph,
// histograms and re-analysis. Tests of what every window must do (fit the
// screen, name its inputs) take each in turn.
#pragma once

#include "DemoLogger.h"
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/PortWindow.h"
#include "app/ProgramMenu.h"
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "state/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/HistogramWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/ViewTestFiles.h"
#include "views/library/DailySummaryWindow.h"
#include "views/library/LibraryWindow.h"
#include "views/logger/MemoryWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace audrel::apptests {

inline QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

struct EveryWindowFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    QTemporaryDir dir;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
        meter.setLoggerImage(sim::demoLoggerImage(), 2);
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        ASSERT_TRUE(
            platform::waitUntil([&] { return program->session()->poller().cycles() >= 1; }, 4.0));
    }
    void TearDown() override
    {
        closeAllButTheMainWindow();
        program.reset();
    }

    monitor::PanelWindow& panel() { return *program->panel(); }

    void closeAllButTheMainWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != program->panel())
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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

    // The toolbar commands that open a window, with the window's name. One
    // window at a time: some hold `ProgramState::dialogOpen` while open.
    static constexpr struct
    {
        const char* key;
        const char* window;
    } kToolbarWindows[] = {
        {"Setup", "MeterSetup"},
        {"RecSetup", "Setup"},
        {"RecOption", "REC"},
        {"RTC", "RTC"},
        {"Btn", "Buttons"},
        {"Graph", "RealTimeSLM"},
        {"List", "List"},
        {"Logger", "Memory"},
        {"Library", "Library"},
    };

    // Shows every window in turn and hands each to `visit` while it is on
    // the screen.
    void visitEveryWindow(const std::function<void(QWidget&)>& visit)
    {
        {
            app::PortWindow port;
            port.show();
            visit(port);
        }
        visit(panel());
        {
            SCOPED_TRACE("F1");
            QWidget* about = program->programMenu()->showAbout(&panel());
            ASSERT_NE(about, nullptr);
            visit(*about);
            closeAllButTheMainWindow();
        }
        for (const auto& c : kToolbarWindows) {
            SCOPED_TRACE(c.key);
            panel().runCommand(QString::fromLatin1(c.key));
            QWidget* window = shownWindow(QString::fromLatin1(c.window));
            ASSERT_NE(window, nullptr);
            visit(*window);
            if (auto* memory = qobject_cast<views::MemoryWindow*>(window)) {
                Q_EMIT memory->dataSetClicked(1);
                QWidget* list = shownWindow(QStringLiteral("DataListdB"));
                ASSERT_NE(list, nullptr);
                visit(*list);
            }
            if (auto* library = qobject_cast<views::LibraryWindow*>(window)) {
                library->showDailySummary();
                ASSERT_TRUE(platform::waitUntil(
                    [&] { return library->dailySummaryWindow() != nullptr; }, 10.0));
                visit(*library->dailySummaryWindow());
            }
            closeAllButTheMainWindow();
            ASSERT_TRUE(platform::waitUntil([&] { return !program->state().dialogOpen; }, 4.0));
        }
        visitFileWindows(visit);
    }

    // A file view opened as Open opens it, then its graph, both histograms
    // and the re-analysis.
    void visitFileWindows(const std::function<void(QWidget&)>& visit)
    {
        dialogs.openAnswers = {writeSurvey(600)};
        panel().runCommand(QStringLiteral("Open"));
        views::FileListWindow* view = panel().findChild<views::OpenCommand*>()->fileView();
        ASSERT_NE(view, nullptr);
        visit(*view);
        view->showPlot();
        ASSERT_NE(view->plotWindow(), nullptr);
        visit(*view->plotWindow());
        for (const views::Resolution resolution :
            {views::Resolution::Tenths, views::Resolution::WholeDb}) {
            view->showDistribution(resolution);
            ASSERT_NE(view->histogramWindow(resolution), nullptr);
            visit(*view->histogramWindow(resolution));
        }
        view->showReanalysis();
        QWidget* reanalysis = shownWindow(QStringLiteral("Reanalysis"));
        ASSERT_NE(reanalysis, nullptr);
        visit(*reanalysis);
    }
};

} // namespace audrel::apptests
