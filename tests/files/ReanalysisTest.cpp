// SPDX-License-Identifier: GPL-3.0-or-later
// Re-analysis against figures worked out by hand from the exposure formulas,
// and the re-analysed file read back by the program's own reader.
#include "files/Reanalysis.h"

#include "FileTestSupport.h"
#include "analysis/GeneratedDataFiles.h"
#include "files/Cp1252.h"
#include "files/DataFileReader.h"
#include "files/SampleInterval.h"
#include "files/SampleStatistics.h"

#include <gtest/gtest.h>

using namespace audrel::files;
using namespace audrel::analysis::test;
using audrel::files::test::crlfLines;
using audrel::files::test::fixture;

namespace {

// Seconds after midnight of the day at() counts from: 9 × 3600 = 32400 is 09:00:00, the stamp
// fileOf gives its first sample.
constexpr std::int64_t kNine = 9 * 3600; // 09:00:00 on 2024/03/05

// One hour at 90.0 dB with C = 90, Lt = 80, q = 5: dose 12.5 %, TWA 75.0,
// PTWA 60.0, Leq 90.0, SE 0.4 Pa²h, LEPd 81.0 (the accumulator's worked
// example).
const QStringList kHourAt90 = QString("12.50\t90.0\t0.4000\t90.0\t90.0\t90.0\t90.0\t90.0\t81.0\t"
                                      "125.6\tLlpk\t75.0\t60.0\t90.0\t100.00")
                                  .split('\t');

// Turns seconds counted from midnight of 2024/03/05 into a stamp, with whole days going into the
// date. For example, 86400 + 3600 gives 2024/03/06 01:00:00.
QDateTime at(std::int64_t second)
{
    // The remainder is below 86400, so the int cast keeps its value for addSecs.
    return QDateTime(
        QDate(2024, 3, 5).addDays(second / 86400), QTime(0, 0).addSecs(int(second % 86400)));
}

// Samples from kNine on: `runs` of (count, level text).
GeneratedFile fileOf(std::initializer_list<std::pair<int, const char*>> runs)
{
    // Each run starts one second after the previous one ends. {{600, "100.0"}, {3600, "90.0"}}
    // puts 100 dB at kNine to kNine + 599 and 90 dB from kNine + 600 on, with no gap between runs.
    GeneratedFile f;
    std::int64_t second = kNine;
    for (const auto& [count, level] : runs) {
        for (int i = 0; i < count; ++i)
            f.samples.push_back({second++, QByteArray(level)});
    }
    return f;
}

// A logged data set of `count` samples `interval` seconds apart at `level`,
// the first stamped one interval after 08:00:00 (as the meter stamps them).
GeneratedFile loggedSet(int count, int interval, const char* level = "90.0")
{
    // Sample i is stamped 08:00:00 + i × interval. So 480 samples a minute apart run from 08:01:00
    // to 16:00:00, and 28800 / interval samples always end at 16:00:00.
    GeneratedFile f;
    // This first line makes the reader take the file as a logged data set. Each of its samples
    // then stands for the step between stamps rather than for one second.
    f.firstLine = "Data Logger vOZ";
    for (int i = 1; i <= count; ++i)
        f.samples.push_back({8 * 3600 + std::int64_t(i) * interval, QByteArray(level)});
    return f;
}

// The standard behind kHourAt90. The stretches are moved in unchanged, and the empty default
// leaves every sample in.
ReanalysisSettings c90t80q5(QList<ExcludedStretch> excluded = {})
{
    ReanalysisSettings s;
    s.criterion = 90.0;
    s.threshold = 80.0;
    s.exchangeRate = 5.0;
    s.excluded = std::move(excluded);
    return s;
}

} // namespace

// The same 88 dB hour is counted under three standards. Cells 1 to 10 (Leq, SE, the five
// percentiles, LEPd, SEL and the peak name) depend only on the levels, so they match in every row.
// Cell 0 and cells 11 to 14 change with the standard. No stretch is given, so the kept counts stay
// at 3600.
TEST(Reanalysis, AnotherStandardOverTheSamePlainHour)
{
    // Recorded with C = 85, q = 3; counted again under other standards.
    const DataFileContents file = readDataFile(dataFileBytes(fileOf({{3600, "88.0"}})));
    // Worked for the first row: each 88 dB second weighs 2^((88 − 85) / 3) = 2, so the dose is 25
    // %. TWA is 85 + 3 log2(0.25) = 79, PTWA 79 + 3 log2(1/8) = 70, and the last cell 2 × 100 =
    // 200. With C = 88 and q = 4 the weight is 1: 12.5 %, TWA 88 − 12 = 76, PTWA 64, last cell
    // 100.
    const struct
    {
        double criterion, threshold, rate;
        const char* row;
    } cases[] = {
        // q = 3, C = 85: one hour at 88 dB is a quarter of the daily dose.
        {85, 80, 3,
            "25.00\t88.0\t0.2524\t88.0\t88.0\t88.0\t88.0\t88.0\t79.0\t123.6\tLlpk\t79.0\t70.0\t88."
            "0\t"
            "200.00"},
        // C = 88, q = 4: every sample weighs 1.
        {88, 80, 4,
            "12.50\t88.0\t0.2524\t88.0\t88.0\t88.0\t88.0\t88.0\t79.0\t123.6\tLlpk\t76.0\t64.0\t88."
            "0\t"
            "100.00"},
        // The threshold above every level: no dose, no TWA.
        {85, 90, 3,
            "0.00\t88.0\t0.2524\t88.0\t88.0\t88.0\t88.0\t88.0\t79.0\t123.6\tLlpk\t----\t----\t----"
            "\t"
            "0.00"},
    };
    for (const auto& c : cases) {
        ReanalysisSettings s;
        s.criterion = c.criterion;
        s.threshold = c.threshold;
        s.exchangeRate = c.rate;
        const Reanalysis r = reanalyse(file, s);
        EXPECT_EQ(r.statisticsCells, QString(c.row).split('\t')) << c.criterion << " " << c.rate;
        EXPECT_EQ(r.keptSamples, 3600);
        EXPECT_EQ(r.keptSeconds, 3600);
        EXPECT_EQ(r.excludedSamples, 0);
    }
}

TEST(Reanalysis, ThresholdZeroCountsEveryLevel)
{
    // One hour at 50 dB, C = 85, q = 3: each second weighs 2^(-35/3); the
    // dose of 0.0038 % shows as 0.00, yet TWA = 85 + (3 / log 2) log(0.0038 %)
    // = 41.0. (Levels at or below 55.0 dB read "----" among the percentiles.)
    const DataFileContents file = readDataFile(dataFileBytes(fileOf({{3600, "50.0"}})));
    // Only the threshold is set here. The C = 85 and q = 3 of the comment above are the settings'
    // defaults.
    ReanalysisSettings s;
    s.threshold = 0.0;
    // LEPd 50 + 10 lg(1/8) = 41.0 and SEL 50 + 10 lg 3600 = 85.6 do not depend on the threshold.
    // The last cell, 2^(−35/3) × 100 ≈ 0.03, still shows the dose that cell 0 rounds to 0.00.
    EXPECT_EQ(reanalyse(file, s).statisticsCells,
        QString("0.00\t50.0\t0.0000\t----\t----\t----\t----\t----\t41.0\t85.6\tLlpk\t41.0\t32.0\t"
                "50.0\t0.03")
            .split('\t'));
    // At 80 dB no 50 dB second counts. From TWA on the cells go blank, and the last cell is zero.
    s.threshold = 80.0;
    EXPECT_EQ(
        reanalyse(file, s).statisticsCells.mid(11), QStringList({"----", "----", "----", "0.00"}));
}

TEST(Reanalysis, ExcludedStretchAtTheStartTheMiddleAndTheEnd)
{
    // Ten minutes at 100 dB around one hour at 90 dB: leaving them out gives
    // the plain hour's row.
    const struct
    {
        const char* where;
        GeneratedFile file;
        std::int64_t from; // seconds after kNine
    } cases[] = {
        {"start", fileOf({{600, "100.0"}, {3600, "90.0"}}), 0},
        {"middle", fileOf({{1800, "90.0"}, {600, "100.0"}, {1800, "90.0"}}), 1800},
        {"end", fileOf({{3600, "90.0"}, {600, "100.0"}}), 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const DataFileContents file = readDataFile(dataFileBytes(c.file));
        const Reanalysis all = reanalyse(file, c90t80q5());
        // With every sample kept, the ten loud minutes raise the figures, so the row must differ
        // from the plain hour's.
        EXPECT_NE(all.statisticsCells, kHourAt90);
        const Reanalysis r
            = reanalyse(file, c90t80q5({{at(kNine + c.from), at(kNine + c.from + 599)}}));
        EXPECT_EQ(r.statisticsCells, kHourAt90);
        EXPECT_EQ(r.keptSamples, 3600);
        EXPECT_EQ(r.excludedSamples, 600);
        // One second more on either side takes a 90 dB sample.
        const Reanalysis wider
            = reanalyse(file, c90t80q5({{at(kNine + c.from - 1), at(kNine + c.from + 600)}}));
        // At the start, kNine − 1 comes before every sample. At the end, kNine + 4200 comes after
        // the last one (kNine + 4199). So only one extra sample is taken there, 601. In the middle
        // both neighbours are 90 dB samples, 602.
        EXPECT_EQ(wider.excludedSamples, c.from == 0 || c.from == 3600 ? 601 : 602);
    }
}

TEST(Reanalysis, OverlappingStretchesAndAStretchOverAPause)
{
    // 30 minutes at 90, a 5-minute pause, 10 minutes at 100, 30 at 90.
    GeneratedFile f = fileOf({{1800, "90.0"}});
    // The pause fills 09:30:00 to 09:35:00. The loud samples follow from kNine + 2100, and the
    // last 90 dB run starts at kNine + 2700 (09:45:00).
    f.pauses.push_back({kNine + 1800, 300});
    for (int i = 0; i < 600; ++i)
        f.samples.push_back({kNine + 2100 + i, "100.0"});
    for (int i = 0; i < 1800; ++i)
        f.samples.push_back({kNine + 2700 + i, "90.0"});
    const DataFileContents file = readDataFile(dataFileBytes(f));
    // The reader turns the generated pause into one pause row.
    ASSERT_EQ(file.pauseRows.size(), 1);

    // From inside the pause to the last 100 dB sample, given as two
    // overlapping stretches.
    const Reanalysis r = reanalyse(file,
        c90t80q5({{at(kNine + 1900), at(kNine + 2400)}, {at(kNine + 2300), at(kNine + 2699)}}));
    // Together the stretches run from kNine + 1900 to kNine + 2699. That range starts inside the
    // pause, where there are no samples, so only the 600 loud samples are left out.
    EXPECT_EQ(r.statisticsCells, kHourAt90);
    EXPECT_EQ(r.excludedSamples, 600);

    QString error;
    const std::optional<QByteArray> bytes = reanalysedFile(file,
        c90t80q5({{at(kNine + 1900), at(kNine + 2400)}, {at(kNine + 2300), at(kNine + 2699)}}),
        &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    const DataFileContents back = readDataFile(*bytes);
    // The file's own pause stays first. The new pause starts at the first excluded sample
    // (09:35:00), not at the stretch's start. It ends one second after the last excluded sample
    // (09:45:00), 600 s in all.
    ASSERT_EQ(back.pauseRows.size(), 2);
    EXPECT_EQ(back.pauseRows.at(0), QStringList({"1", "09:30:00", "09:35:00", "300"}));
    EXPECT_EQ(back.pauseRows.at(1), QStringList({"2", "09:35:00", "09:45:00", "600"}));
    EXPECT_EQ(back.statisticsCells, kHourAt90);
    EXPECT_EQ(back.samples.size(), 3600);
    // Kept samples are numbered 1 to 3600 again but keep their stamps. The 1801st is the first of
    // the last 90 dB run.
    EXPECT_EQ(back.samples.number(3599), 3600);
    EXPECT_EQ(back.samples.dateTime(1800), QStringLiteral("2024/03/05 09:45:00"));
}

TEST(Reanalysis, TheFileWrittenWithItsOwnSettingsIsTheFileItself)
{
    // The fixture's stored row is what its samples give, so nothing changes,
    // byte for byte.
    const QByteArray bytes = fixture("recording-two-pauses.dosi");
    const DataFileContents file = readDataFile(bytes);
    QString error;
    // recordedSettings takes criterion, threshold and exchange rate from the file's own settings,
    // with no stretch. The row therefore comes out as stored.
    const std::optional<QByteArray> again = reanalysedFile(file, recordedSettings(file), &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(*again, bytes);
}

TEST(Reanalysis, AnExcludedSampleBecomesAPauseInTimeOrder)
{
    const QByteArray bytes = fixture("recording-two-pauses.dosi");
    const DataFileContents file = readDataFile(bytes);
    // The threshold stays as recorded. Only the criterion and rate change, and with them their two
    // settings lines.
    ReanalysisSettings s = recordedSettings(file);
    s.criterion = 90.0;
    s.exchangeRate = 5.0;
    // Samples 2 and 3 (10:00:02, 10:00:03), between the file's first
    // sample and its first pause.
    s.excluded = {{QDateTime(QDate(2024, 3, 5), QTime(10, 0, 2)),
        QDateTime(QDate(2024, 3, 5), QTime(10, 0, 3))}};
    QString error;
    const std::optional<QByteArray> again = reanalysedFile(file, s, &error);
    ASSERT_TRUE(again) << error.toStdString();
    const QList<QByteArray> lines = crlfLines(*again);
    const QList<QByteArray> before = crlfLines(bytes);
    // One pause row is added, and the two excluded sample lines go.
    ASSERT_EQ(lines.size(), before.size() + 1 - 2);
    EXPECT_EQ(lines.mid(0, 8), before.mid(0, 8));
    EXPECT_EQ(lines.at(8), "N\xedvel de crit\xe9rio:90");
    EXPECT_EQ(lines.at(9), "Taxa de troca:5");
    EXPECT_EQ(lines.mid(10, 3), before.mid(10, 3));
    // The pause count line now reads three.
    EXPECT_EQ(lines.at(13), " 3 ");
    EXPECT_EQ(lines.at(14), before.at(14));
    // Pause rows are written in time order and numbered again. The new pause ends one second after
    // its last excluded sample and comes before the file's two, which follow as 2 and 3.
    EXPECT_EQ(lines.at(15), "1\t10:00:02\t10:00:04\t2");
    EXPECT_EQ(lines.at(16), "2\t10:00:04\t10:00:07\t3");
    EXPECT_EQ(lines.at(17), "3\t10:00:09\t10:00:11\t2");
    // The row below is worked from three kept seconds under C = 90, q = 5, Lt = 80. The weights
    // are 1, 2^(−2) = 0.25 and 0 (79.9 is under the threshold), 1.25 in all, so the dose is 1.25 /
    // 28800 → 0.00 and TWA is 90 + 5 log2(1.25 / 28800) = 17.5. Cell 13 is 90 + 5 log2(1.25 / 3) =
    // 83.7, and the last cell is 1.25 / 3 → 41.67. The Leq of the three is 86.0, LEPd 86.0 + 10
    // lg(3 / 28800) = 46.2, and SEL 86.0 + 10 lg 3 = 90.8.
    EXPECT_EQ(lines.at(18), before.at(17));
    // 90.0, 80.0, 79.9 dB kept.
    EXPECT_EQ(lines.at(19),
        "0.00\t86.0\t0.0001\t90.0\t80.0\t79.9\t79.9\t79.9\t46.2\t90.8\tLlpk\t17.5\t-48.6\t83.7\t"
        "41.67");
    EXPECT_EQ(lines.at(20), before.at(19));
    // The numbering starts at 1 again, while the stamps keep the gap from 10:00:01 to 10:00:07.
    EXPECT_EQ(lines.at(21), "1\t2024/03/05 10:00:01\t90.0\t");
    EXPECT_EQ(lines.at(22), "2\t2024/03/05 10:00:07\t80.0\t");
    EXPECT_EQ(lines.at(23), "3\t2024/03/05 10:00:08\t79.9\t");
    // The highest kept sample: the 97.0 of the file was never a sample.
    EXPECT_EQ(lines.at(24), "LFMax dB:90.0");
}

TEST(Reanalysis, TheOtherKindsKeepTheirShapes)
{
    // Both kinds get 100 samples at 80 dB, then 50 at 95 dB, from kNine to kNine + 149.
    GeneratedFile list = fileOf({{100, "80.0"}, {50, "95.0"}});
    list.firstLine = "Real Time List";
    GeneratedFile logger = fileOf({{100, "80.0"}, {50, "95.0"}});
    logger.firstLine = "Data Logger vOZ";
    // The logger's pause covers kNine + 30 to kNine + 49. Those 20 samples are erased to match,
    // leaving 130.
    logger.pauses = {{kNine + 30, 20}};
    logger.samples.erase(logger.samples.begin() + 30, logger.samples.begin() + 50);
    for (const GeneratedFile& f : {list, logger}) {
        SCOPED_TRACE(f.firstLine.constData());
        const QByteArray bytes = dataFileBytes(f);
        const DataFileContents file = readDataFile(bytes);
        QString error;
        // Without a stretch only the statistics row changes.
        const std::optional<QByteArray> same = reanalysedFile(file, recordedSettings(file), &error);
        ASSERT_TRUE(same) << error.toStdString();
        QByteArray expected = bytes;
        const QStringList row = reanalyse(file, recordedSettings(file)).statisticsCells;
        // The expected bytes are the original ones with only the stored statistics text swapped
        // for the recomputed row, in cp1252.
        expected.replace(f.statistics, toCp1252(row.join('\t')));
        EXPECT_EQ(*same, expected);

        // The 95 dB samples left out: a pause in the kind's own shape.
        ReanalysisSettings s = recordedSettings(file);
        // This stretch takes the 50 loud samples, kNine + 100 to kNine + 149. The seconds after
        // the last sample take none.
        s.excluded = {{at(kNine + 100), at(kNine + 200)}};
        const std::optional<QByteArray> cut = reanalysedFile(file, s, &error);
        ASSERT_TRUE(cut) << error.toStdString();
        const DataFileContents back = readDataFile(*cut);
        EXPECT_EQ(back.firstLine, QString::fromLatin1(f.firstLine));
        ASSERT_EQ(back.pauseRows.size(), qsizetype(f.pauses.size()) + 1);
        // The new pause comes last and runs from 09:01:40 to 09:02:30, one second past the last
        // excluded sample. The logged kind writes its length as hh:mm:ss, the list as plain
        // seconds.
        EXPECT_EQ(back.pauseRows.last(),
            QStringList({QString::number(back.pauseRows.size()), "09:01:40", "09:02:30",
                f.firstLine == "Data Logger vOZ" ? "00:00:50" : "50"}));
        EXPECT_EQ(back.samples.size(), qsizetype(f.samples.size()) - 50);
        EXPECT_EQ(back.statisticsCells, reanalyse(file, s).statisticsCells);
        // Only 80 dB samples remain, so the maximum line is recomputed from them.
        EXPECT_EQ(back.maximumValue, QStringLiteral("80.0"));
        if (f.firstLine == "Data Logger vOZ") {
            // The logger's existing pause row is written back as it was, trailing tab included.
            EXPECT_TRUE(cut->contains("\r\n1\t09:00:30\t09:00:50\t20\t\r\n"));
        }
    }
}

TEST(Reanalysis, ReadBackTheFileGivesTheSameFigures)
{
    const QByteArray bytes = longRecording(2, 5);
    const DataFileContents file = readDataFile(bytes);
    ReanalysisSettings s;
    s.criterion = 80.0;
    s.threshold = 75.0;
    s.exchangeRate = 4.0;
    // These stretches are 08:10:00 to 08:19:59 and 09:00:00 to 09:00:59, so 600 + 60 one-second
    // samples: the 660 checked below.
    s.excluded = {{at(8 * 3600 + 600), at(8 * 3600 + 1199)}, {at(9 * 3600), at(9 * 3600 + 59)}};
    const Reanalysis r = reanalyse(file, s);
    EXPECT_EQ(r.excludedSamples, 660);
    QString error;
    const std::optional<QByteArray> out = reanalysedFile(file, s, &error);
    ASSERT_TRUE(out) << error.toStdString();
    const DataFileContents back = readDataFile(*out);
    EXPECT_EQ(back.statisticsCells, r.statisticsCells);
    EXPECT_EQ(back.samples.size(), r.keptSamples);
    // The written settings lines must read back as the reanalysis settings, so the file names the
    // standard its row was computed with.
    const std::optional<ExposureSettings> stored = exposureSettingsOf(back.settings);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->criterion, 80.0);
    EXPECT_EQ(stored->threshold, 75.0);
    EXPECT_EQ(stored->exchangeRate, 4.0);
    EXPECT_EQ(
        recomputedStatistics(back.samples, *stored, QStringLiteral("Llpk")), r.statisticsCells);
    // And nothing is left out a second time.
    const Reanalysis again = reanalyse(back, recordedSettings(back));
    // The new file's pauses take the place of the stretches, so its recorded settings with no
    // stretch give the same row.
    EXPECT_EQ(again.statisticsCells, r.statisticsCells);
}

TEST(Reanalysis, MoreThan255PausesMakeNoFile)
{
    GeneratedFile f = fileOf({{600, "90.0"}});
    const DataFileContents file = readDataFile(dataFileBytes(f));
    ReanalysisSettings s;
    // These are one-second stretches at kNine, kNine + 2, up to kNine + 508, with a kept sample
    // between every two of them. Each makes its own pause. The file has no pause of its own, so
    // 255 in all is still accepted.
    for (int i = 0; i < 255; ++i)
        s.excluded.append({at(kNine + 2 * i), at(kNine + 2 * i)});
    QString error;
    EXPECT_TRUE(reanalysedFile(file, s, &error));
    // The stretch at kNine + 510 makes a 256th separate pause, one over the limit.
    s.excluded.append({at(kNine + 510), at(kNine + 510)});
    EXPECT_FALSE(reanalysedFile(file, s, &error));
    EXPECT_EQ(error,
        QStringLiteral("O arquivo reanalisado teria 256 pausas (as do arquivo e os trechos "
                       "excluídos); um arquivo de dados guarda no máximo 255."));
    // A stretch that leaves out no sample adds no pause.
    s.excluded.last() = {at(kNine + 5000), at(kNine + 6000)};
    EXPECT_TRUE(reanalysedFile(file, s, &error));
}

TEST(Reanalysis, SettingsThatCannotBeUsed)
{
    const DataFileContents file = readDataFile(dataFileBytes(fileOf({{10, "90.0"}})));
    ReanalysisSettings s;
    // A zero exchange rate is refused at every entry point. The row is empty, no file is made, and
    // the file error is the settingsProblem text.
    s.exchangeRate = 0.0;
    EXPECT_FALSE(settingsProblem(s).isEmpty());
    EXPECT_TRUE(reanalyse(file, s).statisticsCells.isEmpty());
    QString error;
    EXPECT_FALSE(reanalysedFile(file, s, &error));
    EXPECT_EQ(error, settingsProblem(s));
    s.exchangeRate = 3.0;
    // A stretch that ends before it starts is reported by its position, counted from 1.
    s.excluded = {{at(kNine + 5), at(kNine + 4)}};
    EXPECT_EQ(settingsProblem(s), QStringLiteral("O trecho excluído 1 termina antes de começar."));
    // Equal ends make a one-second stretch, which is accepted.
    s.excluded = {{at(kNine + 5), at(kNine + 5)}};
    EXPECT_TRUE(settingsProblem(s).isEmpty());

    DataFileContents unknown = file;
    // Even with usable settings, a first line of no known kind makes no file.
    unknown.firstLine = QStringLiteral("Outra coisa");
    EXPECT_FALSE(reanalysedFile(unknown, s, &error));
}

TEST(Reanalysis, RecordedAndStandardSettings)
{
    GeneratedFile f = fileOf({{10, "90.0"}});
    f.criterion = "90";
    // Settings are read from their text, so a decimal threshold such as 79.5 is kept exactly.
    f.threshold = "79.5";
    f.exchangeRate = "5";
    const ReanalysisSettings recorded = recordedSettings(readDataFile(dataFileBytes(f)));
    EXPECT_EQ(recorded.criterion, 90.0);
    EXPECT_EQ(recorded.threshold, 79.5);
    EXPECT_EQ(recorded.exchangeRate, 5.0);
    EXPECT_TRUE(recorded.excluded.isEmpty());
    const ReanalysisSettings iso
        = standardSettings(*audrel::exposure::fixedStandardByCaption("ISO85"));
    EXPECT_EQ(iso.criterion, 85.0);
    EXPECT_EQ(iso.threshold, 70.0);
    EXPECT_EQ(iso.exchangeRate, 3.0);
}

// Only "yyyy/MM/dd HH:mm:ss" with two-digit fields parses, and spaces around it are dropped. The
// date and time must exist: 2024/02/29 passes, while 2023/02/29, month 13, hour 24 and minute 60
// give no stamp.
TEST(Reanalysis, SampleStamps)
{
    const struct
    {
        const char* text;
        std::optional<QDateTime> stamp;
    } cases[] = {
        {"2024/03/05 10:00:01", QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1))},
        {" 2024/12/31 23:59:59 ", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {"2024/02/29 00:00:00", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2023/02/29 00:00:00", std::nullopt},
        {"2024/13/01 00:00:00", std::nullopt},
        {"2024/03/05 24:00:00", std::nullopt},
        {"2024/03/05 10:60:00", std::nullopt},
        {"2024-03-05 10:00:01", std::nullopt},
        {"2024/03/05 10:00", std::nullopt},
        {"2024/3/5 10:00:01", std::nullopt},
        {"", std::nullopt},
        {"abcd/ef/gh ij:kl:mn", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sampleStamp(QByteArrayView(c.text)), c.stamp) << c.text;
}

TEST(Reanalysis, TheMaximumLineIsTheHighestKeptSample)
{
    // 117.8 dB in a stretch of loud minutes, 101.2 dB before it, 99.0 after.
    GeneratedFile recording = fileOf({{600, "90.0"}, {1, "101.2"}, {299, "95.0"}, {1, "117.8"},
        {299, "100.0"}, {1, "99.0"}, {600, "----"}});
    // loggedSet(100, 10) stamps index k at 08:00:00 + 10(k + 1) s. So samples[40] is at 8 × 3600 +
    // 410 (08:06:50) and samples[10] at 08:01:50.
    GeneratedFile logged = loggedSet(100, 10);
    logged.samples[40].level = "117.8";
    logged.samples[10].level = "101.2";
    // In the recording, 101.2 is at kNine + 600 and 117.8 at kNine + 900, between the 95 and 100
    // dB runs. 99.0 is at kNine + 1200, and kNine + 1201 to kNine + 1800 are "----". Leaving out
    // kNine + 900 to kNine + 1199 therefore makes 101.2 the highest kept level.
    const struct
    {
        const char* name;
        GeneratedFile file;
        QList<ExcludedStretch> excluded;
        const char* line; // the maximum line, without its line end
    } cases[] = {
        // Nothing left out: the file's own line (a logged data set's is the
        // meter's maximum, which no interval's level reaches).
        {"recording, all kept", recording, {}, "LFMax dB:97.0"},
        {"the loud stretch left out", recording, {{at(kNine + 900), at(kNine + 1199)}},
            "LFMax dB:101.2"},
        {"all but the under-range end", recording, {{at(kNine), at(kNine + 1500)}},
            "LFMax dB:----"},
        {"every sample left out", recording, {{at(kNine), at(kNine + 3600)}}, "LFMax dB:----"},
        {"logged, 117.8 left out", logged, {{at(8 * 3600 + 410), at(8 * 3600 + 410)}},
            "LFMax dB:101.2"},
        {"logged, all left out", logged, {{at(8 * 3600), at(9 * 3600)}}, "LFMax dB:----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileContents file = readDataFile(dataFileBytes(c.file));
        ReanalysisSettings s = recordedSettings(file);
        s.excluded = c.excluded;
        QString error;
        const std::optional<QByteArray> out = reanalysedFile(file, s, &error);
        ASSERT_TRUE(out) << error.toStdString();
        const QList<QByteArray> lines = crlfLines(*out);
        // The maximum line is the last line of the written file.
        EXPECT_EQ(lines.last(), c.line);
    }
}

TEST(Reanalysis, LoggedSamplesStandForTheirInterval)
{
    // Eight hours at 90.0 dB under C = 90, Lt = 80, q = 5, whatever the
    // interval: dose 100 %, Leq 90.0, SE 28800 s x 10^9 x 4e-10 / 3600 =
    // 3.2 Pa²h, LEPd 10 lg(3.2e9 / 3.2) = 90.0, SEL 90 + 10 lg 28800 =
    // 134.6, TWA = LAvg = 90.0, PTWA 90.0, PDose 100 %.
    const QStringList eightHours = QString("100.00\t90.0\t3.2000\t90.0\t90.0\t90.0\t90.0\t90.0\t"
                                           "90.0\t134.6\tLlpk\t90.0\t90.0\t90.0\t100.00")
                                       .split('\t');
    // These intervals give 5760, 480 and 240 samples. Each sample stands for its interval, so
    // keptSeconds is samples × interval = 28800, and the row matches eight hours at one second per
    // sample.
    for (const int interval : {5, 60, 120}) {
        SCOPED_TRACE(interval);
        const DataFileContents file
            = readDataFile(dataFileBytes(loggedSet(28800 / interval, interval)));
        EXPECT_EQ(sampleSeconds(file), interval);
        const Reanalysis r = reanalyse(file, c90t80q5());
        EXPECT_EQ(r.statisticsCells, eightHours);
        EXPECT_EQ(r.keptSamples, 28800 / interval);
        EXPECT_EQ(r.secondsPerSample, interval);
        EXPECT_EQ(r.keptSeconds, 28800);
    }
    // A recording is one second per sample, whatever its stamps: 480
    // samples are 8 minutes, dose 480 / 288 = 1.67 %, SE 0.0533 Pa²h, LEPd
    // 10 lg(0.0533e9 / 3.2) = 72.2.
    GeneratedFile recording = loggedSet(480, 60);
    recording.firstLine = "Real Time Data";
    const DataFileContents file = readDataFile(dataFileBytes(recording));
    EXPECT_EQ(sampleSeconds(file), 1);
    const Reanalysis r = reanalyse(file, c90t80q5());
    EXPECT_EQ(r.keptSeconds, 480);
    EXPECT_EQ(r.statisticsCells.mid(0, 3), QStringList({"1.67", "90.0", "0.0533"}));
    EXPECT_EQ(r.statisticsCells.at(8), QStringLiteral("72.2"));
}

TEST(Reanalysis, AnExcludedHourOfALoggedSetIsAnHourPause)
{
    // 480 minutes from 08:01:00 to 16:00:00; the hour from 12:00:00 left
    // out is 60 samples of a minute each: 7 hours kept, dose 87.5 %.
    const DataFileContents file = readDataFile(dataFileBytes(loggedSet(480, 60)));
    // This stretch takes the samples stamped 12:00:00 to 12:59:00. The one at 13:00:00 stays.
    const ReanalysisSettings s = c90t80q5({{at(12 * 3600), at(12 * 3600 + 3599)}});
    const Reanalysis r = reanalyse(file, s);
    EXPECT_EQ(r.excludedSamples, 60);
    EXPECT_EQ(r.keptSeconds, 7 * 3600);
    // 420 kept samples × 60 s = 25200 s at weight 1 out of 28800 gives 87.5 %.
    EXPECT_EQ(r.statisticsCells.at(0), QStringLiteral("87.50"));
    QString error;
    const std::optional<QByteArray> out = reanalysedFile(file, s, &error);
    ASSERT_TRUE(out) << error.toStdString();
    const DataFileContents back = readDataFile(*out);
    // From the first left-out sample to one minute after the last, when the
    // meter logged the next.
    ASSERT_EQ(back.pauseRows.size(), 1);
    EXPECT_EQ(back.pauseRows.at(0), QStringList({"1", "12:00:00", "13:00:00", "01:00:00"}));
    EXPECT_EQ(back.samples.size(), 420);
    // The one long step the pause leaves is met only once, so the interval read back is still 60.
    EXPECT_EQ(sampleSeconds(back), 60);
    EXPECT_EQ(reanalyse(back, recordedSettings(back)).statisticsCells, r.statisticsCells);
}

TEST(SampleSteps, TheIntervalIsTheStepMetMostOften)
{
    const struct
    {
        const char* name;
        std::vector<const char*> stamps;
        int seconds;
    } cases[] = {
        {"a minute apart", {"2024/03/05 08:01:00", "2024/03/05 08:02:00", "2024/03/05 08:03:00"},
            60},
        {"over a pause",
            {"2024/03/05 08:01:00", "2024/03/05 08:02:00", "2024/03/05 08:12:00",
                "2024/03/05 08:13:00"},
            60},
        {"across midnight and a month",
            {"2024/03/31 23:59:50", "2024/04/01 00:00:00", "2024/04/01 00:00:10"}, 10},
        {"two steps as often: the smaller",
            {"2024/03/05 08:00:00", "2024/03/05 08:02:00", "2024/03/05 08:03:00"}, 60},
        {"a damaged stamp breaks the chain",
            {"2024/03/05 08:00:00", "2024/03/05 08:00:05", "2024/03/05 08:00:0x",
                "2024/03/05 08:00:07", "2024/03/05 08:00:17", "2024/03/05 08:00:22",
                "2024/03/05 08:00:27"},
            5},
        {"a clock set back is no step",
            {"2024/03/05 08:00:00", "2024/03/05 07:00:00", "2024/03/05 07:00:00",
                "2024/03/05 07:00:02"},
            2},
        {"one sample: no step", {"2024/03/05 08:00:00"}, 1},
        {"no sample", {}, 1},
        {"no real day", {"2023/02/29 08:00:00", "2023/02/29 08:01:00"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleSteps steps;
        // Stamps are fed in file order. A step is the difference to the previous stamp, and it
        // counts only when both stamps parse and it is positive.
        for (const char* stamp : c.stamps)
            steps.add(QByteArrayView(stamp));
        // In the damaged case the steps are 5, 10, 5, 5, with none across 08:00:0x. With the clock
        // set back, −3600 and 0 are skipped, which leaves 2. A tie between 120 and 60 goes to 60.
        // With no step at all the result is 1.
        EXPECT_EQ(steps.seconds(), c.seconds);
    }
}
