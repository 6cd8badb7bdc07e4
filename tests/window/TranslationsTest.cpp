// SPDX-License-Identifier: GPL-3.0-or-later
// The program speaks the locale's language where it has a translation, Qt's own
// key names included, and exactly its English everywhere else.

#include "Translations.h"

#include "AlarmList.h"
#include "Fixtures.h"
#include "Language.h"
#include "MissedAlarmsWindow.h"
#include "TrayIcon.h"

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

void RemoveTranslations()
{
    // Each translator takes itself out of the application as it goes.
    qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    QLocale::setDefault(QLocale::system());
    SetLanguage("en");
}

class Translations : public ::testing::TestWithParam<LanguageCase>
{
protected:
    void TearDown() override { RemoveTranslations(); }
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

// The tray names a day as "Tindra Alarms" does, in the language the program
// gives the engine's texts at start.
TEST(TrayTranslations, TheNextAlarmLineNamesTheDayAsTheAlarmListDoes)
{
    const struct Case
    {
        const char* locale;
        const char* line;
    } cases[] = {
        {"C", "Next: 7:05:00 PM Tue"},
        {"de_DE", "Nächster: 7:05:00 PM Di"},
        {"fr_FR", "Prochaine : 7:05:00 PM mar."},
    };
    const TDateTime now = EncodeDateTime(2026, 3, 9, 12, 0, 0);
    const TDateTime tuesday = EncodeDateTime(2026, 3, 10, 19, 5, 0);
    const DayMask tuesdays{false, false, true, false, false, false, false};
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SetLanguage(InstallTranslations(*qApp).toStdString());
        const QString line =
            NextAlarmLine(tuesday, now, "", [](const QDate&) { return QString(); });
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        EXPECT_TRUE(
            line.endsWith(QLatin1Char(' ') + QString::fromStdString(WeekdaysText(tuesdays))))
            << c.locale;
        RemoveTranslations();
    }
}

} // namespace
} // namespace tindra::test
