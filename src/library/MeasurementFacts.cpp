// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementFacts.h"

#include "SampleStamp.h"
#include "exposure/NumberText.h"
#include "files/DataFileLines.h"
#include "files/DataFileReader.h"
#include "files/SampleInterval.h"
#include "files/StatisticsRow.h"

#include <QCryptographicHash>

#include <algorithm>
#include <limits>
#include <string_view>

namespace audrel::library {

namespace {

// Columns of the statistics row.
constexpr int kDoseColumn = 0;
constexpr int kLeqColumn = 1;
constexpr int kTwaColumn = 11;

// Reads a cell as Latin-1 bytes and takes its leading number; a cell that starts with none, such
// as "----", gives no value. The column must lie within the row: measurementFacts calls this only
// after checking the row's cell count.
std::optional<double> numberIn(const QStringList& cells, int column)
{
    const QByteArray text = cells.at(column).toLatin1();
    const std::string_view view(text.constData(), std::size_t(text.size()));
    if (!exposure::startsWithNumber(view))
        return std::nullopt;
    return exposure::leadingNumber(view);
}

// Fills `error` only when the caller passed one, and always returns nullopt so that a check can
// return it directly.
std::optional<MeasurementFacts> refused(
    LibraryError* error, LibraryProblem problem, const QString& english, const QString& portuguese)
{
    if (error)
        *error = libraryError(problem, english, portuguese);
    return std::nullopt;
}

// Every incomplete-file refusal shares one problem code and the same prefix in both languages,
// followed by the specific reason.
std::optional<MeasurementFacts> incomplete(
    LibraryError* error, const QString& english, const QString& portuguese)
{
    return refused(error, LibraryProblem::IncompleteDataFile,
        QStringLiteral("incomplete data file: %1").arg(english),
        QString::fromUtf8("arquivo de dados incompleto: %1").arg(portuguese));
}

} // namespace

exposure::LevelDistribution::WholeDbCounts secondsPerWholeDb(
    const exposure::LevelDistribution::WholeDbCounts& samples, int sampleSeconds)
{
    exposure::LevelDistribution::WholeDbCounts seconds {};
    for (std::size_t db = 0; db < samples.size(); ++db) {
        // The product is taken in 64 bits, so it cannot wrap before the clamp, and a sampleSeconds
        // below 1 counts as 1. For example, 3 samples at 60 s give 180, while 5,000,000 samples at
        // 1,000 s (5e9) stay at 4,294,967,295.
        seconds[db] = std::uint32_t(std::min<std::uint64_t>(
            std::uint64_t(samples[db]) * std::uint64_t(std::max(sampleSeconds, 1)),
            std::numeric_limits<std::uint32_t>::max()));
    }
    return seconds;
}

QString kindText(MeasurementKind kind)
{
    switch (kind) {
    case MeasurementKind::Recording:
        return QLatin1String(files::kRecordingFirstLine);
    case MeasurementKind::RealTimeList:
        return QLatin1String(files::kRealTimeListFirstLine);
    case MeasurementKind::DataLogger:
        return QLatin1String(files::kDataLoggerFirstLine);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

std::optional<MeasurementKind> kindFromText(const QString& firstLine)
{
    for (const MeasurementKind kind :
        {MeasurementKind::Recording, MeasurementKind::RealTimeList, MeasurementKind::DataLogger}) {
        // The whole first line must equal one of the three texts exactly; anything else, extra
        // spaces included, gives nullopt.
        if (firstLine == kindText(kind))
            return kind;
    }
    return std::nullopt;
}

QString sha256Of(const QByteArray& bytes)
{
    // toHex() writes lower-case digits, two per byte, so the 32-byte digest gives 64 characters.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::optional<MeasurementFacts> measurementFacts(const QByteArray& bytes, LibraryError* error)
{
    // One pass over the samples that keeps no table of them: a 96-hour
    // file's table alone is half the file's size again, and the library's
    // import holds little more than the file itself.
    files::DataFileContents contents;
    qint64 sampleCount = 0;
    QByteArrayView firstStamp;
    files::SampleSteps steps;
    bool stepsWanted = false;
    bool headRead = false;
    exposure::LevelDistribution distribution;
    files::scanDataFile(
        bytes, contents, [&](qint64, QByteArrayView dateTime, QByteArrayView level) {
            // Runs on the first sample only: it decides once whether the stamps are collected for
            // their interval, and it keeps that sample's stamp as the start.
            if (!headRead) {
                headRead = true;
                // The first line is read long before the first sample.
                stepsWanted = files::holdsLoggedSamples(contents.firstLine);
                firstStamp = dateTime;
            }
            ++sampleCount;
            if (stepsWanted)
                steps.add(dateTime);
            distribution.addLevelText(std::string_view(level.data(), std::size_t(level.size())));
        });

    // The checks follow the scan and run in this order, so a file of another kind is reported as
    // not a data file rather than as incomplete.
    const std::optional<MeasurementKind> kind = kindFromText(contents.firstLine);
    if (!kind) {
        return refused(error, LibraryProblem::NotADataFile,
            QStringLiteral("not a data file (its first line is not \"Real Time Data\", "
                           "\"Real Time List\" or \"Data Logger vOZ\")"),
            QString::fromUtf8("não é um arquivo de dados (a primeira linha não é \"Real Time "
                              "Data\", \"Real Time List\" nem \"Data Logger vOZ\")"));
    }
    if (contents.statisticsCells.size() != files::kStatisticsColumnCount) {
        return incomplete(error,
            QStringLiteral("the statistics row has %1 cells instead of %2")
                .arg(contents.statisticsCells.size())
                .arg(files::kStatisticsColumnCount),
            QString::fromUtf8("a linha de estatísticas tem %1 células em vez de %2")
                .arg(contents.statisticsCells.size())
                .arg(files::kStatisticsColumnCount));
    }
    if (sampleCount == 0)
        return incomplete(error, QStringLiteral("no samples"), QString::fromUtf8("sem amostras"));
    // A file whose samples stop without the closing maximum line is refused, even though it has
    // samples.
    if (!contents.hasMaximum()) {
        return incomplete(error, QStringLiteral("no maximum line at the end"),
            QString::fromUtf8("falta a linha do máximo no fim"));
    }

    MeasurementFacts facts;
    facts.sha256 = sha256Of(bytes);
    facts.kind = *kind;
    facts.start = stampText(firstStamp);
    // Only logged data sets take their interval from the stamps; recordings and lists count one
    // second per sample. For example, 1,200 samples logged every 60 s give 72,000 seconds.
    facts.sampleSeconds = stepsWanted ? steps.seconds() : 1;
    facts.seconds = sampleCount * qint64(facts.sampleSeconds);
    facts.settings = contents.settings;
    facts.statisticsCells = contents.statisticsCells;
    facts.wholeDb = secondsPerWholeDb(distribution.wholeDb(), facts.sampleSeconds);
    // A cell like "----" leaves its value empty; the row's size was checked above, so these
    // columns exist.
    facts.dose = numberIn(facts.statisticsCells, kDoseColumn);
    facts.leq = numberIn(facts.statisticsCells, kLeqColumn);
    facts.twa = numberIn(facts.statisticsCells, kTwaColumn);
    return facts;
}

} // namespace audrel::library
