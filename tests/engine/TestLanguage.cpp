// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmList.h"
#include "Countdown.h"
#include "Language.h"
#include "Requests.h"
#include "Weekdays.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace tindra;

namespace {

// Every test leaves the engine speaking English, as the other tests expect.
class Language : public ::testing::Test
{
protected:
    void TearDown() override { SetLanguage("en"); }
};

} // namespace

TEST_F(Language, FollowsTheEnvironmentAsGettextDoes)
{
    using Environment = std::map<std::string, std::string>;
    const struct Case
    {
        Environment environment;
        std::string language;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "de"},
        // An empty variable counts as not set.
        {{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        // LANGUAGE's first language we speak; English is one of them.
        {{{"LANGUAGE", "sv:de_AT"}, {"LANG", "sv_SE.UTF-8"}}, "de"},
        {{{"LANGUAGE", "en:fr"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
        {{{"LANGUAGE", "sv"}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
        // The plain locale keeps the program's own texts, whatever LANGUAGE says.
        {{{"LANGUAGE", "de"}, {"LANG", "C"}}, "en"},
        {{{"LANGUAGE", "fr"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANGUAGE", "de"}}, "en"},
        {{}, "en"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "xx_YY.UTF-8"}}, "en"},
        {{{"LANG", "de_AT@euro"}}, "de"},
        {{{"LANG", "fr_CA"}}, "fr"},
    };
    for (const Case& c : cases) {
        const std::string got = LanguageFromEnvironment([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(got, c.language) << shown;
    }
}

TEST_F(Language, SetLanguageTakesTheLanguagePartOfAnyLocaleName)
{
    const struct Case
    {
        const char* code;
        const char* language;
    } cases[] = {
        {"de", "de"}, {"de_DE.UTF-8", "de"}, {"DE", "de"},    {"de-CH", "de"},
        {"fr", "fr"}, {"fr_BE@euro", "fr"},  {"fr-CA", "fr"}, {"en_GB", "en"},
        {"C", "en"},  {"POSIX", "en"},       {"", "en"},      {"xx_YY", "en"},
        {"d", "en"},  {"deu", "en"},
    };
    for (const Case& c : cases) {
        SetLanguage("fr"); // so that each case must set the language itself
        SetLanguage(c.code);
        EXPECT_EQ(CurrentLanguage(), c.language) << c.code;
    }
}

// Every finished translation is found again by its context and source (the
// table is searched as it is ordered), and nothing else is translated.
TEST_F(Language, FindsEveryCompiledTranslationAndOnlyThose)
{
    ASSERT_GE(CompiledCatalogs().size(), 2u);
    for (const Catalog& catalog : CompiledCatalogs()) {
        SetLanguage(catalog.Language);
        EXPECT_FALSE(catalog.Entries.empty()) << catalog.Language;
        for (const CatalogEntry& e : catalog.Entries)
            EXPECT_STREQ(Translate(e.Context, e.Source), e.Translation)
                << catalog.Language << " [" << e.Context << "] " << e.Source;
        const char* unknown = "a text nobody marked";
        EXPECT_EQ(Translate("Countdown", unknown), unknown);
        // The same text in another context is another message.
        const char* remaining = TINDRA_TEXT("Countdown", "Remaining");
        EXPECT_EQ(Translate("AlarmList", remaining), remaining) << catalog.Language;
    }
    SetLanguage("en");
    for (const CatalogEntry& e : CompiledCatalogs().front().Entries)
        EXPECT_EQ(Translate(e.Context, e.Source), e.Source) << e.Source;
}

// What the program shows from the engine follows the language set, and only it.
TEST_F(Language, TheEnginesTextsSpeakTheLanguageSet)
{
    const DayMask everyDay{true, true, true, true, true, true, true};
    const auto texts = [&] {
        return std::vector<std::string>{CountdownText(false, 0, 0, ""), WeekdaysText(everyDay),
                                        ZeroTimeRefusal(), TimeUntilText(0, 0)};
    };
    const std::vector<std::string> english = texts();
    EXPECT_EQ(english[0], NoCountdownText);
    for (const char* language : {"de", "fr"}) {
        SetLanguage(language);
        const std::vector<std::string> translated = texts();
        for (std::size_t i = 0; i < english.size(); ++i)
            EXPECT_NE(translated[i], english[i]) << language << ": " << english[i];
        EXPECT_EQ(translated[0], Translate("Countdown", NoCountdownText));
        EXPECT_NE(translated[2].find(Translate("Requests", AlarmNotSetText)), std::string::npos);
    }
    SetLanguage("C");
    EXPECT_EQ(texts(), english);
}

// One name per day in each language, for the tray and "Tindra Alarms" alike.
TEST_F(Language, EachDayHasOneShortNamePerLanguage)
{
    const struct Case
    {
        const char* language;
        std::vector<std::string> names; // Sunday first
        const char* weekdays;           // Monday, Wednesday and Friday
    } cases[] = {
        {"en", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, "Mon Wed Fri"},
        {"de", {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}, "Mo Mi Fr"},
        {"fr", {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."}, "lun. mer. ven."},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        std::vector<std::string> names;
        for (std::size_t day = 0; day < 7; ++day)
            names.push_back(ShortDayName(day));
        EXPECT_EQ(names, c.names) << c.language;
        EXPECT_EQ(WeekdaysText({false, true, false, true, false, true, false}), c.weekdays)
            << c.language;
    }
}

TEST_F(Language, FormatTextPutsEachArgumentInItsPlace)
{
    const struct Case
    {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"removed %1 records: %2", {"2", "3, 5"}, "removed 2 records: 3, 5"},
        {"%2 vor %1", {"a", "b"}, "b vor a"},
        {"%1%1", {"x"}, "xx"},
        {"no places", {"x"}, "no places"},
        // A place without its argument, and a lone %, stay as written.
        {"%1 and %3", {"x"}, "x and %3"},
        {"100% of %1", {"x"}, "100% of x"},
        {"ends in %", {}, "ends in %"},
        // An argument is never read as a place itself.
        {"%1 %2", {"%2", "y"}, "%2 y"},
    };
    for (const Case& c : cases) {
        std::string got;
        switch (c.args.size()) {
        case 0:
            got = FormatText(c.text, {});
            break;
        case 1:
            got = FormatText(c.text, {c.args[0]});
            break;
        default:
            got = FormatText(c.text, {c.args[0], c.args[1]});
            break;
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
}
