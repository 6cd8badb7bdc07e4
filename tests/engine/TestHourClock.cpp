// SPDX-License-Identifier: GPL-3.0-or-later
#include "HourClock.h"
#include "Requests.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace tindra;

namespace {

// Checks which clock, twelve or twenty-four hours, times are shown on. A locale name maps to a
// clock through a table, the environment supplies that name, a setting may override the result,
// and ClockText writes the time on the clock in force. The first three steps are tested as plain
// functions of their arguments. ClockText reads the clock that SetHourClock stored, so OnClock
// sets it for one scope and puts Twelve back at the end.
struct OnClock
{
    explicit OnClock(HourClock clock) { SetHourClock(clock); }
    // Puts back Twelve, not the clock set before, so a nested OnClock would end the outer one's
    // setting early.
    ~OnClock() { SetHourClock(HourClock::Twelve); }
};

} // namespace

TEST(HourClock, LocalesChooseTheirClock)
{
    const struct
    {
        const char* locale;
        HourClock clock;
    } cases[] = {
        {"de_DE.UTF-8", HourClock::TwentyFour},
        {"fr_FR.UTF-8", HourClock::TwentyFour},
        {"en_GB.UTF-8", HourClock::TwentyFour},
        {"de", HourClock::TwentyFour},
        {"fr_CA", HourClock::TwentyFour},
        {"ja_JP.UTF-8", HourClock::TwentyFour},
        {"en_US.UTF-8", HourClock::Twelve},
        {"en", HourClock::Twelve},
        {"en-US", HourClock::Twelve},
        {"C", HourClock::Twelve},
        {"C.UTF-8", HourClock::Twelve},
        {"POSIX", HourClock::Twelve},
        {"", HourClock::Twelve},
        {"xx_YY", HourClock::Twelve},
        {"de_AT@euro", HourClock::TwentyFour},
    };
    // The region can decide: en_GB gets twenty-four hours while plain en gets twelve. An unknown
    // name such as xx_YY falls back to twelve.
    for (const auto& c : cases)
        EXPECT_EQ(LocaleHourClock(c.locale), c.clock) << c.locale;
}

TEST(HourClock, TheLocaleOfTimesComesFromLcAllThenLcTimeThenLang)
{
    const struct
    {
        std::map<std::string, std::string> env;
        HourClock clock;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, HourClock::TwentyFour},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}, HourClock::Twelve},
        {{{"LANG", "en_US.UTF-8"}, {"LC_TIME", "fr_FR.UTF-8"}}, HourClock::TwentyFour},
        {{{"LC_TIME", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, HourClock::Twelve},
        // The messages' language does not choose the clock.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, HourClock::Twelve},
        {{}, HourClock::Twelve},
    };
    for (const auto& c : cases) {
        // Stands in for getenv, with null for a variable that is not set, so the process's real
        // environment plays no part.
        const HourClock clock = EnvironmentHourClock([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(clock, c.clock) << c.env.size();
    }
}

TEST(HourClock, TheSettingOverridesTheLocale)
{
    const struct
    {
        const char* text;
        HourClock locale;
        HourClock clock;
    } cases[] = {
        {"12", HourClock::TwentyFour, HourClock::Twelve},
        {" 24\r", HourClock::Twelve, HourClock::TwentyFour},
        {"locale", HourClock::TwentyFour, HourClock::TwentyFour},
        {"locale", HourClock::Twelve, HourClock::Twelve},
        {"", HourClock::TwentyFour, HourClock::TwentyFour},
        {"13", HourClock::Twelve, HourClock::Twelve},
    };
    // Blanks and a carriage return around the number are ignored, and a text that names no clock,
    // such as 13, leaves the locale's choice standing.
    for (const auto& c : cases)
        EXPECT_EQ(ClockSetting(c.text, c.locale), c.clock) << c.text;
}

TEST(HourClock, TheTwentyFourHourClockTextNamesTheSameHourOfDay)
{
    const OnClock clock(HourClock::TwentyFour);
    const struct
    {
        unsigned hour;
        bool pm;
        const char* text;
    } cases[] = {
        {0, false, "00:05:09"}, {12, false, "00:05:09"}, {0, true, "12:05:09"},
        {12, true, "12:05:09"}, {7, true, "19:05:09"},   {7, false, "07:05:09"},
        {11, true, "23:05:09"},
    };
    // Hour 12 counts as 0 before PM adds its twelve: 12 AM gives 00, 12 PM gives 12 and 7 PM gives
    // 19.
    for (const auto& c : cases)
        EXPECT_EQ(ClockText(c.hour, 5, 9, c.pm), c.text) << c.hour << (c.pm ? " PM" : " AM");
}

TEST(HourClock, TheTableIsOrderedForItsLookUp)
{
    const auto table = LocaleClockTable();
    ASSERT_GT(table.size(), 100u);
    // Strictly less, so a name listed twice fails as well as one out of order.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(std::string_view(table[i - 1].Name), std::string_view(table[i].Name));
}
