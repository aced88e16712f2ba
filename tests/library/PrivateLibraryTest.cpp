// SPDX-License-Identifier: GPL-3.0-or-later
// The library in the user's data folder is readable by the user alone, with
// the files SQLite keeps beside it; one the user put elsewhere keeps the
// permissions the user gave it.
#include "MeasurementFiles.h"
#include "library/Library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

using namespace audrel;
using namespace audrel::library::test;

namespace {

int modeOf(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A user's data folder of the test's own, with the program's names, under the
// usual umask of a desktop session.
class PrivateLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldMask = ::umask(022);
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("dados")));
        QCoreApplication::setOrganizationName(QStringLiteral("audrel"));
        QCoreApplication::setApplicationName(QStringLiteral("audrel"));
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
        qputenv("XDG_DATA_HOME", m_oldData);
        ::umask(m_oldMask);
    }

    QString folder() const { return m_home.filePath("dados/audrel/audrel"); }
    QString database() const { return folder() + "/biblioteca.sqlite"; }
    QString at(const char* name) const { return m_home.filePath(QString::fromLatin1(name)); }

    static QByteArray someFile(int hour)
    {
        return recording(QDateTime(QDate(2024, 3, 5), QTime(hour, 0)), 30);
    }

    QTemporaryDir m_home;
    mode_t m_oldMask = 0;
    QByteArray m_oldData;
    QString m_oldOrganisation;
    QString m_oldApplication;
};

} // namespace

TEST_F(PrivateLibrary, NewLibraryAndItsCompanionsAreTheUsersAlone)
{
    library::Library store;
    ASSERT_TRUE(store.open(QString())) << store.lastError().inEnglish.toStdString();
    EXPECT_TRUE(store.tightenedPaths().isEmpty());
    ASSERT_TRUE(store.importBytes(someFile(8)).has_value())
        << store.lastError().inEnglish.toStdString();
    // While the library is open in WAL mode, SQLite keeps its log and index
    // beside it.
    ASSERT_TRUE(QFile::exists(database() + "-wal"));
    ASSERT_TRUE(QFile::exists(database() + "-shm"));
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(database()), 0600);
    EXPECT_EQ(modeOf(database() + "-wal"), 0600);
    EXPECT_EQ(modeOf(database() + "-shm"), 0600);
    // A file saved from it where the user chooses keeps the usual permissions.
    const qint64 id = store.list()->value(0).id;
    ASSERT_TRUE(store.saveFile(id, at("copia.dosi")));
    EXPECT_EQ(modeOf(at("copia.dosi")), 0644);
}

TEST_F(PrivateLibrary, OpenFolderAndLibraryAreTightenedAndToldOnce)
{
    {
        library::Library store;
        ASSERT_TRUE(store.open(QString()));
        ASSERT_TRUE(store.importBytes(someFile(8)).has_value());
    }
    // As an older version left them.
    ASSERT_TRUE(setMode(folder(), 0755));
    ASSERT_TRUE(setMode(database(), 0644));
    // A log left by a program that was killed.
    QFile wal(database() + "-wal");
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.close();
    ASSERT_TRUE(setMode(database() + "-wal", 0644));

    library::Library store;
    ASSERT_TRUE(store.open(QString())) << store.lastError().inEnglish.toStdString();
    EXPECT_EQ(store.tightenedPaths(),
        (QStringList {QDir::cleanPath(folder()), database(), database() + "-wal"}));
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(database()), 0600);
    EXPECT_EQ(modeOf(database() + "-wal"), 0600);
    // Its measurements are all there.
    EXPECT_EQ(store.list()->size(), 1);
    store.close();
    // Opened again, there is nothing more to tell.
    ASSERT_TRUE(store.open(QString()));
    EXPECT_TRUE(store.tightenedPaths().isEmpty());
    ASSERT_TRUE(store.open(database()));
    EXPECT_TRUE(store.tightenedPaths().isEmpty());
}

TEST_F(PrivateLibrary, LibraryTheUserPutElsewhereKeepsItsPermissions)
{
    // A team's shared file, readable and writable by its group.
    ASSERT_TRUE(QDir().mkpath(at("equipe")));
    ASSERT_TRUE(setMode(at("equipe"), 0775));
    {
        library::Library store;
        ASSERT_TRUE(store.open(at("equipe/ruido.sqlite")));
        ASSERT_TRUE(store.importBytes(someFile(9)).has_value());
        EXPECT_EQ(modeOf(at("equipe/ruido.sqlite")), 0644); // the umask's
        EXPECT_EQ(modeOf(at("equipe/ruido.sqlite-wal")), 0644);
    }
    ASSERT_TRUE(setMode(at("equipe/ruido.sqlite"), 0664));
    library::Library store;
    ASSERT_TRUE(store.open(at("equipe/ruido.sqlite")));
    EXPECT_TRUE(store.tightenedPaths().isEmpty());
    EXPECT_EQ(modeOf(at("equipe")), 0775);
    EXPECT_EQ(modeOf(at("equipe/ruido.sqlite")), 0664);
    // Nothing was made in the user's data folder.
    EXPECT_EQ(modeOf(folder()), -1);
}
