// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram windows `Histogram` (0.1 dB steps) and `Histogram1` (1 dB
// steps), both "Histograma": the level distribution of the file view's
// samples as a bar graph, and the percentile table Ln as the grid `GridLn`
// and the panels `SLn`(0..99).
#pragma once

#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

class QAction;
class QCPBars;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

class GraphControl;
class TextGridModel;

enum class Resolution {
    Tenths, // `Histogram`: counters at 0.1 dB, index = level x 10
    WholeDb, // `Histogram1`: counters at 1 dB, index = whole dB
};

// The Y axis top the graph chooses for a highest bar of `maxCount`: a round
// number a little above it (1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a
// power of ten), 1 for an empty distribution.
[[nodiscard]] double histogramAxisTop(std::uint32_t maxCount);

class HistogramWindow : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Histograma");

    HistogramWindow(Resolution resolution, platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~HistogramWindow() override;

    [[nodiscard]] Resolution resolution() const { return m_resolution; }

    // Plots the distribution (the 1401 or the 141 counters), sets the X axis
    // from the limits, keeps the Y top as histogramYMax(), and fills the
    // percentile grid and panels from `table`.
    void fill(std::span<const std::uint32_t> counts, const exposure::HistogramLimits& limits,
        const exposure::LnTable& table);

    // The X range of the opening and of "Redefinir escala", from the limits'
    // HistogramFirstBin and HistogramLastBin: first - 5 .. last + 5 at 0.1 dB,
    // first .. last + 1 at 1 dB.
    [[nodiscard]] std::pair<double, double> initialXRange() const;
    [[nodiscard]] double histogramYMax() const { return m_yMax; }

    // `Combo1` pick, 0..7 ("Redefinir escala" is 7).
    void pickMode(int index);
    void resetScale();
    // Toolbar "Limit": shows or hides `Combo1`.
    void toggleLimit();
    // Toolbar "Print": the window with a white graph, then the colours back.
    void print();

    [[nodiscard]] GraphControl& graph() { return *m_graph; }
    [[nodiscard]] QAction* toolbarAction(const QString& key) const;

private:
    void buildPercentilePanels(QWidget* parent);

    Resolution m_resolution;
    platform::Dialogs& m_dialogs;
    GraphControl* m_graph = nullptr;
    QCPBars* m_bars = nullptr;
    QComboBox* m_mode = nullptr;
    QTableView* m_gridLn = nullptr;
    TextGridModel* m_lnModel = nullptr;
    std::array<QLabel*, exposure::LnTable::kSize> m_sln {};
    QToolBar* m_toolbar = nullptr;
    QAction* m_limit = nullptr;
    QAction* m_print = nullptr;
    exposure::HistogramLimits m_limits;
    double m_yMax = 1.0;
};

} // namespace audrel::views
