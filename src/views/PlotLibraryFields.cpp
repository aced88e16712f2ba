// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlotLibraryFields.h"

#include "PlotWindow.h"
#include "library/Library.h"
#include "library/LibrarySetting.h"
#include "monitor/PrivateDataNotice.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>

namespace audrel::views {

namespace {

// The graph's text boxes in their order: T1 "Nome", T2 "Departamento",
// T3 "Empresa", T4 "Observação".
constexpr int kName = 0;
constexpr int kDepartment = 1;
constexpr int kCompany = 2;
constexpr int kNote = 3;

// The program's library, unless it is an SQLite file that does not exist
// yet: looking at a graph should not create one.
std::optional<QString> existingLibrary()
{
    const QString where = library::savedLibraryLocation(QSettings());
    const auto location = library::parseDatabaseLocation(where);
    if (!location)
        return std::nullopt;
    if (location->backend == library::Backend::Sqlite && !QFileInfo::exists(location->sqlitePath))
        return std::nullopt;
    return where;
}

} // namespace

std::optional<library::DescriptiveFields> PlotLibraryFields::fieldsOf(const QString& sha256)
{
    if (sha256.isEmpty())
        return std::nullopt;
    // Asked once, when a report is printed: the report waits for its names.
    const std::optional<QString> where = existingLibrary();
    library::Library library;
    if (!where || !library.open(*where))
        return std::nullopt;
    const std::optional<qint64> id = library.findFile(sha256);
    if (!id)
        return std::nullopt;
    const std::optional<library::Measurement> measurement = library.get(*id);
    if (!measurement)
        return std::nullopt;
    return measurement->summary.fields;
}

void PlotLibraryFields::attach(PlotWindow& plot, const QString& sha256, platform::Dialogs& dialogs)
{
    if (sha256.isEmpty())
        return;
    const std::optional<QString> where = existingLibrary();
    if (!where)
        return;
    // Owned by the graph: it goes with it.
    auto* link = new PlotLibraryFields(plot, *where, dialogs);
    link->setParent(&plot);
    link->find(sha256);
}

PlotLibraryFields::PlotLibraryFields(
    PlotWindow& plot, const QString& where, platform::Dialogs& dialogs)
    : m_plot(plot)
    , m_where(where)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PlotLibraryFields"));
}

void PlotLibraryFields::find(const QString& sha256)
{
    m_thread.ask<library::Measurement>(
        m_where,
        [sha256](library::Library& library) -> std::optional<library::Measurement> {
            const std::optional<qint64> id = library.findFile(sha256);
            if (!id)
                return std::nullopt;
            return library.get(*id);
        },
        [this](const library::LibraryAnswer<library::Measurement>& answer) {
            monitor::tellTightened(m_dialogs, &m_plot, answer.tightened);
            // A file the library does not hold, or a library that failed:
            // the fields stay the graph's own.
            if (answer.value)
                show(*answer.value);
        });
}

void PlotLibraryFields::show(const library::Measurement& measurement)
{
    m_id = measurement.summary.id;
    m_saved = measurement.summary.fields;
    const library::DescriptiveFields& fields = m_saved;
    const QString texts[] = {fields.worker, fields.department, fields.company, fields.note};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* field = m_plot.headerField(i);
        // What the user typed while the library was asked stays.
        if (field->text().isEmpty()) {
            const QSignalBlocker quiet(field);
            field->setText(texts[i]);
        }
        connect(field, &QLineEdit::editingFinished, this, &PlotLibraryFields::saveEdits);
    }
}

library::DescriptiveFields PlotLibraryFields::typed() const
{
    return library::DescriptiveFields {m_plot.headerField(kName)->text(),
        m_plot.headerField(kCompany)->text(), m_plot.headerField(kDepartment)->text(),
        m_plot.headerField(kNote)->text()};
}

void PlotLibraryFields::saveEdits()
{
    const library::DescriptiveFields fields = typed();
    if (fields == m_saved)
        return;
    m_thread.ask<bool>(
        m_where,
        [id = m_id, fields](library::Library& library) -> std::optional<bool> {
            return library.update(id, fields) ? std::optional(true) : std::nullopt;
        },
        [this, fields](const library::LibraryAnswer<bool>& answer) {
            monitor::tellTightened(m_dialogs, &m_plot, answer.tightened);
            if (answer.value) {
                m_saved = fields;
                return;
            }
            // The graph stays as typed; the user may print it all the same.
            m_dialogs.notify(&m_plot,
                QString::fromUtf8("Não foi possível gravar os dados na biblioteca: %1")
                    .arg(answer.error.inPortuguese),
                platform::MessageIcon::Exclamation);
        });
}

} // namespace audrel::views
