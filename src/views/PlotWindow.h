// SPDX-License-Identifier: GPL-3.0-or-later
// The graph view `Plot` ("Gráfico"): one column of a list against its
// sample position, with the axis editors, the track modes, a cursor
// readout, a reset to the initial scale and printing. In addition, the X
// axis can read the samples' clock time instead of their positions.
#pragma once

#include "files/report/SampleClock.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

class QCheckBox;
class QCPAxisTicker;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace audrel::platform {
class Dialogs;
}

class QCPItemRect;

namespace audrel::views {

class ClockTicker;
class GraphControl;

// Sample positions `first` .. `last`, both included (1 = the first sample).
struct PositionStretch
{
    qint64 first = 0;
    qint64 last = 0;
    bool operator==(const PositionStretch&) const = default;
};

class PlotWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Gráfico");

    explicit PlotWindow(platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~PlotWindow() override;

    // Plots `values` at the positions 1 .. N and keeps the values the reset
    // returns to: plotPointCount() = N, plotYMin(), plotYMax(). The axis
    // editors and the axes take the initial ranges. The data set is built
    // once here; zooming and panning only redraw it.
    void plot(const QVector<double>& values, double yMin, double yMax);

    [[nodiscard]] qsizetype plotPointCount() const { return m_pointCount; }
    [[nodiscard]] double plotYMin() const { return m_yMin; }
    [[nodiscard]] double plotYMax() const { return m_yMax; }

    // The clock time of the plotted samples, for "Hora no eixo X" (which
    // stays off and disabled while the samples carry no clock time). The
    // axis keeps the positions until the user ticks it.
    void setSampleClock(files::SampleClock clock);
    // "Hora no eixo X": the X axis labelled with the samples' clock time
    // ("HH:MM", with the date when they span days) instead of positions.
    // The editors, the cursor readout and the reset still count positions.
    void setClockAxis(bool on);
    [[nodiscard]] bool clockAxis() const;

    // The caption of the Y readout ("dB ( Y ) :"), the quantity's name.
    void setYCaption(const QString& caption);

    // `Combo1` pick, index 0..7.
    void pickMode(int index);
    // `CmdReset` "Redefinir escala".
    void resetScale();
    // `CmdPrint` "Imprimir gráfico": through the printer dialog, without the
    // frame "Configuração do Gráfico" and the Y axis caption.
    void print();

    // The cursor-change event: only cursor 1 moves the readout.
    void showCursor(int cursor, double x, double y);

    // Stretches of positions drawn shaded behind the plot, over the whole
    // height (the samples a re-analysis leaves out); an empty list removes
    // the shading.
    void setShadedStretches(const QList<PositionStretch>& stretches);
    [[nodiscard]] QList<PositionStretch> shadedStretches() const { return m_shaded; }

    [[nodiscard]] GraphControl& graph() { return *m_graph; }
    // Text boxes `T1`..`T4` beside "Nome", "Departamento", "Empresa",
    // "Observação"; null for another index.
    [[nodiscard]] QLineEdit* headerField(int index) const;

private:
    void buildHeader();
    QGroupBox* buildFrame();
    void applyEditors();
    void setEditors(double xMin, double xMax, double yMin, double yMax);

    platform::Dialogs& m_dialogs;
    GraphControl* m_graph = nullptr;
    QGroupBox* m_frame = nullptr; // FrmGraphic
    std::array<QDoubleSpinBox*, 2> m_axisMin {};
    std::array<QDoubleSpinBox*, 2> m_axisMax {};
    QComboBox* m_mode = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_xPosition = nullptr;
    QLabel* m_yPosition = nullptr;
    QLabel* m_yCaption = nullptr;
    QCheckBox* m_clockAxis = nullptr;
    QSharedPointer<QCPAxisTicker> m_positionTicker;
    QSharedPointer<ClockTicker> m_clockTicker;
    std::array<QLineEdit*, 4> m_headerFields {};
    QList<PositionStretch> m_shaded;
    QList<QCPItemRect*> m_shades; // owned by the graph
    qsizetype m_pointCount = 0;
    double m_yMin = 0.0;
    double m_yMax = 0.0;
    bool m_settingEditors = false;
};

} // namespace audrel::views
