// SPDX-License-Identifier: GPL-3.0-or-later
// `RealTimeSLM`, "Gráfico em tempo real": the live level as a sweeping
// trace, like a paper chart recorder writing from left to right and starting
// again at the left edge. The trace is drawn on an off-screen image, one new
// segment each 500 ms tick; the plot area is cleared and its grid redrawn
// once per sweep. The chart only reads the live level: it sends nothing to
// the meter.
#pragma once

#include "RealTimeChartScale.h"

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::views {

class RealTimeChart : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Gráfico em tempo real");
    static constexpr std::chrono::milliseconds kInterval {500};
    // 5355 x 6480 twips.
    static constexpr QSize kSmallest {357, 432};

    RealTimeChart(monitor::MeterSession& session, QWidget* parent);

    // Left edge at the right edge of `beside`, top level with its top; below
    // it, right of the real-time list's place, on a screen without room
    // beside it (placeRealTimeChart).
    void placeBeside(const QWidget& beside);

    // Layout: plot area, axis, labels; restarts the trace at the left edge.
    void layoutChart();
    // One step of the trace, every kInterval.
    void tick();
    // "Limit": stops the trace and shows the settings panel.
    void showLimits();
    // CmdOK of the settings panel.
    void acceptLimits();
    // "Print": the window's image through the printer dialog.
    void print();

    [[nodiscard]] const ChartGeometry& geometryInUse() const { return m_geometry; }
    [[nodiscard]] double levelMaximum() const { return m_maximum; }
    [[nodiscard]] double levelMinimum() const { return m_minimum; }
    [[nodiscard]] double step() const { return m_step; }
    [[nodiscard]] double sweepPosition() const { return m_x; }
    [[nodiscard]] QPointF previousPoint() const { return m_previous; }
    [[nodiscard]] const QImage& surface() const { return m_surface; }
    [[nodiscard]] QStringList axisLabels() const { return m_axisLabels; }
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeBottomFields();
    void drawAxis();
    void clearPlot();
    void markTime(); // the minute and half-minute marks at the trace's position
    void drawTimeMark(double x);

    monitor::MeterSession& m_session;
    QTimer m_timer; // the trace's step, every kInterval
    QImage m_surface;
    ChartGeometry m_geometry;
    double m_maximum = kChartLevelMaximum;
    double m_minimum = kChartLevelMinimum;
    double m_step = 1.0;
    double m_x = -1.0;
    QPointF m_previous;
    QStringList m_axisLabels;
    bool m_closed = false;

    QToolBar* m_toolbar = nullptr;
    QFrame* m_limits = nullptr; // `PMessage`
    QLineEdit* m_txtMin = nullptr;
    QLineEdit* m_txtMax = nullptr;
    QLineEdit* m_txtCounts = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QLabel* m_headerLabels[4] {};
    QLineEdit* m_headerFields[4] {};
};

} // namespace audrel::views
