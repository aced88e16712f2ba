// SPDX-License-Identifier: GPL-3.0-or-later
// "Biblioteca": the measurements of the library of measurements as a table
// that filters (any text, worker, company, days) and sorts; a measurement
// opens in the file view as Open would show its file, goes back out to a
// file byte for byte, is removed after a question, and has its worker,
// company, department and note edited. Data files are taken in several at
// once. "Resumo diário" shows the exposure per worker and day of what the
// filters let through.
//
// The window talks to the library named in the program's settings; a
// database that fails says why in a message and leaves the window as it was.
#pragma once

#include "library/Library.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

class DailySummaryWindow;
class LibraryTableModel;
class OpenCommand;

class LibraryWindow : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Biblioteca");

    LibraryWindow(platform::Dialogs& dialogs, OpenCommand& opener, QWidget* parent = nullptr);
    ~LibraryWindow() override;

    // Opens the library if it is not open yet and reads the list again
    // under the filters, and the workers and companies to choose from. False
    // (after the message) when the database failed.
    bool reload();

    // Selects the row of measurement `id` (nothing when the filters hide it).
    void selectMeasurement(qint64 id);
    // The measurement of the selected row; no value when none is selected.
    [[nodiscard]] std::optional<qint64> selectedId() const;

    // "Abrir": the selected measurement in the file view.
    void openSelected();
    // "Importar arquivos…": data files chosen in the open dialog.
    void importFiles();
    // Takes in `paths`, each its own change, with the progress below the
    // table; the files that could not be taken in are named in one message.
    // The number taken in (new or already kept).
    int importPaths(const QStringList& paths);
    // "Exportar": the selected measurement's file to a file chosen in the
    // save dialog, with the checks of every data file the program saves.
    void exportSelected();
    // "Remover": after the question, the selected measurement goes.
    void removeSelected();
    // "Gravar": the four fields into the selected measurement.
    void saveFields();
    // "Resumo diário": per worker and day, under the worker, company and
    // day filters.
    void showDailySummary();

    [[nodiscard]] LibraryTableModel& model() { return *m_model; }
    [[nodiscard]] QSortFilterProxyModel& shown() { return *m_proxy; }
    [[nodiscard]] QTableView& table() { return *m_table; }
    [[nodiscard]] library::Library& library() { return m_library; }
    [[nodiscard]] DailySummaryWindow* dailySummaryWindow() const;

private:
    QWidget* buildFilters(QWidget* parent);
    QWidget* buildFields(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    [[nodiscard]] bool ensureOpen();
    // The measurements the filters let through, the selection kept.
    bool showList();
    void showDatabaseError();
    // True when a chosen worker or company is no longer there.
    [[nodiscard]] bool fillChoices();
    void onSelectionChanged();
    void showCount();
    [[nodiscard]] library::ListFilter listFilter() const;
    [[nodiscard]] library::DailyFilter dailyFilter() const;
    [[nodiscard]] std::optional<QString> chosen(const QComboBox& combo) const;

    platform::Dialogs& m_dialogs;
    OpenCommand& m_opener;
    library::Library m_library;
    LibraryTableModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_worker = nullptr;
    QComboBox* m_company = nullptr;
    QCheckBox* m_fromOn = nullptr;
    QDateEdit* m_from = nullptr;
    QCheckBox* m_toOn = nullptr;
    QDateEdit* m_to = nullptr;
    std::array<QLineEdit*, 4> m_fields {}; // worker, company, department, note
    QPushButton* m_saveFields = nullptr;
    QCheckBox* m_autoAdd = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_progress = nullptr;
    QPointer<DailySummaryWindow> m_daily;
    bool m_filling = false;
};

} // namespace audrel::views
