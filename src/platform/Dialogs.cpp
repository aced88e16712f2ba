// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include "AudrelVersion.h"
#include "RememberedPlaces.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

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

} // namespace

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
    // Both dialogs start in the folder the user chose in last.
    const QString path
        = QFileDialog::getSaveFileName(parent, QString(), dialogStartPath(suggested), filter);
    rememberFolderOf(path);
    return path;
}

QString QtDialogs::saveFileNameAndFilter(
    QWidget* parent, const QString& filter, const QString& suggested, QString* selectedFilter)
{
    const QString path = QFileDialog::getSaveFileName(
        parent, QString(), dialogStartPath(suggested), filter, selectedFilter);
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
