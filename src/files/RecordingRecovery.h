// SPDX-License-Identifier: GPL-3.0-or-later
// Finalising a recording that was never finalised: the program was killed,
// or the PC lost power, while the temporary file was being written. The
// samples come from the temporary file, the pauses and the maximum level
// text from its journal; the statistics are computed again from the samples
// with the criterion, threshold and exchange rate of the file's header.
#pragma once

#include "SampleTable.h"
#include "SettingsPairs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace audrel::files {

// The temporary file read back.
struct TemporaryFileContents
{
    SettingsPairs settings; // lines 6-12
    SampleTable samples; // lines 15 on
    bool hasMaximum = false; // the maximum line was written (finalisation began)
    QString maximumValue;
    qsizetype completeSize = 0; // bytes up to the last line end
};
[[nodiscard]] TemporaryFileContents readTemporaryFile(QByteArrayView bytes);

struct UnfinishedRecording
{
    QString temporaryPath;
    QString saveFileName; // the file chosen when the recording started
    qint64 sampleCount = 0;
    qsizetype pauseCount = 0;
};

// An unfinished recording at `temporaryPath`, if there is one with at least
// one sample: its journal has no "end" (or, without a journal, the temporary
// file has no maximum line).
[[nodiscard]] std::optional<UnfinishedRecording> findUnfinishedRecording(
    const QString& temporaryPath);

// The final file's bytes. A last line cut in the middle is dropped; an open
// pause ends at its last paused second; the maximum line is added when the
// temporary file lacks it. nullopt with `error` when the header gives no
// usable exchange rate.
[[nodiscard]] std::optional<QByteArray> recoveredFinalFile(
    QByteArrayView temporary, QByteArrayView journal, QString* error = nullptr);

// Reads the temporary file at `temporaryPath` and its journal: the final
// file's bytes. The caller writes them and, once they are safely written,
// marks the recording finished (dismissUnfinishedRecording).
[[nodiscard]] std::optional<QByteArray> recoveredRecordingFile(
    const QString& temporaryPath, QString* error = nullptr);

// Marks the journal finished, so the recording is no longer offered: after
// it was saved, or when the user gave it up.
void dismissUnfinishedRecording(const QString& temporaryPath);

} // namespace audrel::files
