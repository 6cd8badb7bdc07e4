// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace tindra {

// Puts the program's texts into the user's language (the locale's, as
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG name it), with Qt's own texts (dialog
// buttons, key names) in the same one. A language without a translation keeps
// every text in English, Qt's included, so that no window mixes two languages.
// Returns the language taken, such as "de", or an empty string for English.
QString InstallTranslations(QCoreApplication& app);

} // namespace tindra
