// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli reanalyse: a new data file with the samples counted again under
// other settings, stretches left out as pauses.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "files/DataFileCheck.h"
#include "files/DataFileStream.h"
#include "files/ReanalysedFile.h"
#include "files/Reanalysis.h"

namespace audrel::cli {

namespace {

// Unlike export, the output is Output::File, and there are no declared options: the re-analysis
// options reach the command through run.reanalysis().
constexpr CommandDeclaration kCommand {
    "reanalyse",
    "usage: audrel-cli reanalyse FILE.dosi -o OUT.dosi [re-analysis options]\n",
    "Writes a data file of the same kind as FILE whose criterion, threshold\n"
    "and exchange-rate lines hold the chosen settings and whose statistics\n"
    "row is computed with them over the kept samples. The kept sample lines\n"
    "are numbered again from 1; each excluded stretch that leaves out samples\n"
    "becomes a pause (the time of its first left-out sample, one sample\n"
    "interval after its last, and the time left out), in time order among the\n"
    "file's own pauses; a data file holds at most 255 pauses. The maximum line\n"
    "holds the highest kept sample when samples are left out (\"----\" when\n"
    "none is kept). FILE itself is never changed and OUT may not be FILE. OUT\n"
    "is written whole or not at all; an OUT that is no regular file (a device,\n"
    "a FIFO) is refused, never replaced.\n"
    "\n"
    "Exit status: 0 on success, 1 when FILE cannot be read or OUT cannot be\n"
    "made or written, 2 on bad usage.\n",
    {},
    true,
    Output::File,
};

// Kept sample lines are written in pieces of about this size.
constexpr qsizetype kPieceBytes = qsizetype(256) * 1024;

// Two passes over the file, each through one reused buffer: the first counts
// the statistics and the pauses the new file's head holds, the second
// writes the kept sample lines after that head.
int reanalyse(CommandRun& run)
{
    files::FileStream* file = run.stream();
    if (!file)
        return kFailed;
    files::FileOutline outline;
    // The outline is read first; the file's first day is only looked for when an --exclude gives a
    // time without a date.
    if (!files::outlineOf(*file, run.reanalysis().needsFirstDay(), outline))
        return run.failRead();
    QString settingsError;
    const std::optional<files::ReanalysisSettings> settings = settingsFor(
        run.reanalysis(), files::recordedSettings(outline.head), outline.firstDay, &settingsError);
    // The maker exists only with settings, a positive exchange rate and a head of a known kind. No
    // error is reported yet, so that a file that is no data file or is incomplete is named as such
    // first.
    const bool usable = settings && settings->exchangeRate > 0.0 && outline.head.isKnownKind();
    std::optional<files::ReanalysedFileMaker> maker;
    if (usable)
        maker.emplace(outline.head, *settings, outline.secondsPerSample);

    files::DataFileContents contents;
    if (!files::scanDataFile(
            *file, contents, [&](qint64, QByteArrayView dateTime, QByteArrayView level) {
                // Without a maker this pass only fills contents for the checks below.
                if (maker)
                    maker->count(dateTime, level);
            }))
        return run.failRead();
    // The checks run in a fixed order: not a data file, incomplete, bad settings, bad exchange
    // rate, too many pauses. Only the first that applies is reported.
    if (const auto problem = files::checkDataFile(QByteArrayView(), contents).notADataFile)
        return run.failFile(problem->english);
    if (const QString problem = incompleteness(contents); !problem.isEmpty())
        return run.failFile(problem);
    if (!settings)
        return run.failFile(settingsError);
    if (!maker)
        return run.failFile(
            QStringLiteral("the exchange rate in the file is not a positive number"));
    // Counts the file's own pauses together with the excluded stretches that leave out samples.
    if (const qsizetype pauses = maker->pauseCount(); pauses > files::kMaxReanalysedPauses)
        return run.failFile(
            QStringLiteral("the re-analysed file would hold %1 pauses (the file's own and "
                           "the excluded stretches); a data file holds at most %2")
                .arg(pauses)
                .arg(files::kMaxReanalysedPauses));

    OutputFile out(run.out());
    // The head needs the statistics and pauses from the first pass, which is why the sample lines
    // can only be written in a second pass.
    QByteArray piece = maker->headBytes(contents);
    // Lines are added until the piece reaches kPieceBytes, so it can pass that size by at most one
    // line.
    piece.reserve(kPieceBytes + 1024);
    bool written = true;
    qint64 samples = 0;
    files::DataFileContents again;
    if (!files::scanDataFile(
            *file, again, [&](qint64, QByteArrayView dateTime, QByteArrayView level) {
                ++samples;
                maker->appendLine(piece, dateTime, level);
                if (piece.size() >= kPieceBytes) {
                    written = out.write(piece);
                    piece.resize(0);
                }
                // A failed write ends the scan.
                return written;
            }))
        return run.failRead();
    // The second pass must read what the first counted.
    if (written
        && (samples != maker->samplesCounted() || again.maximumValue != contents.maximumValue))
        return run.failFile(QStringLiteral("the file changed while it was read"));
    // The tail goes after the last sample lines, in the final write, and OUT is committed only
    // after it.
    piece += maker->tailBytes(contents);
    if (!written || !out.write(piece) || !out.commit())
        return run.fail(out.error());
    return kSucceeded;
}

} // namespace

int runReanalyse(const QStringList& args)
{
    return runCommand(kCommand, reanalyse, args);
}

} // namespace audrel::cli
