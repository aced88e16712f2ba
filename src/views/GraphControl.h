// SPDX-License-Identifier: GPL-3.0-or-later
// The graph of the graph view and the histograms: one plot over an X and a
// Y axis, the track modes (normal, dragging a cursor, panning and zooming a
// selected rectangle in X and Y, X only or Y only), two cursors that report
// their movement, set-min-max on each axis.
#pragma once

#include <qcustomplot.h>

#include <array>

namespace audrel::views {

// The track modes by the graph's own numbers.
enum class TrackMode {
    Normal = 1, // no interaction
    Cursor = 2, // dragging cursor 1
    PanXY = 3,
    PanX = 4,
    PanY = 5,
    ZoomXY = 6, // zooming the selected rectangle
    ZoomX = 7,
    ZoomY = 8,
};

class GraphControl : public QCustomPlot
{
    Q_OBJECT

public:
    static constexpr int kCursorCount = 2;

    explicit GraphControl(QWidget* parent = nullptr);

    void setTrackMode(TrackMode mode);
    [[nodiscard]] TrackMode trackMode() const { return m_mode; }

    // Set-min-max of an axis, redrawn at once.
    void setXRange(double min, double max);
    void setYRange(double min, double max);
    [[nodiscard]] QCPRange xRange() const { return xAxis->range(); }
    [[nodiscard]] QCPRange yRange() const { return yAxis->range(); }

    // Cursors 1 and 2.
    void setCursorShown(int cursor, bool shown);
    [[nodiscard]] bool isCursorShown(int cursor) const;
    void setCursorPosition(int cursor, double x, double y);
    [[nodiscard]] QPointF cursorPosition(int cursor) const;
    // A dragged cursor takes the X of the nearest point of the plot and that
    // point's Y, so the readout shows a measured value.
    void setCursorSnapsToData(bool snaps) { m_snapToData = snaps; }

    // The graph's colours: the background around the plot area, the plot
    // area itself and the frame (axes, ticks and their texts).
    struct Colours
    {
        QColor background;
        QColor plotArea;
        QColor frame;
    };
    void setColours(const Colours& colours);
    [[nodiscard]] const Colours& colours() const { return m_colours; }

    // Moves a cursor as the user's drag would and reports it.
    void moveCursor(int cursor, double x, double y);

Q_SIGNALS:
    // The cursor-change event: the cursor number and its new position.
    void cursorChanged(int cursor, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QCPItemTracer* tracer(int cursor) const;
    void dragCursorTo(const QPointF& pixel);

    TrackMode m_mode = TrackMode::Normal;
    std::array<QCPItemTracer*, kCursorCount> m_cursors {};
    Colours m_colours {Qt::white, Qt::white, Qt::black};
    bool m_snapToData = false;
    bool m_dragging = false;
};

} // namespace audrel::views
