// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snooze.h"

#include "Requests.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tindra {

namespace {

std::string_view Trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<long long> WholeNumber(std::string_view s)
{
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return n;
}

} // namespace

int SnoozeMinutesSetting(std::string_view text)
{
    const auto n = WholeNumber(Trimmed(text));
    if (!n)
        return DefaultSnoozeMinutes;
    return static_cast<int>(std::clamp<long long>(*n, MinSnoozeMinutes, MaxSnoozeMinutes));
}

TAlarms SnoozeRecord(const TAlarms& ringing, TDateTime now, int minutes)
{
    TAlarms r;
    r.Recurring = false;
    r.Time = IncMilliSecond(now, std::int64_t{minutes} * 60'000);
    r.Message = ringing.Message;
    r.Sound = ringing.Sound;
    return r;
}

std::string SnoozedNoticeBody(TDateTime when, TDateTime now)
{
    const DateTimeParts p = DecodeDateTime(when);
    const std::string clock =
        ClockText(static_cast<unsigned>(p.hour % 12), static_cast<unsigned>(p.minute),
                  static_cast<unsigned>(p.second), p.hour >= 12);
    return DateOf(when) == DateOf(now) ? clock : "Tomorrow at " + clock;
}

std::string DateTimeText(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return text;
}

std::optional<SnoozeRequest> ParseSnoozeRequest(std::string_view line)
{
    if (line.empty() || line.back() != '\n')
        return std::nullopt;
    line.remove_suffix(1);
    constexpr std::string_view verb = "snooze";
    if (line.substr(0, verb.size()) != verb)
        return std::nullopt;
    line.remove_prefix(verb.size());
    if (line.empty())
        return SnoozeRequest{};
    if (line.front() != ' ')
        return std::nullopt;
    const auto n = WholeNumber(line.substr(1));
    if (!n || *n < MinSnoozeMinutes || *n > MaxSnoozeMinutes)
        return SnoozeRequest{std::nullopt, true};
    return SnoozeRequest{static_cast<int>(*n), false};
}

std::string SnoozedReply(TDateTime when)
{
    return "snoozed " + DateTimeText(when) + "\n";
}

} // namespace tindra
