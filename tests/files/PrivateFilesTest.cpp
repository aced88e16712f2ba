// SPDX-License-Identifier: GPL-3.0-or-later
// The user's data folder and the recording's files readable by their owner
// alone, whatever the umask; older ones open to others tightened and named
// once.
#include "files/PrivateFiles.h"

#include "files/RecordingJournal.h"
#include "monitor/core/Recording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace audrel::files;
using namespace audrel::monitor::core;

namespace {

// The usual umask of a desktop session for the length of a test.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    { }
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

// The permission bits, -1 when the path does not exist.
int modeOf(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

bool makeFolder(const QString& path, mode_t mode)
{
    return ::mkdir(QFile::encodeName(path).constData(), mode) == 0
        && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.flush()
        && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class PrivateFilesTest : public ::testing::Test
{
protected:
    QString path(const char* name) const
    {
        return QDir::cleanPath(m_dir.filePath(QString::fromLatin1(name)));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PrivateFilesTest, FoldersAreMadeAndTightenedToTheOwner)
{
    const Umask usual(022);
    struct Case
    {
        const char* name;
        int before; // -1: missing
        int after;
        bool tightened;
    };
    const Case cases[] = {
        {"new", -1, 0700, false},
        {"open", 0755, 0700, true},
        {"group", 0750, 0700, true},
        {"private", 0700, 0700, false},
        // The owner's own bits are the owner's choice.
        {"owner-no-write", 0555, 0500, true},
    };
    for (const Case& c : cases) {
        const QString folder = path(c.name);
        if (c.before >= 0) {
            ASSERT_TRUE(makeFolder(folder, mode_t(c.before))) << c.name;
        }
        const PrivateFile result = keepFolderPrivate(folder);
        EXPECT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(modeOf(folder), c.after) << c.name;
        EXPECT_EQ(result.tightened, c.tightened ? QStringList {folder} : QStringList {}) << c.name;
    }
    // Parents that are missing are made too; only the last one holds data.
    const QString deep = path("home/.local/share/audrel/audrel");
    EXPECT_TRUE(keepFolderPrivate(deep).ok());
    EXPECT_EQ(modeOf(deep), 0700);
    EXPECT_EQ(modeOf(path("home/.local/share/audrel")), 0755);
    // A file where the folder should be is refused and left alone.
    ASSERT_TRUE(makeFile(path("plain"), 0644));
    EXPECT_FALSE(keepFolderPrivate(path("plain")).ok());
    EXPECT_EQ(modeOf(path("plain")), 0644);
}

TEST_F(PrivateFilesTest, FilesAreMadeAndTightenedToTheOwner)
{
    const Umask usual(022);
    struct Case
    {
        const char* name;
        int before; // -1: missing
        IfMissing ifMissing;
        int after; // -1: still missing
        bool tightened;
    };
    const Case cases[] = {
        {"new.sqlite", -1, IfMissing::Create, 0600, false},
        {"missing-wal", -1, IfMissing::Skip, -1, false},
        {"old.sqlite", 0644, IfMissing::Create, 0600, true},
        {"old-wal", 0644, IfMissing::Skip, 0600, true},
        {"group-writes", 0664, IfMissing::Create, 0600, true},
        {"private", 0600, IfMissing::Create, 0600, false},
        {"read-only", 0444, IfMissing::Create, 0400, true},
    };
    for (const Case& c : cases) {
        const QString file = path(c.name);
        if (c.before >= 0) {
            ASSERT_TRUE(makeFile(file, mode_t(c.before))) << c.name;
        }
        const PrivateFile result = keepPrivate(file, c.ifMissing);
        EXPECT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(modeOf(file), c.after) << c.name;
        EXPECT_EQ(result.tightened, c.tightened ? QStringList {file} : QStringList {}) << c.name;
    }
    // An existing file keeps its bytes: only its permissions change.
    QFile old(path("old.sqlite"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("x"));
    // The folder is the caller's: a file in a missing folder is not made.
    EXPECT_FALSE(keepPrivate(path("no-folder/dosi.dosi")).ok());
    EXPECT_EQ(modeOf(path("no-folder")), -1);
    // A FIFO is no file of the program's: refused, its permissions unchanged.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
    EXPECT_FALSE(keepPrivate(path("fifo")).ok());
    EXPECT_EQ(modeOf(path("fifo")), 0644);
}

TEST_F(PrivateFilesTest, WhateverTheUmask)
{
    // A umask that takes the owner's own write away, and one that takes
    // nothing away.
    for (const mode_t mask : {mode_t(0277), mode_t(0)}) {
        const Umask odd(mask);
        const QString folder = path(mask == 0 ? "zero" : "odd");
        ASSERT_TRUE(keepFolderPrivate(folder).ok());
        EXPECT_EQ(modeOf(folder), 0700) << mask;
        ASSERT_TRUE(keepPrivate(folder + "/biblioteca.sqlite").ok());
        EXPECT_EQ(modeOf(folder + "/biblioteca.sqlite"), 0600) << mask;
    }
}

TEST_F(PrivateFilesTest, RecordingFilesAreTheOwnersAlone)
{
    const Umask usual(022);
    // The program makes its data folder private when it starts.
    const QString folder = path("dados/audrel/audrel");
    ASSERT_TRUE(keepFolderPrivate(folder).ok());
    const QString temporary = folder + "/dosi.dosi";
    // A temporary file left open to others by an older version is tightened
    // before it is reused.
    ASSERT_TRUE(makeFile(temporary, 0644));

    Recording recording;
    RecordingStart start;
    start.saveFileName = path("levantamento.dosi");
    start.temporaryPath = temporary;
    start.settings = mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140");
    start.levelText = QStringLiteral("85.0");
    ASSERT_TRUE(recording.start(start).isEmpty());
    LiveSample sample;
    sample.now = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1));
    sample.levelValue = 85.0;
    sample.levelText = QStringLiteral("85.0");
    sample.criterionLevel = 85;
    sample.thresholdLevel = 80;
    sample.exchangeRate = 3;
    sample.responseText = QStringLiteral("Fast");
    (void)recording.tick(sample);

    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(temporary), 0600);
    EXPECT_EQ(modeOf(RecordingJournal::pathFor(temporary)), 0600);
    const FinaliseResult done = recording.stop(sample.now.addSecs(1), QStringLiteral("Fast"));
    ASSERT_TRUE(done.saved) << done.error.toStdString();
    // The file the user chose keeps the system's usual permissions.
    EXPECT_EQ(modeOf(path("levantamento.dosi")), 0644);
}

TEST(PrivateFilesNotice, NamesEveryPathOnce)
{
    const QStringList paths {"/home/ana/.local/share/audrel/audrel",
        "/home/ana/.local/share/audrel/audrel/biblioteca.sqlite"};
    const QString portuguese = tightenedNoticeInPortuguese(paths);
    const QString english = tightenedNoticeInEnglish(paths);
    for (const QString& p : paths) {
        EXPECT_EQ(portuguese.count(p + "\n") + (portuguese.endsWith(p) ? 1 : 0), 1);
        EXPECT_TRUE(english.contains(p));
    }
    EXPECT_TRUE(portuguese.contains(QString::fromUtf8("só a sua conta")));
}
