// SPDX-License-Identifier: GPL-3.0-or-later
// A meter session with scripted dialogs and an idle port, an Open command,
// and a folder for the data files a test writes.
#pragma once

#include "ViewTestFiles.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "platform/Clock.h"
#include "state/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPort.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace audrel::viewtests {

// Members are initialised in the order they are declared. link needs port; session needs state,
// link, dialogs and clock; opener needs session and owner. Reordering them would hand objects that
// are not yet built to these constructors.
struct ViewFixture : ::testing::Test
{
    testsupport::ScriptedPort port;
    state::ProgramState state;
    link::MeterLink link {port};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    monitor::MeterSession session {state, link, dialogs, clock};
    // The one top-level widget that TearDown leaves open.
    QWidget owner;
    views::OpenCommand opener {session, owner};
    // A scratch folder for the files a test writes; QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir dir;

    void TearDown() override
    {
        // Closes every window a test opened, then delivers the deferred deletes it posted, so
        // those windows are gone before the next test starts.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != &owner)
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // A failed open only records a test failure, and the path is returned all the same.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    views::FileListWindow* openFile(const FileRecipe& file, const QString& name = "test.dosi")
    {
        // The file is written under dir and opened through OpenCommand. The result can be null,
        // which is why the tests assert on it.
        return opener.open(write(name, fileBytes(file)));
    }

    // `pdftotext file -`, or an empty text when poppler is not installed.
    static QString pdfText(const QString& path)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return {};
        QProcess process;
        // -layout keeps the columns in place, and "-" sends the text to standard output.
        process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Waits at most 30 seconds, and reads whatever output there is either way.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static bool havePdfText()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
};

template<typename T> T* child(QWidget* window, const QString& name)
{
    // A missing child records a failure but still returns null, so callers must check the result
    // before using it.
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

} // namespace audrel::viewtests
