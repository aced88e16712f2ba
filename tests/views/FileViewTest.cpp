// SPDX-License-Identifier: GPL-3.0-or-later
// The file view: a data file opened through the Open command shows its
// settings, pauses, statistics and samples; the sample columns scroll as
// one; a new Open replaces the view; the distributions and percentile table.
#include "ViewFixture.h"
#include "support/ToolbarSpeech.h"
#include "views/DataListView.h"
#include "views/GraphControl.h"
#include "views/HistogramWindow.h"
#include "views/SampleColumns.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace audrel;
using namespace audrel::viewtests;

namespace {

QString labelText(QWidget* window, const char* name)
{
    auto* label = child<QLabel>(window, QString::fromLatin1(name));
    return label ? label->text() : QString();
}

QString cell(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

QString header(QTableView* grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

FileRecipe fileWithPauses()
{
    FileRecipe file;
    file.levels = {"72.4", "----", "80.1", "65.0"};
    file.pauses = {{"10:00:02", "10:00:05", "3"}, {"10:01:00", "10:01:10", "10"}};
    return file;
}

} // namespace

TEST_F(ViewFixture, OpenShowsPanelsPausesStatisticsAndRows)
{
    dialogs.openAnswers = {write(QStringLiteral("survey.dosi"), fileBytes(fileWithPauses()))};
    session.recordTimer().start();
    opener.run();
    views::FileListWindow* view = opener.fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("survey.dosi"));
    EXPECT_FALSE(state.dialogOpen);
    EXPECT_TRUE(session.recordTimer().isActive()) << "reading a file never stops Timer2";

    const struct
    {
        const char* name;
        const char* text;
    } panels[] = {
        {"TitleFSI", "Ponderação de tempo"},
        {"PlFSI", "Fast"},
        {"TitleAC", "Ponderação de frequência"},
        {"PlAC", "A"},
        {"TitleThresHold", "Nível de Limiar"},
        {"PlThreshold", "80"},
        {"TitleCriterion", "Nível de critério"},
        {"PlCriterion", "85"},
        {"TitleER", "Taxa de troca"},
        {"PlExchangeRate", "3"},
        {"TitlePeak", "Valor de pico"},
        {"PlPeak", "Llpk"},
        {"TitleRange", "Escala"},
        {"PlRange", "70-140"},
        {"TitleCalTime", "Calibrated Time"},
        {"PlCalTime", ""},
        {"TitleCaldB", "Calibrated dB"},
        {"PlCaldB", ""},
        {"TitleMax", "LFMax dB"},
        {"PlMax", "94.2"},
        {"PlPause", "TEMPO DE PAUSA"},
    };
    for (const auto& p : panels)
        EXPECT_EQ(labelText(view, p.name), QString::fromUtf8(p.text)) << p.name;
    EXPECT_DOUBLE_EQ(view->rangeUpperLimit(), 140.0);

    auto* pause = child<QTableView>(view, QStringLiteral("GridPause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_TRUE(child<QLabel>(view, QStringLiteral("PlPause"))->isVisible());
    EXPECT_EQ(header(pause, 3), QStringLiteral("período"));
    ASSERT_EQ(pause->model()->rowCount(), 2);
    EXPECT_EQ(cell(pause, 1, 1), QStringLiteral("10:01:00"));
    EXPECT_EQ(cell(pause, 1, 3), QStringLiteral("10"));

    auto* summary = child<QTableView>(view, QStringLiteral("GridSummary"));
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->model()->columnCount(), 15);
    EXPECT_EQ(header(summary, 0), QStringLiteral("Dose"));
    EXPECT_EQ(header(summary, 14), QStringLiteral("PDose"));
    EXPECT_EQ(cell(summary, 0, 0), QStringLiteral("1.23"));
    EXPECT_EQ(cell(summary, 0, 10), QStringLiteral("Llpk"));
    EXPECT_EQ(cell(summary, 0, 14), QStringLiteral("12.34"));

    const char* headings[] = {"No.s", "     Data  Hora    ", "dB"};
    for (int i = 0; i < 3; ++i) {
        auto* grid = child<QTableView>(view, QStringLiteral("GridN%1").arg(i));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(header(grid, i), QString::fromLatin1(headings[i]));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->isColumnHidden(c), c != i) << "GridN" << i << " column " << c;
        ASSERT_EQ(grid->model()->rowCount(), 4);
    }
    auto* levels = child<QTableView>(view, QStringLiteral("GridN2"));
    EXPECT_EQ(cell(levels, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(levels, 1, 1), QStringLiteral("2024/03/05 10:00:01"));
    EXPECT_EQ(cell(levels, 1, 2), QStringLiteral("----"));
    EXPECT_EQ(cell(levels, 3, 2), QStringLiteral("65.0"));

    const struct
    {
        const char* key;
        const char* tooltip;
    } buttons[] = {{"Plot", "Gráfico"}, {"Ln", "Histograma"}, {"Print", "Imprimir"}};
    for (const auto& b : buttons) {
        QAction* action = view->toolbarAction(QString::fromLatin1(b.key));
        ASSERT_NE(action, nullptr) << b.key;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.tooltip));
    }
    const char* identification[] = {"Nome", "Departamento", "Empresa", "Observação"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labelText(view, QStringLiteral("L%1").arg(i + 1).toLatin1().constData()),
            QString::fromUtf8(identification[i]));
        EXPECT_NE(view->identificationField(i), nullptr);
    }
}

TEST_F(ViewFixture, FileWithoutPausesHidesThePauseArea)
{
    FileRecipe file;
    file.levels = {"70.0"};
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(child<QTableView>(view, QStringLiteral("GridPause"))->isVisible());
    EXPECT_FALSE(child<QLabel>(view, QStringLiteral("PlPause"))->isVisible());
    EXPECT_FALSE(view->body().pausesShown());
    EXPECT_TRUE(view->body().contents().pauseRows.isEmpty());
}

TEST_F(ViewFixture, CancelledOrBusyOpenDoesNothing)
{
    opener.run(); // the dialog is cancelled
    EXPECT_EQ(opener.fileView(), nullptr);
    EXPECT_FALSE(state.dialogOpen);

    state.dialogOpen = true;
    dialogs.openAnswers = {write(QStringLiteral("a.dosi"), fileBytes({}))};
    opener.run();
    EXPECT_EQ(opener.fileView(), nullptr) << "guarded by DialogOpen";
    EXPECT_EQ(dialogs.openAnswers.size(), 1u) << "no dialog while another is open";
}

TEST_F(ViewFixture, UnreadableFileIsReportedAndOpensNothing)
{
    session.recordTimer().start();
    EXPECT_EQ(opener.open(dir.filePath(QStringLiteral("missing.dosi"))), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("missing.dosi")));
    EXPECT_TRUE(session.recordTimer().isActive());
}

TEST_F(ViewFixture, FifoIsRefusedWithoutBeingOpened)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.dosi"));
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    // A writer that meets any reader of the FIFO and closes at once: should
    // Open open the FIFO, it reads an empty file instead of waiting forever.
    std::thread writer([&name] {
        const int fd = ::open(name.constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
    });

    EXPECT_EQ(opener.open(fifo), nullptr);
    EXPECT_EQ(opener.fileView(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().text,
        QString::fromUtf8("Não foi possível abrir o arquivo pipe.dosi: não é um arquivo comum"));
    EXPECT_FALSE(state.dialogOpen);

    // The test's own reader, which does not wait, lets the writer go.
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (reader >= 0)
        ::close(reader);
}

TEST_F(ViewFixture, OpenWhileAViewIsOpenClosesItFirst)
{
    QPointer<views::FileListWindow> first = openFile(fileWithPauses(), QStringLiteral("a.dosi"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->isVisible());
    FileRecipe other;
    other.levels = {"90.0", "91.0"};
    views::FileListWindow* second = openFile(other, QStringLiteral("b.dosi"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first && first->isVisible()) << "the old view is closed before the new loads";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(opener.fileView(), second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("b.dosi"));
    EXPECT_EQ(second->body().sampleCount(), 2);
}

TEST_F(ViewFixture, ScrollingOneSampleColumnScrollsTheOthers)
{
    FileRecipe file;
    for (int i = 0; i < 2000; ++i)
        file.levels << QByteArray::number(60 + i % 300 / 10.0, 'f', 1);
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    views::SampleColumns& columns = view->body().columns();
    for (int source = 0; source < 3; ++source) {
        const int row = 500 + source * 100;
        columns.grid(source)->verticalScrollBar()->setValue(row);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(columns.grid(i)->verticalScrollBar()->value(), row)
                << "scrolled GridN" << source << ", GridN" << i;
        EXPECT_EQ(columns.topRow(), row);
        EXPECT_EQ(columns.grid(1)->rowAt(0), row) << "the top row is the row scrolled to";
    }
    columns.setTopRow(42);
    EXPECT_EQ(columns.grid(2)->verticalScrollBar()->value(), 42);
}

TEST_F(ViewFixture, ResolutionBoxAppearsWithLnAndHidesAfterADistribution)
{
    FileRecipe file;
    file.levels = {"70.0"};
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    auto* box = child<QGroupBox>(view, QStringLiteral("PicResolution"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Resolução"));
    EXPECT_FALSE(box->isVisible());
    view->toolbarAction(QStringLiteral("Ln"))->trigger();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(
        child<QPushButton>(view, QStringLiteral("Cmd01dB"))->text(), QStringLiteral("0.1 dB"));
    EXPECT_EQ(child<QPushButton>(view, QStringLiteral("Cmd1dB"))->text(), QStringLiteral("1 dB"));
    child<QPushButton>(view, QStringLiteral("Cmd1dB"))->click();
    EXPECT_FALSE(box->isVisible());
    EXPECT_NE(view->histogramWindow(views::Resolution::WholeDb), nullptr);
}

TEST_F(ViewFixture, PictureButtonsAreReadOutInPortuguese)
{
    FileRecipe file;
    file.levels = {"70.0", "71.0"};
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    auto* toolbar = child<QToolBar>(view, QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    testsupport::expectToolbarSpeaksItsTooltips(*toolbar);
    // The distribution windows' Limit and Print.
    view->toolbarAction(QStringLiteral("Ln"))->trigger();
    child<QPushButton>(view, QStringLiteral("Cmd1dB"))->click();
    views::HistogramWindow* histogram = view->histogramWindow(views::Resolution::WholeDb);
    ASSERT_NE(histogram, nullptr);
    auto* limits = histogram->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(limits, nullptr);
    testsupport::expectToolbarSpeaksItsTooltips(*limits);
}

TEST_F(ViewFixture, EscapeClosesTheViewAndTheWindowsItOpened)
{
    FileRecipe file;
    file.levels = {"70.0", "71.0"};
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    view->toolbarAction(QStringLiteral("Plot"))->trigger();
    view->toolbarAction(QStringLiteral("Ln"))->trigger();
    child<QPushButton>(view, QStringLiteral("Cmd1dB"))->click();
    const std::pair<const char*, QPointer<QWidget>> windows[] = {
        {"graph", view->plotWindow()},
        {"distribution", view->histogramWindow(views::Resolution::WholeDb)},
        {"file view", view},
    };
    for (const auto& [name, window] : windows) {
        ASSERT_FALSE(window.isNull()) << name;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
        QTest::keyClick(
            window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << name;
    }
}

struct DistributionCase
{
    const char* name;
    QList<QByteArray> levels;
    const char* everyEntry; // nullptr: not one text throughout
    int first10; // HistogramFirstBin at 0.1 dB
    int last10;
    int first1; // at 1 dB
    int last1;
};

TEST_F(ViewFixture, DistributionEdgeCases)
{
    const DistributionCase cases[] = {
        {"no samples: every walk stops at the top", {}, "140.0", 0, 0, 0, 0},
        {"all under range count at 55.0 dB", {"----", "----", "----"}, "55.0", 550, 550, 55, 55},
        {"one whole decibel", {"72.1", "72.5", "72.9"}, nullptr, 721, 729, 72, 72},
        {"above 140 dB clamps to the top counter", {"150.0", "140.0"}, "140.0", 0, 0, 0, 0},
        {"not a number counts at 0", {"abc"}, "0.0", 0, 0, 0, 0},
    };
    for (const DistributionCase& c : cases) {
        SCOPED_TRACE(c.name);
        FileRecipe file;
        file.levels = c.levels;
        views::FileListWindow* view = openFile(file);
        ASSERT_NE(view, nullptr);
        const QString caption = view->windowTitle();

        view->showDistribution(views::Resolution::Tenths);
        EXPECT_EQ(view->windowTitle(), caption) << "the caption comes back";
        EXPECT_EQ(view->limits().HistogramFirstBin, c.first10);
        EXPECT_EQ(view->limits().HistogramLastBin, c.last10);
        if (c.everyEntry) {
            for (int i = 0; i < 100; ++i)
                EXPECT_EQ(view->lnTable().at(i), c.everyEntry) << "entry " << i;
        }
        views::HistogramWindow* tenths = view->histogramWindow(views::Resolution::Tenths);
        ASSERT_NE(tenths, nullptr);
        EXPECT_EQ(tenths->initialXRange(), std::make_pair(c.first10 - 5.0, c.last10 + 5.0));

        view->showDistribution(views::Resolution::WholeDb);
        EXPECT_EQ(view->limits().HistogramFirstBin, c.first1);
        EXPECT_EQ(view->limits().HistogramLastBin, c.last1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view->histogramWindow(views::Resolution::Tenths), nullptr)
            << "only one histogram window at a time";
        views::HistogramWindow* whole = view->histogramWindow(views::Resolution::WholeDb);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->initialXRange(), std::make_pair(double(c.first1), c.last1 + 1.0));
        EXPECT_EQ(whole->graph().xRange().lower, c.first1);
        EXPECT_EQ(whole->graph().xRange().upper, c.last1 + 1.0);
        EXPECT_EQ(whole->graph().yRange().lower, 0.0);
    }
}

TEST_F(ViewFixture, PercentileTableFillsGridLnAndThePanels)
{
    FileRecipe file;
    for (int i = 0; i < 100; ++i) // 60.0, 60.1 ... 69.9
        file.levels << QByteArray::number(60.0 + i / 10.0, 'f', 1);
    views::FileListWindow* view = openFile(file);
    ASSERT_NE(view, nullptr);
    view->showDistribution(views::Resolution::Tenths);
    views::HistogramWindow* window = view->histogramWindow(views::Resolution::Tenths);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Histograma"));
    EXPECT_EQ(window->objectName(), QStringLiteral("Histogram"));

    auto* grid = child<QTableView>(window, QStringLiteral("GridLn"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 11);
    EXPECT_EQ(header(grid, 0), QStringLiteral("Ln"));
    EXPECT_EQ(header(grid, 1), QStringLiteral(" 0"));
    EXPECT_EQ(header(grid, 10), QStringLiteral(" 9"));
    ASSERT_EQ(grid->model()->rowCount(), 10);
    EXPECT_EQ(cell(grid, 0, 0), QStringLiteral("L(00)"));
    EXPECT_EQ(cell(grid, 9, 0), QStringLiteral("L(90)"));
    // Entry k - 1 is the level reached by k % of the samples, loudest first.
    EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("69.9")); // L(0): 1 %
    EXPECT_EQ(cell(grid, 1, 1), QStringLiteral("68.9")); // L(10): 11 %
    EXPECT_EQ(cell(grid, 9, 10), QStringLiteral("60.0")); // L(99): 100 %
    for (int i : {0, 10, 99})
        EXPECT_EQ(labelText(window, QStringLiteral("SLn%1").arg(i).toLatin1().constData()),
            QString::fromStdString(view->lnTable().at(i)));
    EXPECT_EQ(child<QTableView>(window, QStringLiteral("GridLn"))->model()->index(0, 1).data(),
        QStringLiteral("69.9"));
    EXPECT_EQ(child<views::GraphControl>(window, QStringLiteral("CWG"))->yAxis->label(),
        QStringLiteral("FREQÜÊNCIA"));
}

// Open checks a file as audrel-cli and the library do: what is no data file
// is refused with its reason and shows nothing; a data file cut short is
// shown with a notice naming what it lacks.
TEST_F(ViewFixture, OpenRefusesWhatIsNoDataFile)
{
    FileRecipe layout;
    layout.levels = {"70.1", "70.2"};
    layout.pauses = {{"10:00:02", "10:00:05", "3"}};
    QByteArray tooManyPauses = fileBytes(layout);
    tooManyPauses.replace("\r\n 1 \r\n", "\r\n 60000 \r\n");
    QByteArray wrongPauseCount = fileBytes(layout);
    wrongPauseCount.replace("\r\n 1 \r\n", "\r\n 3 \r\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"passwd.dosi",
            "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
            "bin:x:2:2:bin:/bin:/usr/sbin/nologin\nsys:x:3:3:sys:/dev:/usr/sbin/nologin\n"
            "sync:x:4:65534:sync:/bin:/bin/sync\ngames:x:5:60:games:/usr/games:/usr/sbin/nologin\n"
            "man:x:6:12:man:/var/cache/man:/usr/sbin/nologin\n",
            "não é um arquivo de dados (a primeira linha não é \"Real Time Data\", \"Real Time "
            "List\" nem \"Data Logger vOZ\")"},
        {"pausas.dosi", tooManyPauses,
            "não é um arquivo de dados: a contagem de pausas 60000 passa das 255 que um arquivo "
            "de dados guarda"},
        // Three pauses announced, one written: the statistics heading would
        // be read as the second pause.
        {"contagem.dosi", wrongPauseCount,
            "não é um arquivo de dados: a linha 2 da tabela de 3 pausas não é uma pausa"},
        {"vazio.dosi", QByteArray(), "não é um arquivo de dados (a primeira linha"},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(opener.open(path), nullptr) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages.front().icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(dialogs.messages.front().text.startsWith(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                .arg(QString::fromLatin1(c.name), QString::fromUtf8(c.reason))))
            << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(opener.fileView(), nullptr) << c.name;
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_NE(window->objectName(), QStringLiteral("FileListdB")) << c.name;
    }
}

TEST_F(ViewFixture, OpenShowsADataFileCutShortWithWhatItLacks)
{
    FileRecipe layout;
    for (int i = 0; i < 100; ++i)
        layout.levels << QByteArray::number(70.0 + i / 10.0, 'f', 1);
    const QByteArray whole = fileBytes(layout);
    // 390 bytes of head, 29 for each of samples 1 to 9 and 30 for each of
    // samples 10 to 37 end at byte 1491: byte 1500 falls inside sample 38,
    // after "38\t2024/0".
    ASSERT_TRUE(whole.left(1500).endsWith("\r\n38\t2024/0"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qsizetype rows;
        const char* lastLevel;
        const char* notice;
    };
    const Case cases[] = {
        {"cortado.dosi", whole.left(1500), 37, "73.6",
            "Arquivo de dados incompleto: a última linha de amostra (38) está cortada; falta a "
            "linha do máximo no fim."},
        // Cut just after a sample's closing TAB: that sample is whole.
        {"sem-maximo.dosi", whole.left(whole.indexOf("\t\r\n38\t") + 1), 37, "73.6",
            "Arquivo de dados incompleto: falta a linha do máximo no fim."},
        {"sem-estatisticas.dosi", whole.left(whole.indexOf("Dose\t")), 0, nullptr,
            "Arquivo de dados incompleto: falta a linha de estatísticas; sem amostras; falta a "
            "linha do máximo no fim."},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        views::FileListWindow* view = opener.open(write(QString::fromLatin1(c.name), c.bytes));
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        EXPECT_EQ(view->notice(), QString::fromUtf8(c.notice)) << c.name;
        auto* notice = child<QLabel>(view, QStringLiteral("LblNotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->isHidden()) << c.name;
        const files::SampleTable& samples = view->body().samples();
        ASSERT_EQ(samples.size(), c.rows) << c.name;
        if (c.lastLevel) {
            EXPECT_EQ(samples.level(c.rows - 1), QString::fromLatin1(c.lastLevel));
            EXPECT_EQ(samples.dateTime(c.rows - 1), QStringLiteral("2024/03/05 10:00:36"));
        }
    }

    // A whole file has no notice.
    views::FileListWindow* view = opener.open(write(QStringLiteral("inteiro.dosi"), whole));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->notice().isEmpty());
    EXPECT_TRUE(child<QLabel>(view, QStringLiteral("LblNotice"))->isHidden());
}
