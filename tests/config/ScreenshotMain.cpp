// SPDX-License-Identifier: GPL-3.0-or-later
// Opens every configuration window and the real-time chart against the
// simulated meter and saves an image of each into the directory given
// (default /tmp/shots). Run by hand, offscreen or under a display, to look
// at the windows.
#include "ConfigFixture.h"
#include "config/ClockWindow.h"
#include "config/KeypadWindow.h"
#include "config/MeterSetupWindow.h"
#include "config/RecordingSetupWindow.h"
#include "config/StandardSetupWindow.h"
#include "views/chart/RealTimeChart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using namespace audrel;

namespace {

// Waits 100 ms so the window is laid out and painted, grabs it into dir/name.png and prints the
// path and size; a null window only prints a message to stderr, so a missing window does not stop
// the run.
void save(QWidget* window, const QString& dir, const char* name)
{
    if (!window) {
        std::fprintf(stderr, "no window for %s\n", name);
        return;
    }
    QTest::qWait(100);
    const QString path = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    window->grab().save(path);
    std::printf("%s %dx%d\n", qPrintable(path), window->width(), window->height());
}

// Flushes pending deferred deletions first, so windows closed and queued with deleteLater are
// gone, then returns the first visible child of type W, or null.
template<typename W> W* openOf(monitor::PanelWindow& panel)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : panel.findChildren<W*>()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(dir);

    sim::MeterSimulator meter {sim::LevelScenario::walk(7)};
    meter.setSettings(0x91);
    // Nine user rows alternate a first byte of 0x91 and 0x2C, carry 70 + 2r in both level bytes
    // (70 for row 0, 86 for row 8) and r % 4 in the last byte.
    QByteArray table(36, '\0');
    for (int r = 0; r < 9; ++r) {
        table[4 * r] = char(r % 2 ? 0x2C : 0x91);
        table[4 * r + 1] = table[4 * r + 2] = char(70 + 2 * r);
        table[4 * r + 3] = char(r % 4);
    }
    meter.setUserTable(table);
    meter.setPresetIndex(9);
    QByteArray schedule(96, '\0');
    // 16 schedule rows: date i, or zero when i is a multiple of 3; start hour 8 + i % 10; start
    // minute 255 on rows 3, 7, 11 and 15 and 5i elsewhere; stop hour 17; the other bytes stay
    // zero.
    for (int i = 0; i < 16; ++i) {
        schedule[6 * i] = char(i % 3 ? i : 0);
        schedule[6 * i + 1] = char(8 + i % 10);
        schedule[6 * i + 2] = char(i % 4 == 3 ? 255 : 5 * i);
        schedule[6 * i + 4] = char(17);
    }
    (void)meter.receive(QByteArray("J") + schedule);
    (void)meter.receive(QByteArray("T\x00\x0B", 3));
    (void)meter.receive(QByteArray("V\x08", 2));

    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    // If the program cannot start, the run ends with status 1 before any image.
    if (!program.start(1, QStringLiteral("sim")))
        return 1;
    auto& panel = *program.panel();
    // Waits up to 4 seconds for two poll cycles so the panel image shows readings.
    platform::waitUntil([&] { return program.session()->poller().cycles() >= 2; }, 4.0);
    save(&panel, dir, "panel");

    panel.runCommand(QStringLiteral("Setup"));
    save(openOf<config::MeterSetupWindow>(panel), dir, "meter-setup");
    if (auto* w = openOf<config::MeterSetupWindow>(panel))
        w->close();

    panel.runCommand(QStringLiteral("RecSetup"));
    save(openOf<config::StandardSetupWindow>(panel), dir, "standard-setup");
    if (auto* w = openOf<config::StandardSetupWindow>(panel))
        w->close();

    panel.runCommand(QStringLiteral("RecOption"));
    auto* rec = openOf<config::RecordingSetupWindow>(panel);
    if (rec)
        platform::waitUntil([&] { return rec->programmeShown(); }, 1.0);
    save(rec, dir, "recording-setup");
    if (rec) {
        // setText alone changes only the text, so activated(8) is raised as well to make the
        // window react as to a pick and switch the schedule off for the period image.
        rec->findChild<config::PickList*>(QStringLiteral("ComboSingle"))
            ->setText(QStringLiteral(" 8 Hora"));
        rec->findChild<config::PickList*>(QStringLiteral("ComboSingle"))->activated(8);
        save(rec, dir, "recording-setup-period");
        rec->close();
    }

    panel.runCommand(QStringLiteral("RTC"));
    auto* rtc = openOf<config::ClockWindow>(panel);
    save(rtc, dir, "clock-titles");
    if (rtc) {
        // Turns both displays on; the 1300 ms wait lets them fill before the image.
        rtc->toggleMeterClock();
        rtc->togglePcClock();
        QTest::qWait(1300);
        save(rtc, dir, "clock-running");
        rtc->close();
    }

    panel.runCommand(QStringLiteral("Btn"));
    auto* keypad = openOf<config::KeypadWindow>(panel);
    // 700 ms lets the keypad mirror the meter's display before the image, and again after Menu
    // changes it.
    QTest::qWait(700);
    save(keypad, dir, "keypad");
    if (keypad) {
        keypad->findChild<QPushButton*>(QStringLiteral("CmdMenu"))->click();
        QTest::qWait(700);
        save(keypad, dir, "keypad-menu");
        keypad->close();
    }

    panel.runCommand(QStringLiteral("Graph"));
    auto* chart = openOf<views::RealTimeChart>(panel);
    if (chart) {
        // Sweep quickly through a stretch of levels.
        for (int i = 0; i < 260; ++i) {
            program.state().live.levelText = i % 97 == 50 ? QStringLiteral("OL")
                : i % 89 == 10                            ? QStringLiteral("----")
                               : QString::number(90 + 25 * std::sin(i / 9.0), 'f', 1);
            chart->tick();
        }
        save(chart, dir, "chart");
        // Triggers the chart's Limit action for a second image.
        chart->findChild<QAction*>(QStringLiteral("Limit"))->trigger();
        save(chart, dir, "chart-limit");
        chart->close();
    }
    return 0;
}
