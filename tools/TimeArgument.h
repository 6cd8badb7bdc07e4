// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The times `add` takes, as the window's spinner and AM/PM slider would hold
// them. Seconds are optional (H:M or H:M:S). --interval is H 0..12, as the
// spinner counts. --time with --am or --pm is a 12-hour time (H 0..12), as it
// always was; without them an hour of 13 to 23, or 0, is read on the 24-hour
// clock (19:30 is 7:30 PM, 0:15 is 12:15 AM), and an hour of 1 to 12 says
// neither, so it needs --am or --pm.

#include "HourClock.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace tindra {

// A time that cannot be read: one line that says what was expected, with no
// usage after it.
struct TimeArgumentError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The spinner's hours, minutes and seconds for --interval.
std::array<int, 3> IntervalArgument(const std::string& text);

struct ClockArgument
{
    std::array<int, 3> spinner; // hours 0..12, minutes, seconds
    bool pm;
};

// --time, with pm set when --am (false) or --pm (true) was given. None when the
// hour is 1 to 12 and neither was, unless the user's clock is the 24-hour one.
std::optional<ClockArgument> ClockTimeArgument(const std::string& text, std::optional<bool> pm,
                                               HourClock clock = CurrentHourClock());

} // namespace tindra
