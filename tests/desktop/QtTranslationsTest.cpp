// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs speak the user's language, and Portuguese where Qt has no
// translation for it.
#include "platform/QtTranslations.h"

#include "support/NeededPart.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Qt's own translations folder of the Qt in use.
const QString kFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

// Button texts with the `&` shortcut markers removed, so they compare equal to plain words.
QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text().remove(u'&');
    return texts;
}

// True when `qtbase_<language>.qm` exists in Qt's translations folder.
bool qtTranslationInstalled(const char* language)
{
    return QFileInfo::exists(
        kFolder + QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(language)));
}

// `locale` is the user's locale, `file` the translation that must be installed for the case to
// run, and `cancel` the expected text.
struct LocaleCase
{
    const char* label;
    const char* locale;
    const char* file; // the translation file the case needs
    const char* cancel; // the Cancel button of Qt's dialogs
};

std::ostream& operator<<(std::ostream& out, const LocaleCase& c)
{
    return out << c.label;
}

class QtTranslations : public ::testing::TestWithParam<LocaleCase>
{
};

} // namespace

TEST_P(QtTranslations, FileDialogAndMessageBoxButtons)
{
    const LocaleCase& c = GetParam();
    AUDREL_NEEDS(qtTranslationInstalled(c.file),
        "Qt's translation qtbase_" << c.file << ".qm is not installed in " << kFolder.toStdString()
                                   << " (Debian: qt6-translations-l10n)");

    // Non-null means a translation was loaded for the locale.
    const auto translator
        = audrel::platform::installQtTranslations(QLocale(QLatin1String(c.locale)), kFolder);
    ASSERT_NE(translator, nullptr);

    QFileDialog fileDialog;
    // Qt's own widget dialog is forced, since a native dialog has no `QPushButton` children to
    // read.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(buttonTexts(fileDialog).contains(QLatin1String(c.cancel)))
        << buttonTexts(fileDialog).join(u',').toStdString();

    // The standard buttons are translated when the box is built, after the translator is
    // installed.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Audrel"), QStringLiteral("?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(buttonTexts(box).contains(QLatin1String(c.cancel)))
        << buttonTexts(box).join(u',').toStdString();
}

// pt_PT and the C locale need the pt_BR file and expect Portuguese; German and Spanish expect
// their own words.
INSTANTIATE_TEST_SUITE_P(Locales, QtTranslations,
    ::testing::Values(LocaleCase {"brazilian", "pt_BR", "pt_BR", "Cancelar"},
        // Qt has no European Portuguese: the program's own language stands in.
        LocaleCase {"european_portuguese", "pt_PT", "pt_BR", "Cancelar"},
        LocaleCase {"no_language", "C", "pt_BR", "Cancelar"},
        LocaleCase {"german", "de_DE", "de", "Abbrechen"},
        LocaleCase {"spanish", "es_AR", "es", "Cancelar"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(QtTranslationsMissing, NothingInstalledAndQtKeepsItsEnglish)
{
    const QTemporaryDir empty;
    // An empty folder holds no translation, so nothing is installed and a null result is expected.
    const auto translator
        = audrel::platform::installQtTranslations(QLocale(QStringLiteral("pt_BR")), empty.path());
    EXPECT_EQ(translator, nullptr);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Audrel"), QStringLiteral("?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(buttonTexts(box).contains(QLatin1String("Cancel")));
}

TEST(QtTranslationsEnd, TranslatorGoneQtSpeaksEnglishAgain)
{
    AUDREL_NEEDS(qtTranslationInstalled("pt_BR"),
        "qtbase_pt_BR.qm is not installed (Debian: qt6-translations-l10n)");
    auto translator
        = audrel::platform::installQtTranslations(QLocale(QStringLiteral("pt_BR")), kFolder);
    ASSERT_NE(translator, nullptr);
    // Dropping the returned owner must remove the translation, so boxes built afterwards show
    // English.
    translator.reset();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Audrel"), QStringLiteral("?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(buttonTexts(box).contains(QLatin1String("Cancel")));
}
