// SPDX-License-Identifier: GPL-3.0-or-later
// A small journal kept beside the temporary recording file. The temporary
// file holds the header and the samples; the journal holds what the final
// file needs besides them (the pauses, the maximum level text, the file the
// user chose) and whether the recording was finalised. A recording cut short
// (the program killed, the PC switched off) can then be finalised later.
//
// One UTF-8 line per event, fields separated by TABs:
//   audrel-journal 1
//   target <file chosen at the start>
//   max <maximum level text, each time it grows>
//   pause <k> <start hh:mm:ss>
//   paused <k> <ticks so far> <hh:mm:ss>     (every paused second)
//   resume <k> <end hh:mm:ss>
//   end                                        (finalised)
#pragma once

#include "DataFileLines.h"
#include "FlushedLineFile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace audrel::files {

class RecordingJournal
{
public:
    // "<temporary file>.journal".
    [[nodiscard]] static QString pathFor(const QString& temporaryPath);

    void begin(const QString& path, const QString& saveFileName, const QString& maxText);
    void begin(
        std::unique_ptr<QIODevice> device, const QString& saveFileName, const QString& maxText);
    void noteMaximum(const QString& maxText);
    void notePause(int number, const QString& start);
    void notePausedTick(int number, int seconds, const QString& time);
    void noteResume(int number, const QString& end);
    void noteFinished();
    void close() { m_file.close(); }

    [[nodiscard]] bool hasFailed() const { return m_file.hasFailed(); }
    [[nodiscard]] QString takeError() { return m_file.takeError(); }

private:
    void writeHeader(const QString& saveFileName, const QString& maxText);
    void note(const QStringList& fields);

    FlushedLineFile m_file;
};

// What a journal tells, read back.
struct JournalState
{
    bool valid = false; // the first line was the journal's own
    bool finished = false; // "end" seen
    QString saveFileName;
    QString maxText;
    QList<PauseLine> pauses; // an open pause ends at its last paused second
    bool lastPauseOpen = false;
};
[[nodiscard]] JournalState readJournal(QByteArrayView bytes);

} // namespace audrel::files
