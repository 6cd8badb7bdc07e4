// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records the engine's benchmarks scan: a realistic mix of past one-time
// alarms and some weekly ones, each with a message and a sound.

#include "AlarmRecord.h"

#include <cstdint>
#include <string>

namespace tindra::bench {

inline TAlarms BenchRecord(std::int64_t i)
{
    const TDateTime base = EncodeDateTime(2026, 1, 1, 7, 0);
    TAlarms r;
    r.Recurring = i % 10 == 0;
    r.Time = IncMilliSecond(base, i * 60'000);
    r.Days = {false, true, false, true, false, true, false};
    r.Message = "Alarm number " + std::to_string(i);
    r.Sound = "/home/user/Music/alarm.wav";
    return r;
}

} // namespace tindra::bench
