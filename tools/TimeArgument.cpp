// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeArgument.h"

#include "Language.h"

#include <charconv>
#include <vector>

namespace tindra {

namespace {

// H:M or H:M:S, each part one or two digits.
std::optional<std::array<int, 3>> HoursMinutesSeconds(const std::string& text)
{
    std::vector<int> parts;
    std::size_t start = 0;
    // Each turn takes the piece up to the next colon, or to the end of the text for the last one.
    // A trailing colon, as in "7:", leaves an empty last piece, which the length test refuses.
    while (true) {
        const std::size_t colon = text.find(':', start);
        const std::size_t end = colon == std::string::npos ? text.size() : colon;
        const std::size_t length = end - start;
        int value = 0;
        const char* first = text.data() + start;
        const auto [last, error] = std::from_chars(first, first + length, value);
        // The number must fill its whole piece: "7x" parses as 7 but stops before the x, so it is
        // refused.
        if (length == 0 || length > 2 || error != std::errc() || last != first + length)
            return std::nullopt;
        parts.push_back(value);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    // "7:30" becomes 7, 30, 0, while a lone "7" fails the count below. The hour has no upper limit
    // of its own here, so each caller sets one.
    if (parts.size() == 2)
        parts.push_back(0);
    if (parts.size() != 3 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return std::array<int, 3>{parts[0], parts[1], parts[2]};
}

// Since this never returns, callers may dereference their parsed time after the check.
[[noreturn]] void Unreadable(const char* expected, const std::string& text, const char* option)
{
    throw TimeArgumentError(FormatText(expected, {option, text}));
}

} // namespace

std::array<int, 3> IntervalArgument(const std::string& text)
{
    const auto t = HoursMinutesSeconds(text);
    if (!t || (*t)[0] > 12)
        Unreadable(TINDRA_TRANSLATE("tindra-alarms",
                                    "bad %1 \"%2\": expected H:M or H:M:S with H 0 to 12, M and S "
                                    "0 to 59"),
                   text, "--interval");
    return *t;
}

std::optional<ClockArgument> ClockTimeArgument(const std::string& text, std::optional<bool> pm,
                                               HourClock clock)
{
    const auto t = HoursMinutesSeconds(text);
    const int hour = t ? (*t)[0] : -1;
    // pm is tested for being given, not for its value: 13:00 is refused with --am as well as --pm.
    if (!t || hour > 23 || (pm && hour > 12))
        Unreadable(TINDRA_TRANSLATE("tindra-alarms",
                                    "bad %1 \"%2\": expected H:M or H:M:S with M and S 0 to 59, "
                                    "and H 0 to 12 with --am or --pm, or else H 0 to 23"),
                   text, "--time");
    // This precedes the midnight case, so 0:15 with --pm keeps its hour 0.
    if (pm)
        return ClockArgument{*t, *pm};
    // Midnight as the slider shows it: 12 AM (0:00:00 on the spinner is no time at all).
    if (hour == 0)
        return ClockArgument{{12, (*t)[1], (*t)[2]}, false};
    if (hour >= 13)
        return ClockArgument{{hour - 12, (*t)[1], (*t)[2]}, true};
    // The user's own clock reads the morning's hours and noon as they are written.
    if (clock == HourClock::TwentyFour)
        return ClockArgument{*t, hour == 12};
    // An ambiguous time gives an empty result, an unreadable one throws.
    return std::nullopt;
}

} // namespace tindra
