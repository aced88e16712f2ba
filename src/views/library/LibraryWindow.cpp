// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryWindow.h"

#include "DailySummaryWindow.h"
#include "LibraryTableModel.h"
#include "library/LibrarySetting.h"
#include "monitor/PrivateDataNotice.h"
#include "monitor/SaveElsewhere.h"
#include "platform/AccessibleNames.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "platform/WindowPlacement.h"
#include "views/OpenCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

namespace audrel::views {

namespace {

// The worker and company lists start with the choice that filters nothing.
const QString kEveryone = QStringLiteral("(todos)");
// A name longer than this shows cut in the worker and company lists (the
// whole name is what filters): a list as wide as a 10 kB name is no use.
constexpr int kLongestChoice = 60;
// Changes that come together (another PC taking in a hundred files) are
// shown once, this long after the last.
constexpr int kChangeSettleMs = 200;

// The four field captions, in the order of m_fields and of the DescriptiveFields that saveFields
// builds: worker, company, department, note.
const char* const kFieldLabels[] = {"Nome", "Empresa", "Departamento", "Observação"};
// The object names of the same four fields, index for index with the captions above.
const char* const kFieldNames[] = {"EditWorker", "EditCompany", "EditDepartment", "EditNote"};

// A push button owned by `parent` and found by `name`; the only helper the button panel and the
// save button need.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* cmd = new QPushButton(caption, parent);
    cmd->setObjectName(name);
    return cmd;
}

} // namespace

// The rows under the filters and, when asked, every row (the choices).
struct LibraryWindow::Listing
{
    // The measurements the worker, company and date filters let through; the text filter works
    // later, in the proxy.
    QList<library::MeasurementSummary> rows;
    // Filled only when the list was asked with choices (after reload()); with no value, onListed
    // leaves both choice lists as they are.
    std::optional<QList<library::MeasurementSummary>> all;
};

// One import: the files are taken in one after another on the library
// thread, which counts them for the progress bar.
struct LibraryWindow::ImportBatch
{
    // The number of paths, set before the library thread starts and never changed; it is the
    // progress bar's maximum.
    int total = 0;
    // Atomic because the library thread counts it up while the 100 ms timer reads it on the
    // window's thread.
    std::atomic<int> done {0};
    // Read by the import loop before each file, so at most the file in hand is still taken in
    // after the window goes.
    std::atomic<bool> abandoned {false}; // the window has gone
    // The id of the last file that went in; no value when every file was refused, so no row gets
    // selected afterwards.
    std::optional<qint64> last; // the last measurement taken in
};

LibraryWindow::LibraryWindow(platform::Dialogs& dialogs, OpenCommand& opener, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("Library"));
    platform::closeOnEscape(*this);
    setWindowTitle(kCaption);
    resize(1180, 720);

    // The proxy must exist before buildFilters, which connects the text box to it.
    m_model = new LibraryTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // The proxy sorts by what the model gives at Qt::UserRole, its sort keys, so a Leq of 9 sorts
    // below 10 as a number would.
    m_proxy->setSortRole(Qt::UserRole);
    // Column -1 matches the filter text against every column of a row.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    // The filters come above the table; they need m_proxy, created just before.
    column->addWidget(buildFilters(central));

    m_table = new QTableView(central);
    m_table->setObjectName(QStringLiteral("Measurements"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    // The list first shows oldest start first; a saved header state replaces this in showRows.
    m_table->sortByColumn(LibraryTableModel::Start, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at most, so selectedId can take the first selected row as the measurement.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; the four fields below and "Gravar" change a measurement.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(LibraryTableModel::Start, 145);
    m_table->setColumnWidth(LibraryTableModel::Duration, 140);
    for (int c :
        {LibraryTableModel::Worker, LibraryTableModel::Company, LibraryTableModel::Department})
        m_table->setColumnWidth(c, 135);
    for (int c : {LibraryTableModel::Leq, LibraryTableModel::Dose, LibraryTableModel::Twa})
        m_table->setColumnWidth(c, 65);
    column->addWidget(m_table, 1);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &LibraryWindow::onSelectionChanged);
    // A row opens as the desktop activates items (a double click, or Return on
    // the row); Tab leaves the table for the fields and buttons below it.
    connect(m_table, &QTableView::activated, this, &LibraryWindow::openSelected);
    // Without this, Tab would walk from cell to cell and never leave the table.
    m_table->setTabKeyNavigation(false);

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildFields(central), 1);
    lower->addWidget(buildButtons(central));
    column->addLayout(lower);
    setCentralWidget(central);

    // The count takes the whole status bar but for the progress bar, kept on the right and hidden
    // until an import starts.
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LblCount"));
    statusBar()->addWidget(m_count, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setMaximumWidth(300);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // Polls the shared batch rather than having the library thread touch widgets.
    m_importProgress = new QTimer(this);
    m_importProgress->setInterval(100);
    connect(m_importProgress, &QTimer::timeout, this, [this] {
        if (!m_import)
            return;
        const int done = m_import->done;
        m_progress->setValue(done);
        // Shows the file in hand as done + 1, capped at the total: with 3 files and done 1 it
        // reads "2 de 3", and with done 3 it stays "3 de 3".
        m_count->setText(QString::fromUtf8("Importando %1 de %2…")
                             .arg(qMin(done + 1, m_import->total))
                             .arg(m_import->total));
    });
    // libraryChanged restarts this single-shot timer, so changes that arrive less than 200 ms
    // apart end in one refresh, 200 ms after the last.
    m_changeSettle = new QTimer(this);
    m_changeSettle->setSingleShot(true);
    m_changeSettle->setInterval(kChangeSettleMs);
    connect(m_changeSettle, &QTimer::timeout, this, &LibraryWindow::refresh);
    // Nothing is selected yet: the fields start empty and disabled. The constructor asks for no
    // list; the table stays empty until reload().
    onSelectionChanged();
    // Every change heard from the library at the saved location restarts the settle timer through
    // libraryChanged().
    m_thread.watchChanges(library::savedLibraryLocation(QSettings()), [this] { libraryChanged(); });
}

// The batch is shared with the library thread's task, so it outlives the window and the flag is
// still there to read.
LibraryWindow::~LibraryWindow()
{
    // The library thread stops taking in files; it ends on its own.
    if (m_import)
        m_import->abandoned = true;
    // m_daily is a QPointer to a window with no parent; it is null once that window has been
    // closed and deleted.
    if (m_daily)
        m_daily->close();
}

DailySummaryWindow* LibraryWindow::dailySummaryWindow() const
{
    // Null before the first daily summary and after its window was closed.
    return m_daily;
}

QWidget* LibraryWindow::buildFilters(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Filtros"), parent);
    // The text on a line of its own, wide enough to read; the choices below.
    auto* rows = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    m_text = new QLineEdit(box);
    row->addWidget(platform::labelFor(*m_text, QStringLiteral("Texto:")));
    m_text->setObjectName(QStringLiteral("FilterText"));
    m_text->setClearButtonEnabled(true);
    m_text->setPlaceholderText(QString::fromUtf8("qualquer coluna"));
    row->addWidget(m_text, 1);
    // Any text of the row, as it is typed: the rows are in memory.
    connect(m_text, &QLineEdit::textChanged, m_proxy, [this](const QString& text) {
        m_proxy->setFilterFixedString(text);
        showCount();
    });

    row = new QHBoxLayout;
    rows->addLayout(row);
    m_worker = new QComboBox(box);
    m_worker->setObjectName(QStringLiteral("FilterWorker"));
    row->addWidget(platform::labelFor(*m_worker, QStringLiteral("Nome:")));
    row->addWidget(m_worker);
    m_company = new QComboBox(box);
    m_company->setObjectName(QStringLiteral("FilterCompany"));
    row->addWidget(platform::labelFor(*m_company, QStringLiteral("Empresa:")));
    row->addWidget(m_company);
    // Index 0 is the "everyone" entry with no data; chosen() reads any index at or below 0 as no
    // filter.
    for (QComboBox* combo : {m_worker, m_company}) {
        // As wide as a usual name, whatever the names kept.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
        combo->setMinimumWidth(160);
        combo->addItem(kEveryone);
        // fillChoices clears and refills both lists, which changes their index; m_filling keeps
        // that from asking for a list per item.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                (void)showList();
        });
    }

    // The dates start a month back and today, but they filter nothing until their boxes are
    // checked.
    const QDate today = QDate::currentDate();
    m_fromOn = new QCheckBox(QStringLiteral("De:"), box);
    m_fromOn->setObjectName(QStringLiteral("FilterFromOn"));
    m_from = new QDateEdit(today.addMonths(-1), box);
    m_from->setObjectName(QStringLiteral("FilterFrom"));
    m_toOn = new QCheckBox(QString::fromUtf8("Até:"), box);
    m_toOn->setObjectName(QStringLiteral("FilterToOn"));
    m_to = new QDateEdit(today, box);
    m_to->setObjectName(QStringLiteral("FilterTo"));
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        edit->setCalendarPopup(true);
        // Each date is enabled only while its box is checked, through the toggled connections
        // below.
        edit->setEnabled(false);
        connect(edit, &QDateEdit::dateChanged, this, [this] { (void)showList(); });
    }
    // Each date is named by the box that turns it on.
    platform::nameInput(*m_from, QStringLiteral("De"));
    platform::nameInput(*m_to, QString::fromUtf8("Até"));
    // The enabling connections come first, so a date is usable by the time the new list is asked
    // for.
    connect(m_fromOn, &QCheckBox::toggled, m_from, &QWidget::setEnabled);
    connect(m_toOn, &QCheckBox::toggled, m_to, &QWidget::setEnabled);
    for (QCheckBox* check : {m_fromOn, m_toOn})
        connect(check, &QCheckBox::toggled, this, [this] { (void)showList(); });
    row->addWidget(m_fromOn);
    row->addWidget(m_from);
    row->addWidget(m_toOn);
    row->addWidget(m_to);
    row->addStretch();
    return box;
}

QWidget* LibraryWindow::buildFields(QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8("Dados da medição"), parent);
    auto* grid = new QGridLayout(box);
    // A 2 × 2 grid, label then field: row i / 2, label column (i % 2) * 2. The note (i = 3) goes
    // to row 1, label in column 2, field in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(box);
        field->setObjectName(QString::fromLatin1(kFieldNames[i]));
        grid->addWidget(
            platform::labelFor(*field, QString::fromUtf8(kFieldLabels[i])), i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        m_fields[std::size_t(i)] = field;
        // Return in any of the four fields saves all four, as "Gravar" does.
        connect(field, &QLineEdit::returnPressed, this, &LibraryWindow::saveFields);
    }
    m_saveFields = button(QStringLiteral("Gravar"), QStringLiteral("CmdSaveFields"), box);
    m_saveFields->setToolTip(QString::fromUtf8("Grava os dados na medição selecionada"));
    connect(m_saveFields, &QPushButton::clicked, this, &LibraryWindow::saveFields);
    // Below the four fields, at the right, under the second field column.
    grid->addWidget(m_saveFields, 2, 3, Qt::AlignRight);

    m_autoAdd = new QCheckBox(
        QString::fromUtf8("Guardar automaticamente as gravações na biblioteca"), box);
    m_autoAdd->setObjectName(QStringLiteral("CheckAutoAdd"));
    // The box starts from the setting and writes it back on each toggle; nothing is asked of the
    // library here.
    m_autoAdd->setChecked(library::savedFilesGoToLibrary(QSettings()));
    connect(m_autoAdd, &QCheckBox::toggled, this, [](bool on) {
        QSettings settings;
        library::setSavedFilesGoToLibrary(settings, on);
    });
    // The check box spans columns 0 to 2 of the same row as the save button.
    grid->addWidget(m_autoAdd, 2, 0, 1, 3);
    return box;
}

QWidget* LibraryWindow::buildButtons(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    auto* open = button(QStringLiteral("Abrir"), QStringLiteral("CmdOpen"), panel);
    auto* import
        = button(QString::fromUtf8("Importar arquivos…"), QStringLiteral("CmdImport"), panel);
    auto* exportFile = button(QStringLiteral("Exportar"), QStringLiteral("CmdExport"), panel);
    auto* remove = button(QStringLiteral("Remover"), QStringLiteral("CmdRemove"), panel);
    auto* daily = button(QString::fromUtf8("Resumo diário"), QStringLiteral("CmdDaily"), panel);
    connect(open, &QPushButton::clicked, this, &LibraryWindow::openSelected);
    connect(import, &QPushButton::clicked, this, &LibraryWindow::importFiles);
    connect(exportFile, &QPushButton::clicked, this, &LibraryWindow::exportSelected);
    connect(remove, &QPushButton::clicked, this, &LibraryWindow::removeSelected);
    connect(daily, &QPushButton::clicked, this, &LibraryWindow::showDailySummary);
    // Open and Import on the first row, Export and Remove on the second, the daily summary across
    // both columns below.
    grid->addWidget(open, 0, 0);
    grid->addWidget(import, 0, 1);
    grid->addWidget(exportFile, 1, 0);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(daily, 2, 0, 1, 2);
    return panel;
}

// Called before each ask; answered() undoes the busy cursor once nothing is pending.
void LibraryWindow::showWaiting(const QString& text)
{
    // Until the library has answered once, every wait is the opening.
    m_count->setText(m_opened ? text : QString::fromUtf8("Abrindo a biblioteca…"));
    setCursor(Qt::BusyCursor);
}

void LibraryWindow::answered()
{
    // While another ask is still pending, its wait text and the busy cursor stay.
    if (isBusy())
        return;
    unsetCursor();
    showCount();
    Q_EMIT idle();
}

void LibraryWindow::showDatabaseError(const library::LibraryError& error)
{
    m_dialogs.message(this,
        QString::fromUtf8("Erro na biblioteca de medições: %1").arg(error.inPortuguese),
        platform::MessageIcon::Critical);
}

// Gives no value for "everyone" (index 0) and for an empty list (index -1).
std::optional<QString> LibraryWindow::chosen(const QComboBox& combo) const
{
    if (combo.currentIndex() <= 0)
        return std::nullopt;
    // The whole name: the list may show it cut.
    return combo.currentData().toString();
}

// An unchecked date leaves its bound empty, whatever the date box holds.
library::ListFilter LibraryWindow::listFilter() const
{
    library::ListFilter filter;
    filter.worker = chosen(*m_worker);
    filter.company = chosen(*m_company);
    if (m_fromOn->isChecked())
        filter.from = m_from->date();
    if (m_toOn->isChecked())
        filter.to = m_to->date();
    return filter;
}

// Only the filters in use, joined by commas: a worker W and a company C with no dates give "Nome
// W, Empresa C"; no filter at all gives an empty text.
QString LibraryWindow::dailyFilterText() const
{
    const library::DailyFilter filter = dailyFilter();
    QStringList parts;
    if (filter.worker)
        parts << QStringLiteral("Nome %1").arg(*filter.worker);
    if (filter.company)
        parts << QStringLiteral("Empresa %1").arg(*filter.company);
    if (filter.from)
        parts << QStringLiteral("de %1").arg(filter.from->toString(QStringLiteral("yyyy/MM/dd")));
    if (filter.to)
        parts << QString::fromUtf8("até %1").arg(filter.to->toString(QStringLiteral("yyyy/MM/dd")));
    return parts.join(QStringLiteral(", "));
}

// The same worker, company and dates as the list; the table's text filter has no part in the
// summary.
library::DailyFilter LibraryWindow::dailyFilter() const
{
    const library::ListFilter list = listFilter();
    return library::DailyFilter {list.worker, list.company, list.from, list.to};
}

void LibraryWindow::reload()
{
    // Kept true until an answer that read the choices arrives, so if this list is overtaken, the
    // newer one reads them instead.
    m_choicesWanted = true;
    showList();
}

void LibraryWindow::showList()
{
    // Each list takes a new ticket from the shared counter; the last argument of ask compares it
    // with the latest, so a list overtaken before it starts is skipped.
    const quint64 ticket = ++*m_latestList;
    const library::ListFilter filter = listFilter();
    // Read now: the task on the library thread sees only the values captured here.
    const bool withChoices = m_choicesWanted;
    showWaiting(QString::fromUtf8("Lendo a biblioteca…"));
    m_thread.ask<Listing>(
        library::savedLibraryLocation(QSettings()),
        [filter, withChoices](library::Library& library) -> std::optional<Listing> {
            // A failed read gives no value, which the answer carries with its error.
            auto rows = library.list(filter);
            if (!rows)
                return std::nullopt;
            Listing listing {std::move(*rows), std::nullopt};
            // The choices are every worker and company kept, whatever is shown.
            if (withChoices)
                listing.all = library.list();
            return listing;
        },
        [this, ticket](const library::LibraryAnswer<Listing>& answer) { onListed(ticket, answer); },
        [latest = m_latestList, ticket] { return latest->load() == ticket; });
}

void LibraryWindow::onListed(quint64 ticket, const library::LibraryAnswer<Listing>& answer)
{
    // The first answer of the window's connection says what its opening
    // made private.
    monitor::tellTightened(m_dialogs, this, answer.tightened);
    // The filters have changed since: a newer list is on its way.
    if (ticket != m_latestList->load()) {
        answered();
        return;
    }
    if (!answer.value) {
        // A skipped list was overtaken by a newer one, so it is no error.
        if (!answer.skipped)
            showDatabaseError(answer.error);
        answered();
        return;
    }
    m_opened = true;
    // When the answer read the choices, they are filled in before any rows are shown.
    if (answer.value->all) {
        m_choicesWanted = false;
        // A worker or company chosen before and no longer kept filters
        // nothing: the list under the filters as they are now.
        if (fillChoices(*answer.value->all)) {
            // This answer's rows were read with a worker or company no longer kept, so they are
            // dropped and the list is asked again; m_choicesWanted is already false, so the
            // choices are not read twice, and m_refreshing waits for that list.
            showList();
            answered();
            return;
        }
    }
    showRows(answer.value->rows);
    // refreshed() is sent once, for the first list shown after refresh(), and the flag is cleared.
    if (std::exchange(m_refreshing, false))
        Q_EMIT refreshed();
    answered();
}

void LibraryWindow::showRows(const QList<library::MeasurementSummary>& rows)
{
    // The row selected stays selected; after an import, the last file taken in.
    const std::optional<qint64> selected = m_selectAfterList ? m_selectAfterList : selectedId();
    m_selectAfterList.reset();
    // A new list resets the header: the widths and the sort stay as they were,
    // and so does the place in a long list when no row is selected.
    const QByteArray header = m_table->horizontalHeader()->saveState();
    const int scrolled = m_table->verticalScrollBar()->value();
    {
        // The selection passes through none while the list changes: the
        // fields follow only where it ends.
        const QSignalBlocker quiet(m_table->selectionModel());
        m_model->setMeasurements(rows);
        m_table->horizontalHeader()->restoreState(header);
        if (selected)
            selectMeasurement(*selected);
    }
    // When a row is selected, selectMeasurement has scrolled to it; restoring the old position
    // would move it out of view.
    if (!selectedId())
        m_table->verticalScrollBar()->setValue(scrolled);
    onSelectionChanged();
}

bool LibraryWindow::fillChoices(const QList<library::MeasurementSummary>& all)
{
    // std::set sorts the names and keeps each one once; empty names are left out.
    std::set<QString> workers;
    std::set<QString> companies;
    for (const library::MeasurementSummary& m : all) {
        if (!m.fields.worker.isEmpty())
            workers.insert(m.fields.worker);
        if (!m.fields.company.isEmpty())
            companies.insert(m.fields.company);
    }
    bool changed = false;
    // Refilling changes each list's index; m_filling keeps those changes from asking for lists.
    m_filling = true;
    for (auto [combo, texts] :
        {std::pair {m_worker, &workers}, std::pair {m_company, &companies}}) {
        // Taken before clear(), which loses the choice.
        const std::optional<QString> current = chosen(*combo);
        combo->clear();
        combo->addItem(kEveryone);
        for (const QString& text : *texts) {
            // A 70-character name shows its first 59 characters and "…", 60 in all; the item's
            // data keeps the whole name, which is what filters.
            const bool cut = text.size() > kLongestChoice;
            combo->addItem(
                cut ? text.left(kLongestChoice - 1) + QChar(0x2026) : text, QVariant(text));
            // The tooltip shows the cut name in full, up to 1000 characters.
            if (cut)
                combo->setItemData(combo->count() - 1, text.left(1000), Qt::ToolTipRole);
        }
        // findData gives -1 for a name no longer kept; qMax turns that into 0, "everyone", so a
        // vanished choice reads as changed below.
        combo->setCurrentIndex(current ? qMax(0, combo->findData(*current)) : 0);
        // Both lists are refilled whatever the first one gave; changed is true when either choice
        // was lost.
        changed = changed || chosen(*combo) != current;
    }
    m_filling = false;
    return changed;
}

void LibraryWindow::showCount()
{
    // Counts the proxy's rows, after the text filter: 1 gives the singular, 0 or 2 the plural.
    const int shown = m_proxy->rowCount();
    m_count->setText(
        shown == 1 ? QString::fromUtf8("1 medição") : QString::fromUtf8("%1 medições").arg(shown));
}

std::optional<qint64> LibraryWindow::selectedId() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The selected row is a proxy row; its source row indexes the model's measurements.
    const QModelIndex source = m_proxy->mapToSource(rows.constFirst());
    if (!source.isValid())
        return std::nullopt;
    return m_model->measurement(source.row()).id;
}

// A linear search by id. Only the first match counts; when the text filter hides the row, nothing
// is selected and the selection stays as it was.
void LibraryWindow::selectMeasurement(qint64 id)
{
    const QList<library::MeasurementSummary>& rows = m_model->measurements();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id != id)
            continue;
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(int(i), 0));
        if (shown.isValid()) {
            m_table->selectRow(shown.row());
            m_table->scrollTo(shown);
        }
        return;
    }
}

// Fills and enables the four fields from the selected row; with no row they are emptied and
// disabled.
void LibraryWindow::onSelectionChanged()
{
    const std::optional<qint64> id = selectedId();
    const library::MeasurementSummary* m = nullptr;
    if (id) {
        for (const library::MeasurementSummary& row : m_model->measurements()) {
            if (row.id == *id)
                m = &row;
        }
    }
    // What the user is typing for the measurement still selected stays,
    // whatever a list made meanwhile holds.
    const bool typing = m && m_fieldsOf == id
        && std::any_of(m_fields.cbegin(), m_fields.cend(),
            [](const QLineEdit* field) { return field->isModified(); });
    // Set after `typing` is worked out, so a newly selected measurement always gets its own texts.
    m_fieldsOf = m ? id : std::nullopt;
    if (!typing) {
        const QString texts[]
            = {m ? m->fields.worker : QString(), m ? m->fields.company : QString(),
                m ? m->fields.department : QString(), m ? m->fields.note : QString()};
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setText(texts[i]);
    }
    for (QLineEdit* field : m_fields)
        field->setEnabled(m != nullptr);
    m_saveFields->setEnabled(m != nullptr);
}

// Double click, Return and "Abrir" all come here; with no row, nothing is asked.
void LibraryWindow::openSelected()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    showWaiting(QString::fromUtf8("Lendo a medição %1…").arg(*id));
    m_thread.ask<QByteArray>(
        library::savedLibraryLocation(QSettings()),
        [id = *id](library::Library& library) { return library.fileBytes(id); },
        [this, id = *id](const library::LibraryAnswer<QByteArray>& answer) {
            if (answer.value) {
                m_opened = true;
                (void)m_opener.openBytes(QString::fromUtf8("Medição %1").arg(id), *answer.value);
            } else {
                showDatabaseError(answer.error);
            }
            answered();
        });
}

void LibraryWindow::importFiles()
{
    // An empty list means the dialog was cancelled.
    const QStringList paths = m_dialogs.openFileNames(this, platform::kOpenDataFileFilter);
    if (!paths.isEmpty())
        importPaths(paths);
}

void LibraryWindow::importPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // Each import has its own batch; a new one replaces m_import while an older one still running
    // keeps its own.
    auto batch = std::make_shared<ImportBatch>();
    batch->total = int(paths.size());
    m_import = batch;
    m_progress->setRange(0, batch->total);
    m_progress->setValue(0);
    m_progress->show();
    showWaiting(QString::fromUtf8("Importando 1 de %1…").arg(batch->total));
    m_importProgress->start();
    m_thread.ask<QStringList>(
        library::savedLibraryLocation(QSettings()),
        [paths, batch](library::Library& library) -> std::optional<QStringList> {
            QStringList refused;
            for (const QString& path : paths) {
                if (batch->abandoned)
                    break;
                // Each file is its own change.
                if (const auto result = library.importFile(path)) {
                    batch->last = result->id;
                } else {
                    refused << QStringLiteral("%1: %2").arg(
                        QFileInfo(path).fileName(), library.lastError().inPortuguese);
                }
                // Refused files count too, so the bar reaches the total.
                ++batch->done;
            }
            return refused;
        },
        [this, batch](
            const library::LibraryAnswer<QStringList>& answer) { onImported(batch, answer); });
}

void LibraryWindow::onImported(
    const std::shared_ptr<ImportBatch>& batch, const library::LibraryAnswer<QStringList>& answer)
{
    // Only the current import stops the progress timer; an older batch ending leaves the newer
    // one's timer running.
    if (m_import == batch) {
        m_importProgress->stop();
        m_import.reset();
    }
    m_progress->setValue(batch->done);
    m_progress->hide();
    if (!answer.value) {
        showDatabaseError(answer.error);
        answered();
        Q_EMIT importFinished(0);
        return;
    }
    m_opened = true;
    // Picked up by showRows when the reloaded list arrives, so the last file taken in ends
    // selected.
    m_selectAfterList = batch->last;
    // A reload, not a plain list, as the new files may bring new workers and companies.
    reload();
    const QStringList& refused = *answer.value;
    if (!refused.isEmpty()) {
        m_dialogs.message(this,
            QString::fromUtf8("Não foi possível importar:\n%1")
                .arg(refused.join(QLatin1Char('\n'))),
            platform::MessageIcon::Exclamation);
    }
    answered();
    // Files taken in are the total less the refused: 5 files with 1 refused give 4.
    Q_EMIT importFinished(batch->total - int(refused.size()));
}

void LibraryWindow::exportSelected()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    // The name offered comes from the id: measurement 42 gives "medicao-42.dosi". An empty path
    // means the dialog was cancelled, and the library is not asked.
    const QString path
        = m_dialogs.saveDataFileName(this, QStringLiteral("medicao-%1.dosi").arg(*id));
    if (path.isEmpty())
        return;
    showWaiting(QString::fromUtf8("Lendo a medição %1…").arg(*id));
    m_thread.ask<QByteArray>(
        library::savedLibraryLocation(QSettings()),
        [id = *id](library::Library& library) { return library.fileBytes(id); },
        [this, path](const library::LibraryAnswer<QByteArray>& answer) {
            if (!answer.value) {
                showDatabaseError(answer.error);
                answered();
                return;
            }
            m_opened = true;
            // The wait ends before the save, which takes the dialogs and so may ask the user
            // something.
            answered();
            const QString written
                = monitor::saveOrChooseElsewhere(m_dialogs, this, path, *answer.value);
            // An empty path back means nothing was written, and no message is shown.
            if (!written.isEmpty())
                statusBar()->showMessage(QString::fromUtf8("Exportado para %1").arg(written), 5000);
        });
}

void LibraryWindow::removeSelected()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    // Nothing is asked of the library unless the user confirms.
    if (!m_dialogs.confirm(this,
            QString::fromUtf8("A medição %1 será removida da biblioteca. Os arquivos salvos no "
                              "disco não são apagados.")
                .arg(*id),
            platform::MessageIcon::Exclamation))
        return;
    showWaiting(QString::fromUtf8("Removendo a medição %1…").arg(*id));
    m_thread.ask<bool>(
        library::savedLibraryLocation(QSettings()),
        [id = *id](library::Library& library) -> std::optional<bool> {
            // A false from remove becomes no value, which onChanged shows as an error.
            return library.remove(id) ? std::optional(true) : std::nullopt;
        },
        [this](const library::LibraryAnswer<bool>& answer) { onChanged(answer); });
}

void LibraryWindow::saveFields()
{
    const std::optional<qint64> id = selectedId();
    if (!id)
        return;
    // The texts as they stand, in m_fields' order: worker, company, department, note.
    const library::DescriptiveFields fields {
        m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text(), m_fields[3]->text()};
    showWaiting(QString::fromUtf8("Gravando os dados da medição %1…").arg(*id));
    m_thread.ask<bool>(
        library::savedLibraryLocation(QSettings()),
        [id = *id, fields](library::Library& library) -> std::optional<bool> {
            // As with remove, a false update becomes no value and so an error message.
            return library.update(id, fields) ? std::optional(true) : std::nullopt;
        },
        [this](const library::LibraryAnswer<bool>& answer) { onChanged(answer); });
}

void LibraryWindow::onChanged(const library::LibraryAnswer<bool>& answer)
{
    monitor::tellTightened(m_dialogs, this, answer.tightened);
    if (answer.value) {
        m_opened = true;
        // What was typed is in the library now.
        for (QLineEdit* field : m_fields)
            field->setModified(false);
        // A reload, with the choices, since a worker or company name may have changed.
        reload();
    } else {
        showDatabaseError(answer.error);
    }
    answered();
}

void LibraryWindow::libraryChanged()
{
    // Restarts the timer; refresh() comes 200 ms after the last change of a burst.
    m_changeSettle->start();
}

void LibraryWindow::refresh()
{
    // Before the library has answered once, the list asked for is on its way.
    if (!m_opened)
        return;
    // Set before the list is asked, so onListed sends refreshed() when it is shown.
    m_refreshing = true;
    reload();
}

void LibraryWindow::lookForChanges()
{
    // Before the first answer, the list already asked for will show the library as it is.
    if (!m_opened)
        return;
    m_thread.ask<bool>(
        library::savedLibraryLocation(QSettings()),
        [](library::Library& library) { return library.changedElsewhere(); },
        [this](const library::LibraryAnswer<bool>& answer) {
            // A library that failed says so when the user next asks it.
            if (answer.value && *answer.value)
                libraryChanged();
            answered();
        });
}

void LibraryWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Each time the window becomes active it asks whether the library changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lookForChanges();
}

void LibraryWindow::showDailySummary()
{
    showWaiting(QString::fromUtf8("Calculando o resumo diário…"));
    m_thread.ask<QList<library::DailyRow>>(
        library::savedLibraryLocation(QSettings()),
        [filter = dailyFilter()](
            library::Library& library) { return library.dailySummary(filter); },
        [this](const library::LibraryAnswer<QList<library::DailyRow>>& answer) {
            if (answer.value) {
                m_opened = true;
                showDailyRows(*answer.value);
            } else {
                showDatabaseError(answer.error);
            }
            answered();
        });
}

void LibraryWindow::showDailyRows(const QList<library::DailyRow>& rows)
{
    // One summary window at a time; after it is closed and deleted, the next summary makes a new
    // one 40 pixels right and down of this window's top-left corner.
    if (!m_daily) {
        m_daily = new DailySummaryWindow(m_dialogs);
        m_daily->setAttribute(Qt::WA_DeleteOnClose);
        platform::placeWindow(*m_daily, frameGeometry().topLeft() + QPoint(40, 40));
    }
    // The rows come with the filters in words, read from the boxes as they are now.
    m_daily->setRows(rows, dailyFilterText());
    m_daily->show();
    m_daily->raise();
}

} // namespace audrel::views
