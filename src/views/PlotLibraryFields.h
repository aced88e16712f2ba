// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's Nome, Departamento, Empresa and Observação for a file the
// library keeps: filled from its measurement (found by the SHA-256 of the
// file's bytes, whatever the file is called now) and written back to it when
// the user edits them. For a file the library does not hold the fields stay
// as the graph has them: empty, typed for the printout only. The library is
// asked on a library::LibraryThread: a library that does not answer leaves
// the graph as it is and the window thread turning.
#pragma once

#include "library/LibraryThread.h"
#include "library/Measurement.h"

#include <QObject>
#include <QString>

#include <optional>

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

class PlotWindow;

class PlotLibraryFields : public QObject
{
    Q_OBJECT

public:
    // Fills `plot`'s fields from the library's measurement of the file
    // `sha256` once the library answers, and keeps them in step while `plot`
    // lives. A library that does not exist yet is not created for it.
    static void attach(PlotWindow& plot, const QString& sha256, platform::Dialogs& dialogs);

    // The measurement of the graph's file; 0 while none is known.
    [[nodiscard]] qint64 measurementId() const { return m_id; }
    // True while something asked of the library has not been answered.
    [[nodiscard]] bool isBusy() const { return m_thread.pending() > 0; }

    // The fields the library holds for the file `sha256`; nothing when it
    // does not hold it or there is no library yet (none is created).
    [[nodiscard]] static std::optional<library::DescriptiveFields> fieldsOf(const QString& sha256);

private:
    PlotLibraryFields(PlotWindow& plot, const QString& where, platform::Dialogs& dialogs);
    void find(const QString& sha256);
    void show(const library::Measurement& measurement);
    [[nodiscard]] library::DescriptiveFields typed() const;
    void saveEdits();

    PlotWindow& m_plot;
    QString m_where;
    qint64 m_id = 0;
    library::DescriptiveFields m_saved;
    platform::Dialogs& m_dialogs;
    library::LibraryThread m_thread;
};

} // namespace audrel::views
