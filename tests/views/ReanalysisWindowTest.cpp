// SPDX-License-Identifier: GPL-3.0-or-later
// The file view's "Reanalisar" window against a real file: standards,
// stretches left out from the list, the graph and typed dates, the figures
// against the core's for the same settings, the shading in the graph, and
// "Salvar como" (never over the source, elsewhere on a full disk); the
// file view's "Exportar CSV" in both dialects.
#include "views/ReanalysisWindow.h"

#include "ViewFixture.h"
#include "analysis/GeneratedDataFiles.h"
#include "files/CsvExport.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "files/SampleAssessment.h"
#include "files/report/AssessmentText.h"
#include "support/CsvReader.h"
#include "support/FullDisk.h"
#include "views/AssessmentPanel.h"
#include "views/GraphControl.h"
#include "views/PlotWindow.h"
#include "views/SampleColumns.h"
#include "views/SummaryGrid.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>

using namespace audrel;
using namespace audrel::viewtests;

namespace {

// 300 seconds from 10:00:00, loud in the first minute (a test tone, say)
// and quieter afterwards.
FileRecipe surveyFile()
{
    FileRecipe file;
    for (int i = 0; i < 300; ++i) {
        const double level = i < 60 ? 95.0 + i % 5 : 70.0 + (i * 7) % 15;
        file.levels << (i == 200 ? QByteArray("----") : QByteArray::number(level, 'f', 1));
    }
    return file;
}

QDateTime at(const QString& time)
{
    return QDateTime::fromString(QStringLiteral("2024/03/05 ") + time, "yyyy/MM/dd HH:mm:ss");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ReanalysisFixture : ViewFixture
{
    views::FileListWindow* view = nullptr;
    QString source;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = write(QStringLiteral("survey.dosi"), fileBytes(surveyFile()));
        view = opener.open(source);
        ASSERT_NE(view, nullptr);
    }

    views::ReanalysisWindow* openReanalysis()
    {
        QAction* action = view->toolbarAction(QStringLiteral("Reanalyse"));
        EXPECT_NE(action, nullptr);
        if (!action)
            return nullptr;
        action->trigger();
        return view->reanalysisWindow();
    }

    // The figures of the core over the file as read, for the window's settings.
    static files::Reanalysis expected(
        const files::ReanalysisSettings& settings, const QString& path)
    {
        return files::reanalyse(files::readDataFile(readAll(path)), settings);
    }

    // Picks rows `first` .. `last` of the list as a drag with the mouse does.
    void pickRows(int first, int last)
    {
        QTableView* grid = view->body().columns().grid(1);
        QAbstractItemModel* model = grid->model();
        grid->selectionModel()->select(
            QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST_F(ReanalysisFixture, ToolbarGainsReanalyseAndCsvAfterPrint)
{
    const QToolBar* toolbar = view->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    QStringList keys;
    for (const QAction* action : toolbar->actions())
        keys << action->objectName();
    const qsizetype print = keys.indexOf(QStringLiteral("Print"));
    ASSERT_GE(print, 2);
    EXPECT_EQ(keys.mid(0, 3), QStringList({"Plot", "Ln", "Print"}));
    EXPECT_EQ(keys.value(print + 1), QStringLiteral("Reanalyse"));
    EXPECT_EQ(keys.value(print + 2), QStringLiteral("Csv"));
    EXPECT_EQ(view->toolbarAction("Reanalyse")->toolTip(), QStringLiteral("Reanalisar"));
    EXPECT_EQ(view->toolbarAction("Csv")->toolTip(), QStringLiteral("Exportar CSV"));
    // The described buttons keep their tooltips.
    EXPECT_EQ(view->toolbarAction("Plot")->toolTip(), QStringLiteral("Gráfico"));
    EXPECT_EQ(view->toolbarAction("Print")->toolTip(), QStringLiteral("Imprimir"));
}

TEST_F(ReanalysisFixture, StandardsAndStretchesGiveTheCoresFigures)
{
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Reanalysis"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reanálise"));
    auto* standard = child<QComboBox>(window, "ComboStandard");
    ASSERT_EQ(standard->count(), 11);
    EXPECT_EQ(standard->itemText(0), QStringLiteral("OSHA-80"));
    EXPECT_EQ(standard->itemText(7), QStringLiteral("ISO90"));
    EXPECT_EQ(standard->itemText(8), QStringLiteral("NR-15"));
    EXPECT_EQ(standard->itemText(9), QStringLiteral("NHO-01"));
    EXPECT_EQ(standard->itemText(10), QStringLiteral("Personalizado"));

    // It opens on the file's own settings (85, 80, 3: ACGIH's values), the
    // stored row above the recomputed one.
    const files::ReanalysisSettings recorded
        = files::recordedSettings(files::readDataFile(readAll(source)));
    EXPECT_EQ(window->settings().criterion, recorded.criterion);
    EXPECT_EQ(standard->currentText(), QStringLiteral("ACGIH"));
    EXPECT_EQ(child<views::SummaryGrid>(window, "GridSummaryStored")->values(),
        view->body().summaryGrid().values());
    EXPECT_EQ(child<views::SummaryGrid>(window, "GridSummaryRecomputed")->values(),
        expected(recorded, source).statisticsCells);

    // Picking ISO85 takes its three values.
    window->pickStandard(6);
    EXPECT_EQ(window->settings().criterion, 85.0);
    EXPECT_EQ(window->settings().threshold, 70.0);
    EXPECT_EQ(window->settings().exchangeRate, 3.0);
    EXPECT_EQ(child<QDoubleSpinBox>(window, "TxtThreshold")->value(), 70.0);

    // Rows 10 .. 19 picked in the list, then 10:01:00 .. 10:01:09 typed.
    pickRows(10, 19);
    child<QPushButton>(window, "CmdExcludeRows")->click();
    child<QDateTimeEdit>(window, "TxtFrom")->setDateTime(at("10:01:00"));
    child<QDateTimeEdit>(window, "TxtTo")->setDateTime(at("10:01:09"));
    child<QPushButton>(window, "CmdExcludeTyped")->click();
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(window->settings().excluded.size(), 2);
    EXPECT_EQ(window->settings().excluded[0].from, at("10:00:10"));
    EXPECT_EQ(window->settings().excluded[0].to, at("10:00:19"));
    EXPECT_EQ(window->settings().excluded[1].from, at("10:01:00"));
    auto* list = child<QTableWidget>(window, "GridExcluded");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("2024/03/05 10:00:10"));
    EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("10"));

    files::Reanalysis core = expected(window->settings(), source);
    EXPECT_EQ(window->result().statisticsCells, core.statisticsCells);
    EXPECT_EQ(window->result().percentiles, core.percentiles);
    EXPECT_EQ(window->result().excludedSamples, 20);
    EXPECT_EQ(window->result().keptSamples, 280);
    EXPECT_EQ(
        child<views::SummaryGrid>(window, "GridSummaryRecomputed")->values(), core.statisticsCells);
    EXPECT_EQ(child<QTableView>(window, "GridLn")->model()->index(0, 1).data().toString(),
        QString::fromStdString(core.percentiles.at(0)));

    // A changed value makes the standard the user's own; the file view has
    // the row for its report.
    window->setCriterion(90.0);
    window->setExchangeRate(5);
    EXPECT_EQ(standard->currentText(), QStringLiteral("Personalizado"));
    core = expected(window->settings(), source);
    EXPECT_EQ(window->result().statisticsCells, core.statisticsCells);
    const std::optional<files::RecomputedRow> row = view->pdfReportInput().recomputed;
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->cells, core.statisticsCells);
    EXPECT_TRUE(row->label.contains(QStringLiteral("critério 90.0 dB")));
    EXPECT_TRUE(row->label.contains(QStringLiteral("2024/03/05 10:01:00")));

    // Removing the first stretch leaves the typed one.
    list->selectRow(0);
    child<QPushButton>(window, "CmdRemove")->click();
    ASSERT_EQ(window->settings().excluded.size(), 1);
    EXPECT_EQ(window->settings().excluded[0].from, at("10:01:00"));
    EXPECT_EQ(
        window->result().statisticsCells, expected(window->settings(), source).statisticsCells);

    // Nothing picked, a backward range: a message each, nothing added.
    view->body().columns().grid(1)->clearSelection();
    child<QPushButton>(window, "CmdExcludeRows")->click();
    child<QDateTimeEdit>(window, "TxtFrom")->setDateTime(at("10:02:00"));
    child<QDateTimeEdit>(window, "TxtTo")->setDateTime(at("10:01:00"));
    child<QPushButton>(window, "CmdExcludeTyped")->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(window->settings().excluded.size(), 1);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->recomputedRow().has_value());
}

TEST_F(ReanalysisFixture, GraphShadesTheStretchesWhileTheWindowIsOpen)
{
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);

    // No graph yet: the graph's range cannot be taken.
    child<QPushButton>(window, "CmdExcludePlot")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(window->settings().excluded.isEmpty());

    // A stretch excluded before the graph opens is shaded once it does.
    window->addStretch({at("10:00:10"), at("10:00:19")});
    view->toolbarAction(QStringLiteral("Plot"))->trigger();
    views::PlotWindow* plot = view->plotWindow();
    ASSERT_NE(plot, nullptr);
    using Stretches = QList<views::PositionStretch>;
    EXPECT_EQ(plot->shadedStretches(), Stretches({{11, 20}}));

    // The graph's shown X range, 150.4 .. 170: positions 151 .. 170.
    child<QDoubleSpinBox>(plot, "AxisMin1")->setValue(150.4);
    child<QDoubleSpinBox>(plot, "AxisMax1")->setValue(170.0);
    child<QPushButton>(window, "CmdExcludePlot")->click();
    ASSERT_EQ(window->settings().excluded.size(), 2);
    EXPECT_EQ(window->settings().excluded[1].from, at("10:02:30"));
    EXPECT_EQ(window->settings().excluded[1].to, at("10:02:49"));
    EXPECT_EQ(plot->shadedStretches(), Stretches({{11, 20}, {151, 170}}));
    EXPECT_EQ(window->result().excludedSamples, 30);
    EXPECT_EQ(plot->graph().itemCount(), views::GraphControl::kCursorCount + 2);

    // Closing the window takes the shading away; the graph stays.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plot->shadedStretches().isEmpty());
    EXPECT_EQ(plot->graph().itemCount(), views::GraphControl::kCursorCount);
    EXPECT_TRUE(plot->isVisible());
}

TEST_F(ReanalysisFixture, ClosingTheFileViewClosesTheWindow)
{
    QPointer<views::ReanalysisWindow> window = openReanalysis();
    ASSERT_FALSE(window.isNull());
    window->addStretch({at("10:00:10"), at("10:00:19")});
    // Opening it again raises the same window.
    EXPECT_EQ(openReanalysis(), window.data());
    view->close();
    // The view goes, then the window it closed on its way.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ReanalysisFixture, SaveAsWritesAReadableFileAndNeverTheSource)
{
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    window->pickStandard(0); // OSHA-80
    window->addStretch({at("10:00:00"), at("10:00:59")});
    const QByteArray sourceBytes = readAll(source);

    // The source is refused with the usual message; another name is taken.
    const QString target = dir.filePath(QStringLiteral("survey-osha.dosi"));
    dialogs.saveAnswers = {source, target};
    child<QPushButton>(window, "CmdSave")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de dados")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("arquivo de origem")));
    EXPECT_EQ(readAll(source), sourceBytes);
    EXPECT_TRUE(dialogs.saveSuggestions.value(0).endsWith(QStringLiteral("survey-reanalise.dosi")));

    const files::DataFileContents file = files::readDataFile(sourceBytes);
    QString error;
    const std::optional<QByteArray> bytes = files::reanalysedFile(file, window->settings(), &error);
    ASSERT_TRUE(bytes.has_value()) << error.toStdString();
    const QByteArray written = readAll(target);
    EXPECT_EQ(written, *bytes);
    const files::DataFileContents back = files::readDataFile(written);
    EXPECT_EQ(back.statisticsCells, window->result().statisticsCells);
    EXPECT_FALSE(back.samples.isEmpty());

    // Cancel writes nothing more.
    dialogs.saveAnswers = {};
    child<QPushButton>(window, "CmdSave")->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ReanalysisFixture, SaveAsOnAFullDiskOffersAnotherPlace)
{
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        const QString refused = full.filePath(QStringLiteral("survey-reanalise.dosi"));
        const QString target = dir.filePath(QStringLiteral("elsewhere.dosi"));
        dialogs.messages.clear();
        dialogs.saveAnswers = {refused, target};
        // The other place is on another disk: the full one refuses nothing
        // once it has said no.
        dialogs.whileOpen = [&] {
            if (!dialogs.messages.empty())
                full.makeRoom();
        };
        full.fill();
        window->saveAs();
        full.makeRoom();
        dialogs.whileOpen = {};
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(full.reasonInPortuguese()))
            << dialogs.messages[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(refused));
        EXPECT_EQ(full.entries(), QStringList());
        EXPECT_EQ(
            files::readDataFile(readAll(target)).statisticsCells, window->result().statisticsCells);
        QFile::remove(target);
    }
}

TEST_F(ReanalysisFixture, CsvExportInBothDialects)
{
    const struct
    {
        int filter;
        files::CsvDialect dialect;
    } cases[] = {{0, files::CsvDialect::Comma}, {1, files::CsvDialect::Spreadsheet}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString path = dir.filePath(QStringLiteral("survey%1.csv").arg(c.filter));
        dialogs.saveAnswers = {path};
        dialogs.saveFilterAnswers = {c.filter};
        view->toolbarAction(QStringLiteral("Csv"))->trigger();
        EXPECT_EQ(dialogs.saveFilters.last(),
            QStringLiteral("CSV separado por vírgulas (*.csv);;"
                           "CSV para planilhas em português (*.csv)"));
        const std::optional<testsupport::CsvRows> rows
            = testsupport::readCsv(readAll(path), c.filter == 0 ? ',' : ';');
        ASSERT_TRUE(rows) << "malformed CSV";
        EXPECT_EQ(rows->size(), 301u);
        EXPECT_EQ(*rows,
            testsupport::csvRowsOfDataFile(
                readAll(source), c.dialect == files::CsvDialect::Spreadsheet));
    }
    EXPECT_TRUE(dialogs.saveSuggestions.value(0).endsWith(QStringLiteral("survey.csv")));
    EXPECT_TRUE(dialogs.messages.empty());

    // A folder that is not there: the message, and another place.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.csv"));
    dialogs.saveAnswers = {dir.filePath(QStringLiteral("missing/survey.csv")), elsewhere};
    dialogs.saveFilterAnswers = {1};
    view->toolbarAction(QStringLiteral("Csv"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(testsupport::readCsv(readAll(elsewhere), ';'),
        testsupport::csvRowsOfDataFile(readAll(source), true));
}

TEST_F(ReanalysisFixture, ALoggedSetCountsEachSampleForItsInterval)
{
    // 480 samples a minute apart at 90.0 dB, logged under C = 90, q = 5:
    // eight hours, the meter's dose of 100 %. (Counted a second each, it
    // was "Tempo considerado: 00:08:00" and 1.67 %.)
    analysis::test::GeneratedFile logged;
    logged.firstLine = "Data Logger vOZ";
    logged.criterion = "90";
    logged.exchangeRate = "5";
    for (int i = 1; i <= 480; ++i)
        logged.samples.push_back({8 * 3600 + 60 * i, "90.0"});
    view = opener.open(write(QStringLiteral("logged.dosi"), analysis::test::dataFileBytes(logged)));
    ASSERT_NE(view, nullptr);
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(child<QLabel>(window, "LblSamples")->text(),
        QString::fromUtf8(
            "Amostras consideradas: 480    Excluídas: 0    Tempo considerado: 08:00:00"));
    const QStringList row = child<views::SummaryGrid>(window, "GridSummaryRecomputed")->values();
    ASSERT_EQ(row.size(), 15);
    EXPECT_EQ(row.at(0), QStringLiteral("100.00"));
    EXPECT_EQ(row.at(8), QStringLiteral("90.0"));
    EXPECT_EQ(row.at(9), QStringLiteral("134.6"));

    // An hour left out is an hour less.
    child<QDateTimeEdit>(window, "TxtFrom")->setDateTime(at("12:00:00"));
    child<QDateTimeEdit>(window, "TxtTo")->setDateTime(at("12:59:59"));
    child<QPushButton>(window, "CmdExcludeTyped")->click();
    EXPECT_EQ(child<QLabel>(window, "LblSamples")->text(),
        QString::fromUtf8(
            "Amostras consideradas: 420    Excluídas: 60    Tempo considerado: 07:00:00"));
}

// The PDF report of a re-analysed file follows the re-analysis below its
// recomputed row. With the loud first minute left out, 240 samples are kept:
// 70.0 .. 84.0 dB sixteen times each, but 75.0 fifteen times and one "----"
// (sample 201). From the loudest, entry k-1 of the table is the level
// reached by 240 / 100 x k of them: L(10) 26.4, reached at 83.0 (32);
// L(50) 122.4, at 77.0 (128); L(90) 218.4 and L(91) 220.8, at 71.0 (223);
// L(92) 223.2 .. L(98) 237.6, at 70.0 (239); L(99) 240, only with the
// "----" sample, which a re-analysis shows as "----". Over all 300 samples L(10) would be a level
// of the loud minute.
TEST_F(ReanalysisFixture, ThePdfReportCountsWhatTheReanalysisKept)
{
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    window->addStretch({at("10:00:00"), at("10:00:59")});
    const QStringList row = window->result().statisticsCells;
    ASSERT_EQ(row.size(), 15);
    EXPECT_EQ(row.mid(3, 5), (QStringList {"83.0", "77.0", "71.0", "70.0", "----"}));

    const QString pdf = dir.filePath(QStringLiteral("reanalise.pdf"));
    dialogs.saveAnswers = {pdf};
    dialogs.confirmAnswers = {true};
    view->toolbarAction(QStringLiteral("Pdf"))->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(pdf).simplified();
    for (const char* expected :
        {"L(10) dB 81.0 83.0 ", "L(50) dB 78.0 77.0 ", "L(90) dB 74.5 71.0 ", "L(95) dB ---- 70.0 ",
            "L(99) dB ---- ---- ", "Níveis percentis Ln (amostras mantidas na reanálise)",
            "L(10) 83.0 ", "L(50) 77.0 ", "L(90) 71.0 ",
            "Faixas sombreadas: trechos excluídos na reanálise "
            "(60 amostras)",
            "Histograma (1 dB, amostras mantidas na reanálise)", "* amostra excluída na reanálise",
            "1 2024/03/05 10:00:00 95.0*", "61 2024/03/05 10:01:00 70.0 "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    const qsizetype l90 = text.indexOf(QStringLiteral("L(90) 71.0 "));
    ASSERT_GE(l90, 0);
    EXPECT_TRUE(text.mid(l90).startsWith(
        QStringLiteral("L(90) 71.0 71.0 70.0 70.0 70.0 70.0 70.0 70.0 70.0 ----")))
        << text.mid(l90, 80).toStdString();
}

namespace {

// One hour at 83 dB(A) from 10:00:00.
FileRecipe hourAt83()
{
    FileRecipe file;
    for (int i = 0; i < 3600; ++i)
        file.levels << QByteArray("83.0");
    return file;
}

QStringList texts(const QList<files::ReportPair>& pairs)
{
    QStringList out;
    for (const files::ReportPair& pair : pairs)
        out << pair.caption + QStringLiteral(" : ") + pair.text;
    return out;
}

} // namespace

// The "Avaliação" block against figures worked by hand and against the
// core's assessment of the same samples. One hour at 83 dB(A): under NHO-01
// w = 2^(-2/3) = 0.629961 a second, D_m = 3600 x 0.629961 / 28800 = 7.87 %;
// standing for 8 hours D = 63.00 %, NE = NEN = 85 + 10 log10 0.629961 = 83.0,
// at or above the action level; for 4 hours D = 31.50 %, NEN = 80.0, below
// it. Under NR-15 w = 2^(-2/5) = 0.757858, D_m = 9.47 %; for a 12-hour shift
// D = 0.757858 x 12 / 8 = 113.68 %, above the limit.
TEST_F(ReanalysisFixture, TheRulesAssessTheWorkdayInWordsAndColour)
{
    views::FileListWindow* hour = openFile(hourAt83(), QStringLiteral("hora.dosi"));
    ASSERT_NE(hour, nullptr);
    view = hour;
    source = dir.filePath(QStringLiteral("hora.dosi"));
    views::ReanalysisWindow* window = openReanalysis();
    ASSERT_NE(window, nullptr);
    const views::AssessmentPanel& panel = window->assessmentPanel();

    // The file's own settings are ACGIH's: nothing to assess by.
    EXPECT_FALSE(window->assessment());
    EXPECT_TRUE(panel.shownPairs().isEmpty());
    EXPECT_EQ(panel.verdictText(),
        QStringLiteral("Escolha a norma NR-15 ou NHO-01 para avaliar a exposição na jornada."));
    EXPECT_FALSE(panel.verdictColour().isValid());

    const files::DataFileContents file = files::readDataFile(readAll(source));
    const auto& nr15 = exposure::kAssessmentRules[0];
    const auto& nho01 = exposure::kAssessmentRules[1];
    const QString nhoHeading = QStringLiteral(
        "Avaliação — NHO-01 (Fundacentro): critério 85 dB(A), limiar 80 dB(A), q = 3 dB");
    const struct
    {
        const exposure::AssessmentRule& rule;
        double workday;
        QString heading;
        QStringList lines;
        QString sentence;
        QColor colour;
    } cases[] = {
        {nho01, 8.0, nhoHeading,
            {"Tempo medido : 01:00:00", "Dose medida : 7.87 %", "Dose projetada : 63.00 %",
                "NE : 83.0 dB(A)", "NEN : 83.0 dB(A)", "Nível de ação : NEN de 82 dB(A)",
                "Limite : NEN de 85 dB(A)"},
            "NEN de 83.0 dB(A) na jornada de 8 h: acima do nível de ação.", QColor(0xffe099)},
        {nho01, 4.0, nhoHeading,
            {"Tempo medido : 01:00:00", "Dose medida : 7.87 %", "Dose projetada : 31.50 %",
                "NE : 83.0 dB(A)", "NEN : 80.0 dB(A)", "Nível de ação : NEN de 82 dB(A)",
                "Limite : NEN de 85 dB(A)"},
            "NEN de 80.0 dB(A) na jornada de 4 h: abaixo do nível de ação.", QColor(0xc8f0c8)},
        {nr15, 12.0,
            QStringLiteral(
                "Avaliação — NR-15, Anexo 1: critério 85 dB(A), limiar 80 dB(A), q = 5 dB"),
            {"Tempo medido : 01:00:00", "Dose medida : 9.47 %", "Dose projetada : 113.68 %",
                "Lavg : 83.0 dB(A)", "Nível de ação : dose de 50 %", "Limite : dose de 100 %"},
            "Dose de 113.68 % na jornada de 12 h: acima do limite de exposição.", QColor(0xffb0b0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule.caption) + " " + std::to_string(c.workday));
        window->pickStandard(window->standardIndex(
            QString::fromLatin1(c.rule.caption.data(), qsizetype(c.rule.caption.size()))));
        window->setWorkdayHours(c.workday);
        EXPECT_EQ(child<QDoubleSpinBox>(window, "TxtWorkday")->value(), c.workday);
        ASSERT_TRUE(window->assessment());
        EXPECT_EQ(panel.heading(), c.heading);
        EXPECT_EQ(texts(panel.shownPairs()), c.lines);
        EXPECT_EQ(panel.verdictText(), c.sentence);
        EXPECT_EQ(panel.verdictColour(), c.colour);
        EXPECT_EQ(child<QLabel>(window, "LblVerdict")->text(), c.sentence);

        // The core's assessment of the same samples says the same.
        const std::optional<exposure::Assessment> core
            = files::assessSamples(file, c.rule, {}, c.workday);
        ASSERT_TRUE(core);
        // Its lines after the rule and the workday, before the verdict, which
        // the heading, the field and the sentence show.
        const QStringList coreLines
            = texts(files::assessmentPairs(*core, files::CaptionLength::Short));
        ASSERT_EQ(coreLines.size(), c.lines.size() + 3);
        EXPECT_EQ(texts(panel.shownPairs()), coreLines.mid(2, c.lines.size()));
        EXPECT_EQ(panel.heading(),
            files::kAssessmentHeading + QStringLiteral(" — ") + files::ruleText(c.rule));
        EXPECT_EQ(panel.verdictText(), files::verdictSentence(*core));
        // The file view's report carries it.
        const std::optional<files::RecomputedRow> row = view->pdfReportInput().recomputed;
        ASSERT_TRUE(row && row->assessment);
        EXPECT_EQ(files::verdictSentence(*row->assessment), c.sentence);
    }

    // Half an hour left out: measured time and dose follow it, the level
    // of the kept half hour stays 83.0.
    window->addStretch({at("10:00:00"), at("10:29:59")});
    EXPECT_EQ(texts(panel.shownPairs()).mid(0, 3),
        QStringList(
            {"Tempo medido : 00:30:00", "Dose medida : 4.74 %", "Dose projetada : 113.68 %"}));
    // Short captions in the window, the full ones as their tooltips.
    EXPECT_EQ(
        child<QLabel>(window, "LblAssessmentCaption2")->text(), QStringLiteral("Dose projetada"));
    EXPECT_EQ(child<QLabel>(window, "LblAssessmentCaption2")->toolTip(),
        QStringLiteral("Dose projetada para a jornada"));
    // The figures below the percentile table keep the window within a
    // 768-pixel-high screen, with 40 pixels for its title bar.
    EXPECT_LE(window->minimumSizeHint().height(), 768 - 40);

    // The PDF report holds the block and the sentence.
    const QString pdf = dir.filePath(QStringLiteral("avaliacao.pdf"));
    dialogs.saveAnswers = {pdf};
    dialogs.confirmAnswers = {false};
    view->toolbarAction(QStringLiteral("Pdf"))->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (havePdfText()) {
        const QString text = pdfText(pdf).simplified();
        for (const char* expected :
            {"Avaliação Norma : NR-15, Anexo 1", "Tempo medido : 00:30:00 Dose medida : 4.74 %",
                "Dose de 113.68 % na jornada de 12 h: acima do limite de exposição."})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << text.toStdString();
    }

    // A changed value is no rule's: the block says so, the report has none.
    window->setCriterion(90.0);
    EXPECT_EQ(
        child<QComboBox>(window, "ComboStandard")->currentText(), QStringLiteral("Personalizado"));
    EXPECT_FALSE(window->assessment());
    EXPECT_TRUE(panel.shownPairs().isEmpty());
    EXPECT_FALSE(panel.verdictColour().isValid());
    ASSERT_TRUE(view->pdfReportInput().recomputed);
    EXPECT_FALSE(view->pdfReportInput().recomputed->assessment);

    // NHO-01 shares ACGIH's values, and stays NHO-01 while they stand.
    window->pickStandard(window->standardIndex(QStringLiteral("NHO-01")));
    window->setExchangeRate(3);
    EXPECT_EQ(child<QComboBox>(window, "ComboStandard")->currentText(), QStringLiteral("NHO-01"));
    EXPECT_TRUE(window->assessment());
    // Every sample left out: no measured time.
    window->addStretch({at("10:30:00"), at("10:59:59")});
    EXPECT_FALSE(window->assessment());
    EXPECT_EQ(panel.verdictText(),
        QStringLiteral("Nenhuma amostra considerada: não há tempo medido para avaliar."));
}
