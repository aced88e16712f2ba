// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps its data folder and a running recording's files
// readable by the user alone, whatever the umask, and says once that an
// older folder open to others was tightened.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "files/RecordingJournal.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

using namespace audrel;

namespace {

// A clock that stands still until the test moves it, so the recording sees exactly the time the
// test sets and nothing else.
struct FixedClock final : platform::Clock
{
    QDateTime time {QDate(2026, 12, 12), QTime(10, 0, 0)};
    QDateTime now() const override { return time; }
};

// Returns only the permission bits, with the special ones kept by the 07777 mask, or -1 when stat
// fails, so a missing file never matches an expected mode.
int modeOf(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

struct PrivateData : ::testing::Test
{
    QTemporaryDir home;
    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    testsupport::ScriptedDialogs dialogs;
    FixedClock clock;
    std::unique_ptr<app::Program> program;
    // Under this mask new files would get 0644 and folders 0755, so the 0600 and 0700 expected
    // below come from the program and not from the mask; the destructor puts the previous mask
    // back for the tests that follow.
    mode_t oldMask = ::umask(022); // a usual desktop session's

    ~PrivateData() override { ::umask(oldMask); }

    QString folder() const { return home.filePath("dados/audrel/audrel"); }

    // Waits until the panel shows the scenario's 900 as 90.0, so the program is reading the meter
    // before the test goes on.
    void start()
    {
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(folder() + "/dosi.dosi");
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->panel()->levelDisplayText() == QLatin1String("90.0"); }, 4.0));
    }

    // Counts every shown message that holds the phrase, so a notice shown twice counts as two.
    int privacyNotices() const
    {
        int count = 0;
        for (const auto& shown : dialogs.messages)
            count += shown.text.contains(QString::fromUtf8("só a sua conta")) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(PrivateData, RecordingFilesAreTheUsersAlone)
{
    start();
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(privacyNotices(), 0); // made here: nothing was ever open
    dialogs.saveAnswers = {home.filePath("levantamento.dosi")};
    program->panel()->runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);
    // The frozen clock moves on one second before the recording's tick is run by hand.
    clock.time = clock.time.addSecs(1);
    program->recording()->tick();
    EXPECT_EQ(modeOf(folder() + "/dosi.dosi"), 0600);
    EXPECT_EQ(modeOf(files::RecordingJournal::pathFor(folder() + "/dosi.dosi")), 0600);
    program->panel()->runCommand(QStringLiteral("Save"));
    ASSERT_FALSE(program->state().recordingActive);
    // The file the user chose keeps the system's usual permissions.
    EXPECT_EQ(modeOf(home.filePath("levantamento.dosi")), 0644);
}

TEST_F(PrivateData, OpenFolderIsTightenedAndToldOnce)
{
    // An older folder open to others: made before the program starts, with mode 0755.
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    start();
    EXPECT_EQ(modeOf(folder()), 0700);
    ASSERT_EQ(privacyNotices(), 1);
    EXPECT_TRUE(dialogs.messages.back().text.contains(folder()));
    EXPECT_FALSE(dialogs.messages.back().waited) << "a notice, not a question";
    // A second program, on the folder the first one tightened, must not add a second notice.
    program.reset();
    start();
    EXPECT_EQ(privacyNotices(), 1);
}
