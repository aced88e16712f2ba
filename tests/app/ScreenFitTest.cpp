// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program lies whole inside the available area of a
// 1024 x 768 screen, the smallest a surveyor's laptop or a projector has: the
// offscreen platform is given that screen by the test's configuration file.
// Windows that the program places beside the main window (the graph, the
// recording programme) are moved into the screen instead of hanging off it;
// windows wider than the screen (the file view, the logged data list, the
// re-analysis) are made narrower, their statistics grid scrolling sideways.
#include "EveryWindow.h"

#include <QScreen>

using namespace audrel;
using apptests::shownWindow;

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

struct ScreenFixture : apptests::EveryWindowFixture
{
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kScreen)
            << "the test runs on a 1024 x 768 offscreen screen (see CMakeLists.txt)";
        EveryWindowFixture::SetUp();
    }
};

#define EXPECT_INSIDE_SCREEN(window)                                                               \
    EXPECT_TRUE(available(window).contains(frameOf(window)))                                       \
        << (window).objectName().toStdString() << " frame " << describe(frameOf(window))

} // namespace

TEST_F(ScreenFixture, ThePortWindowAndTheMainWindowAreWhereTheyAsk)
{
    app::PortWindow port;
    port.show();
    EXPECT_EQ(frameOf(port).topLeft(), QPoint(3700 / 15, 2700 / 15));
    EXPECT_EQ(frameOf(panel()).topLeft(), QPoint(0, 0));
}

TEST_F(ScreenFixture, EveryWindowLiesInsideTheScreen)
{
    visitEveryWindow([](QWidget& window) { EXPECT_INSIDE_SCREEN(window); });
}

TEST_F(ScreenFixture, SettingsWindowsOpenAtTheMainWindowsRightEdge)
{
    const QRect main = frameOf(panel());
    const QStringList besideMain {QStringLiteral("Setup"), QStringLiteral("RecSetup"),
        QStringLiteral("RTC"), QStringLiteral("Btn")};
    for (const auto& c : kToolbarWindows) {
        if (!besideMain.contains(QLatin1String(c.key)))
            continue;
        SCOPED_TRACE(c.key);
        panel().runCommand(QString::fromLatin1(c.key));
        QWidget* window = shownWindow(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        const QRect frame = frameOf(*window);
        // Beside the main window where that fits, else moved left only as
        // far as it must.
        EXPECT_EQ(frame.top(), main.top());
        EXPECT_EQ(frame.left(),
            std::min(main.left() + main.width(), available(*window).right() + 1 - frame.width()));
        closeAllButTheMainWindow();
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

TEST_F(ScreenFixture, TheFileViewsGraphOpensLevelWithTheMainWindow)
{
    dialogs.openAnswers = {writeSurvey(600)};
    panel().runCommand(QStringLiteral("Open"));
    views::FileListWindow* view = panel().findChild<views::OpenCommand*>()->fileView();
    ASSERT_NE(view, nullptr);
    view->showPlot();
    ASSERT_NE(view->plotWindow(), nullptr);
    EXPECT_EQ(frameOf(*view->plotWindow()).top(), frameOf(panel()).top());
}
