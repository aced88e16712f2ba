// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/DatabaseLocation.h"

#include "library/LibrarySetting.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::library;

TEST(DatabaseLocation, ReadsFilesAndUrls)
{
    const struct
    {
        const char* text;
        Backend backend;
        const char* sqlitePath;
        const char* host;
        int port;
        const char* user;
        const char* database;
        const char* sslMode;
    } cases[] = {
        {"/home/ana/levantamentos.sqlite", Backend::Sqlite, "/home/ana/levantamentos.sqlite", "",
            -1, "", "", ""},
        {"relativa.sqlite", Backend::Sqlite, "relativa.sqlite", "", -1, "", "", ""},
        {"postgresql://ana@servidor:5433/ruido", Backend::Postgres, "", "servidor", 5433, "ana",
            "ruido", ""},
        {"postgres://servidor/ruido", Backend::Postgres, "", "servidor", -1, "", "ruido", ""},
        {"postgresql:///ruido?host=/run/postgresql", Backend::Postgres, "", "/run/postgresql", -1,
            "", "ruido", ""},
        {"postgresql:///ruido?host=%2Ftmp%2Fsock&user=ana&port=6000&sslmode=require",
            Backend::Postgres, "", "/tmp/sock", 6000, "ana", "ruido", "require"},
        {"postgresql://jos%C3%A9@[::1]/ru%C3%ADdo", Backend::Postgres, "", "::1", -1, "jos\xc3\xa9",
            "ru\xc3\xad"
            "do",
            ""},
    };
    for (const auto& c : cases) {
        LibraryError error;
        const auto location = parseDatabaseLocation(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(location) << c.text << ": " << error.inEnglish.toStdString();
        EXPECT_EQ(location->backend, c.backend) << c.text;
        EXPECT_EQ(location->sqlitePath, QString::fromUtf8(c.sqlitePath)) << c.text;
        EXPECT_EQ(location->host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(location->port, c.port) << c.text;
        EXPECT_EQ(location->user, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(location->database, QString::fromUtf8(c.database)) << c.text;
        EXPECT_EQ(location->sslMode, QString::fromUtf8(c.sslMode)) << c.text;
    }
}

TEST(DatabaseLocation, EmptyIsTheDefaultFile)
{
    const auto location = parseDatabaseLocation(QString());
    ASSERT_TRUE(location);
    EXPECT_EQ(location->backend, Backend::Sqlite);
    EXPECT_EQ(location->sqlitePath, defaultDatabasePath());
    EXPECT_TRUE(location->sqlitePath.endsWith("/biblioteca.sqlite"));
}

TEST(DatabaseLocation, PasswordsAreRefusedWithoutBeingRepeated)
{
    for (const char* text : {"postgresql://ana:s3gredo@servidor/ruido",
             "postgresql://ana:@servidor/ruido", "postgresql://ana:s3g/redo@servidor/ruido",
             "postgresql:///ruido?host=/run/postgresql&password=s3gredo",
             "POSTGRES://ana:s3gredo@servidor:5432/ruido"}) {
        LibraryError error;
        EXPECT_FALSE(parseDatabaseLocation(QString::fromLatin1(text), &error)) << text;
        EXPECT_EQ(error.problem, LibraryProblem::PasswordInUrl) << text;
        EXPECT_TRUE(error.inEnglish.contains(".pgpass")) << text;
        EXPECT_TRUE(error.inPortuguese.contains(".pgpass")) << text;
        EXPECT_FALSE(error.inEnglish.contains("s3g")) << text;
        EXPECT_FALSE(error.inPortuguese.contains("s3g")) << text;
    }
}

TEST(DatabaseLocation, WhatIsNotUnderstoodIsRefused)
{
    for (const char* text :
        {"postgresql://servidor", "postgresql://servidor/", "mysql://servidor/ruido",
            "postgresql:///ruido?port=http", "postgresql:///ruido?sslmode=maybe",
            "postgresql:///ruido?options=-c%20x%3Dy", "postgresql://servidor/a/b"}) {
        LibraryError error;
        EXPECT_FALSE(parseDatabaseLocation(QString::fromLatin1(text), &error)) << text;
        EXPECT_EQ(error.problem, LibraryProblem::BadUrl) << text;
        EXPECT_FALSE(error.inEnglish.isEmpty());
    }
}

TEST(DatabaseLocation, DisplayNameRepeatsTheUrl)
{
    const char* urls[] = {"postgresql://ana@servidor:5433/ruido",
        "postgresql:///ruido?host=/run/postgresql", "/tmp/a.sqlite"};
    for (const char* url : urls) {
        const auto location = parseDatabaseLocation(QString::fromLatin1(url));
        ASSERT_TRUE(location);
        EXPECT_EQ(location->displayName(), QString::fromLatin1(url));
    }
}

TEST(LibrarySetting, KeepsWhereTheLibraryIsButNoPassword)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("audrel.conf"), QSettings::IniFormat);
    EXPECT_TRUE(savedLibraryLocation(settings).isEmpty());
    ASSERT_TRUE(saveLibraryLocation(settings, "postgresql://ana@servidor/ruido"));
    EXPECT_EQ(savedLibraryLocation(settings), "postgresql://ana@servidor/ruido");

    LibraryError error;
    EXPECT_FALSE(saveLibraryLocation(settings, "postgresql://ana:s3gredo@servidor/ruido", &error));
    EXPECT_EQ(error.problem, LibraryProblem::PasswordInUrl);
    EXPECT_EQ(savedLibraryLocation(settings), "postgresql://ana@servidor/ruido");
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3gredo"));

    // Empty: back to the default file.
    ASSERT_TRUE(saveLibraryLocation(settings, QString()));
    EXPECT_TRUE(savedLibraryLocation(settings).isEmpty());
}
