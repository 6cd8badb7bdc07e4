// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting off a ringing alarm: a one-time record some minutes from now with the
// ringing alarm's message and sound, the setting that gives the minutes, and
// the request by which the command-line companion asks the running program.

#include "AlarmRecord.h"
#include "TDateTime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tindra {

// [Alarm] Snooze Minutes in the settings file.
inline constexpr const char* SnoozeMinutesKey = "Snooze Minutes";
inline constexpr int DefaultSnoozeMinutes = 10;
inline constexpr int MinSnoozeMinutes = 1;
inline constexpr int MaxSnoozeMinutes = 1440;
// What the ringing window, the tray and the notification offer beside the setting.
inline constexpr std::array<int, 5> SnoozeChoices = {5, 10, 15, 30, 60};

// The setting's text as minutes: the default when it is no whole number, the
// nearest end of the range when it is outside it.
int SnoozeMinutesSetting(std::string_view text);

// How long a ring goes on unanswered before it ends by itself: 0 until it is
// stopped (the default, and what a value that is no number means); any other
// number is taken as 1..MaxRingMinutes.
inline constexpr const char* RingMinutesKey = "Ring Minutes";
inline constexpr int UntilStopped = 0;
inline constexpr int MaxRingMinutes = 1440;
int RingMinutesSetting(std::string_view text);

// The record that rings the same alarm again, minutes after now.
TAlarms SnoozeRecord(const TAlarms& ringing, TDateTime now, int minutes);

// The notice's body: the clock time the alarm rings again, as the window's
// notices give times ("9:10:00 AM", "Tomorrow at 12:05:00 AM").
std::string SnoozedNoticeBody(TDateTime when, TDateTime now);

// The request on the program's local socket (a line, as UserChannel.h frames
// them): "snooze\n" for the setting's minutes or "snooze N\n" for N
// (MinSnoozeMinutes..MaxSnoozeMinutes). Answered with one line:
// "snoozed YYYY-MM-DD HH:MM:SS\n" (the new moment, DateTimeText), "not-ringing\n",
// "bad-minutes\n" for an N out of range, or "not-snoozed REASON\n" when the
// snooze could not be written and the alarm rings on. The companion asks, the
// program answers; both sides are written here only.
struct SnoozeRequest
{
    std::optional<int> Minutes; // none: the setting's
    bool BadMinutes = false;
};
std::string SnoozeRequestLine(std::optional<int> minutes);
// None when the line is no snooze request.
std::optional<SnoozeRequest> ParseSnoozeRequest(std::string_view line);
std::string SnoozedReply(TDateTime when);
inline constexpr const char* NotRingingReply = "not-ringing\n";
inline constexpr const char* BadMinutesReply = "bad-minutes\n";
inline constexpr std::string_view NotSnoozedVerb = "not-snoozed ";
std::string NotSnoozedReply(std::string_view reason);

struct SnoozeReply
{
    enum class Kind
    {
        Snoozed,
        NotRinging,
        BadMinutes,
        NotSnoozed, // the snooze could not be written; the alarm rings on
    };
    Kind Outcome = Kind::Snoozed;
    std::string When; // Snoozed: the new moment as the reply gives it; NotSnoozed: why
};
// None when the line is no reply of these.
std::optional<SnoozeReply> ParseSnoozeReply(std::string_view line);

} // namespace tindra
