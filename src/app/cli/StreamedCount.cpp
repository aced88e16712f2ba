// SPDX-License-Identifier: GPL-3.0-or-later
#include "StreamedCount.h"

#include "files/ReanalysisPass.h"

namespace audrel::cli {

// Counts a data file's samples while they are read. outlineOf takes a first look at the file (its
// head, a logged set's interval and, when asked, its first day), and choose turns that into
// settings. scanDataFile then reads every item and passes each sample's stamp and level to a
// ReanalysisPass, and finish turns the pass into the recomputed row. Each failure is printed
// through run and gives nullopt.
std::optional<StreamedCount> countStreamed(
    CommandRun& run, bool needsFirstDay, const SettingsChoice& choose)
{
    files::FileStream* file = run.stream();
    if (!file)
        return std::nullopt;
    files::FileOutline outline;
    if (!files::outlineOf(*file, needsFirstDay, outline)) {
        run.failRead();
        return std::nullopt;
    }
    QString settingsError;
    std::optional<files::ReanalysisPass> pass;
    // Unusable settings do not stop the scan. Their reason is held until the file has been
    // checked, so an unreadable, foreign or incomplete file is reported first.
    if (const std::optional<files::ReanalysisSettings> chosen = choose(outline, &settingsError);
        chosen && files::settingsProblem(*chosen).isEmpty())
        pass.emplace(*chosen, outline.secondsPerSample);
    else if (settingsError.isEmpty())
        settingsError = QStringLiteral("the exchange rate in the file is not a positive number");

    StreamedCount result;
    const bool read = files::scanDataFile(
        *file, result.contents, [&](qint64, QByteArrayView dateTime, QByteArrayView level) {
            // Without a pass the samples are still scanned, so that the file's own items get
            // checked.
            if (pass)
                pass->add(dateTime, level);
        });
    if (!read) {
        run.failRead();
        return std::nullopt;
    }
    if (!result.contents.isKnownKind()) {
        run.failFile(QStringLiteral("not a data file"));
        return std::nullopt;
    }
    if (const QString problem = incompleteness(result.contents); !problem.isEmpty()) {
        run.failFile(problem);
        return std::nullopt;
    }
    // The settings error is reported only once the file itself has proved sound.
    if (!pass) {
        run.failFile(settingsError);
        return std::nullopt;
    }
    result.counted = pass->finish(result.contents);
    return result;
}

} // namespace audrel::cli
