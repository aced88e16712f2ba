// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotWindow.h"

#include "GraphControl.h"
#include "WindowPrint.h"
#include "exposure/NumberText.h"
#include "platform/AccessibleNames.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "report/ClockTicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// Builds the graph window: four header text boxes, a GraphControl with one trace, and a frame
// holding axis editors, a tracking-mode list, a cursor readout and reset and print buttons. plot()
// loads values at positions 1..n and keeps the ranges that resetScale() restores. setEditors()
// writes all four axis editors under m_settingEditors and then applies them once; a user edit to
// any editor applies all four through applyEditors(). The X axis switches between the saved
// position ticker and a ClockTicker, and print() whitens and trims the window, prints it, then
// restores it.
struct ModeRow
{
    // Text of the entry in the mode list; the row's place in kModes is the combo index that
    // pickMode() receives.
    const char* item;
    TrackMode mode;
    // Shown in txtDescription when the mode is picked.
    const char* description;
};

// clang-format off
    const ModeRow kModes[] = {
        {"Normal",                TrackMode::Normal, "Normal mode"},
        {"Coordenadas do cursor", TrackMode::Cursor, "Arraste o cursor com o mouse para definir X (posição) e Y (dB)"},
        {"PanXY",  TrackMode::PanXY,  "Clique em alguma parte da área de renderização e arraste para expandir o gráfico horizontal e verticalmente."},
        {"PanX",   TrackMode::PanX,   "Clique em alguma parte da área de renderização e arraste para expandir o gráfico horizontalmente."},
        {"PanY",   TrackMode::PanY,   "Clique em alguma parte da área de renderização e arraste para expandir o gráfico verticalmente."},
        {"ZoomXY", TrackMode::ZoomXY, "Selecione uma região do gráfico para aumentar o zoom horizontal e verticalmente."},
        {"ZoomX",  TrackMode::ZoomX,  "Selecione uma região do gráfico para aumentar o zoom horizontalmente."},
        {"ZoomY",  TrackMode::ZoomY,  "Selecione uma região do gráfico para aumentar o zoom verticalmente."},
    };
// clang-format on

constexpr int kModeCount = int(std::size(kModes));

// In the order of the header fields T1..T4; the bytes are decoded as UTF-8 when the labels are
// built.
const char* const kHeaderLabels[] = {"Nome", "Departamento", "Empresa", "Observação"};

// One axis-limit editor with no spin buttons, right-aligned and wide enough for "0000000.0" plus a
// margin.
QDoubleSpinBox* axisEditor(const QString& name, QWidget* parent)
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setObjectName(name);
    // The C locale makes the decimal separator a point whatever the system locale is.
    editor->setLocale(QLocale::c());
    editor->setDecimals(1); // "0.0"
    editor->setRange(-1.0e7, 1.0e7);
    // With keyboard tracking off, valueChanged fires when editing ends, not on each keystroke, so
    // the graph is not redrawn mid-typing.
    editor->setKeyboardTracking(false);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setAlignment(Qt::AlignRight);
    editor->setMinimumWidth(
        editor->fontMetrics().horizontalAdvance(QStringLiteral("0000000.0")) + 16);
    return editor;
}

// The shading of left-out samples: a light orange the level trace stays
// readable through.
const QColor kShade(240, 150, 60, 70);

// A range the graph can draw: a reset over a list of one point (or
// none) still gets an axis one unit wide.
std::pair<double, double> drawable(double min, double max)
{
    // The negated test also catches NaN. For example, min 1 and max 1 (one point) gives {1, 2},
    // and min 5 and max 3 gives {5, 6}.
    if (!(max > min))
        return {min, min + 1.0};
    return {min, max};
}

} // namespace

PlotWindow::PlotWindow(platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Plot"));
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
    setWindowTitle(kCaption);
    resize(1000, 700);

    auto* column = new QVBoxLayout(this);
    // Has to run first: the loop below reads m_headerFields as the labels' buddies.
    buildHeader();
    auto* header = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kHeaderLabels[i]), this);
        label->setObjectName(QStringLiteral("L%1").arg(i + 1));
        label->setBuddy(m_headerFields[std::size_t(i)]);
        // Two pairs per row: i=0 goes to row 0, columns 0-1; i=1 to row 0, columns 2-3; i=2 to row
        // 1, columns 0-1; i=3 to row 1, columns 2-3.
        header->addWidget(label, i / 2, (i % 2) * 2);
        header->addWidget(m_headerFields[std::size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    column->addLayout(header);

    m_graph = new GraphControl(this);
    m_graph->setObjectName(QStringLiteral("CWGraph1"));
    m_graph->setMinimumSize(400, 250);
    m_graph->addGraph();
    m_graph->graph(0)->setName(QStringLiteral("Plot-1"));
    m_graph->graph(0)->setPen(QPen(QColor(0, 70, 190), 1));
    m_graph->graph(0)->setAdaptiveSampling(true);
    m_graph->xAxis->setLabel(QStringLiteral("Posições"));
    m_graph->yAxis->setLabel(QStringLiteral("dB"));
    // Kept so setClockAxis() can put the position ticker back after using the clock ticker.
    m_positionTicker = m_graph->xAxis->ticker();
    m_graph->setCursorSnapsToData(true);
    m_graph->setColours({palette().color(QPalette::Window), Qt::white, Qt::black});
    column->addWidget(m_graph, 1);

    m_frame = buildFrame();
    column->addWidget(m_frame);

    connect(m_graph, &GraphControl::cursorChanged, this, &PlotWindow::showCursor);
    // Called after the cursor connection, so the graph starts in Normal mode with its description
    // filled in.
    pickMode(0);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildHeader()
{
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("T%1").arg(i + 1));
        m_headerFields[std::size_t(i)] = field;
    }
}

QLineEdit* PlotWindow::headerField(int index) const
{
    // An index outside 0..3 gives null.
    if (index < 0 || index >= int(m_headerFields.size()))
        return nullptr;
    return m_headerFields[std::size_t(index)];
}

QGroupBox* PlotWindow::buildFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Configuração do Gráfico"), this);
    frame->setObjectName(QStringLiteral("FrmGraphic"));
    auto* row = new QHBoxLayout(frame);

    auto* scale = new QGroupBox(QStringLiteral("Escala do gráfico"), frame);
    auto* scaleGrid = new QGridLayout(scale);
    scaleGrid->addWidget(new QLabel(QStringLiteral("Min"), scale), 0, 1, Qt::AlignCenter);
    scaleGrid->addWidget(new QLabel(QStringLiteral("Max"), scale), 0, 2, Qt::AlignCenter);
    const QString axisNames[2] = {QStringLiteral("Posições"), QStringLiteral("dB")};
    // Axis 0 is X ("Posições", editors AxisMin1/AxisMax1) and axis 1 is Y ("dB", editors
    // AxisMin2/AxisMax2).
    for (int axis = 0; axis < 2; ++axis) {
        scaleGrid->addWidget(new QLabel(axisNames[axis], scale), axis + 1, 0);
        m_axisMin[std::size_t(axis)] = axisEditor(QStringLiteral("AxisMin%1").arg(axis + 1), scale);
        m_axisMax[std::size_t(axis)] = axisEditor(QStringLiteral("AxisMax%1").arg(axis + 1), scale);
        scaleGrid->addWidget(m_axisMin[std::size_t(axis)], axis + 1, 1);
        scaleGrid->addWidget(m_axisMax[std::size_t(axis)], axis + 1, 2);
        // Read by row and column: "dB, Max".
        platform::nameInput(
            *m_axisMin[std::size_t(axis)], axisNames[axis] + QStringLiteral(", Min"));
        platform::nameInput(
            *m_axisMax[std::size_t(axis)], axisNames[axis] + QStringLiteral(", Max"));
        for (QDoubleSpinBox* editor : {m_axisMin[std::size_t(axis)], m_axisMax[std::size_t(axis)]})
            connect(editor, &QDoubleSpinBox::valueChanged, this, [this] {
                // During setEditors() the flag skips these calls; otherwise the first setValue
                // would apply a range built from the other editors' old values.
                if (!m_settingEditors)
                    applyEditors();
            });
    }
    m_clockAxis = new QCheckBox(QStringLiteral("Hora no eixo X"), scale);
    m_clockAxis->setObjectName(QStringLiteral("ChkClockAxis"));
    // Stays disabled until setSampleClock() gets a valid clock.
    m_clockAxis->setEnabled(false);
    connect(m_clockAxis, &QCheckBox::toggled, this, &PlotWindow::setClockAxis);
    scaleGrid->addWidget(m_clockAxis, 3, 0, 1, 3);
    row->addWidget(scale);

    auto* track = new QGroupBox(QStringLiteral("Modo de Rastreamento"), frame);
    auto* trackColumn = new QVBoxLayout(track);
    m_mode = new QComboBox(track);
    m_mode->setObjectName(QStringLiteral("Combo1"));
    for (const ModeRow& row : kModes)
        m_mode->addItem(QString::fromUtf8(row.item));
    // activated fires only on a user choice; pickMode() also keeps the combo in step when it is
    // called from code.
    connect(m_mode, &QComboBox::activated, this, &PlotWindow::pickMode);
    platform::nameInput(*m_mode, track->title());
    m_description = new QPlainTextEdit(track);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    // Room for three lines of text plus the frame's margins.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 12);
    m_description->setMinimumWidth(260);
    trackColumn->addWidget(m_mode);
    trackColumn->addWidget(m_description);
    row->addWidget(track, 1);

    auto* cursor = new QGroupBox(QStringLiteral("Informações do cursor"), frame);
    auto* cursorGrid = new QGridLayout(cursor);
    cursorGrid->addWidget(new QLabel(QStringLiteral("Posições ( X ) :"), cursor), 0, 0);
    m_yCaption = new QLabel(QStringLiteral("dB ( Y ) :"), cursor);
    m_yCaption->setObjectName(QStringLiteral("LblYCaption"));
    cursorGrid->addWidget(m_yCaption, 1, 0);
    m_xPosition = new QLabel(cursor);
    m_xPosition->setObjectName(QStringLiteral("XPosition"));
    m_yPosition = new QLabel(cursor);
    m_yPosition->setObjectName(QStringLiteral("YPosition"));
    for (QLabel* value : {m_xPosition, m_yPosition}) {
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(
            value->fontMetrics().horizontalAdvance(QStringLiteral("0000000.0")) + 12);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    cursorGrid->addWidget(m_xPosition, 0, 1);
    cursorGrid->addWidget(m_yPosition, 1, 1);
    row->addWidget(cursor);

    auto* buttons = new QVBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("Redefinir escala"), frame);
    reset->setObjectName(QStringLiteral("CmdReset"));
    reset->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    connect(reset, &QPushButton::clicked, this, &PlotWindow::resetScale);
    auto* print = new QPushButton(QStringLiteral("Imprimir gráfico"), frame);
    print->setObjectName(QStringLiteral("CmdPrint"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(print, &QPushButton::clicked, this, &PlotWindow::print);
    buttons->addWidget(reset);
    buttons->addWidget(print);
    buttons->addStretch();
    row->addLayout(buttons);
    return frame;
}

void PlotWindow::plot(const QVector<double>& values, double yMin, double yMax)
{
    // Keys are 1-based positions: three values get keys 1, 2 and 3, already in order for setData.
    QVector<double> keys(values.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        keys[i] = double(i + 1);
    m_graph->graph(0)->setData(keys, values, true);
    m_pointCount = values.size();
    m_yMin = yMin;
    m_yMax = yMax;
    // The X range runs from the first to the last position, and Y uses the caller's limits, which
    // are kept for resetScale().
    setEditors(1.0, double(m_pointCount), m_yMin, m_yMax);
}

void PlotWindow::setSampleClock(files::SampleClock clock)
{
    const bool valid = clock.isValid();
    // An invalid clock drops any earlier ticker, and the box is unchecked below.
    m_clockTicker = valid ? QSharedPointer<ClockTicker>::create(std::move(clock))
                          : QSharedPointer<ClockTicker>();
    m_clockAxis->setEnabled(valid);
    if (!valid)
        m_clockAxis->setChecked(false);
    // Reapplied so the ticker and the label follow the clock just set.
    setClockAxis(m_clockAxis->isChecked());
}

void PlotWindow::setClockAxis(bool on)
{
    // A checked box counts as off while there is no clock ticker.
    const bool clock = on && m_clockTicker;
    if (m_clockAxis->isChecked() != clock)
        m_clockAxis->setChecked(clock); // comes back here through toggled
    m_graph->xAxis->setTicker(
        clock ? QSharedPointer<QCPAxisTicker>(m_clockTicker) : m_positionTicker);
    m_graph->xAxis->setLabel(clock ? QStringLiteral("Hora") : QStringLiteral("Posições"));
    m_graph->replot();
}

bool PlotWindow::clockAxis() const
{
    return m_clockAxis->isChecked() && m_clockTicker;
}

void PlotWindow::setShadedStretches(const QList<PositionStretch>& stretches)
{
    // Rectangles from an earlier call are removed before the new stretches are drawn.
    for (QCPItemRect* shade : std::as_const(m_shades))
        m_graph->removeItem(shade);
    m_shades.clear();
    m_shaded = stretches;
    for (const PositionStretch& stretch : stretches) {
        auto* shade = new QCPItemRect(m_graph);
        shade->setSelectable(false);
        shade->setPen(Qt::NoPen);
        shade->setBrush(kShade);
        // On the background layer, so the level trace draws over the band.
        shade->setLayer(QStringLiteral("background"));
        // Half a position beyond each end, so a single sample is a band as
        // wide as its step; from the top of the plot area to its bottom
        // whatever the Y range.
        for (QCPItemPosition* corner : {shade->topLeft, shade->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            // With the Y ratio of the axis rect, 0 is the top and 1 the bottom.
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        // For a stretch with first 10 and last 12, the band runs from 9.5 to 12.5.
        shade->topLeft->setCoords(double(stretch.first) - 0.5, 0.0);
        shade->bottomRight->setCoords(double(stretch.last) + 0.5, 1.0);
        shade->setClipToAxisRect(true);
        m_shades << shade;
    }
    m_graph->replot();
}

void PlotWindow::setYCaption(const QString& caption)
{
    m_yCaption->setText(caption);
}

void PlotWindow::setEditors(double xMin, double xMax, double yMin, double yMax)
{
    // Holds back the per-editor handler so that all four values are in place before the single
    // applyEditors() below.
    m_settingEditors = true;
    m_axisMin[0]->setValue(xMin);
    m_axisMax[0]->setValue(xMax);
    m_axisMin[1]->setValue(yMin);
    m_axisMax[1]->setValue(yMax);
    m_settingEditors = false;
    applyEditors();
}

void PlotWindow::applyEditors()
{
    // Any editor sets both axes from all four editors.
    const auto [xMin, xMax] = drawable(m_axisMin[0]->value(), m_axisMax[0]->value());
    const auto [yMin, yMax] = drawable(m_axisMin[1]->value(), m_axisMax[1]->value());
    m_graph->xAxis->setRange(xMin, xMax);
    m_graph->yAxis->setRange(yMin, yMax);
    m_graph->replot();
}

void PlotWindow::pickMode(int index)
{
    if (index < 0 || index >= kModeCount)
        return;
    // Keeps the combo in step when the mode is picked from code.
    if (m_mode->currentIndex() != index)
        m_mode->setCurrentIndex(index);
    const ModeRow& row = kModes[index];
    m_graph->setTrackMode(row.mode);
    m_description->setPlainText(QString::fromUtf8(row.description));
    switch (row.mode) {
    case TrackMode::Normal:
        m_graph->setCursorShown(1, false);
        break;
    case TrackMode::Cursor: {
        const QCPRange x = m_graph->xRange();
        const QCPRange y = m_graph->yRange();
        // Cursor 1 starts at the centre of the visible ranges; an X range of 1..100 puts it at
        // 50.5.
        m_graph->setCursorPosition(1, (x.lower + x.upper) / 2.0, (y.lower + y.upper) / 2.0);
        m_graph->setCursorShown(1, true);
        break;
    }
    // Pan and zoom modes hide both cursors.
    default:
        m_graph->setCursorShown(1, false);
        m_graph->setCursorShown(2, false);
        break;
    }
}

void PlotWindow::resetScale()
{
    // The mode list keeps its choice; only the graph goes back to normal.
    m_graph->setTrackMode(TrackMode::Normal);
    m_graph->setCursorShown(1, false);
    m_graph->setCursorShown(2, false);
    // Puts the editors back to the ranges plot() stored, and they apply them.
    setEditors(1.0, double(m_pointCount), m_yMin, m_yMax);
}

void PlotWindow::showCursor(int cursor, double x, double y)
{
    // Only cursor 1 feeds the readout.
    if (cursor != 1)
        return;
    // X gets up to 15 significant digits; Y is fixed to one decimal.
    m_xPosition->setText(QString::number(x, 'g', 15));
    m_yPosition->setText(QString::fromStdString(exposure::formatFixed(y, 1)));
}

void PlotWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Cancelling the printer dialog prints nothing and changes nothing.
    if (!m_dialogs.choosePrinter(this, printer))
        return;

    // Palette, fill, graph colours and Y label are saved here and restored after printing.
    const QPalette windowPalette = palette();
    const bool windowFill = autoFillBackground();
    const GraphControl::Colours graphColours = m_graph->colours();
    const QString yLabel = m_graph->yAxis->label();

    QPalette white = windowPalette;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    m_frame->hide();
    // Background and plot area turn white while the frame colour is kept.
    m_graph->setColours({Qt::white, Qt::white, graphColours.frame});
    m_graph->yAxis->setLabel(QString());
    // Activating the layout now lets the graph take the space of the hidden frame before the
    // picture is taken.
    if (layout())
        layout()->activate();
    m_graph->replot();

    // The picture covers the whole window, header fields included.
    printPicture(printer, windowPicture(*this), rect());

    // Restores each saved setting and shows the frame again, then redoes the layout and redraws
    // the graph.
    m_graph->yAxis->setLabel(yLabel);
    setPalette(windowPalette);
    setAutoFillBackground(windowFill);
    m_frame->show();
    m_graph->setColours(graphColours);
    if (layout())
        layout()->activate();
    m_graph->replot();
}

} // namespace audrel::views
