// SPDX-License-Identifier: GPL-3.0-or-later
// The real program against the simulated meter, offscreen, with a PC clock
// the test sets and dialogs the test answers.
#pragma once

#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "config/PickList.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <gtest/gtest.h>

namespace audrel::testsupport {

class SetClock final : public platform::Clock
{
public:
    QDateTime value {QDate(2026, 12, 5), QTime(13, 7, 45)};
    [[nodiscard]] QDateTime now() const override { return value; }
};

struct ConfigFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    ScriptedDialogs dialogs;
    SetClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        ASSERT_TRUE(waitFor([&] { return session().poller().cycles() >= 1; }));
    }

    void TearDown() override
    {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    monitor::PanelWindow& panel() { return *program->panel(); }
    monitor::MeterSession& session() { return *program->session(); }
    state::ProgramState& state() { return program->state(); }

    static bool waitFor(const std::function<bool()>& done, double seconds = 4.0)
    {
        return platform::waitUntil(done, seconds);
    }

    // The open window of a kind (closed ones may wait for their deletion).
    template<typename W> W* openWindow()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (W* window : panel().template findChildren<W*>()) {
            if (window->isVisible())
                return window;
        }
        return nullptr;
    }

    // A pick by the user, as the list's popup makes it.
    static void pick(config::PickList* list, const QString& text)
    {
        ASSERT_TRUE(list);
        const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // Bytes on the wire since the last clear, each write with the gap before
    // it (seconds); the first gap is not checked.
    struct Write
    {
        QByteArray bytes;
        double gap = 0.0;
    };
    // The writes since the wire log was cleared. Status poll letters written
    // before the window's first letter (the live poll runs until the window
    // holds it) and after its last (the poll asks at once when the hold ends)
    // are not the window's; between them nothing may come.
    void expectWire(const std::vector<Write>& expected)
    {
        auto log = meter.wireLog();
        const auto isPollLetter = [](const QByteArray& bytes) {
            return bytes == QByteArrayLiteral("F") || bytes == QByteArrayLiteral("`");
        };
        while (!log.empty() && !expected.empty() && isPollLetter(log.front().bytes)
            && !isPollLetter(expected.front().bytes))
            log.erase(log.begin());
        while (!log.empty() && !expected.empty() && isPollLetter(log.back().bytes)
            && !isPollLetter(expected.back().bytes) && log.size() > expected.size())
            log.pop_back();
        ASSERT_EQ(log.size(), expected.size()) << meter.wireBytes().toHex(' ').toStdString();
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].bytes, expected[i].bytes) << "write " << i;
            if (i == 0)
                continue;
            const double gap = std::chrono::duration<double>(log[i].at - log[i - 1].at).count();
            // The waits are the protocol's: never shorter; a loaded machine
            // may make them a little longer.
            EXPECT_GE(gap, expected[i].gap - 0.01) << "write " << i;
            EXPECT_LE(gap, expected[i].gap + 0.25) << "write " << i;
        }
    }

    static QByteArray one(int byte) { return QByteArray(1, char(byte)); }
};

} // namespace audrel::testsupport
