// SPDX-License-Identifier: GPL-3.0-or-later
// The logger window `Memory` ("Registrador de dados"): how big the meter's
// memory is (`LblSize` under `SSPanel1` "Memória"), how much is left
// (`LblRemain` under `SSPanel2` "Restante"; a click on it erases the memory),
// the transfer progress `SSMessage` "Dados Gravados", and `GridSet`, one row
// per logged data set ("Dado", "Data Tempo", "Amostragem", "Gravações").
//
// The window only shows and reports clicks; the download, the decode of a
// data set and the erase are run by the logger command (LoggerCommand).
#pragma once

#include "logger/ImageScan.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;
class QTableView;

namespace audrel::monitor {
class ClickableLabel;
class MeterSession;
} // namespace audrel::monitor

namespace audrel::views {

class TextGridModel;

class MemoryWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Registrador de dados");
    static inline const QString kProgressCaption = QStringLiteral("Dados Gravados");

    // Loading the window sets `ProgramState::memoryWindowOpen`.
    explicit MemoryWindow(monitor::MeterSession& session, QWidget* parent = nullptr);

    void setSizeText(const QString& text);
    void setRemainingText(const QString& text);

    // The flood display of `SSMessage`: on, it fills with the percentage;
    // off, it shows its caption.
    void setFloodShown(bool shown);
    void setProgress(int percent);

    // One `GridSet` row per data set, in memory order.
    void setDataSets(const std::vector<logger::DataSetInfo>& dataSets);
    // Cell `column` of data row `row` (0 = first data set).
    [[nodiscard]] QString cell(int row, int column) const;
    [[nodiscard]] int dataSetRowCount() const;

    // While a data set is being listed, the window refuses to close: the
    // scan it shows is in use.
    void setBusy(bool busy) { m_busy = busy; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // While the meter sends its memory, closing the window cancels the
    // transfer: the window goes at once (transferCancelled()), and the
    // logger command keeps ProgramState::dialogOpen and the poll stopped until the meter
    // has sent the rest, which it cannot be told to stop.
    void setTransferring(bool transferring) { m_transferring = transferring; }
    [[nodiscard]] bool isTransferring() const { return m_transferring; }

    [[nodiscard]] QTableView* dataSetGrid() const { return m_grid; }
    [[nodiscard]] QProgressBar* progressDisplay() const { return m_progress; }
    [[nodiscard]] monitor::ClickableLabel* remainingLabel() const { return m_remain; }

Q_SIGNALS:
    // A click anywhere in a data-set row: the number in its first column.
    void dataSetClicked(int number);
    // A click on `LblRemain`.
    void eraseClicked();
    // The window was closed while the meter was sending its memory.
    void transferCancelled();

protected:
    // Unload: clears `ProgramState::dialogOpen` and
    // `ProgramState::memoryWindowOpen` and starts the live poll again.
    void closeEvent(QCloseEvent* event) override;

private:
    void onGridClicked(int row);

    monitor::MeterSession& m_session;
    QLabel* m_size = nullptr;
    monitor::ClickableLabel* m_remain = nullptr;
    QProgressBar* m_progress = nullptr;
    QTableView* m_grid = nullptr;
    TextGridModel* m_model = nullptr;
    bool m_busy = false;
    bool m_transferring = false;
};

} // namespace audrel::views
