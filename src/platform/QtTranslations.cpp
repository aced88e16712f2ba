// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace audrel::platform {

namespace {

const QString kCatalog = QStringLiteral("qtbase");
const QString kSeparator = QStringLiteral("_");

} // namespace

std::unique_ptr<QTranslator> installQtTranslations(const QLocale& locale, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // load() tries each of the locale's languages ("pt-PT", then "pt"), so a
    // language Qt has no file for ends here and falls back.
    const bool loaded = translator->load(locale, kCatalog, kSeparator, folder)
        || translator->load(
            QLocale(QLocale::Portuguese, QLocale::Brazil), kCatalog, kSeparator, folder);
    if (!loaded || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

std::unique_ptr<QTranslator> installQtTranslations()
{
    return installQtTranslations(
        QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace audrel::platform
