// SPDX-License-Identifier: GPL-3.0-or-later
// "Sobre o Audrel": the program's name and version, its licence and where
// the licence's text and the manual are, with a button that opens the
// manual.
#pragma once

#include "ProgramFiles.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::app {

class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Sobre o Audrel");

    AboutWindow(const ProgramFiles& files, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // "Abrir o manual": the manual in the desktop's browser.
    void openManual();

private:
    ProgramFiles m_files;
    platform::Dialogs& m_dialogs;
};

// Opens the manual with the desktop's program for HTML files; a manual that
// is missing or that no program opens gets a message saying where it should
// be. False when it was not opened.
bool openManual(const ProgramFiles& files, platform::Dialogs& dialogs, QWidget* parent);

} // namespace audrel::app
