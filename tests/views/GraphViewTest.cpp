// SPDX-License-Identifier: GPL-3.0-or-later
// The graph view opened from the file view, and the histograms' own
// controls: axis editors, track modes, the cursor readout, the reset, and
// printing to a PDF.
#include "ViewFixture.h"
#include "support/NeededPart.h"
#include "views/GraphControl.h"
#include "views/HistogramWindow.h"
#include "views/PlotWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

using namespace audrel;
using namespace audrel::viewtests;

namespace {

// Each level is 70 plus i mod 40 with one decimal, so levels climb from 70.0 to 109.0 and then
// start again. For example, i = 41 gives 71.0. Sample index 3 is replaced by the under-range text
// "----". The range defaults to "70-140".
FileRecipe rampFile(int samples, QByteArray range = "70-140")
{
    FileRecipe file;
    file.range = range;
    for (int i = 0; i < samples; ++i)
        file.levels << (i == 3 ? QByteArray("----") : QByteArray::number(70.0 + i % 40, 'f', 1));
    return file;
}

// Both ends are checked with EXPECT_DOUBLE_EQ, so the bounds must match to within a few ULPs
// rather than roughly.
void expectRange(const QCPRange& range, double lower, double upper)
{
    EXPECT_DOUBLE_EQ(range.lower, lower);
    EXPECT_DOUBLE_EQ(range.upper, upper);
}

} // namespace

// The fixture keeps the file view and its plot window between calls. editor() and label() search
// for children under plot, so openPlot must run first.
struct PlotFixture : ViewFixture
{
    views::FileListWindow* view = nullptr;
    views::PlotWindow* plot = nullptr;

    // The plot window comes from triggering the view's "Plot" toolbar action and then asking the
    // view for it. The two ASSERT_NE checks stop this helper when either one is missing.
    void openPlot(const FileRecipe& file)
    {
        view = openFile(file);
        ASSERT_NE(view, nullptr);
        view->toolbarAction(QStringLiteral("Plot"))->trigger();
        plot = view->plotWindow();
        ASSERT_NE(plot, nullptr);
    }
    QDoubleSpinBox* editor(const char* name)
    {
        return child<QDoubleSpinBox>(plot, QString::fromLatin1(name));
    }
    // The found QLabel is dereferenced directly, so a label with that object name must exist in
    // the plot window.
    QString label(const char* name)
    {
        return child<QLabel>(plot, QString::fromLatin1(name))->text();
    }
};

// The X axis spans sample numbers 1 to the sample count, so 500 samples give 1 to 500. The Y axis
// spans the file's range, 40 to 110. The axis editors start from these same bounds.
TEST_F(PlotFixture, PlotTakesTheLevelColumnAndTheRangeTop)
{
    openPlot(rampFile(500, "40-110"));
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Gráfico"));
    EXPECT_EQ(plot->plotPointCount(), 500);
    EXPECT_DOUBLE_EQ(plot->plotYMax(), 110.0);
    EXPECT_DOUBLE_EQ(plot->plotYMin(), 40.0);
    expectRange(plot->graph().xRange(), 1.0, 500.0);
    expectRange(plot->graph().yRange(), 40.0, 110.0);
    EXPECT_DOUBLE_EQ(editor("AxisMax1")->value(), 500.0);
    EXPECT_DOUBLE_EQ(editor("AxisMin2")->value(), 40.0);
    EXPECT_EQ(editor("AxisMin1")->decimals(), 1);
    EXPECT_EQ(label("LblYCaption"), QStringLiteral("dB ( Y ) :"));
    // Point keys are 1-based sample numbers and point values are the levels. That is why point 0
    // has key 1.0 and value 70.0.
    const auto data = plot->graph().graph(0)->data();
    ASSERT_EQ(data->size(), 500);
    EXPECT_DOUBLE_EQ(data->at(0)->key, 1.0);
    EXPECT_DOUBLE_EQ(data->at(0)->value, 70.0);
    EXPECT_DOUBLE_EQ(data->at(3)->value, 0.0) << "an under-range text has the value 0";
    EXPECT_EQ(view->windowTitle(), QStringLiteral("test.dosi")) << "the caption comes back";
}

// The list index is the track mode, and there are eight entries in a fixed order. Picking index 1
// shows cursor 1 at the centre of both axes.
TEST_F(PlotFixture, ModeListAndDescriptions)
{
    openPlot(rampFile(100));
    auto* combo = child<QComboBox>(plot, QStringLiteral("Combo1"));
    ASSERT_EQ(combo->count(), 8);
    const char* items[]
        = {"Normal", "Coordenadas do cursor", "PanXY", "PanX", "PanY", "ZoomXY", "ZoomX", "ZoomY"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(combo->itemText(i), QString::fromUtf8(items[i]));
    EXPECT_EQ(combo->currentIndex(), 0);
    auto* description = child<QPlainTextEdit>(plot, QStringLiteral("txtDescription"));
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Normal mode"));
    EXPECT_FALSE(plot->graph().isCursorShown(1));

    plot->pickMode(1);
    EXPECT_EQ(plot->graph().trackMode(), views::TrackMode::Cursor);
    EXPECT_EQ(description->toPlainText(),
        QStringLiteral("Arraste o cursor com o mouse para definir X (posição) e Y (dB)"));
    EXPECT_TRUE(plot->graph().isCursorShown(1));
    // With 100 samples in the range 70-140, the cursor sits at X = (1 + 100) / 2 = 50.5 and Y =
    // (70 + 140) / 2 = 105.
    EXPECT_EQ(plot->graph().cursorPosition(1), QPointF((1.0 + 100.0) / 2.0, (70.0 + 140.0) / 2.0));

    // Leaving the cursor mode hides cursor 1 again. ZoomXY puts the graph's selection rectangle
    // into zoom mode.
    plot->pickMode(5);
    EXPECT_EQ(plot->graph().trackMode(), views::TrackMode::ZoomXY);
    EXPECT_FALSE(plot->graph().isCursorShown(1));
    EXPECT_EQ(description->toPlainText(),
        QStringLiteral("Selecione uma região do gráfico para aumentar o zoom horizontal e "
                       "verticalmente."));
    EXPECT_EQ(plot->graph().selectionRectMode(), QCP::srmZoom);
    // Index 3, PanX, turns on range dragging and limits it to the horizontal direction.
    plot->pickMode(3);
    EXPECT_TRUE(plot->graph().interactions().testFlag(QCP::iRangeDrag));
    EXPECT_EQ(plot->graph().axisRect()->rangeDrag(), Qt::Horizontal);
}

// Only cursor 1 drives the XPosition and YPosition labels. X is shown with no decimals and Y with
// one, so 72.24 reads "72.2". Moving cursor 2 leaves both labels unchanged.
TEST_F(PlotFixture, CursorReadoutOnlyFollowsCursorOne)
{
    openPlot(rampFile(100));
    plot->showCursor(1, 10.0, 72.24);
    EXPECT_EQ(label("XPosition"), QStringLiteral("10"));
    EXPECT_EQ(label("YPosition"), QStringLiteral("72.2"));
    plot->graph().moveCursor(2, 50.0, 99.9);
    EXPECT_EQ(label("XPosition"), QStringLiteral("10"));
    EXPECT_EQ(label("YPosition"), QStringLiteral("72.2"));

    // A dragged cursor 1 sits on the nearest sample and reads its level.
    plot->graph().moveCursor(1, 12.4, 0.0);
    // The cursor at 12.4 snaps to sample 12, which is data index 11 with level 70 + 11 = 81.0. The
    // Y of 0.0 passed in is ignored.
    EXPECT_EQ(label("XPosition"), QStringLiteral("12"));
    EXPECT_EQ(label("YPosition"), QStringLiteral("81.0"));
}

// Changing one editor applies all four editors to the graph. This discards both the X range of
// 200-300 and the Y range of 75-80 that were set directly just before.
TEST_F(PlotFixture, EditorsSetBothAxesAndResetRestoresTheInitialScale)
{
    openPlot(rampFile(1000));
    plot->pickMode(6); // ZoomX
    plot->graph().setXRange(200.0, 300.0); // as a zoom would
    plot->graph().setYRange(75.0, 80.0);
    editor("AxisMax2")->setValue(130.0);
    expectRange(plot->graph().xRange(), 1.0, 1000.0);
    expectRange(plot->graph().yRange(), 70.0, 130.0);

    plot->graph().setXRange(200.0, 300.0);
    plot->graph().setCursorShown(1, true);
    plot->graph().setCursorShown(2, true);
    // The reset takes the scale from the data and the file range, 1-1000 by 70-140, not from the
    // edited Y top of 130. It also writes 140 back into AxisMax2, hides both cursors and returns
    // tracking to Normal. The combo box keeps showing ZoomX.
    child<QPushButton>(plot, QStringLiteral("CmdReset"))->click();
    expectRange(plot->graph().xRange(), 1.0, 1000.0);
    expectRange(plot->graph().yRange(), 70.0, 140.0);
    EXPECT_DOUBLE_EQ(editor("AxisMax2")->value(), 140.0);
    EXPECT_FALSE(plot->graph().isCursorShown(1));
    EXPECT_FALSE(plot->graph().isCursorShown(2));
    EXPECT_EQ(plot->graph().trackMode(), views::TrackMode::Normal);
    EXPECT_EQ(child<QComboBox>(plot, QStringLiteral("Combo1"))->currentIndex(), 6)
        << "the mode list keeps its choice";
}

TEST_F(PlotFixture, PrintLeavesOutTheFrameAndYCaptionThenRestoresThem)
{
    openPlot(rampFile(300));
    child<QLineEdit>(plot, QStringLiteral("T1"))->setText(QStringLiteral("Surveyor Ana"));
    // A hidden top-level window reports every child as not visible. The window is shown so that
    // frame->isVisible() after printing can confirm the frame came back.
    plot->show();
    auto* frame = child<QGroupBox>(plot, QStringLiteral("FrmGraphic"));
    EXPECT_EQ(frame->title(), QStringLiteral("Configuração do Gráfico"));

    // No printToPdf path has been set yet, so the print dialog is treated as cancelled and no file
    // is written.
    plot->print(); // cancelled: nothing happens
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    EXPECT_FALSE(QFile::exists(pdf));

    dialogs.printToPdf = pdf;
    child<QPushButton>(plot, QStringLiteral("CmdPrint"))->click();
    // When AUDREL_KEEP_PDF is set, the PDF is copied into that directory for inspection. This does
    // not affect the outcome.
    if (qEnvironmentVariableIsSet("AUDREL_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("AUDREL_KEEP_PDF") + "/graph.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(plot->graph().yAxis->label(), QStringLiteral("dB"));
    // The text checks below depend on havePdfText(). The message names pdftotext as what that
    // check needs.
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Surveyor Ana"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Posições"))) << "the X caption is printed";
    // The PDF holds the text typed into T1 and the X caption, but not the settings frame's title
    // or the reset button's text.
    EXPECT_FALSE(text.contains(QStringLiteral("Configuração"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Redefinir")));
}

struct HistogramFixture : ViewFixture
{
    // Asks the view for the distribution at the given resolution, then returns the window the view
    // keeps for that resolution. The caller checks the result for null.
    views::HistogramWindow* open(views::Resolution resolution, const FileRecipe& file)
    {
        views::FileListWindow* view = openFile(file);
        EXPECT_NE(view, nullptr);
        view->showDistribution(resolution);
        return view->histogramWindow(resolution);
    }
};

// There are 50 levels cycling through 70.0 to 76.0. At tenths resolution, the bars run from 700 to
// 760, and the X axis adds 5 on each side, giving 695-765.
TEST_F(HistogramFixture, LimitTogglesTheModeListAndResetReturnsToTheOpeningRanges)
{
    FileRecipe file;
    for (int i = 0; i < 50; ++i)
        file.levels << QByteArray::number(70.0 + i % 7, 'f', 1);
    views::HistogramWindow* window = open(views::Resolution::Tenths, file);
    ASSERT_NE(window, nullptr);
    auto* combo = child<QComboBox>(window, QStringLiteral("Combo1"));
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->itemText(7), QStringLiteral("Redefinir escala"));
    window->show();
    // The mode list starts hidden. Triggering the Limit toolbar action shows it.
    EXPECT_FALSE(combo->isVisible());
    QAction* limit = window->toolbarAction(QStringLiteral("Limit"));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->toolTip(), QStringLiteral("Limite"));
    EXPECT_EQ(
        window->toolbarAction(QStringLiteral("Print"))->toolTip(), QStringLiteral("Imprimir"));
    limit->trigger();
    EXPECT_TRUE(combo->isVisible());

    expectRange(window->graph().xRange(), 700 - 5.0, 760 + 5.0);
    // Level 70.0 occurs at i = 0, 7, ..., 49, which is 8 times, so the highest bar is 8. The top
    // of the Y axis must be at least that.
    const double yMax = window->histogramYMax();
    EXPECT_GE(yMax, 8.0) << "above the highest bar";
    window->pickMode(4); // ZoomXY
    window->graph().setXRange(720.0, 730.0);
    window->graph().setYRange(2.0, 3.0);
    // Entry 7, "Redefinir escala", works as a reset rather than a track mode. It restores the
    // opening X range and 0 to yMax on Y, and sets tracking to Normal.
    window->pickMode(7);
    expectRange(window->graph().xRange(), 695.0, 765.0);
    expectRange(window->graph().yRange(), 0.0, yMax);
    EXPECT_EQ(window->graph().trackMode(), views::TrackMode::Normal);
}

TEST_F(HistogramFixture, PrintUsesWhiteColoursThenRestoresThem)
{
    FileRecipe file;
    file.levels = {"70.0", "71.0", "71.0"};
    views::HistogramWindow* window = open(views::Resolution::WholeDb, file);
    ASSERT_NE(window, nullptr);
    window->show();
    // The colours are copied before printing so they can be compared once the print has finished.
    const views::GraphControl::Colours before = window->graph().colours();
    const QString pdf = dir.filePath(QStringLiteral("histogram.pdf"));
    dialogs.printToPdf = pdf;
    window->toolbarAction(QStringLiteral("Print"))->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (qEnvironmentVariableIsSet("AUDREL_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("AUDREL_KEEP_PDF") + "/histogram.pdf");
    EXPECT_EQ(window->graph().colours().plotArea, before.plotArea);
    EXPECT_EQ(window->graph().colours().background, before.background);
    // Like the colours, the toolbar must be visible again after printing.
    EXPECT_TRUE(window->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isVisible());
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("L(00)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FREQ"))) << text.toStdString();
}

// Each case maps the highest bar count to the expected axis top. A count that is already a round
// step still moves up to the next one, for example 10 to 12 and 20 to 25. An empty histogram, with
// a count of 0, gets a top of 1.
TEST(HistogramAxis, TopIsARoundNumberAboveTheHighestBar)
{
    const struct
    {
        std::uint32_t max;
        double top;
    } cases[] = {{0, 1.0}, {1, 1.2}, {7, 8.0}, {10, 12.0}, {19, 20.0}, {20, 25.0}, {45, 50.0},
        {96, 120.0}, {3600, 4000.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(views::histogramAxisTop(c.max), c.top) << c.max;
}
