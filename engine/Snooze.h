// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting off a ringing alarm: a one-time record some minutes from now with the
// ringing alarm's message and sound, the setting that gives the minutes, and
// the request by which the command-line companion asks the running program.

#include "AlarmRecord.h"
#include "TDateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace tindra {

// [Alarm] Snooze Minutes in the settings file.
inline constexpr const char* SnoozeMinutesKey = "Snooze Minutes";
inline constexpr int DefaultSnoozeMinutes = 10;
inline constexpr int MinSnoozeMinutes = 1;
inline constexpr int MaxSnoozeMinutes = 1440;

// The setting's text as minutes: the default when it is no whole number, the
// nearest end of the range when it is outside it.
int SnoozeMinutesSetting(std::string_view text);

// The record that rings the same alarm again, minutes after now.
TAlarms SnoozeRecord(const TAlarms& ringing, TDateTime now, int minutes);

// The notice's body: the clock time the alarm rings again, as the window's
// notices give times ("9:10:00 AM", "Tomorrow at 12:05:00 AM").
std::string SnoozedNoticeBody(TDateTime when, TDateTime now);

// "YYYY-MM-DD HH:MM:SS" on the local wall clock.
std::string DateTimeText(TDateTime t);

// The request on the program's local socket: "snooze\n" for the setting's
// minutes or "snooze N\n" for N (MinSnoozeMinutes..MaxSnoozeMinutes). Answered
// with one line: "snoozed YYYY-MM-DD HH:MM:SS\n" (the new moment),
// "not-ringing\n", or "bad-minutes\n" for an N out of range.
struct SnoozeRequest
{
    std::optional<int> Minutes; // none: the setting's
    bool BadMinutes = false;
};
// None when the line is no snooze request.
std::optional<SnoozeRequest> ParseSnoozeRequest(std::string_view line);
std::string SnoozedReply(TDateTime when);
inline constexpr const char* NotRingingReply = "not-ringing\n";
inline constexpr const char* BadMinutesReply = "bad-minutes\n";

} // namespace tindra
