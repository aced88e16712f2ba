// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include "AudrelVersion.h"
#include "RememberedPlaces.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace audrel::platform {

namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Untitled boxes carry the program's name as users know it, "Audrel"; the
// application name stays "audrel", the name of its settings and data folders.
QString titleOr(const QString& title)
{
    return title.isEmpty() ? QString::fromLatin1(kProgramName) : title;
}

// The extension of a name filter's first pattern ("dosi" of "Data Files
// (*.dosi)"); empty for a pattern of every extension ("*.*").
QString patternSuffix(const QString& nameFilter)
{
    const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    return pattern.match(nameFilter).captured(1);
}

} // namespace

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString Dialogs::saveDataFileName(QWidget* parent, const QString& suggested)
{
    return withDefaultSuffix(
        saveFileName(parent, kDataFileFilter, suggested), QStringLiteral("dosi"));
}

void QtDialogs::message(
    QWidget* parent, const QString& text, MessageIcon icon, const QString& title)
{
    QMessageBox box(toQt(icon), titleOr(title), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::notify(QWidget* parent, const QString& text, MessageIcon icon, const QString& title)
{
    // Owned by its parent window (or deleted on close): nothing waits for it.
    auto* box = new QMessageBox(toQt(icon), titleOr(title), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

bool QtDialogs::confirm(
    QWidget* parent, const QString& text, MessageIcon icon, const QString& title)
{
    QMessageBox box(
        toQt(icon), titleOr(title), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::confirmDestroying(
    QWidget* parent, const QString& text, MessageIcon icon, const QString& title)
{
    QMessageBox box(
        toQt(icon), titleOr(title), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::input(
    QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, titleOr(title), prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& filter, const QString& suggested)
{
    return saveFileNameAndFilter(parent, filter, suggested, nullptr);
}

QString QtDialogs::saveFileNameAndFilter(
    QWidget* parent, const QString& filter, const QString& suggested, QString* selectedFilter)
{
    // Both dialogs start in the folder the user chose in last.
    QFileDialog dialog(parent, QString(), dialogStartPath(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // A name typed without an extension gets the one of the filter shown,
    // before the dialog asks whether to overwrite: the question is then
    // about the file that will be written.
    dialog.setDefaultSuffix(patternSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& picked) { dialog.setDefaultSuffix(patternSuffix(picked)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    rememberFolderOf(path);
    return path;
}

QString QtDialogs::openFileName(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent, QString(), lastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The folders of the files opened last, one step away.
    dialog.setHistory(recentFolders());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolderOf(path);
    return path;
}

QStringList QtDialogs::openFileNames(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent, QString(), lastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setHistory(recentFolders());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList paths = dialog.selectedFiles();
    rememberFolderOf(paths.constFirst());
    return paths;
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace audrel::platform
