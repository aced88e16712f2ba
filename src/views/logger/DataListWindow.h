// SPDX-License-Identifier: GPL-3.0-or-later
// The data list window `DataListdB` ("Lista de dados"): one logged data set
// as the file view shows a data file (settings panels, pause area, summary
// row, the three `GridN` columns), with a toolbar button "Save" that writes
// it as a logged-data file ("Data Logger vOZ"), and "Csv" that exports its
// samples for a spreadsheet.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>

#include <chrono>

class QAction;

namespace audrel::logger {
class DataSetView;
}
namespace audrel::monitor {
class MeterSession;
}

namespace audrel::views {

class DataListView;

class DataListWindow : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Lista de dados");
    // How often a long listing or save shows its progress in the caption.
    static constexpr std::chrono::milliseconds kProgressInterval {250};

    explicit DataListWindow(monitor::MeterSession& session, QWidget* parent = nullptr);

    // Fills the window from a decoded data set. While the list is built the
    // caption shows the percentage done ("12.50%") a few times a second and
    // window events are processed; the caption returns afterwards.
    void showDataSet(const logger::DataSetView& view);

    // Toolbar "Save": refused while a real-time recording runs; asks for the
    // file name and writes the logged-data file. A file that cannot be
    // written is reported and offered for saving elsewhere.
    void save();
    // Toolbar "Csv": the samples as a CSV file, in the dialect the user
    // picks in the save dialog.
    void exportCsv();

    [[nodiscard]] DataListView& body() { return *m_body; }
    [[nodiscard]] QAction* saveAction() const { return m_save; }
    [[nodiscard]] QAction* csvAction() const { return m_csv; }

    // While the list is built or saved the window refuses to close.
    [[nodiscard]] bool isBusy() const { return m_busy; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool writeFile(const QString& fileName, const QByteArray& bytes, QString* error);
    // The caption counts the rows written, a few times a second.
    void showRowsWritten(const QByteArray& bytes, qsizetype done);

    monitor::MeterSession& m_session;
    DataListView* m_body = nullptr;
    QAction* m_save = nullptr;
    QAction* m_csv = nullptr;
    bool m_busy = false;
    QElapsedTimer m_sinceCaption; // since the caption last showed the rows written
};

} // namespace audrel::views
