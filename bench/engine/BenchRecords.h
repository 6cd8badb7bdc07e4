// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records the engine's benchmarks scan, each with a message and a sound:
// a realistic mix of past one-time alarms and some weekly ones, or one kind
// alone, so that each kind's cost shows by itself.

#include "AlarmRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tindra::bench {

enum class Mix
{
    Mixed,     // one record in ten weekly on Monday, Wednesday and Friday
    OneTime,   // one-time alarms only
    Recurring, // weekly alarms only, every set of weekdays in turn
    // Weekly alarms on every day, all at one time of day: each record ties
    // with the one chosen, the scan's worst case.
    Tied
};

inline std::optional<Mix> ParseMix(std::string_view name)
{
    if (name == "mixed")
        return Mix::Mixed;
    if (name == "one-time")
        return Mix::OneTime;
    if (name == "recurring")
        return Mix::Recurring;
    if (name == "tied")
        return Mix::Tied;
    return std::nullopt;
}

inline TAlarms BenchRecord(std::int64_t i, Mix mix = Mix::Mixed)
{
    const TDateTime base = EncodeDateTime(2026, 1, 1, 7, 0);
    TAlarms r;
    r.Time = IncMilliSecond(base, i * 60'000);
    switch (mix) {
    case Mix::Mixed:
        r.Recurring = i % 10 == 0;
        r.Days = {false, true, false, true, false, true, false};
        break;
    case Mix::OneTime:
        break;
    case Mix::Recurring:
        r.Recurring = true;
        // The 127 sets of weekdays with at least one day.
        for (std::size_t d = 0; d < r.Days.size(); ++d)
            r.Days[d] = ((i % 127 + 1) >> d & 1) != 0;
        break;
    case Mix::Tied:
        r.Recurring = true;
        r.Time = base;
        r.Days.fill(true);
        break;
    }
    r.Message = "Alarm number " + std::to_string(i);
    r.Sound = "/home/user/Music/alarm.wav";
    return r;
}

} // namespace tindra::bench
