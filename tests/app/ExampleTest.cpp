// SPDX-License-Identifier: GPL-3.0-or-later
// The example data file that comes with the program, and the offer to open
// it on the first start without a meter.
#include "ExampleWorkday.h"
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/ExampleOffer.h"
#include "app/Program.h"
#include "app/ProgramFiles.h"
#include "app/ProgramMenu.h"
#include "exposure/Assessment.h"
#include "files/DataFileCheck.h"
#include "files/DataFileReader.h"
#include "files/SampleAssessment.h"
#include "files/SampleStatistics.h"
#include "files/report/AssessmentText.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

const QString kSource = QStringLiteral(AUDREL_SOURCE_DIR);
const QString kExample = kSource + QStringLiteral("/desktop/exemplos/exemplo-jornada.dosi");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ExampleFile, IsAWorkdayRecordingInTheDataFileFormat)
{
    const QByteArray bytes = readAll(kExample);
    ASSERT_FALSE(bytes.isEmpty());
    const files::DataFileContents file = files::readDataFile(bytes);
    const files::DataFileCheck check = files::checkDataFile(bytes, file);
    EXPECT_FALSE(check.notADataFile.has_value());
    EXPECT_TRUE(check.missing.isEmpty());

    EXPECT_EQ(file.firstLine, QStringLiteral("Real Time Data"));
    // Slow, A, threshold 80, criterion 85, exchange rate 5, range 70-140.
    const QStringList values {QStringLiteral("Slow"), QStringLiteral("A"), QStringLiteral("80"),
        QStringLiteral("85"), QStringLiteral("5"), QStringLiteral("Llpk"),
        QStringLiteral("70-140")};
    ASSERT_EQ(file.settings.size(), std::size_t(values.size()));
    for (std::size_t i = 0; i < file.settings.size(); ++i)
        EXPECT_EQ(file.settings[i].value, values[qsizetype(i)])
            << file.settings[i].title.toStdString();

    // Coffee, lunch and a short break; the workday 07:00 to 16:00.
    const QList<QStringList> pauses {
        {QStringLiteral("1"), QStringLiteral("09:30:01"), QStringLiteral("09:45:01"),
            QStringLiteral("900")},
        {QStringLiteral("2"), QStringLiteral("11:30:01"), QStringLiteral("12:30:01"),
            QStringLiteral("3600")},
        {QStringLiteral("3"), QStringLiteral("14:30:01"), QStringLiteral("14:40:01"),
            QStringLiteral("600")},
    };
    EXPECT_EQ(file.pauseCount, 3);
    EXPECT_EQ(file.pauseRows, pauses);
    // Nine hours less 85 minutes of pauses, one sample a second.
    ASSERT_EQ(file.samples.size(), 9 * 3600 - 85 * 60);
    EXPECT_EQ(file.samples.dateTime(0), QStringLiteral("2025/03/11 07:00:01"));
    EXPECT_EQ(
        file.samples.dateTime(file.samples.size() - 1), QStringLiteral("2025/03/11 16:00:00"));
    EXPECT_EQ(file.maximumTitle, QStringLiteral("LSMax dB"));

    // The tidy-up at the end falls below the meter's range.
    qsizetype underRange = 0;
    for (qsizetype i = 0; i < file.samples.size(); ++i)
        underRange += file.samples.level(i) == QLatin1String("----") ? 1 : 0;
    EXPECT_GT(underRange, 0);

    // Byte-exact as every data file: Windows-1252 titles, CR LF after every
    // line and nothing else, TABs between fields.
    EXPECT_TRUE(
        bytes.startsWith("Real Time Data\r\n\r\n\r\n\r\n\r\nPondera\xE7\xE3o de tempo:Slow\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nN\xEDvel de crit\xE9rio:85\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n1\t2025/03/11 07:00:01\t"));
    EXPECT_TRUE(bytes.endsWith("\r\nLSMax dB:" + file.maximumValue.toLatin1() + "\r\n"));

    // Its statistics are those of its samples. SE aside: the recording
    // added the energy of the seconds below the range, which the file keeps
    // only as "----".
    const auto settings = files::exposureSettingsOf(file.settings);
    ASSERT_TRUE(settings.has_value());
    QStringList recomputed
        = files::recomputedStatistics(file.samples, *settings, QStringLiteral("Llpk"));
    QStringList stored = file.statisticsCells;
    ASSERT_EQ(stored.size(), 15);
    ASSERT_EQ(recomputed.size(), 15);
    recomputed.removeAt(2);
    stored.removeAt(2);
    EXPECT_EQ(recomputed, stored);
}

// The file is what the program's recording writes of the example's
// workday today; after a change to what a recording writes, write it again
// with example_maker (desktop/exemplos/README.md).
TEST(ExampleFile, IsWhatTheRecordingWritesOfTheWorkday)
{
    const QByteArray made = example::exampleWorkday();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made == readAll(kExample))
        << "desktop/exemplos/exemplo-jornada.dosi differs from what example_maker writes";
}

// The manual walks through the example's assessment: its figures are the
// file's, as the program words them.
TEST(ExampleFile, TheManualsWorkedAssessmentIsTheFiles)
{
    const files::DataFileContents file = files::readDataFile(readAll(kExample));
    QFile manualFile(kSource + QStringLiteral("/docs/manual/manual.html"));
    ASSERT_TRUE(manualFile.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(manualFile.readAll());

    struct Case
    {
        const char* standard;
        const char* figureCaption;
        const char* figure; // as the manual gives it
        const char* verdict;
    };
    const Case cases[] = {
        {"NR-15", "Dose projetada para a jornada", "89.07 %", "acima do nível de ação"},
        {"NHO-01", "NEN (nível de exposição normalizado)", "86.2 dB(A)",
            "acima do limite de exposição"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        const exposure::AssessmentRule* rule = exposure::assessmentRuleByCaption(c.standard);
        ASSERT_NE(rule, nullptr);
        const auto assessment = files::assessSamples(file, *rule, {}, 8.0);
        ASSERT_TRUE(assessment.has_value());
        QMap<QString, QString> pairs;
        for (const auto& pair : files::assessmentPairs(*assessment, files::CaptionLength::Full))
            pairs.insert(pair.caption, pair.text);
        EXPECT_EQ(pairs.value(QStringLiteral("Tempo medido")), QStringLiteral("07:35:00"));
        EXPECT_EQ(pairs.value(QString::fromUtf8(c.figureCaption)), QString::fromUtf8(c.figure));
        EXPECT_EQ(pairs.value(QStringLiteral("Resultado")), QString::fromUtf8(c.verdict));
        EXPECT_TRUE(manual.contains(QString::fromUtf8(c.figure))) << c.figure;
        EXPECT_TRUE(manual.contains(QString::fromUtf8(c.verdict))) << c.verdict;
    }
    EXPECT_TRUE(manual.contains(QStringLiteral("tempo medido de 07:35:00")));
}

namespace {

// A program started on a meter that never answers (a newcomer without one),
// its settings in a folder of the test's own.
struct FirstStartFixture : ::testing::Test
{
    QTemporaryDir config;
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        ASSERT_FALSE(app::ExampleOffer::wasMade());
    }
    void TearDown() override
    {
        program.reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    void startProgram(bool meterAnswers)
    {
        program.reset();
        meter.faults().mute = !meterAnswers;
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        program->offerExampleWithoutMeter();
    }
    bool searching() { return program->session()->poller().isSearching(); }
    views::FileListWindow* fileView()
    {
        return program->panel()->findChild<views::OpenCommand*>()->fileView();
    }
};

} // namespace

TEST_F(FirstStartFixture, OfferedOnceWhenNoMeterAnswers)
{
    startProgram(false);
    ASSERT_TRUE(platform::waitUntil([&] { return !dialogs.confirmTexts.isEmpty(); }, 4.0));
    EXPECT_TRUE(searching());
    ASSERT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_TRUE(dialogs.confirmTexts[0].startsWith(
        QString::fromUtf8("Nenhum medidor respondeu. Deseja abrir um arquivo de exemplo para "
                          "conhecer o programa?")));
    EXPECT_TRUE(app::ExampleOffer::wasMade());
    views::FileListWindow* view = fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("exemplo-jornada.dosi"));
    EXPECT_EQ(view->body().samples().size(), 27300);

    // The next start without a meter asks nothing.
    startProgram(false);
    ASSERT_TRUE(platform::waitUntil([&] { return searching(); }, 4.0));
    platform::WaitSeconds(1.0);
    EXPECT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_EQ(fileView(), nullptr);
}

TEST_F(FirstStartFixture, CancelOpensNothingAndIsNotAskedAgain)
{
    dialogs.confirmAnswers = {false};
    startProgram(false);
    ASSERT_TRUE(platform::waitUntil([&] { return !dialogs.confirmTexts.isEmpty(); }, 4.0));
    platform::WaitSeconds(0.3);
    EXPECT_EQ(fileView(), nullptr);
    EXPECT_TRUE(app::ExampleOffer::wasMade());

    // The meter lost and searched for again later: still once.
    meter.faults().mute = false;
    ASSERT_TRUE(platform::waitUntil([&] { return !searching(); }, 4.0));
    meter.faults().mute = true;
    ASSERT_TRUE(platform::waitUntil([&] { return searching(); }, 4.0));
    platform::WaitSeconds(0.5);
    EXPECT_EQ(dialogs.confirmTexts.size(), 1);
}

TEST_F(FirstStartFixture, AMeterThatAnsweredMakesNoOffer)
{
    startProgram(true);
    ASSERT_TRUE(platform::waitUntil(
        [&] { return program->state().live.levelText == QLatin1String("85.3"); }, 4.0));
    // Unplugged at the desk later on: no first start without a meter.
    meter.faults().mute = true;
    ASSERT_TRUE(platform::waitUntil([&] { return searching(); }, 4.0));
    platform::WaitSeconds(0.5);
    EXPECT_TRUE(dialogs.confirmTexts.isEmpty());
    EXPECT_FALSE(app::ExampleOffer::wasMade()) << "kept for a start without a meter";
}
