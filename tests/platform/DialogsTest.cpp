// SPDX-License-Identifier: GPL-3.0-or-later
// The real message boxes, offscreen: what Return does in a question.
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace audrel::platform;

namespace {

struct ReturnCase
{
    const char* question;
    bool destroys;
    bool answer; // what Return answers
};

} // namespace

TEST(QtDialogs, ReturnKeepsTheDataInAQuestionThatDestroysIt)
{
    const ReturnCase cases[] = {
        {"Salvar o registro?", false, true},
        {"Todos os dados armazenados na memória serão apagados", true, false},
    };
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs; // the windows' view, with its default title
    for (const ReturnCase& c : cases) {
        QString defaultText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (box->defaultButton())
                defaultText = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const QString text = QString::fromUtf8(c.question);
        const bool ok = c.destroys ? dialogs.confirmDestroying(nullptr, text, MessageIcon::None)
                                   : dialogs.confirm(nullptr, text, MessageIcon::None);
        EXPECT_EQ(ok, c.answer) << c.question << " (default button: " << defaultText.toStdString()
                                << ")";
    }
}

TEST(SaveDialog, NameWithoutAnExtensionGetsTheDefaultOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ana/medida", "/home/ana/medida.dosi"},
        {"/home/ana/medida.dosi", "/home/ana/medida.dosi"},
        {"/home/ana/medida.txt", "/home/ana/medida.txt"}, // an extension of the user's own
        {"/home/ana/turno.2/medida", "/home/ana/turno.2/medida.dosi"}, // a dot in a folder
        {"", ""}, // the dialog was cancelled
    };
    for (auto [typed, saved] : cases)
        EXPECT_EQ(withDefaultSuffix(QString::fromUtf8(typed), QStringLiteral("dosi")),
            QString::fromUtf8(saved))
            << typed;
}

namespace {

// Types `name` into the save dialog about to open and presses Return; when the
// dialog asks whether to overwrite, `question` gets its text and it is answered Yes.
void typeIntoSaveDialog(const QString& name, QString* question)
{
    QTimer::singleShot(0, [name, question] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        QTimer::singleShot(0, [question] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *question = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        QTest::keyClick(field, Qt::Key_Return);
    });
}

} // namespace

TEST(SaveDialog, DataFileTypedWithoutExtensionIsSavedAsDosi)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtDialogs dialogs;
    QString question;
    typeIntoSaveDialog(QStringLiteral("medida"), &question);
    EXPECT_EQ(dialogs.saveDataFileName(nullptr, folder.filePath(QStringLiteral("x.dosi"))),
        folder.filePath(QStringLiteral("medida.dosi")));
    EXPECT_TRUE(question.isEmpty()) << question.toStdString();

    // The file that would be overwritten is the one with the extension.
    QFile existing(folder.filePath(QStringLiteral("medida.dosi")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    typeIntoSaveDialog(QStringLiteral("medida"), &question);
    EXPECT_EQ(dialogs.saveDataFileName(nullptr, folder.filePath(QStringLiteral("x.dosi"))),
        folder.filePath(QStringLiteral("medida.dosi")));
    EXPECT_TRUE(question.contains(QStringLiteral("medida.dosi"))) << question.toStdString();

    typeIntoSaveDialog(QStringLiteral("medida.txt"), &question);
    EXPECT_EQ(dialogs.saveDataFileName(nullptr, folder.filePath(QStringLiteral("x.dosi"))),
        folder.filePath(QStringLiteral("medida.txt")));
}
