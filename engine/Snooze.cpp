// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snooze.h"

#include "Language.h"
#include "Requests.h"
#include "Trim.h"
#include "UserChannel.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace tindra {

namespace {

constexpr std::string_view SnoozeVerb = "snooze";
constexpr std::string_view SnoozedWord = "snoozed ";

// The whole text must be a number: "10x", "+5" and an empty string give none. A leading minus is
// accepted.
std::optional<long long> WholeNumber(std::string_view s)
{
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // On overflow from_chars still moves end past all the digits, so an overlong number passes
    // this test and reaches the range case below.
    if (s.empty() || end != s.data() + s.size())
        return std::nullopt;
    // Too many digits still say which end of the range is meant.
    if (ec == std::errc::result_out_of_range)
        return s.front() == '-' ? std::numeric_limits<long long>::min()
                                : std::numeric_limits<long long>::max();
    if (ec != std::errc())
        return std::nullopt;
    return n;
}

} // namespace

int SnoozeMinutesSetting(std::string_view text)
{
    const auto n = WholeNumber(TrimBlanks(text));
    if (!n)
        return DefaultSnoozeMinutes;
    // Clamping comes before the narrowing to int, so a huge value ends at the limit: 5000 gives
    // 1440 and -3 gives 1.
    return static_cast<int>(std::clamp<long long>(*n, MinSnoozeMinutes, MaxSnoozeMinutes));
}

int RingMinutesSetting(std::string_view text)
{
    const auto n = WholeNumber(TrimBlanks(text));
    // Zero has to be caught before the clamp, which would turn it into 1 minute.
    if (!n || *n == UntilStopped)
        return UntilStopped;
    return static_cast<int>(std::clamp<long long>(*n, 1, MaxRingMinutes));
}

TAlarms SnoozeRecord(const TAlarms& ringing, TDateTime now, int minutes)
{
    TAlarms r;
    r.Recurring = false;
    // Counted from now, not from the time the alarm was set for: 10 minutes adds 600,000 ms. The
    // range of minutes is left to the caller.
    r.Time = IncMilliSecond(now, std::int64_t{minutes} * 60'000);
    r.Message = ringing.Message;
    r.Sound = ringing.Sound;
    return r;
}

std::string SnoozedNoticeBody(TDateTime when, TDateTime now)
{
    const DateTimeParts p = DecodeDateTime(when);
    // Turns the 24-hour value into ClockText's input: 12:05 becomes hour 0 with PM, which is shown
    // as 12.
    const std::string clock =
        ClockText(static_cast<unsigned>(p.hour % 12), static_cast<unsigned>(p.minute),
                  static_cast<unsigned>(p.second), p.hour >= 12);
    // A date other than today's can be called tomorrow because the longest snooze, 1440 minutes,
    // is one day.
    return DateOf(when) == DateOf(now) ? clock
                                       : TINDRA_TRANSLATE("Requests", "Tomorrow at ") + clock;
}

std::string SnoozeRequestLine(std::optional<int> minutes)
{
    return std::string(SnoozeVerb) + (minutes ? " " + std::to_string(*minutes) : "") +
           ChannelLineEnd;
}

std::optional<SnoozeRequest> ParseSnoozeRequest(std::string_view line)
{
    if (line.empty() || line.back() != ChannelLineEnd)
        return std::nullopt;
    line.remove_suffix(1);
    if (!line.starts_with(SnoozeVerb))
        return std::nullopt;
    line.remove_prefix(SnoozeVerb.size());
    if (line.empty())
        return SnoozeRequest{};
    // A longer word that merely begins with the verb is not a snooze request.
    if (line.front() != ' ')
        return std::nullopt;
    const auto n = WholeNumber(line.substr(1));
    // Unlike the setting, a bad number is not clamped: "snooze 0" and "snooze abc" are still
    // requests, but flagged so that the sender can be told.
    if (!n || *n < MinSnoozeMinutes || *n > MaxSnoozeMinutes)
        return SnoozeRequest{std::nullopt, true};
    return SnoozeRequest{static_cast<int>(*n), false};
}

std::string SnoozedReply(TDateTime when)
{
    return std::string(SnoozedWord) + DateTimeText(when) + ChannelLineEnd;
}

std::optional<SnoozeReply> ParseSnoozeReply(std::string_view line)
{
    if (line == NotRingingReply)
        return SnoozeReply{SnoozeReply::Kind::NotRinging, {}};
    if (line == BadMinutesReply)
        return SnoozeReply{SnoozeReply::Kind::BadMinutes, {}};
    // The verb ends in a space and the line in its line end, so the length cannot go below zero:
    // "not-snoozed disk full\n" has 22 characters, and 22 - 12 - 1 leaves the 9 of "disk full".
    if (line.starts_with(NotSnoozedVerb) && line.ends_with(ChannelLineEnd))
        return SnoozeReply{SnoozeReply::Kind::NotSnoozed,
                           std::string(line.substr(NotSnoozedVerb.size(),
                                                   line.size() - NotSnoozedVerb.size() - 1))};
    if (!line.starts_with(SnoozedWord) || !line.ends_with(ChannelLineEnd))
        return std::nullopt;
    line.remove_prefix(SnoozedWord.size());
    line.remove_suffix(1);
    // The moment is handed on as text; whether it is a valid date is not checked.
    return SnoozeReply{SnoozeReply::Kind::Snoozed, std::string(line)};
}

std::string NotSnoozedReply(std::string_view reason)
{
    std::string reply(NotSnoozedVerb);
    for (const char c : reason)
        reply += c == '\n' || c == '\r' ? ' ' : c; // the reply is one line
    return reply + ChannelLineEnd;
}

} // namespace tindra
