// SPDX-License-Identifier: GPL-3.0-or-later
// The program speaks the locale's language where it has a translation, Qt's own
// key names included, and exactly its English everywhere else.

#include "Translations.h"

#include "Fixtures.h"
#include "MissedAlarmsWindow.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct LanguageCase
{
    const char* locale;
    const char* language; // taken; empty for English
    const char* keys;     // the tray's keys, as the window's tooltip lists them
    const char* title;    // of the window set for a new alarm
    const char* missed;   // the missed alarms' window
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.locale;
}

class Translations : public ::testing::TestWithParam<LanguageCase>
{
protected:
    void TearDown() override
    {
        // Each translator takes itself out of the application as it goes.
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QLocale::setDefault(QLocale::system());
    }
};

TEST_P(Translations, TheLocaleChoosesTheLanguageOfEveryText)
{
    const LanguageCase& c = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(InstallTranslations(*qApp), QString::fromLatin1(c.language));

    WindowFixture f;
    EXPECT_EQ(f.alarm->TrayIcon1().KeysText().section(QLatin1Char('\n'), 0, 1),
              QString::fromUtf8(c.keys));
    f.alarm->SetAnAlarm1Click();
    EXPECT_EQ(f.alarm->windowTitle(), QString::fromUtf8(c.title));
    const auto tooltip = f.alarm->toolTip();
    EXPECT_TRUE(tooltip.endsWith(
        QString::fromUtf8(c.language == std::string("de")   ? "Umschalt+F10  Menü\nF1  Hilfe"
                          : c.language == std::string("fr") ? "Maj+F10  Menu\nF1  Aide"
                                                            : "Shift+F10  Menu\nF1  Help")))
        << tooltip.toStdString();
    f.alarm->hide();
    EXPECT_EQ(MissedAlarmsWindow({}).windowTitle(), QString::fromUtf8(c.missed));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Translations,
    ::testing::Values(LanguageCase{"C", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms", "Alarm",
                                   "Missed Alarms"},
                      LanguageCase{"en_US", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms",
                                   "Alarm", "Missed Alarms"},
                      // A language the program has no texts in keeps every text in English,
                      // Qt's key names too.
                      LanguageCase{"es_ES", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms",
                                   "Alarm", "Missed Alarms"},
                      LanguageCase{"de_DE", "de", "Strg+N  Alarm stellen\nStrg+L  Alarme zeigen",
                                   "Alarm", "Verpasste Alarme"},
                      LanguageCase{"de_AT", "de", "Strg+N  Alarm stellen\nStrg+L  Alarme zeigen",
                                   "Alarm", "Verpasste Alarme"},
                      LanguageCase{"fr_FR", "fr",
                                   "Ctrl+N  Régler une alarme\nCtrl+L  Afficher les alarmes",
                                   "Alarme", "Alarmes manquées"},
                      LanguageCase{"fr_CA", "fr",
                                   "Ctrl+N  Régler une alarme\nCtrl+L  Afficher les alarmes",
                                   "Alarme", "Alarmes manquées"}));

} // namespace
} // namespace tindra::test
