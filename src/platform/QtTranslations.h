// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the buttons and captions of the file dialogs and message
// boxes) in the user's language, and in Brazilian Portuguese, the language of
// the program's windows, where Qt has no translation for that language.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace audrel::platform {

// Loads qtbase_<language>.qm from `folder` for `locale`, else qtbase_pt_BR.qm,
// and installs it in the running application. The translation stays in force
// while the returned translator lives; nullptr when neither file is there
// (Debian: package qt6-translations-l10n).
[[nodiscard]] std::unique_ptr<QTranslator> installQtTranslations(
    const QLocale& locale, const QString& folder);

// The same for the system's locale and Qt's installed translations.
[[nodiscard]] std::unique_ptr<QTranslator> installQtTranslations();

} // namespace audrel::platform
