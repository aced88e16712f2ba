// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingRecovery.h"

#include "Cp1252.h"
#include "DataFileItems.h"
#include "DataFileLines.h"
#include "DataFileWriter.h"
#include "RecordingJournal.h"
#include "SampleStatistics.h"
#include "SystemErrorText.h"
#include "exposure/NumberText.h"

#include <QFile>
#include <QIODevice>

namespace audrel::files {

namespace {

// Items are counted from 1; items 6 to 12 are settings and item 15 is the first sample, so item n
// becomes sample n - 14.
constexpr qint64 kFirstSampleItem = 15;

// Splits at the first colon only: "a:b:c" gives ("a", "b:c"). An item without a colon becomes an
// untitled value.
SettingsPair pairOf(QByteArrayView item)
{
    const qsizetype colon = item.indexOf(':');
    if (colon < 0)
        return SettingsPair {QString(), fromCp1252(item)};
    return SettingsPair {fromCp1252(item.first(colon)), fromCp1252(item.sliced(colon + 1))};
}

// A level's leading number; "----" compares as 0 when the maximum is chosen.
double levelNumber(QByteArrayView text)
{
    return exposure::leadingNumber(std::string_view(text.data(), std::size_t(text.size())));
}

// The error is "path: system reason", and it is written only when `error` is given.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + systemErrorText(file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// A missing or unreadable file gives empty bytes; readJournal finds no first line in them and
// returns a state that is not valid.
QByteArray readOptionalFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TemporaryFileContents readTemporaryFile(QByteArrayView bytes)
{
    TemporaryFileContents contents;
    // The last CR or LF ends the complete part. For "a\r\nb", '\n' is at 2 and '\r' at 1, so
    // completeSize is 3 and the cut "b" is dropped. With no line end at all, completeSize is 0.
    const qsizetype lastEnd
        = qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')); // -1 without any
    contents.completeSize = lastEnd + 1;
    const QByteArrayView complete = bytes.first(contents.completeSize);
    // About 31 bytes per sample line; the + 1 keeps the estimate above zero for a short file.
    contents.samples.reserve(complete.size() / 31 + 1, complete.size());

    ItemScanner scanner(complete);
    QByteArrayView item;
    qint64 n = 0;
    while (scanner.next(item)) {
        ++n;
        if (n >= 6 && n <= 12) {
            contents.settings[std::size_t(n - 6)] = pairOf(item);
        } else if (n >= kFirstSampleItem) {
            // Among the sample items, one holding "dB:" is the maximum line (finalisation had
            // begun). Its value is the text after the marker, and it is not stored as a sample.
            if (const qsizetype marker = item.indexOf("dB:"); marker >= 0) {
                contents.hasMaximum = true;
                contents.maximumValue = fromCp1252(item.sliced(marker + 3));
                continue;
            }
            QByteArrayView dateTime;
            QByteArrayView level;
            // TAB-separated fields: "7\tX\tY" gives "7", "X", "Y". Field 1 is the stamp and field
            // 2 the level; a field that is absent stays an empty view.
            const QList<QByteArrayView> fields = [&] {
                QList<QByteArrayView> f;
                qsizetype start = 0;
                for (qsizetype tab; (tab = item.sliced(start).indexOf('\t')) >= 0; start += tab + 1)
                    f << item.sliced(start, tab);
                f << item.sliced(start);
                return f;
            }();
            if (fields.size() > 1)
                dateTime = fields.at(1);
            if (fields.size() > 2)
                level = fields.at(2);
            contents.samples.append(n - kFirstSampleItem + 1, dateTime, level);
        }
    }
    return contents;
}

std::optional<UnfinishedRecording> findUnfinishedRecording(const QString& temporaryPath)
{
    // A journal ending in "end" means the recording was finalised. Without a valid journal, a
    // maximum line means the same. A temporary file with no samples is not offered.
    if (!QFile::exists(temporaryPath))
        return std::nullopt;
    const JournalState journal
        = readJournal(readOptionalFile(RecordingJournal::pathFor(temporaryPath)));
    if (journal.valid && journal.finished)
        return std::nullopt;
    const QByteArray temporary = readOptionalFile(temporaryPath);
    const TemporaryFileContents contents = readTemporaryFile(temporary);
    if (!journal.valid && contents.hasMaximum)
        return std::nullopt;
    if (contents.samples.isEmpty())
        return std::nullopt;
    return UnfinishedRecording {
        temporaryPath, journal.saveFileName, contents.samples.size(), journal.pauses.size()};
}

std::optional<QByteArray> recoveredFinalFile(
    QByteArrayView temporary, QByteArrayView journal, QString* error)
{
    const TemporaryFileContents contents = readTemporaryFile(temporary);
    // Without a usable exchange rate from the header, no statistics can be counted, so nothing is
    // made.
    const std::optional<ExposureSettings> settings = exposureSettingsOf(contents.settings);
    if (!settings) {
        if (error)
            *error = QStringLiteral("the recording's header gives no exchange rate");
        return std::nullopt;
    }
    const JournalState state = readJournal(journal);

    // The maximum: the journal's last one, or any higher sample ("----"
    // counts as 0).
    QByteArray maxText = toCp1252(state.maxText);
    // Starts from the journal's last maximum, and any sample whose level number is higher replaces
    // it. For example, journal "92.1" and sample "93.4" give "93.4".
    for (qsizetype i = 0; i < contents.samples.size(); ++i) {
        const QByteArrayView level = contents.samples.levelBytes(i);
        if (levelNumber(level) > levelNumber(maxText))
            maxText = level.toByteArray();
    }

    // Only the whole lines are copied. A maximum line is added only when the temporary file has
    // none, so it is never written twice.
    QByteArray complete = temporary.first(contents.completeSize).toByteArray();
    if (!contents.hasMaximum) {
        complete.append(maximumLine(
            settingAt(contents.settings, Setting::TimeWeighting).value, fromCp1252(maxText)));
    }
    // The statistics are counted again from the samples with the header's settings and its Peak
    // text, because the temporary file holds no statistics row.
    const QStringList cells = recomputedStatistics(
        contents.samples, *settings, settingAt(contents.settings, Setting::Peak).value);
    return finalDataFile(complete, state.pauses, cells);
}

std::optional<QByteArray> recoveredRecordingFile(const QString& temporaryPath, QString* error)
{
    // The temporary file must be readable and its error is reported; the journal is optional, and
    // without it there are no pauses and no journal maximum.
    const std::optional<QByteArray> temporary = readWholeFile(temporaryPath, error);
    if (!temporary)
        return std::nullopt;
    const QByteArray journal = readOptionalFile(RecordingJournal::pathFor(temporaryPath));
    return recoveredFinalFile(*temporary, journal, error);
}

void dismissUnfinishedRecording(const QString& temporaryPath)
{
    const QString path = RecordingJournal::pathFor(temporaryPath);
    QFile journal(path);
    // A valid journal gets "end" appended, which readJournal reports as finished. Otherwise the
    // journal is replaced by one holding only its first line and "end". A failure to open either
    // file is silent.
    if (readJournal(readOptionalFile(path)).valid) {
        if (journal.open(QIODevice::Append))
            journal.write("end\n");
        return;
    }
    // No journal, or one that cannot be read: one that says "finished".
    if (journal.open(QIODevice::WriteOnly | QIODevice::Truncate))
        journal.write("audrel-journal 1\nend\n");
}

} // namespace audrel::files
