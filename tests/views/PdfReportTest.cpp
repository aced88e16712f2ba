// SPDX-License-Identifier: GPL-3.0-or-later
// The file view's PDF report, read back with pdftotext; the places that
// refuse it (a missing folder, a full disk); and the graph view's clock-time
// X axis.
#include "ViewFixture.h"
#include "support/FullDisk.h"
#include "support/NeededPart.h"
#include "support/RecordingFiles.h"
#include "views/GraphControl.h"
#include "views/PdfReportCommand.h"
#include "views/PlotWindow.h"
#include "views/report/PdfReportWriter.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QToolBar>

using namespace audrel;
using namespace audrel::viewtests;

namespace {

FileRecipe pausedFile()
{
    FileRecipe file;
    // Levels are 70.0 + i/10 for i = 1..12, so 70.1 up to 71.2; the report's percentile and
    // sample-list checks use these values.
    for (int i = 1; i <= 12; ++i)
        file.levels << QByteArray::number(70.0 + i / 10.0, 'f', 1);
    // The pause entry holds start, return and period, shown in the report as "- 1 10:00:02
    // 10:00:05 3".
    file.pauses = {{"10:00:02", "10:00:05", "3"}};
    return file;
}

// Returns false when the file cannot be opened or its first five bytes are not the PDF header,
// including when it is shorter than five bytes.
bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

// Fixture for the PDF report tests: each test opens the paused twelve-sample recipe as
// "ruido.dosi" and keeps its file view in `view`.
struct PdfReportFixture : ViewFixture
{
    views::FileListWindow* view = nullptr;

    void SetUp() override
    {
        view = openFile(pausedFile(), QStringLiteral("ruido.dosi"));
        // A failed open stops the test here, so the tests may use `view` without checking it.
        ASSERT_NE(view, nullptr);
    }
    // The report through the toolbar, saved at `path`, the samples listed
    // when `withSamples`; the PDF's text with its runs of blanks shortened.
    QString report(const QString& path, bool withSamples)
    {
        // The scripted dialogs answer in order: the save dialog takes `path`, then the sample-list
        // question takes `withSamples`.
        dialogs.saveAnswers = {path};
        dialogs.confirmAnswers = {withSamples};
        view->toolbarAction(QStringLiteral("Pdf"))->trigger();
        // simplified() collapses pdftotext's line breaks and column padding to single spaces, so
        // the expected strings can run across the page layout.
        return pdfText(path).simplified();
    }
};

TEST_F(PdfReportFixture, ButtonComesAfterTheDescribedOnes)
{
    auto* toolbar = child<QToolBar>(view, QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    QStringList keys;
    for (QAction* action : toolbar->actions())
        keys << action->objectName();
    // Only the first three keys and the last one are pinned; buttons between them may change.
    EXPECT_EQ(keys.mid(0, 3), (QStringList {"Plot", "Ln", "Print"}));
    EXPECT_EQ(keys.last(), QStringLiteral("Pdf"));
    EXPECT_EQ(
        view->toolbarAction(QStringLiteral("Pdf"))->toolTip(), QStringLiteral("Relatório PDF"));
}

TEST_F(PdfReportFixture, HoldsTheFileAndNumbersItsPages)
{
    view->identificationField(0)->setText(QStringLiteral("Ana"));
    // The recomputed row uses criterion 90, threshold 80 and rate 5 with no stretch left out; its
    // three cells must show beside the stored Dose, Leq and SE in the report.
    view->setRecomputedRow(files::RecomputedRow {
        files::recomputedLabel(90.0, 80.0, 5.0, {}), QStringList {"0.42", "77.7", "0.0042"}, {}});
    const QString pdf = dir.filePath(QStringLiteral("ruido.pdf"));
    const QString text = report(pdf, false);
    // The suggested name is the data file's name with .pdf in place of its extension.
    EXPECT_EQ(dialogs.saveSuggestions.value(0), QStringLiteral("ruido.pdf"));
    EXPECT_EQ(dialogs.confirmTexts.value(0), views::kPdfSamplesQuestion);
    ASSERT_TRUE(isPdf(pdf));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("ruido.dosi"));
    // The checks above need no pdftotext; the ones below read the PDF's text.
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");
    // Each fragment must appear in the collapsed text; a failure prints the fragment and the whole
    // text.
    for (const char* expected :
        {"Relatório de medição — ruido.dosi", "Nome : Ana", "Ponderação de tempo : Fast",
            "Valor de pico : Llpk", "Escala : 70-140", "LFMax dB : 94.2",
            // the recomputed row's label, then each figure with its unit, the
            // stored value and the recomputed one
            "Recalculado: critério 90.0 dB, limiar 80.0 dB, taxa de troca 5 dB; nenhum trecho "
            "excluído Grandeza Unidade No arquivo Recalculado "
            "-------------------------------------------------- Dose % 1.23 0.42 Leq dB 78.4 77.7 "
            "SE Pa²·h 0.0123 0.0042 L(10) dB 81.0 L(50) dB 78.0 L(90) dB 74.5 L(95) dB ---- "
            "L(99) dB ---- LEPd dB 62.1 SEL dB 114.0 Peak Llpk TWA dB ---- PTWA dB 70.9 LAvg "
            "dB 78.4 PDose % 12.34",
            // when: 12 samples from 10:00:00 to 10:00:11
            "Data : 2024/03/05 Início : 10:00:00 Fim : 10:00:11 Duração : 00:00:12",
            // percentiles over 70.1 .. 71.2 dB
            "Ln 0 1 2 3 4 5 6 7 8 9 L(00) 71.2 71.2", "L(90) 70.2",
            // the pause table
            "No.s Pausa Retorno período", "- 1 10:00:02 10:00:05 3", "Gráfico do nível",
            "Histograma (1 dB, amostras mantidas na reanálise)", "FREQÜÊNCIA", "Página 1 de 2", "Página 2 de 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // With the samples not asked for, there is neither the list heading nor a dated sample row:
    // sample 6 would be listed as "2024/03/05 10:00:05".
    EXPECT_FALSE(text.contains(QStringLiteral("Lista de amostras")));
    EXPECT_FALSE(text.contains(QStringLiteral("2024/03/05 10:00:05")));
}

TEST_F(PdfReportFixture, ListsTheSamplesOnlyWhenAsked)
{
    const QString pdf = dir.filePath(QStringLiteral("lista"));
    const QString text = report(pdf, true);
    // The name typed without an extension is written with ".pdf" appended.
    ASSERT_TRUE(isPdf(pdf + QStringLiteral(".pdf"))) << "a name without extension gets .pdf";
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");
    const QString listed = pdfText(pdf + QStringLiteral(".pdf")).simplified();
    EXPECT_TRUE(listed.contains(QStringLiteral("Lista de amostras")));
    // List rows are numbered from 1, then date, time and level: sample 1 is 10:00:00 at 70.1,
    // sample 2 is 10:00:01 at 70.2.
    EXPECT_TRUE(
        listed.contains(QStringLiteral("1 2024/03/05 10:00:00 70.1 2 2024/03/05 10:00:01 70.2")))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("12 2024/03/05 10:00:11 71.2")));
}

TEST_F(PdfReportFixture, CancelWritesNothing)
{
    // No save answer is queued, so the save dialog counts as cancelled: the sample question is
    // never asked and no PDF appears.
    view->toolbarAction(QStringLiteral("Pdf"))->trigger(); // the save dialog cancelled
    EXPECT_TRUE(dialogs.confirmTexts.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PdfReportFixture, AMissingFolderIsToldAndNothingIsWritten)
{
    const QString missing = dir.filePath(QStringLiteral("nao-existe/ruido.pdf"));
    // The missing folder fails the write; the second save dialog has no queued answer and so is
    // cancelled.
    dialogs.saveAnswers = {missing}; // then Cancel when asked for another place
    dialogs.confirmAnswers = {false};
    view->toolbarAction(QStringLiteral("Pdf"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.at(0).text.startsWith(
        QStringLiteral("Não foi possível gravar o relatório PDF (")))
        << dialogs.messages.at(0).text.toStdString();
    EXPECT_TRUE(dialogs.messages.at(0).text.contains(missing));
    // The second save dialog is offered the refused path again.
    EXPECT_EQ(dialogs.saveSuggestions.value(1), missing) << "another place is offered";
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PdfReportFixture, NeverReplacesTheOpenDataFile)
{
    const QString data = dir.filePath(QStringLiteral("ruido.dosi"));
    QFile before(data);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const QString elsewhere = dir.filePath(QStringLiteral("ruido.pdf"));
    // The open data file is chosen first and refused with kPdfOverDataFile; the second answer is
    // then written.
    dialogs.saveAnswers = {data, elsewhere};
    dialogs.confirmAnswers = {false};
    view->toolbarAction(QStringLiteral("Pdf"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.at(0).text, views::kPdfOverDataFile);
    QFile after(data);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_TRUE(isPdf(elsewhere));
}

TEST_F(PdfReportFixture, AFullDiskLeavesNoPdfAndAnotherPlaceTakesIt)
{
    // Each kind of disk fault in turn; SCOPED_TRACE names the fault in any failure.
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        const QString refused = full.filePath(QStringLiteral("ruido.pdf"));
        const QString elsewhere = dir.filePath(QStringLiteral("outro.pdf"));
        // `dialogs` lives across iterations, so earlier messages are cleared before each one is
        // counted as exactly one.
        dialogs.messages.clear();
        dialogs.saveAnswers = {refused, elsewhere};
        dialogs.confirmAnswers = {false};
        // The other place is on another disk: the full one refuses nothing
        // once it has said no.
        dialogs.whileOpen = [&] {
            // whileOpen runs while a dialog is up; room is made only after the refusal message, so
            // the first write meets a full disk and the second one succeeds.
            if (!dialogs.messages.empty())
                full.makeRoom();
        };
        full.fill();
        view->toolbarAction(QStringLiteral("Pdf"))->trigger();
        // Room is made again in case the hook never ran, so the folder is usable before the
        // checks.
        full.makeRoom();
        // The hook captures `full` by reference, and `full` ends with this iteration; clearing the
        // hook keeps later dialogs from calling into it.
        dialogs.whileOpen = {};
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages.at(0).text.contains(full.reasonInPortuguese()))
            << dialogs.messages.at(0).text.toStdString();
        EXPECT_FALSE(QFile::exists(refused));
        // The full folder holds no file at all, so no temporary or partial file was left beside
        // the refused name.
        EXPECT_EQ(full.entries(), QStringList()) << "no half-written PDF beside the target either";
        EXPECT_TRUE(isPdf(elsewhere));
        // Removed so the next fault's check sees a PDF written in that round only.
        QFile::remove(elsewhere);
    }
}

TEST_F(PdfReportFixture, ProgressCountsThePagesAndCanStopTheReport)
{
    files::PdfReportInput input = view->pdfReportInput();
    // Asking for the sample list makes the render produce the paged list as well.
    input.includeSamples = true;
    QList<std::pair<int, int>> seen;
    const views::PdfRender whole = views::renderPdfReport(
        input, view->body().samples(), 140.0, [&seen](int done, int total) {
            seen.append({done, total});
            return true;
        });
    ASSERT_TRUE(whole.ok());
    ASSERT_FALSE(seen.isEmpty());
    // Progress comes once per page as (done, total) with a fixed total equal to the call count:
    // with 3 pages, (1,3), (2,3), (3,3).
    for (qsizetype i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen.at(i), std::make_pair(int(i + 1), int(seen.size())));

    int calls = 0;
    const views::PdfRender stopped
        = views::renderPdfReport(input, view->body().samples(), 140.0, [&calls](int, int) {
              ++calls;
              // Returning false on the first call stops the render: it is marked cancelled and its
              // bytes stay empty.
              return false;
          });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.bytes.isEmpty()) << "nothing to write after a cancel";
    // The render stops at the first refusal; no further pages are reported.
    EXPECT_EQ(calls, 1);
}

// The graph view's time axis.
struct ClockAxisFixture : ViewFixture
{
    // Writes a recording of `seconds` samples from `start`, opens it and shows its graph; null
    // when the file does not open.
    views::PlotWindow* openPlot(int seconds, const QDateTime& start)
    {
        const QString path
            = write(QStringLiteral("relogio.dosi"), testsupport::recordingFile(seconds, start));
        views::FileListWindow* view = opener.open(path);
        if (!view)
            return nullptr;
        view->toolbarAction(QStringLiteral("Plot"))->trigger();
        return view->plotWindow();
    }
    static QStringList xLabels(views::PlotWindow& plot)
    {
        // Replots first so the tick labels match the current X range.
        plot.graph().replot();
        QStringList labels;
        for (const QString& label : plot.graph().xAxis->tickVectorLabels())
            labels << label;
        return labels;
    }
};

TEST_F(ClockAxisFixture, PositionsByDefaultClockTimeWhenTicked)
{
    // Starting at 09:59:59, 7200 samples run from 10:00:00 to 11:59:59, within one day.
    views::PlotWindow* plot = openPlot(7200, QDateTime(QDate(2024, 3, 5), QTime(9, 59, 59)));
    ASSERT_NE(plot, nullptr);
    auto* check = child<QCheckBox>(plot, QStringLiteral("ChkClockAxis"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("Hora no eixo X"));
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(plot->graph().xAxis->label(), QStringLiteral("Posições"));
    // Unticked, the X axis counts positions, so plain numbers such as 2000 appear.
    EXPECT_TRUE(xLabels(*plot).contains(QStringLiteral("2000")));

    check->setChecked(true);
    EXPECT_TRUE(plot->clockAxis());
    EXPECT_EQ(plot->graph().xAxis->label(), QStringLiteral("Hora"));
    // Samples from 10:00:00 to 11:59:59, within one day: times only.
    EXPECT_EQ(xLabels(*plot), (QStringList {"10:00", "10:30", "11:00", "11:30"}));
    // Zoomed to the second quarter-hour, the ticks come closer together.
    plot->graph().setXRange(901, 1800);
    // Position p is 10:00:00 plus p - 1 seconds: 901 is 10:15:00 and 1800 is 10:29:59, so
    // five-minute ticks give 10:15, 10:20 and 10:25, and 10:30 lies outside.
    EXPECT_EQ(xLabels(*plot), (QStringList {"10:15", "10:20", "10:25"}));
    // The reset keeps the clock axis; the editors still count positions.
    plot->resetScale();
    // The reset shows all 7200 positions again.
    EXPECT_DOUBLE_EQ(plot->graph().xRange().upper, 7200.0);
    EXPECT_EQ(xLabels(*plot).value(0), QStringLiteral("10:00"));

    check->setChecked(false);
    EXPECT_EQ(plot->graph().xAxis->label(), QStringLiteral("Posições"));
    EXPECT_TRUE(xLabels(*plot).contains(QStringLiteral("2000")));
}

TEST_F(ClockAxisFixture, AFileAcrossMidnightShowsTheDate)
{
    // Four hours from 21:59:59 run from 22:00:00 past midnight to 01:59:59, so each hourly label
    // carries its date below the time.
    views::PlotWindow* plot = openPlot(4 * 3600, QDateTime(QDate(2024, 3, 5), QTime(21, 59, 59)));
    ASSERT_NE(plot, nullptr);
    plot->setClockAxis(true);
    EXPECT_EQ(xLabels(*plot),
        (QStringList {
            "22:00\n2024/03/05", "23:00\n2024/03/05", "00:00\n2024/03/06", "01:00\n2024/03/06"}));
}
