// SPDX-License-Identifier: GPL-3.0-or-later
// The program speaks the locale's language where it has a translation, Qt's own
// key names included, and exactly its English everywhere else.

#include "Translations.h"

#include "AlarmList.h"
#include "AlarmsWindow.h"
#include "CurvyEdit.h"
#include "Fixtures.h"
#include "Language.h"
#include "MissedAlarmsWindow.h"
#include "SoundFileCheck.h"
#include "TrayIcon.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTranslator>
#include <array>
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
    const char* settings; // the end of the box that tells of settings it cannot read
    const char* folder;   // the sound check's refusal of a folder, %1 the folder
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
    const auto tooltip = f.alarm->accessibleDescription();
    EXPECT_TRUE(tooltip.endsWith(
        QString::fromUtf8(c.language == std::string("de")   ? "Umschalt+F10  Menü\nF1  Hilfe"
                          : c.language == std::string("fr") ? "Maj+F10  Menu\nF1  Aide"
                                                            : "Shift+F10  Menu\nF1  Help")))
        << tooltip.toStdString();
    // The message box's hint shows whole, not cut off with "...".
    const TCurvyEdit& edit = *f.alarm->Controls().CurvyEdit1;
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = edit.textMargins();
    // Qt's line edit keeps two pixels of its own on each side.
    const int room =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit).width() -
        margins.left() - margins.right() - 4;
    EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.placeholderText()), room)
        << edit.placeholderText().toStdString();
    // Undo and Cancel are two words, so that neither is taken for the other.
    AlarmSources sources = FileSources(f.AlarmPath().toStdString());
    const AlarmsWindow list(sources, f.clock, f.errors);
    const QString cancel = f.alarm->Controls().AdvGlassButtonCancel->text();
    ASSERT_FALSE(cancel.isEmpty());
    EXPECT_NE(list.UndoButton()->accessibleName(), cancel);
    f.alarm->hide();
    EXPECT_EQ(MissedAlarmsWindow({}).windowTitle(), QString::fromUtf8(c.missed));
}

// Every part of an error box in the one language: the program's own words around
// a reason, and the reason.
TEST_P(Translations, ErrorBoxesSpeakOneLanguageWhole)
{
    const LanguageCase& c = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    InstallTranslations(*qApp);

    WindowFixture f;
    f.MakeAlarmFile();
    // A folder where the settings file should be: it cannot be read.
    ASSERT_TRUE(QDir().mkpath(f.SettingsPath()));
    f.alarm->FormCreate();
    ASSERT_EQ(f.errors.messages.size(), 1);
    EXPECT_TRUE(f.errors.messages.first().endsWith(QString::fromUtf8(c.settings)))
        << f.errors.messages.first().toStdString();

    const QString folder = f.documents.path();
    try {
        CheckSoundFile(folder);
        ADD_FAILURE() << "a folder passed the sound check";
    } catch (const EMediaError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.folder).arg(folder));
    }
}

// The program takes its language by the companion's rule, so that the two never
// speak two languages to one user: under C, English whatever LANGUAGE says.
TEST(UserLanguage, TheProgramChoosesItsLanguageByTheCompanionsRule)
{
    const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    const struct Case
    {
        std::array<const char*, 4> values; // as names; nullptr: unset
        const char* language;              // taken; empty for English
    } cases[] = {
        {{"fr", nullptr, nullptr, "C.UTF-8"}, ""},
        {{"fr", "C", nullptr, "de_DE.UTF-8"}, ""},
        {{"de", nullptr, nullptr, "POSIX"}, ""},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "de"},
        {{"fr:de", nullptr, nullptr, "de_DE.UTF-8"}, "fr"},
        {{"es:de", nullptr, nullptr, "en_US.UTF-8"}, "de"},
        {{nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{nullptr, nullptr, nullptr, "es_ES.UTF-8"}, ""},
    };
    std::array<QByteArray, 4> saved;
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i] = qgetenv(names[i]);
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (c.values[i])
                qputenv(names[i], c.values[i]);
            else
                qunsetenv(names[i]);
        }
        EXPECT_EQ(InstallUserLanguage(*qApp), QString::fromLatin1(c.language))
            << c.values[0] << " " << c.values[3];
        const std::string companion = LanguageFromEnvironment();
        EXPECT_EQ(companion == "en" ? std::string() : companion, std::string(c.language));
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

constexpr const char* EnglishSettings =
    "\n\nTindra runs with its default settings and leaves the file as it is. Your alarms are "
    "still set.";
constexpr const char* GermanSettings =
    "\n\nTindra läuft mit seinen Standardeinstellungen und lässt die Datei, wie sie ist. Ihre "
    "Alarme sind weiterhin gestellt.";
constexpr const char* FrenchSettings =
    "\n\nTindra fonctionne avec ses réglages par défaut et laisse le fichier tel quel. Vos "
    "alarmes sont toujours réglées.";
constexpr const char* EnglishFolder = "Cannot open the sound \"%1\": it is a folder";
constexpr const char* GermanFolder = "Der Klang „%1“ kann nicht geöffnet werden: es ist ein Ordner";
constexpr const char* FrenchFolder = "Impossible d'ouvrir le son « %1 » : c'est un dossier";

INSTANTIATE_TEST_SUITE_P(
    Locales, Translations,
    ::testing::Values(LanguageCase{"C", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms", "Alarm",
                                   "Missed Alarms", EnglishSettings, EnglishFolder},
                      LanguageCase{"en_US", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms",
                                   "Alarm", "Missed Alarms", EnglishSettings, EnglishFolder},
                      // A language the program has no texts in keeps every text in English,
                      // Qt's key names too.
                      LanguageCase{"es_ES", "", "Ctrl+N  Set An Alarm\nCtrl+L  Show Alarms",
                                   "Alarm", "Missed Alarms", EnglishSettings, EnglishFolder},
                      LanguageCase{"de_DE", "de", "Strg+N  Alarm stellen\nStrg+L  Alarme zeigen",
                                   "Alarm", "Verpasste Alarme", GermanSettings, GermanFolder},
                      LanguageCase{"de_AT", "de", "Strg+N  Alarm stellen\nStrg+L  Alarme zeigen",
                                   "Alarm", "Verpasste Alarme", GermanSettings, GermanFolder},
                      LanguageCase{"fr_FR", "fr",
                                   "Ctrl+N  Régler une alarme\nCtrl+L  Afficher les alarmes",
                                   "Alarme", "Alarmes manquées", FrenchSettings, FrenchFolder},
                      LanguageCase{"fr_CA", "fr",
                                   "Ctrl+N  Régler une alarme\nCtrl+L  Afficher les alarmes",
                                   "Alarme", "Alarmes manquées", FrenchSettings, FrenchFolder}));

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
