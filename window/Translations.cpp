// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tindra {

QString InstallTranslations(QCoreApplication& app, const QLocale& locale)
{
    auto* own = new QTranslator(&app);
    // Built into the program, so that an installed program and one run from
    // its build folder find the same files.
    if (!own->load(locale, QStringLiteral("tindra"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return QLocale(own->language()).name().section(QLatin1Char('_'), 0, 0);
}

QString InstallUserLanguage(QCoreApplication& app)
{
    return InstallTranslations(app, QLocale(QString::fromStdString(LanguageFromEnvironment())));
}

} // namespace tindra
