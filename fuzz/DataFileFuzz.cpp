// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a data file opened from anywhere (an e-mail, a
// USB stick, the library), through everything the program does with one:
// the reader (copying and sharing), the recording journal's reader, the
// re-analysis with the recorded settings and with excluded stretches taken
// from the file's own stamps, the re-analysed file made and read back, and
// the CSV export in both dialects.
#include "files/CsvExport.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "files/RecordingJournal.h"
#include "files/StretchRows.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

using namespace audrel::files;

namespace {

// A broken promise of the documented behaviour: a finding, as a crash is.
void check(bool promise)
{
    if (!promise)
        __builtin_trap();
}

void exportBoth(const SampleTable& samples)
{
    for (const CsvDialect dialect : {CsvDialect::Comma, CsvDialect::Spreadsheet}) {
        const QByteArray csv = samplesCsv(samples, dialect);
        // A heading row and one row per sample, each ended by CR LF.
        check(csv.count("\r\n") >= samples.size() + 1);
    }
}

void reanalyseAndReadBack(const DataFileContents& file, const ReanalysisSettings& settings)
{
    (void)settingsProblem(settings);
    const Reanalysis result = reanalyse(file, settings);
    check(result.keptSamples + result.excludedSamples <= file.samples.size());
    QString error;
    const std::optional<QByteArray> reanalysed = reanalysedFile(file, settings, &error);
    if (!reanalysed) {
        check(!error.isEmpty());
        return;
    }
    const DataFileContents back = readDataFile(*reanalysed);
    check(back.isKnownKind());
    (void)reanalyse(back, recordedSettings(back));
    exportBoth(back.samples);
}

// Stretches of the file's own clock, so that the exclusions meet samples:
// the first two rows, a run in the middle and the last row.
QList<ExcludedStretch> stretchesFrom(const SampleTable& samples)
{
    QList<ExcludedStretch> stretches;
    const qsizetype n = samples.size();
    if (n == 0)
        return stretches;
    const StretchRows rows(samples);
    for (const RowRun run : {RowRun {0, 1}, RowRun {n / 2, n / 2 + n / 4}, RowRun {n - 1, n - 1}}) {
        if (const auto stretch = rows.stretchOf(run))
            stretches << *stretch;
    }
    (void)rows.countsIn(stretches);
    (void)rows.runsIn(stretches, 8);
    return stretches;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The reader that shares the file's bytes and the one that copies them
    // read the same file.
    const DataFileContents file = readDataFile(bytes);
    const DataFileContents copied = readDataFile(QByteArrayView(bytes));
    check(copied.itemCount == file.itemCount && copied.samples == file.samples
        && copied.pauseCount == file.pauseCount && copied.maximumValue == file.maximumValue);
    (void)file.isKnownKind();

    // The journal beside a recording's temporary file is read at start-up.
    (void)readJournal(bytes);

    exportBoth(file.samples);

    // As recorded, then with another standard and excluded stretches.
    reanalyseAndReadBack(file, recordedSettings(file));
    ReanalysisSettings other;
    other.criterion = 90.0;
    other.threshold = 0.0;
    other.exchangeRate = 5.0;
    other.excluded = stretchesFrom(file.samples);
    reanalyseAndReadBack(file, other);
    if (!other.excluded.isEmpty()) {
        // One more that ends before it starts: the settings are refused,
        // never half used.
        other.excluded << ExcludedStretch {
            other.excluded.first().to.addSecs(1), other.excluded.first().from};
        check(!settingsProblem(other).isEmpty());
        (void)reanalyse(file, other);
        check(!reanalysedFile(file, other, nullptr).has_value());
    }
    return 0;
}
