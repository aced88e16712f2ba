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

// Opens the program's library, unless it is an SQLite file that does not
// exist yet: looking at a graph should not create one.
bool openExisting(library::Library& library)
{
    const QString where = library::savedLibraryLocation(QSettings());
    const auto location = library::parseDatabaseLocation(where);
    if (!location)
        return false;
    if (location->backend == library::Backend::Sqlite && !QFileInfo::exists(location->sqlitePath))
        return false;
    return library.open(*location);
}

} // namespace

std::optional<library::DescriptiveFields> PlotLibraryFields::fieldsOf(const QString& sha256)
{
    if (sha256.isEmpty())
        return std::nullopt;
    library::Library library;
    if (!openExisting(library))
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
    library::Library library;
    if (!openExisting(library))
        return;
    monitor::tellTightened(dialogs, &plot, library.tightenedPaths());
    const std::optional<qint64> id = library.findFile(sha256);
    if (!id)
        return;
    const std::optional<library::Measurement> measurement = library.get(*id);
    if (!measurement)
        return;
    // Owned by the graph: it goes with it.
    auto* link = new PlotLibraryFields(plot, *id, measurement->summary.fields, dialogs);
    link->setParent(&plot);
}

PlotLibraryFields::PlotLibraryFields(PlotWindow& plot, qint64 id,
    const library::DescriptiveFields& fields, platform::Dialogs& dialogs)
    : m_plot(plot)
    , m_id(id)
    , m_saved(fields)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PlotLibraryFields"));
    const QString texts[] = {fields.worker, fields.department, fields.company, fields.note};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* field = m_plot.headerField(i);
        const QSignalBlocker quiet(field);
        field->setText(texts[i]);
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
    library::Library library;
    if (!library.open(library::savedLibraryLocation(QSettings()))
        || !library.update(m_id, fields)) {
        // The graph stays as typed; the user may print it all the same.
        m_dialogs.notify(&m_plot,
            QString::fromUtf8("Não foi possível gravar os dados na biblioteca: %1")
                .arg(library.lastError().inPortuguese),
            platform::MessageIcon::Exclamation);
        return;
    }
    monitor::tellTightened(m_dialogs, &m_plot, library.tightenedPaths());
    m_saved = fields;
}

} // namespace audrel::views
