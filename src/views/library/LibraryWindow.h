// SPDX-License-Identifier: GPL-3.0-or-later
// "Biblioteca": the measurements of the library of measurements as a table
// that filters (any text, worker, company, days) and sorts; a measurement
// opens in the file view as Open would show its file, goes back out to a
// file byte for byte, is removed after a question, and has its worker,
// company, department and note edited. Data files are taken in several at
// once. "Resumo diário" shows the exposure per worker and day of what the
// filters let through.
//
// The window talks to the library named in the program's settings through a
// library::LibraryThread: a database that waits (a server that does not
// answer, a file another program is writing) never holds up this window, the
// main window or a recording; the status bar says what is being waited for.
// A database that fails says why in a message and leaves the window as it was.
//
// A library is shared (a team's PostgreSQL database, an SQLite file on a
// common folder): the window hears other windows', programs' and PCs'
// changes (library::Library::watchChanges()) and, on SQLite, looks again
// when it gains the focus; the list then comes again with the same row
// selected, the same sort and what was typed in the fields kept.
#pragma once

#include "library/LibraryThread.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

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
    // under the filters, and the workers and companies to choose from. The
    // list shows when the library answers; a database that failed is a
    // message then.
    void reload();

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
    // importFinished() then gives the number taken in (new or already kept).
    void importPaths(const QStringList& paths);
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

    // The list again, as it is in the library now: another connection
    // changed it.
    void refresh();

    // True while something asked of the library has not been answered.
    [[nodiscard]] bool isBusy() const { return m_thread.pending() > 0; }

    [[nodiscard]] LibraryTableModel& model() { return *m_model; }
    [[nodiscard]] QSortFilterProxyModel& shown() { return *m_proxy; }
    [[nodiscard]] QTableView& table() { return *m_table; }
    [[nodiscard]] DailySummaryWindow* dailySummaryWindow() const;

Q_SIGNALS:
    // Every answer asked for is in (and shown).
    void idle();
    // A list shown because the library changed elsewhere is in.
    void refreshed();
    // An import has ended: `taken` files of it are in the library.
    void importFinished(int taken);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Listing;
    struct ImportBatch;

    QWidget* buildFilters(QWidget* parent);
    QWidget* buildFields(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    // Asks for the measurements the filters let through; an answer to an
    // earlier list is then dropped.
    void showList();
    void onListed(quint64 ticket, const library::LibraryAnswer<Listing>& answer);
    void showRows(const QList<library::MeasurementSummary>& rows);
    void onChanged(const library::LibraryAnswer<bool>& answer);
    void showDailyRows(const QList<library::DailyRow>& rows);
    void onImported(const std::shared_ptr<ImportBatch>& batch,
        const library::LibraryAnswer<QStringList>& answer);
    // What the window waits for, in the status bar, until every answer is in.
    void showWaiting(const QString& text);
    void answered();
    void showDatabaseError(const library::LibraryError& error);
    // True when a chosen worker or company is no longer there.
    [[nodiscard]] bool fillChoices(const QList<library::MeasurementSummary>& all);
    void onSelectionChanged();
    void showCount();
    [[nodiscard]] library::ListFilter listFilter() const;
    [[nodiscard]] library::DailyFilter dailyFilter() const;
    // The filters of the daily summary in words, for its window and its print.
    [[nodiscard]] QString dailyFilterText() const;
    [[nodiscard]] std::optional<QString> chosen(const QComboBox& combo) const;
    // Another connection changed the library: a refresh once they pause.
    void libraryChanged();
    // On SQLite, whether another connection changed it while the window
    // looked elsewhere.
    void lookForChanges();

    platform::Dialogs& m_dialogs;
    OpenCommand& m_opener;
    library::LibraryThread m_thread;
    // The latest list asked for; read on the library thread to skip lists
    // that are outdated before they start.
    std::shared_ptr<std::atomic<quint64>> m_latestList = std::make_shared<std::atomic<quint64>>(0);
    bool m_choicesWanted = false; // the next list also reads the choices
    bool m_opened = false; // the library has answered once
    bool m_refreshing = false; // the list asked for comes from a change elsewhere
    QTimer* m_changeSettle = nullptr; // several changes at once are one refresh
    // The measurement whose fields are shown (what the user typed into them
    // stays while it stays selected).
    std::optional<qint64> m_fieldsOf;
    std::optional<qint64> m_selectAfterList; // an imported measurement
    std::shared_ptr<ImportBatch> m_import; // the import under way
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
    QTimer* m_importProgress = nullptr; // shows how far the import has come
    QPointer<DailySummaryWindow> m_daily;
    bool m_filling = false;
};

} // namespace audrel::views
