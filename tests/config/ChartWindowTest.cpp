// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time chart window in the real program.
#include "ConfigFixture.h"
#include "support/NeededPart.h"
#include "support/ToolbarSpeech.h"
#include "views/chart/RealTimeChart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace audrel;
using audrel::testsupport::ConfigFixture;
using views::RealTimeChart;

namespace {

// Drives the chart in the running program by hand: limits go in through the panel's fields and its
// OK button, and each tick draws one point from the level text the test puts into the program
// state.
struct ChartFixture : ConfigFixture
{
    // Set by openChart; the other helpers dereference it, so openChart comes first in each test.
    RealTimeChart* chart = nullptr;

    // Sends the Graph command as the toolbar would, then takes the visible chart, which must
    // already be plotting.
    void openChart()
    {
        panel().runCommand(QStringLiteral("Graph"));
        chart = openWindow<RealTimeChart>();
        ASSERT_TRUE(chart);
        ASSERT_TRUE(chart->isRunning());
    }
    QLineEdit* field(const char* name)
    {
        return chart->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Each call runs the same check a click on OK runs, so a refusal shows up as a message in the
    // scripted dialogs.
    void setLimits(const char* max, const char* min, const char* records)
    {
        field("TxtMax")->setText(QString::fromLatin1(max));
        field("TxtMin")->setText(QString::fromLatin1(min));
        field("TxtCounts")->setText(QString::fromLatin1(records));
        chart->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    }
    // The y at which the newest point was drawn.
    double traceAt(const char* levelText)
    {
        // Each call advances the trace by one step and reports the height it drew for this text.
        state().live.levelText = QString::fromLatin1(levelText);
        chart->tick();
        return chart->previousPoint().y();
    }
};

} // namespace

TEST_F(ChartFixture, LaysOutItsAxisAndDrawsTheLevelTrace)
{
    openChart();
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Gráfico em tempo real"));
    EXPECT_TRUE(state().realTimeChartOpen);
    EXPECT_EQ(chart->axisLabels(),
        QStringList({"60.0", "70.0", "80.0", "90.0", "100.0", "110.0", "120.0", "130.0", "140.0"}));
    // The layout follows the chart-scale arithmetic: a plot width in whole multiples of 30, a top
    // margin of 85 and the baseline 135 pixels above the window's bottom.
    const auto g = chart->geometryInUse();
    EXPECT_EQ(g.plotWidth % 30, 0);
    EXPECT_EQ(g.baseline - g.plotHeight, 85);
    EXPECT_EQ(g.baseline, chart->height() - 135);

    // A new layout starts the trace at the left edge.
    chart->resize(chart->width() + 37, chart->height() + 20);
    // The resize only lays the chart out again once its events have run, so they run before the
    // sweep is read.
    QCoreApplication::processEvents();
    // After a layout the sweep stands one step before the plot and the previous point is cleared,
    // so the next tick lands at sweep 0.
    EXPECT_EQ(chart->sweepPosition(), -chart->step());
    EXPECT_EQ(chart->previousPoint(), QPointF(0, 0));
    const auto g2 = chart->geometryInUse();

    EXPECT_DOUBLE_EQ(traceAt("100.0"), g2.baseline - g2.plotHeight / 2.0);
    EXPECT_EQ(chart->sweepPosition(), 0.0);
    // The first point after a layout is at the plot's left edge, x = 60.
    EXPECT_EQ(chart->previousPoint().x(), 60.0);
    EXPECT_DOUBLE_EQ(traceAt("OL"), g2.baseline - g2.plotHeight - 5.0);
    // Dashes and unreadable text both draw 3 pixels under the baseline, like a level below the
    // minimum.
    EXPECT_DOUBLE_EQ(traceAt("----"), g2.baseline + 3.0);
    EXPECT_DOUBLE_EQ(traceAt("what"), g2.baseline + 3.0);
    EXPECT_DOUBLE_EQ(traceAt("60.0"), g2.baseline);
    // The record count defaults to the plot width, so the step is 1 pixel: five ticks starting
    // from -1 leave the sweep at 4.
    EXPECT_EQ(chart->sweepPosition(), 4.0);

    // The trace is on the image: dark pixels between the first points.
    const QImage& image = chart->surface();
    // Counts dark pixels in the first five columns, from just above the overload height to just
    // below the low mark, which covers each point drawn above.
    int dark = 0;
    for (int x = 60; x <= 64; ++x) {
        for (int y = g2.baseline - g2.plotHeight - 6; y <= g2.baseline + 4; ++y)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    EXPECT_GT(dark, 10);
}

TEST_F(ChartFixture, PictureButtonsAreReadOutInPortuguese)
{
    openChart();
    auto* toolbar = chart->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    testsupport::expectToolbarSpeaksItsTooltips(*toolbar);
}

TEST_F(ChartFixture, EscapeClosesTheChart)
{
    openChart();
    // The Escape may delete the window, so a guarded pointer tells whether it is gone before it is
    // read.
    QPointer<RealTimeChart> window = chart;
    QTest::qWait(100); // the panel's own activation, pending since it was shown
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(state().realTimeChartOpen);
}

TEST_F(ChartFixture, LimitPanelChecksTheLevelsAndTheRecordCount)
{
    openChart();
    // Taken before the limit panel opens, to compare the default count and later steps against.
    const auto g = chart->geometryInUse();
    // Opening the limit panel pauses the chart and fills the fields with the current limits; the
    // count shows the plot width, one record per pixel.
    chart->findChild<QAction*>(QStringLiteral("Limit"))->trigger();
    auto* panelFrame = chart->findChild<QFrame*>(QStringLiteral("PMessage"));
    EXPECT_TRUE(panelFrame->isVisible());
    EXPECT_FALSE(chart->isRunning());
    EXPECT_EQ(field("TxtCounts")->text(), QString::number(g.plotWidth));
    EXPECT_EQ(field("TxtMax")->text(), QStringLiteral("140"));
    EXPECT_EQ(field("TxtMin")->text(), QStringLiteral("60"));

    // Three refused level pairs: above 140, below 60, and a minimum equal to the maximum; each
    // raises its own critical message and the maximum stays 140.
    setLimits("141", "60", "100");
    setLimits("140", "59", "100");
    setLimits("100", "100", "100");
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.text, QStringLiteral("60 <= dBA <= 140, tente novamente!"));
        EXPECT_EQ(m.icon, platform::MessageIcon::Critical);
    }
    EXPECT_EQ(chart->levelMaximum(), 140.0);

    // Valid levels with a count below 10, then one above 864000: the messages are the count's, the
    // levels are taken all the same, and the chart stays paused.
    setLimits("120", "70", "9");
    setLimits("120", "70", "864001");
    ASSERT_EQ(dialogs.messages.size(), 5u);
    EXPECT_EQ(
        dialogs.messages[3].text, QStringLiteral("10 <= Registros <= 864000, tente novamente!"));
    EXPECT_EQ(dialogs.messages[4].icon, platform::MessageIcon::Critical);
    // The levels are kept; they show at the next layout.
    EXPECT_EQ(chart->levelMaximum(), 120.0);
    EXPECT_EQ(chart->levelMinimum(), 70.0);
    EXPECT_TRUE(panelFrame->isVisible());
    EXPECT_FALSE(chart->isRunning());

    // An accepted entry raises no message; with 864000 records the step shrinks to plotWidth /
    // 864000 pixels.
    setLimits("140", "60", "864000");
    EXPECT_EQ(dialogs.messages.size(), 5u);
    EXPECT_DOUBLE_EQ(chart->step(), g.plotWidth / 864000.0);

    // Each accepted count, odd ones such as 7919 included, is shown again the next time the panel
    // opens.
    for (const char* records : {"864000", "7919", "333"}) {
        chart->findChild<QAction*>(QStringLiteral("Limit"))->trigger();
        setLimits("140", "60", records);
        // OK closed the panel, so this second trigger opens it again.
        chart->findChild<QAction*>(QStringLiteral("Limit"))->trigger();
        EXPECT_EQ(field("TxtCounts")->text(), QString::fromLatin1(records));
    }
    EXPECT_EQ(dialogs.messages.size(), 5u);
    // Accepting closes the panel, restarts the chart and lays it out again: a step of plotWidth /
    // 10, labels from 70 in steps of 50 / 8 = 6.25, and the sweep back one step before the plot.
    setLimits("120", "70", "10");
    EXPECT_EQ(dialogs.messages.size(), 5u);
    EXPECT_FALSE(panelFrame->isVisible());
    EXPECT_TRUE(chart->isRunning());
    EXPECT_DOUBLE_EQ(chart->step(), g.plotWidth / 10.0);
    EXPECT_EQ(chart->axisLabels().front(), QStringLiteral("70.0"));
    EXPECT_EQ(chart->axisLabels().at(1), QStringLiteral("76.25"));
    EXPECT_EQ(chart->axisLabels().back(), QStringLiteral("120.0"));
    EXPECT_EQ(chart->sweepPosition(), -chart->step());
}

TEST_F(ChartFixture, LimitFieldsTakeOnlyTheirKeys)
{
    openChart();
    chart->findChild<QAction*>(QStringLiteral("Limit"))->trigger();
    field("TxtMax")->clear();
    // The maximum field drops letters but keeps digits, '.' and '-', so "1a3x5.-" leaves "135.-".
    QTest::keyClicks(field("TxtMax"), QStringLiteral("1a3x5.-"));
    EXPECT_EQ(field("TxtMax")->text(), QStringLiteral("135.-"));
    QTest::keyClick(field("TxtMax"), Qt::Key_Backspace);
    QTest::keyClick(field("TxtMax"), Qt::Key_Backspace);
    EXPECT_EQ(field("TxtMax")->text(), QStringLiteral("135"));
    field("TxtCounts")->clear();
    // The record field keeps digits only: "1-2.0x0" leaves "1200".
    QTest::keyClicks(field("TxtCounts"), QStringLiteral("1-2.0x0"));
    EXPECT_EQ(field("TxtCounts")->text(), QStringLiteral("1200"));
    field("TxtMin")->setText(QStringLiteral("65"));
    // Enter in the record count presses OK.
    QTest::keyClick(field("TxtCounts"), Qt::Key_Return);
    // Enter submitted 135, 65 and 1200, all valid: no message, the new levels, and the chart
    // running again.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(chart->levelMaximum(), 135.0);
    EXPECT_EQ(chart->levelMinimum(), 65.0);
    EXPECT_TRUE(chart->isRunning());
}

TEST_F(ChartFixture, PrintsTheWindowAndClosesWhenADialogOpens)
{
    openChart();
    // The size it opens with on a screen with room for it: where the test's
    // small screen has none, it is placed smaller.
    chart->resize(690, 520);
    QTemporaryDir dir;
    dialogs.printToPdf = dir.filePath(QStringLiteral("chart.pdf"));
    // Printing writes the page to the path the scripted dialogs answer with.
    chart->findChild<QAction*>(QStringLiteral("Print"))->trigger();
    ASSERT_TRUE(QFile::exists(dialogs.printToPdf));
    // The toolbar is still visible once printing is done.
    EXPECT_TRUE(chart->findChild<QToolBar*>()->isVisible());
    // The page is a picture of the window, as the meter's program printed
    // it (no text to read back): the one image in the PDF has the window's
    // size and shows its light grey surface (236, 236, 236) with the grid's
    // grey (192, 192, 192) and dark axis labels on it.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    AUDREL_NEEDS(!tool.isEmpty(), "pdfimages is not installed (Debian: poppler-utils)");
    QProcess extract;
    // pdfimages writes each image in the PDF as page-NNN.png, so a single file means a single
    // image.
    extract.start(tool, {QStringLiteral("-png"), dialogs.printToPdf, dir.filePath("page")});
    ASSERT_TRUE(extract.waitForFinished(30000));
    ASSERT_EQ(extract.exitCode(), 0) << extract.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("page-*")}),
        QStringList({QStringLiteral("page-000.png")}));
    const QImage page(dir.filePath(QStringLiteral("page-000.png")));
    ASSERT_FALSE(page.isNull());
    // The image has the window's size in device pixels.
    EXPECT_EQ(page.size(), chart->size() * chart->devicePixelRatio());
    qint64 surface = 0;
    qint64 grid = 0;
    qint64 dark = 0;
    // Each pixel counts in at most one group: the exact surface grey, the exact grid grey, or dark
    // by lightness; other pixels, such as blended edges, are not counted.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c == QColor(236, 236, 236))
                ++surface;
            else if (c == QColor(192, 192, 192))
                ++grid;
            else if (c.lightness() < 64)
                ++dark;
        }
    }
    const qint64 all = qint64(page.width()) * page.height();
    // The surface must cover over a third of the page; grid and dark pixels need only be numerous
    // enough to show they were drawn.
    EXPECT_GT(surface, all / 3);
    EXPECT_GT(grid, 100);
    EXPECT_GT(dark, 20);

    // Only one chart at a time.
    panel().runCommand(QStringLiteral("Graph"));
    // A second Graph command still leaves a single chart.
    EXPECT_EQ(panel().findChildren<RealTimeChart*>().size(), 1);

    // Flagging a dialog as open closes the chart and clears its open flag.
    state().setDialogOpen(true);
    EXPECT_FALSE(openWindow<RealTimeChart>());
    EXPECT_FALSE(state().realTimeChartOpen);
    // And it does not open while a dialog is open.
    panel().runCommand(QStringLiteral("Graph"));
    // While the flag is set the command opens nothing; once it is cleared a chart opens again.
    EXPECT_FALSE(openWindow<RealTimeChart>());
    state().setDialogOpen(false);
    panel().runCommand(QStringLiteral("Graph"));
    EXPECT_TRUE(openWindow<RealTimeChart>());
}
