// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes, input boxes and file and printer dialogs. Windows ask
// through this interface so that tests can answer without blocking.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace audrel::platform {

enum class MessageIcon { None, Information, Exclamation, Critical };

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with an OK button; returns when it is closed.
    virtual void message(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title = {})
        = 0;
    // The same message without waiting for its OK: for what goes wrong inside
    // the one-second recording tick, which must not stop for a message box.
    virtual void notify(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title = {})
        = 0;
    // A question with OK and Cancel; true for OK.
    [[nodiscard]] virtual bool confirm(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title = {})
        = 0;
    // A question whose OK destroys data (the meter's memory erased): Cancel
    // is the default button, so a Return pressed in haste keeps the data.
    [[nodiscard]] virtual bool confirmDestroying(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title = {})
        = 0;
    // An input box; nullopt for Cancel.
    [[nodiscard]] virtual std::optional<QString> input(
        QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText)
        = 0;
    // File dialogs; an empty text for Cancel. The save dialog asks before
    // overwriting an existing file; it starts on `suggested` when one is given.
    [[nodiscard]] virtual QString saveFileName(
        QWidget* parent, const QString& filter, const QString& suggested)
        = 0;
    [[nodiscard]] QString saveFileName(QWidget* parent, const QString& filter)
    {
        return saveFileName(parent, filter, QString());
    }
    // The save dialog of every data file: a name typed without an extension
    // gets ".dosi", which Open's filter looks for.
    [[nodiscard]] QString saveDataFileName(QWidget* parent, const QString& suggested = {});
    // The save dialog of a file with several formats: `selectedFilter` names
    // the filter it starts on and returns the one the user picked (two
    // filters may share a pattern, so the name tells the format).
    [[nodiscard]] virtual QString saveFileNameAndFilter(
        QWidget* parent, const QString& filter, const QString& suggested, QString* selectedFilter)
        = 0;
    [[nodiscard]] virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    // Several files at once; an empty list for Cancel. Where a dialog cannot
    // pick several, the one file of openFileName().
    [[nodiscard]] virtual QStringList openFileNames(QWidget* parent, const QString& filter)
    {
        const QString path = openFileName(parent, filter);
        return path.isEmpty() ? QStringList() : QStringList {path};
    }
    // The printer dialog; false for Cancel. Copies and the output file are
    // set on the printer.
    [[nodiscard]] virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

// `path` with ".suffix" added when its name has no extension; a name with
// an extension of its own, and an empty path (a cancelled dialog), stay.
[[nodiscard]] QString withDefaultSuffix(const QString& path, const QString& suffix);

// The file filter of data files, in Qt's notation.
inline const QString kDataFileFilter = QStringLiteral("Data Files (*.dosi);;All Files (*.*)");
inline const QString kOpenDataFileFilter = QStringLiteral("All Files (*.dosi);;All Files (*.*)");

class QtDialogs final : public Dialogs
{
public:
    void message(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override;
    void notify(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override;
    bool confirm(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override;
    bool confirmDestroying(
        QWidget* parent, const QString& text, MessageIcon icon, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
        const QString& defaultText) override;
    using Dialogs::saveFileName;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& suggested) override;
    QString saveFileNameAndFilter(QWidget* parent, const QString& filter, const QString& suggested,
        QString* selectedFilter) override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& filter) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
};

} // namespace audrel::platform
