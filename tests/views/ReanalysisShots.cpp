// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a 20-minute survey file in the file view with two stretches left
// out in "Reanálise" and saves images of that window (under ISO85, then
// assessed under NHO-01 and NR-15) and of the shaded graph into the
// directory given (default /tmp/shots). Run by hand,
// offscreen or under a display, to look at the windows.
#include "ViewTestFiles.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "platform/Clock.h"
#include "state/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPort.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/ReanalysisWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <cstdio>

using namespace audrel;

namespace {

void save(QWidget* window, const QString& dir, const char* name)
{
    QTest::qWait(200);
    const QString path = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    window->grab().save(path);
    std::printf("%s %dx%d (at least %dx%d)\n", qPrintable(path), window->width(),
        window->height(), window->minimumSizeHint().width(), window->minimumSizeHint().height());
}

QDateTime at(const char* time)
{
    return QDateTime::fromString(
        QStringLiteral("2024/03/05 ") + QLatin1String(time), "yyyy/MM/dd HH:mm:ss");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(dir);

    // Machine noise around 84 dB, a calibration tone at the start and a
    // loud burst after ten minutes.
    viewtests::FileRecipe survey;
    for (int i = 0; i < 1200; ++i) {
        double level = 84.0 + 4.0 * std::sin(i / 37.0) + (i * 7 % 11) / 5.0;
        if (i < 45)
            level = 114.0;
        else if (i >= 600 && i < 660)
            level = 101.0 + (i % 6);
        survey.levels << QByteArray::number(level, 'f', 1);
    }
    QFile file(dir + QStringLiteral("/survey.dosi"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(viewtests::fileBytes(survey));
    file.close();

    testsupport::ScriptedPort port;
    state::ProgramState state;
    link::MeterLink link {port};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    monitor::MeterSession session {state, link, dialogs, clock};
    views::OpenCommand opener {session};
    views::FileListWindow* view = opener.open(file.fileName());
    if (!view)
        return 1;
    view->toolbarAction(QStringLiteral("Plot"))->trigger();
    view->toolbarAction(QStringLiteral("Reanalyse"))->trigger();
    views::ReanalysisWindow* window = view->reanalysisWindow();
    if (!window)
        return 1;
    window->pickStandard(6); // ISO85
    window->addStretch({at("10:00:00"), at("10:00:44")});
    window->addStretch({at("10:10:00"), at("10:10:59")});
    window->adjustSize();
    save(window, dir, "reanalysis");
    save(view->plotWindow(), dir, "reanalysis-graph");
    save(view, dir, "reanalysis-file-view");
    // The two Brazilian rules' assessments of the kept samples.
    window->pickStandard(window->standardIndex(QStringLiteral("NHO-01")));
    window->adjustSize();
    save(window, dir, "reanalysis-nho01");
    window->pickStandard(window->standardIndex(QStringLiteral("NR-15")));
    window->setWorkdayHours(12.0);
    save(window, dir, "reanalysis-nr15-12h");
    window->close();
    save(view->plotWindow(), dir, "reanalysis-graph-closed");
    return 0;
}
