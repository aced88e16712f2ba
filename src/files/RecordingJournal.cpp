// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingJournal.h"

#include <QFile>
#include <QStringList>

namespace audrel::files {

namespace {

constexpr char kFirstLine[] = "audrel-journal 1";

} // namespace

QString RecordingJournal::pathFor(const QString& temporaryPath)
{
    return temporaryPath + QStringLiteral(".journal");
}

void RecordingJournal::begin(
    const QString& path, const QString& saveFileName, const QString& maxText)
{
    m_file.open(path);
    writeHeader(saveFileName, maxText);
}

void RecordingJournal::begin(
    std::unique_ptr<QIODevice> device, const QString& saveFileName, const QString& maxText)
{
    m_file.open(std::move(device));
    writeHeader(saveFileName, maxText);
}

void RecordingJournal::writeHeader(const QString& saveFileName, const QString& maxText)
{
    m_file.write(QByteArray(kFirstLine) + '\n');
    note({QStringLiteral("target"), saveFileName});
    noteMaximum(maxText);
}

void RecordingJournal::noteMaximum(const QString& maxText)
{
    note({QStringLiteral("max"), maxText});
}

void RecordingJournal::notePause(int number, const QString& start)
{
    note({QStringLiteral("pause"), QString::number(number), start});
}

void RecordingJournal::notePausedTick(int number, int seconds, const QString& time)
{
    note({QStringLiteral("paused"), QString::number(number), QString::number(seconds), time});
}

void RecordingJournal::noteResume(int number, const QString& end)
{
    note({QStringLiteral("resume"), QString::number(number), end});
}

void RecordingJournal::noteFinished()
{
    note({QStringLiteral("end")});
}

void RecordingJournal::note(const QStringList& fields)
{
    // Line ends inside a field (a strange file name) would start a false
    // event; they become blanks.
    QString line = fields.join(QLatin1Char('\t'));
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    m_file.write(line.toUtf8() + '\n');
}

JournalState readJournal(QByteArrayView bytes)
{
    JournalState state;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first() != QLatin1String(kFirstLine))
        return state;
    state.valid = true;
    // Only whole lines count: a last line without its line end was cut.
    const qsizetype complete = bytes.endsWith('\n') ? lines.size() : lines.size() - 1;
    for (qsizetype i = 1; i < complete; ++i) {
        const QStringList f = lines.at(i).split(QLatin1Char('\t'));
        const QString& kind = f.first();
        const int number = f.size() > 1 ? f.at(1).toInt() : 0;
        // Pauses are numbered from 1 in the order they were opened; an event
        // for any other number is ignored.
        const bool current = number >= 1 && number == state.pauses.size();
        if (kind == QLatin1String("target") && f.size() >= 2) {
            state.saveFileName = lines.at(i).mid(kind.size() + 1);
        } else if (kind == QLatin1String("max") && f.size() >= 2) {
            state.maxText = f.at(1);
        } else if (kind == QLatin1String("pause") && f.size() >= 3
            && number == state.pauses.size() + 1) {
            state.pauses << PauseLine {f.at(2), f.at(2), 1};
            state.lastPauseOpen = true;
        } else if (kind == QLatin1String("paused") && f.size() >= 4 && current) {
            // A paused second after the pause's end opens it again: with
            // every pause slot taken, seconds the meter gave no reading for
            // join the last pause.
            state.pauses.last().seconds = f.at(2).toInt();
            state.pauses.last().end = f.at(3);
            state.lastPauseOpen = true;
        } else if (kind == QLatin1String("resume") && f.size() >= 3 && current) {
            state.pauses.last().end = f.at(2);
            state.lastPauseOpen = false;
        } else if (kind == QLatin1String("end")) {
            state.finished = true;
        }
    }
    return state;
}

} // namespace audrel::files
