// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutWindow.h"

#include "AudrelVersion.h"
#include "ProgramIcon.h"
#include "platform/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace audrel::app {

namespace {

// Used as the place of the licence's full text only when ProgramFiles has no local licence file.
const QString kLicenceUrl = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");

// Paths are shown with the platform's own separators (backslashes on Windows), so a path copied
// from a label can be pasted into that system's file manager or terminal.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Plain text keeps a path holding "<" or "&" from being read as rich text, and word wrap lets a
// long path break instead of widening the dialog past its maximum width.
QLabel* textLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // The places can be copied into a file manager or a terminal.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// The program's name and version joined by one space, both read from Latin-1 constants.
QString versionLine()
{
    return QStringLiteral("%1 %2").arg(
        QString::fromLatin1(kProgramName), QString::fromLatin1(kVersion));
}

QString licenceLines(const ProgramFiles& files)
{
    QString text = QString::fromUtf8(
        "Licença: GNU General Public License, versão 3 ou posterior (GPL-3.0-or-later). "
        "O Audrel é software livre: pode ser usado, estudado, modificado e redistribuído "
        "nos termos dessa licença, e vem sem garantia alguma.");
    if (!files.copyright.isEmpty())
        text += QString::fromUtf8("\nDireitos e licença: %1").arg(shown(files.copyright));
    text += QString::fromUtf8("\nTexto completo da licença: %1")
                .arg(files.licenceText.isEmpty() ? kLicenceUrl : shown(files.licenceText));
    return text;
}

// An empty manual path means the manual was not found; the constructor uses the same test to
// disable the "Abrir o manual" button.
QString manualLine(const ProgramFiles& files)
{
    return files.manual.isEmpty()
        ? QString::fromUtf8("Manual: não foi encontrado junto com o programa.")
        : QString::fromUtf8("Manual: %1").arg(shown(files.manual));
}

} // namespace

// `files` is copied into m_files, so the button still has the paths after the caller's object is
// gone. `dialogs` is only referenced and must outlive the window.
AboutWindow::AboutWindow(const ProgramFiles& files, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_files(files)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(kCaption);

    auto* column = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(64, 64));
    auto* version = textLabel(QStringLiteral("LblVersion"), versionLine(), this);
    QFont big = version->font();
    // The heading's text is 1.6 times the label's font size, for example 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    version->setFont(big);
    heading->addWidget(icon);
    heading->addWidget(version, 1);
    column->addLayout(heading);
    column->addWidget(textLabel(QStringLiteral("LblDescription"),
        QString::fromUtf8("Acompanhamento de dosímetro de ruído: leitura ao vivo do medidor, "
                          "gravação, memória do medidor, reanálise, avaliação pela NR-15 e "
                          "pela NHO-01 e biblioteca de medições."),
        this));
    column->addWidget(textLabel(QStringLiteral("LblLicence"), licenceLines(files), this));
    column->addWidget(textLabel(QStringLiteral("LblManual"), manualLine(files), this));

    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* manual = new QPushButton(QStringLiteral("Abrir o manual"), this);
    manual->setObjectName(QStringLiteral("CmdManual"));
    // With no manual the button stays disabled, so openManual's missing-manual message is reached
    // only through the free function.
    manual->setEnabled(!files.manual.isEmpty());
    connect(manual, &QPushButton::clicked, this, &AboutWindow::openManual);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("CmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(manual);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // Room for a path of the installed manual without a line too long to
    // read, and as tall as the wrapped lines need at that width.
    setMinimumWidth(520);
    setMaximumWidth(760);
    const int width = 600;
    // Sized after every widget is in the layout, so heightForWidth(600) counts all the wrapped
    // labels at that width.
    resize(width, heightForWidth(width));
}

// The result is dropped: the free function has already shown a message for each failure.
void AboutWindow::openManual()
{
    (void)app::openManual(m_files, m_dialogs, this);
}

bool openManual(const ProgramFiles& files, platform::Dialogs& dialogs, QWidget* parent)
{
    if (files.manual.isEmpty()) {
        dialogs.message(parent,
            QString::fromUtf8("O manual não foi encontrado junto com o programa."),
            platform::MessageIcon::Exclamation);
        return false;
    }
    // fromLocalFile turns the path into a file: URL, so the desktop picks the program registered
    // for the file's type.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(files.manual)))
        return true;
    dialogs.message(parent,
        QString::fromUtf8("Nenhum programa abriu o manual. Ele pode ser aberto num navegador: %1")
            .arg(shown(files.manual)),
        platform::MessageIcon::Exclamation);
    return false;
}

} // namespace audrel::app
