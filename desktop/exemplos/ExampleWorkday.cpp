// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExampleWorkday.h"

#include "files/SettingsPairs.h"
#include "link/MeterCodes.h"
#include "monitor/core/Recording.h"

#include <QBuffer>
#include <QDateTime>

#include <cmath>
#include <cstdint>
#include <memory>

namespace audrel::example {

namespace {

// A small linear congruential generator: the same levels everywhere.
class Sequence
{
public:
    double uniform() // 0 .. 1
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    std::uint32_t m_state = 20250311u;
};

enum class Task { Setup, Press, Grinding, Handling, TidyUp, Pause };

struct Stretch
{
    int from; // minutes after 07:00
    Task task;
};

// The day, in minutes after 07:00; each task lasts until the next begins.
constexpr Stretch kDay[] = {
    {0, Task::Setup}, // the press set up for the day's parts
    {15, Task::Press}, {150, Task::Pause}, // 09:30 coffee
    {165, Task::Press}, {210, Task::Grinding}, // 10:30 deburring the morning's parts
    {240, Task::Press}, {270, Task::Pause}, // 11:30 lunch
    {330, Task::Press}, {450, Task::Pause}, // 14:30 short break
    {460, Task::Handling}, // 14:40 parts taken to the store by forklift
    {510, Task::TidyUp}, // 15:30 the press is cleaned, the shift handed over
    {540, Task::Pause}, // 16:00 the end
};

Task taskAt(int second)
{
    Task task = Task::Setup;
    for (const Stretch& s : kDay) {
        if (second >= s.from * 60)
            task = s.task;
    }
    return task;
}

// The level of one second as a fast meter would see it, dB(A).
class Shop
{
public:
    double level(Task task)
    {
        switch (task) {
        case Task::Setup:
            return m_random.between(72, 80) + (m_random.below(40) == 0 ? 12 : 0);
        case Task::Press:
            return press();
        case Task::Grinding:
            return m_random.between(87, 91.5);
        case Task::Handling:
            return handling();
        case Task::TidyUp:
            return m_random.between(60, 73);
        case Task::Pause:
            break;
        }
        return 0;
    }

private:
    // A stroke every 10 to 16 seconds over the press's hum and the shop.
    double press()
    {
        if (m_untilStroke-- <= 0) {
            m_untilStroke = 9 + m_random.below(7);
            return m_random.between(94, 99);
        }
        return m_random.between(78, 83.5);
    }
    // The forklift comes by every few minutes and stays half a minute.
    double handling()
    {
        if (m_forkliftLeft > 0) {
            --m_forkliftLeft;
            return m_random.between(85, 90);
        }
        if (m_random.below(180) == 0)
            m_forkliftLeft = 20 + m_random.below(20);
        return m_random.between(74, 83);
    }

    Sequence m_random;
    int m_untilStroke = 0;
    int m_forkliftLeft = 0;
};

// The meter's slow time weighting: a time constant of one second, so each
// second keeps e^-1 of the energy of the one before.
class SlowWeighting
{
public:
    double apply(double level)
    {
        const double energy = std::pow(10.0, level / 10.0);
        m_energy = m_energy == 0 ? energy : kKept * m_energy + (1 - kKept) * energy;
        return 10.0 * std::log10(m_energy);
    }

private:
    static constexpr double kKept = 0.36787944117144233; // e^-1
    double m_energy = 0;
};

constexpr int kRangeTop = 140; // the range "70-140"

} // namespace

QByteArray exampleWorkday()
{
    const QDateTime start(QDate(2025, 3, 11), QTime(7, 0, 0));
    const int seconds = kDay[std::size(kDay) - 1].from * 60;

    monitor::core::Recording recording;
    monitor::core::RecordingStart begin;
    // The bytes are the example; the recording's own save finds no folder.
    begin.saveFileName = QStringLiteral("/nonexistent/exemplo-jornada.dosi");
    begin.settings = files::mainWindowSettings(QStringLiteral("Slow"), QStringLiteral("A"),
        QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("5"), QStringLiteral("Llpk"),
        link::rangeText(kRangeTop));
    begin.levelText = QStringLiteral("74.2");
    (void)recording.start(begin, std::make_unique<QBuffer>(), std::make_unique<QBuffer>());

    Shop shop;
    SlowWeighting slow;
    Task before = Task::Setup;
    for (int second = 1; second <= seconds; ++second) {
        const Task task = taskAt(second - 1);
        if (task == Task::Pause && before != Task::Pause)
            (void)recording.requestPause();
        if (task != Task::Pause && before == Task::Pause)
            (void)recording.requestResume();
        before = task;

        monitor::core::LiveSample sample;
        sample.now = start.addSecs(second);
        const double level = task == Task::Pause ? 0 : slow.apply(shop.level(task));
        const auto reading = link::formatLevelRaw(unsigned(std::lround(level * 10)), kRangeTop);
        sample.levelValue = reading.value;
        sample.levelText = reading.text;
        sample.criterionLevel = 85;
        sample.thresholdLevel = 80;
        sample.exchangeRate = 5;
        sample.responseText = QStringLiteral("Slow");
        (void)recording.tick(sample);
    }
    return recording.stop(start.addSecs(seconds + 1), QStringLiteral("Slow")).fileBytes;
}

} // namespace audrel::example
