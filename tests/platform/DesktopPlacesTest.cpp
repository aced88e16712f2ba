// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows go on a screen, and what the program remembers between runs
// (the last folder, the recent files, the last port).
#include "platform/RememberedPlaces.h"
#include "platform/ScreenPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::platform;

// placedFrame keeps the frame's size and moves it left and up just enough to end inside the
// available area. It never moves a frame past the area's left or top. Worked example, "past both
// edges": 900 + 500 = 1400 > 1280 gives x = 780, and 800 + 400 = 1200 > 1024 gives y = 624. On the
// second screen, 3000 + 400 passes the right edge at 3200, so x = 2800. A side larger than the
// area is shrunk to it, and an empty area leaves the frame as asked.
TEST(ScreenPlacement, WindowsStayWhereTheyAskOrMoveLeftAndUpIntoTheAvailableArea)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect belowAPanel(0, 28, 1280, 996); // a desktop panel along the top
    const QRect rightScreen(1280, 0, 1920, 1080);
    const struct
    {
        const char* name;
        QRect available;
        QPoint wanted;
        QSize frame;
        QRect placed;
    } cases[] = {
        {"fits where it asks", screen, {246, 180}, {300, 200}, {246, 180, 300, 200}},
        {"touches the right edge", screen, {980, 0}, {300, 200}, {980, 0, 300, 200}},
        {"beside the main window, too wide", screen, {700, 0}, {1000, 700}, {280, 0, 1000, 700}},
        {"below the bottom edge", screen, {0, 500}, {400, 600}, {0, 424, 400, 600}},
        {"past both edges", screen, {900, 800}, {500, 400}, {780, 624, 500, 400}},
        {"under the desktop's panel", belowAPanel, {0, 0}, {700, 500}, {0, 28, 700, 500}},
        {"left of and above the screen", screen, {-50, -20}, {400, 300}, {0, 0, 400, 300}},
        {"larger than the screen: shrunk", screen, {100, 100}, {1400, 1100}, screen},
        {"taller only: shrunk in height", screen, {200, 50}, {600, 1200}, {200, 0, 600, 1024}},
        {"on a second screen", rightScreen, {3000, 100}, {400, 300}, {2800, 100, 400, 300}},
        {"no screen known: as asked", QRect(), {5000, 5000}, {400, 300}, {5000, 5000, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placedFrame(c.available, c.wanted, c.frame), c.placed);
    }
}

// shrunkFrame keeps the wanted corner and cuts the size first. It moves the frame back only when
// even the smallest size will not fit. For "below the main window", 768 - 276 = 492 is the height
// left. For "no room", only 324 × 368 is left at (700, 400), which is below 360 × 430, so the
// frame takes the smallest size at 1024 - 360 = 664 and 768 - 430 = 338.
TEST(ScreenPlacement, AWindowThatMustNotCoverWhatIsAboveItGivesUpSizeBeforeMoving)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize smallest(360, 430);
    const struct
    {
        const char* name;
        QPoint wanted;
        QSize frame;
        QRect placed;
    } cases[] = {
        {"fits where it asks", {0, 276}, {424, 300}, {0, 276, 424, 300}},
        {"below the main window: shorter", {0, 276}, {424, 524}, {0, 276, 424, 492}},
        {"a second file view: smaller by its step", {30, 30}, {1024, 768}, {30, 30, 994, 738}},
        {"no room for its smallest size: moved back as far as needed", {700, 400}, {694, 524},
            {664, 338, 360, 430}},
        {"left of and above the screen: shrunk to the screen", {-10, -10}, {1100, 800},
            {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shrunkFrame(screen, c.wanted, c.frame, smallest), c.placed);
    }
    EXPECT_EQ(
        shrunkFrame(QRect(), {5000, 5000}, {400, 300}, smallest), QRect(5000, 5000, 400, 300));
}

namespace {

// The settings of one test, in a folder of their own.
struct SettingsFolder : ::testing::Test
{
    // Each test gets its own temporary folder. SetUp points native user-scope settings into it, so
    // the tests never read or write the user's real settings.
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The organization and application names choose the settings file that a default QSettings
        // opens inside that folder.
        QCoreApplication::setOrganizationName(QStringLiteral("audrel-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("remembered-places"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // Clears whatever the test stored before the folder is removed.
    void TearDown() override { QSettings().clear(); }
};

} // namespace

// Ten files are opened and only the newest eight are kept (s10 down to s3), so kRecentFileCount is
// 8. Opening one again moves it up and leaves the count unchanged.
TEST_F(SettingsFolder, RecentFilesAreTheLastEightOpenedNewestFirst)
{
    EXPECT_TRUE(recentFiles().isEmpty());
    for (int n = 1; n <= 10; ++n)
        rememberOpenedFile(QStringLiteral("/surveys/s%1.dosi").arg(n));
    QStringList expected;
    for (int n = 10; n >= 3; --n)
        expected << QStringLiteral("/surveys/s%1.dosi").arg(n);
    EXPECT_EQ(recentFiles(), expected);

    // Opened again, a file moves to the top and is listed once.
    rememberOpenedFile(QStringLiteral("/surveys/s5.dosi"));
    EXPECT_EQ(recentFiles().first(), QStringLiteral("/surveys/s5.dosi"));
    EXPECT_EQ(recentFiles().count(QStringLiteral("/surveys/s5.dosi")), 1);
    EXPECT_EQ(recentFiles().size(), kRecentFileCount);

    // A relative name is kept as the absolute path it stood for.
    rememberOpenedFile(QStringLiteral("here.dosi"));
    EXPECT_EQ(recentFiles().first(), QDir::current().absoluteFilePath(QStringLiteral("here.dosi")));

    // withRecentFile is the pure list step: the named entry moves to the front and is not
    // repeated.
    EXPECT_EQ(withRecentFile({QStringLiteral("/a"), QStringLiteral("/b")}, QStringLiteral("/b")),
        QStringList({QStringLiteral("/b"), QStringLiteral("/a")}));
}

// Folders of the recent files, newest first and each once: c puts /surveys first, b adds /office,
// and a's /surveys is a repeat.
TEST_F(SettingsFolder, RecentFoldersAreListedOnce)
{
    rememberOpenedFile(QStringLiteral("/surveys/a.dosi"));
    rememberOpenedFile(QStringLiteral("/office/b.dosi"));
    rememberOpenedFile(QStringLiteral("/surveys/c.dosi"));
    EXPECT_EQ(
        recentFolders(), QStringList({QStringLiteral("/surveys"), QStringLiteral("/office")}));
}

// dialogStartPath joins a bare file name to the last folder, returns the folder for an empty
// suggestion, and keeps an absolute path. With no folder remembered, every suggestion comes back
// unchanged.
TEST_F(SettingsFolder, FileDialogsStartInTheLastFolder)
{
    const struct
    {
        const char* suggested;
        const char* before; // with no folder remembered yet
        const char* after; // once /surveys/2026 is remembered
    } cases[] = {
        {"", "", "/surveys/2026"},
        {"0312101500.dosi", "0312101500.dosi", "/surveys/2026/0312101500.dosi"},
        {"/media/card/list.dosi", "/media/card/list.dosi", "/media/card/list.dosi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogStartPath(QString::fromLatin1(c.suggested)), QString::fromLatin1(c.before));
    rememberFolderOf(QStringLiteral("/surveys/2026/site.dosi"));
    EXPECT_EQ(lastFolder(), QStringLiteral("/surveys/2026"));
    for (const auto& c : cases)
        EXPECT_EQ(dialogStartPath(QString::fromLatin1(c.suggested)), QString::fromLatin1(c.after));
    // An empty path, as a cancelled dialog returns, must not overwrite the remembered folder.
    rememberFolderOf(QString()); // a cancelled dialog changes nothing
    EXPECT_EQ(lastFolder(), QStringLiteral("/surveys/2026"));
}

TEST_F(SettingsFolder, TheLastPortIsRemembered)
{
    EXPECT_TRUE(lastPortName().isEmpty());
    rememberPortName(QStringLiteral("COM7"));
    EXPECT_EQ(lastPortName(), QStringLiteral("COM7"));
}
