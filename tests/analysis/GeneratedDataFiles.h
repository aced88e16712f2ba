// SPDX-License-Identifier: GPL-3.0-or-later
// Data files built byte by byte, the same on every machine and every run: a
// fixed pseudo-random sequence, dates counted with QDate (no time zone), no
// use of the program's own writers, so that a change in the program never
// changes these inputs.
//
// They feed the statistics goldens (every printed figure of audrel-cli stats
// kept as it was) and the re-analysis and export tests.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace audrel::analysis::test {

// A small linear congruential generator: the same numbers everywhere.
class Sequence
{
public:
    explicit Sequence(std::uint32_t seed)
        : m_state(seed)
    { }
    std::uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // 0 .. n - 1
    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

// "2024/03/05 10:00:01" for `second` seconds after `day` 00:00:00; the date
// text of each day is built once.
class StampTexts
{
public:
    explicit StampTexts(QDate day)
        : m_first(day)
    { }
    QByteArray at(std::int64_t second)
    {
        const std::int64_t dayIndex = second / 86400;
        if (dayIndex != m_dayIndex) {
            m_dayIndex = dayIndex;
            m_dayText
                = m_first.addDays(dayIndex).toString(QStringLiteral("yyyy/MM/dd ")).toLatin1();
        }
        const int s = int(second % 86400);
        char time[9];
        time[0] = char('0' + s / 36000);
        time[1] = char('0' + s / 3600 % 10);
        time[2] = ':';
        time[3] = char('0' + s % 3600 / 600);
        time[4] = char('0' + s % 3600 / 60 % 10);
        time[5] = ':';
        time[6] = char('0' + s % 60 / 10);
        time[7] = char('0' + s % 10);
        time[8] = 0;
        return m_dayText + QByteArray(time, 8);
    }
    static QByteArray timeOfDay(std::int64_t second)
    {
        const int s = int(second % 86400);
        return QByteArray::number(100 + s / 3600).mid(1) + ':'
            + QByteArray::number(100 + s % 3600 / 60).mid(1) + ':'
            + QByteArray::number(100 + s % 60).mid(1);
    }

private:
    QDate m_first;
    std::int64_t m_dayIndex = -1;
    QByteArray m_dayText;
};

// One sample: seconds after the first day's midnight and the level text as
// the file holds it.
struct GeneratedSample
{
    std::int64_t second = 0;
    QByteArray level;
};

struct GeneratedPause
{
    std::int64_t start = 0; // seconds after the first day's midnight
    std::int64_t seconds = 0;
};

struct GeneratedFile
{
    QByteArray firstLine = "Real Time Data";
    QByteArray response = "Fast";
    QByteArray threshold = "80";
    QByteArray criterion = "85";
    QByteArray exchangeRate = "3";
    QByteArray peak = "Llpk";
    QDate firstDay {2024, 3, 5};
    QByteArray statistics
        = "0.00\t0.0\t0.0000\t----\t----\t----\t----\t----\t0.0\t0.0\tLlpk\t----\t----\t----\t0.00";
    std::vector<GeneratedPause> pauses;
    std::vector<GeneratedSample> samples;
    QByteArray lineEnd = "\r\n";
};

// The lines of the final data file of a recording ("Real Time Data"), a
// real-time list ("Real Time List", "0" and an empty line where a recording
// has its pauses) or a logged data set ("Data Logger vOZ", every cell
// followed by a TAB), by the file's first line, up to the samples' column
// heading.
inline QByteArray headBytes(const GeneratedFile& f)
{
    const QByteArray& e = f.lineEnd;
    const bool list = f.firstLine == "Real Time List";
    const bool logger = f.firstLine == "Data Logger vOZ";
    QByteArray b;
    b += f.firstLine + e + e + e + e + e;
    b += "Pondera\xe7\xe3o de tempo:" + f.response + e;
    b += "Pondera\xe7\xe3o de frequ\xeancia:A" + e;
    b += "N\xedvel de Limiar:" + f.threshold + e;
    b += "N\xedvel de crit\xe9rio:" + f.criterion + e;
    b += "Taxa de troca:" + f.exchangeRate + e;
    b += (logger ? QByteArray("Valor de pico:") : QByteArray("Peak Type:")) + f.peak + e;
    b += "Escala:70-140" + e;
    b += e;
    const QByteArray cellEnd = logger ? "\t" : "";
    if (list) {
        b += "0" + e + e;
    } else {
        b += ' ' + QByteArray::number(qsizetype(f.pauses.size())) + ' ' + e;
        b += "No.s\tPausa\tRetorno\tper\xedodo" + cellEnd + e;
        for (std::size_t k = 0; k < f.pauses.size(); ++k) {
            const GeneratedPause& p = f.pauses[k];
            b += QByteArray::number(qsizetype(k + 1)) + '\t' + StampTexts::timeOfDay(p.start) + '\t'
                + StampTexts::timeOfDay(p.start + p.seconds) + '\t' + QByteArray::number(p.seconds)
                + cellEnd + e;
        }
    }
    b += "Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)\tLEPd\tSEL\tPeak\tTWA\tPTWA\tLAvg\tPDose"
        + cellEnd + e;
    b += f.statistics + cellEnd + e;
    b += (list || logger) ? QByteArray("No.s\t     Data  Hora    \tdB\t")
                          : QByteArray("No.s\t      Data  Hora    \tdB");
    b += e;
    return b;
}

// "n TAB stamp TAB level TAB" and the line end.
inline void appendSampleLine(QByteArray& b, qsizetype n, const QByteArray& stamp,
    const QByteArray& level, const QByteArray& lineEnd)
{
    b += QByteArray::number(n);
    b += '\t';
    b += stamp;
    b += '\t';
    b += level;
    b += '\t';
    b += lineEnd;
}

inline QByteArray maximumLineBytes(const GeneratedFile& f)
{
    return "L" + f.response.left(1) + "Max dB:97.0" + f.lineEnd;
}

inline QByteArray dataFileBytes(const GeneratedFile& f)
{
    QByteArray b = headBytes(f);
    b.reserve(b.size() + qsizetype(f.samples.size()) * 32 + 64);
    StampTexts stamps(f.firstDay);
    qsizetype n = 0;
    for (const GeneratedSample& s : f.samples)
        appendSampleLine(b, ++n, stamps.at(s.second), s.level, f.lineEnd);
    b += maximumLineBytes(f);
    return b;
}

// A level in tenths as a file writes it: "90.5".
// Runs of (count, level text), one second apart from `start` seconds after
// 2024/03/05 00:00:00.
inline GeneratedFile runsFrom(
    std::int64_t start, std::initializer_list<std::pair<int, const char*>> runs)
{
    GeneratedFile f;
    for (const auto& [count, level] : runs) {
        for (int i = 0; i < count; ++i)
            f.samples.push_back({start++, QByteArray(level)});
    }
    return f;
}

inline QByteArray tenthsText(int tenths)
{
    return QByteArray::number(tenths / 10) + '.' + char('0' + tenths % 10);
}

// Samples one second apart from `start`, the level of each from `level(i)`.
inline std::vector<GeneratedSample> everySecond(
    std::int64_t start, qsizetype count, const std::function<QByteArray(qsizetype)>& level)
{
    std::vector<GeneratedSample> samples;
    samples.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        samples.push_back({start + i, level(i)});
    return samples;
}

// A long recording of `hours`: levels wandering between 40.0 and 125.0 dB,
// about one second in fifty under range, a pause every `pauseEvery` samples
// (the clock goes on while the samples stop; a data file holds at most 255
// pauses, so a 960-hour one takes one every 20,011). Built straight into
// bytes: a 960-hour file has 3,456,000 samples.
inline QByteArray longRecording(int hours, std::uint32_t seed, qsizetype pauseEvery = 10007)
{
    GeneratedFile f;
    f.response = "Slow";
    Sequence random(seed);
    const qsizetype count = qsizetype(hours) * 3600;
    QByteArray body;
    body.reserve(count * 31);
    StampTexts stamps(f.firstDay);
    std::int64_t second = 8 * 3600; // 08:00:00 on the first day
    int tenths = 850;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && i % pauseEvery == 0) {
            const std::int64_t pause = 1 + random.below(900);
            f.pauses.push_back({second, pause});
            second += pause;
        }
        tenths += random.below(41) - 20;
        tenths = tenths < 400 ? 400 : tenths > 1250 ? 1250 : tenths;
        const bool under = random.below(50) == 0;
        appendSampleLine(body, i + 1, stamps.at(second),
            under ? QByteArray("----") : tenthsText(tenths), f.lineEnd);
        ++second;
    }
    return headBytes(f) + body + maximumLineBytes(f);
}

// An input and the maker of its bytes: the long ones are made one at a time.
struct NamedInput
{
    QString name;
    std::function<QByteArray()> bytes;
};

// The statistics goldens' inputs, small ones first.
inline QList<NamedInput> statisticsGoldenInputs(const QByteArray& handFixture)
{
    QList<NamedInput> inputs;
    inputs.append({QStringLiteral("fixture-two-pauses"), [handFixture] { return handFixture; }});

    // Every level from 0.0 to 140.0 dB in 0.1 dB steps, under four
    // standards.
    struct Standard
    {
        const char* name;
        const char* criterion;
        const char* threshold;
        const char* rate;
        bool shuffled;
    };
    const Standard standards[] = {
        {"every-tenth-c90-t80-q5", "90", "80", "5", false},
        {"every-tenth-c85-t0-q3", "85", "0", "3", true},
        {"every-tenth-c84-t70-q4", "84", "70", "4", true},
        {"every-tenth-c80-t90-q6", "80", "90", "6", false},
        {"every-tenth-c85.5-t79.95-q4.5", "85.5", "79.95", "4.5", true},
    };
    for (const Standard& s : standards) {
        GeneratedFile f;
        f.criterion = s.criterion;
        f.threshold = s.threshold;
        f.exchangeRate = s.rate;
        std::vector<int> order(1401);
        for (int t = 0; t <= 1400; ++t)
            order[std::size_t(t)] = t;
        if (s.shuffled) {
            Sequence random(1401);
            for (int i = 1400; i > 0; --i)
                std::swap(order[std::size_t(i)], order[std::size_t(random.below(i + 1))]);
        }
        f.samples = everySecond(
            10 * 3600, 1401, [&](qsizetype i) { return tenthsText(order[std::size_t(i)]); });
        const QByteArray bytes = dataFileBytes(f);
        inputs.append({QString::fromLatin1(s.name), [bytes] { return bytes; }});
    }

    {
        // Pauses, a third of the samples under range, across midnight.
        GeneratedFile f;
        Sequence random(7);
        std::int64_t second = 23 * 3600 + 50 * 60;
        for (int i = 0; i < 1800; ++i) {
            if (i % 300 == 299) {
                const std::int64_t pause = 1 + random.below(120);
                f.pauses.push_back({second, pause});
                second += pause;
            }
            const bool under = random.below(3) == 0;
            f.samples.push_back(
                {second++, under ? QByteArray("----") : tenthsText(600 + random.below(500))});
        }
        inputs.append(
            {QStringLiteral("pauses-under-range-midnight"), [f] { return dataFileBytes(f); }});
    }
    {
        GeneratedFile f;
        f.samples = everySecond(9 * 3600, 600, [](qsizetype) { return QByteArray("----"); });
        inputs.append({QStringLiteral("all-under-range"), [f] { return dataFileBytes(f); }});
    }
    {
        // Every level below the threshold: no dose, TWA "----".
        GeneratedFile f;
        f.threshold = "90";
        f.samples = everySecond(
            9 * 3600, 3600, [](qsizetype i) { return tenthsText(700 + int(i % 200)); });
        inputs.append({QStringLiteral("below-threshold"), [f] { return dataFileBytes(f); }});
    }
    {
        GeneratedFile f;
        inputs.append({QStringLiteral("no-samples"), [f] { return dataFileBytes(f); }});
    }
    {
        // Level texts a program other than the recording may have left.
        const char* odd[] = {"90", "90.55", "150.0", "140.1", "0.04", " 85.3", "85.3x", "abc", "",
            "-5.0", "+80.0", "1e3", ".5", "5.", "999.9", "0.0", "120.0  ", "140.0", "55.0", "54.9",
            "80.0", "79.9", "----", "--", "100.00", "007.5", "1400", "85.25"};
        GeneratedFile f;
        f.samples = everySecond(12 * 3600, qsizetype(std::size(odd)) * 3,
            [&](qsizetype i) { return QByteArray(odd[std::size_t(i) % std::size(odd)]); });
        inputs.append({QStringLiteral("odd-level-texts"), [f] { return dataFileBytes(f); }});
    }
    {
        GeneratedFile f;
        f.firstLine = "Real Time List";
        f.criterion = "90";
        f.exchangeRate = "5";
        Sequence random(11);
        f.samples = everySecond(
            14 * 3600, 2000, [&](qsizetype) { return tenthsText(650 + random.below(400)); });
        inputs.append({QStringLiteral("real-time-list"), [f] { return dataFileBytes(f); }});
    }
    {
        GeneratedFile f;
        f.firstLine = "Data Logger vOZ";
        f.peak = "131.2";
        f.statistics
            = "12.50\t90.0\t0.4000\t90.0\t90.0\t90.0\t90.0\t90.0\t81.0\t125.6\t131.2\t75.0\t"
              "60.0\t90.0\t100.00";
        f.pauses = {{15 * 3600 + 60, 30}, {15 * 3600 + 600, 5}};
        Sequence random(13);
        f.samples = everySecond(
            15 * 3600, 1500, [&](qsizetype) { return tenthsText(700 + random.below(500)); });
        inputs.append({QStringLiteral("data-logger"), [f] { return dataFileBytes(f); }});
    }
    {
        GeneratedFile f;
        f.lineEnd = "\n";
        Sequence random(17);
        f.samples = everySecond(
            8 * 3600, 1000, [&](qsizetype) { return tenthsText(800 + random.below(300)); });
        inputs.append({QStringLiteral("lf-line-ends"), [f] { return dataFileBytes(f); }});
    }
    {
        // A comma ends an item: "90,5" is read as two items.
        GeneratedFile f;
        f.samples = everySecond(8 * 3600, 300, [](qsizetype i) {
            return i % 7 == 3 ? QByteArray("90,5") : tenthsText(850 + int(i % 90));
        });
        inputs.append({QStringLiteral("comma-in-levels"), [f] { return dataFileBytes(f); }});
    }
    {
        // Settings that are not numbers count as 0.
        GeneratedFile f;
        f.criterion = "abc";
        f.threshold = "";
        f.samples
            = everySecond(8 * 3600, 100, [](qsizetype i) { return tenthsText(700 + int(i)); });
        inputs.append({QStringLiteral("settings-not-numbers"), [f] { return dataFileBytes(f); }});
    }
    inputs.append({QStringLiteral("long-96h"), [] { return longRecording(96, 96); }});
    inputs.append({QStringLiteral("long-960h"), [] { return longRecording(960, 960); }});
    return inputs;
}

} // namespace audrel::analysis::test
