// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace tindra {

// Puts the program's texts into the language of a locale, with Qt's own texts
// (dialog buttons, key names) in the same one. A language without a
// translation keeps every text in English, Qt's included, so that no window
// mixes two languages. Returns the language taken, such as "de", or an empty
// string for English.
QString InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

// The same in the user's language as the companion chooses it, by the one rule
// of engine/Language (LanguageFromEnvironment): under the C locale English,
// whatever LANGUAGE says, where Qt's own reading of the locale would follow
// LANGUAGE.
QString InstallUserLanguage(QCoreApplication& app);

} // namespace tindra
