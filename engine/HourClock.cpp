// SPDX-License-Identifier: GPL-3.0-or-later
#include "HourClock.h"

#include "Trim.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

namespace tindra {

namespace {

// Decides between the 12-hour and the 24-hour clock and holds the choice for the whole process. An
// explicit setting beats the locale's clock, which is found by looking the locale's name up in a
// sorted table. Nothing here stores a result by itself: the caller passes it to SetHourClock.
std::atomic<HourClock> current{HourClock::Twelve};

// "de_DE.UTF-8@euro" names the locale "de_DE".
std::string_view LocaleName(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of(".@"));
}

const LocaleClockEntry* Find(std::string_view name)
{
    const std::span<const LocaleClockEntry> table = LocaleClockTable();
    const auto it = std::lower_bound(
        table.begin(), table.end(), name,
        [](const LocaleClockEntry& e, std::string_view n) { return std::string_view(e.Name) < n; });
    // The search stops at the first name not below the one sought, which may be a neighbour, so
    // equality is checked.
    return it != table.end() && std::string_view(it->Name) == name ? &*it : nullptr;
}

} // namespace

HourClock ClockSetting(std::string_view text, HourClock localeClock)
{
    const std::string_view value = TrimBlanks(text);
    if (value == "12")
        return HourClock::Twelve;
    if (value == "24")
        return HourClock::TwentyFour;
    // Any other text, such as "12h" or none, follows the locale.
    return localeClock;
}

HourClock LocaleHourClock(std::string_view localeName)
{
    std::string name(LocaleName(localeName));
    // The suffix is already cut, so "C.UTF-8" ends here too.
    if (name.empty() || name == "C" || name == "POSIX")
        return HourClock::Twelve;
    // "en-GB" as Qt writes it is "en_GB" to the C library.
    std::replace(name.begin(), name.end(), '-', '_');
    const LocaleClockEntry* entry = Find(name);
    // With no entry for "de_XX", "de" is tried.
    if (!entry)
        entry = Find(std::string_view(name).substr(0, name.find('_')));
    if (!entry)
        return HourClock::Twelve;
    return entry->TwelveHour ? HourClock::Twelve : HourClock::TwentyFour;
}

HourClock EnvironmentHourClock()
{
    return EnvironmentHourClock([](const char* name) { return std::getenv(name); });
}

HourClock EnvironmentHourClock(const std::function<const char*(const char*)>& lookup)
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = lookup(variable);
        // A variable set but empty counts as unset, so the next is asked.
        if (value && *value)
            return LocaleHourClock(value);
    }
    return HourClock::Twelve;
}

void SetHourClock(HourClock clock)
{
    current.store(clock, std::memory_order_release);
}

HourClock CurrentHourClock()
{
    return current.load(std::memory_order_acquire);
}

} // namespace tindra
