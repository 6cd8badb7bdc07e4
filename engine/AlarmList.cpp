// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmList.h"

#include "AlarmFile.h"
#include "Language.h"
#include "NextAlarm.h"
#include "Weekdays.h"

#include <algorithm>
#include <cmath>

namespace tindra {

// Works out when stored alarm records ring, which can still ring and which fell due in a span, and
// puts weekdays and waiting times into words. NextOccurrence decides for a single record.
// UpcomingAlarms keeps the records it gives a moment for, and PastRecords, through
// CanNeverRingAgain, those it gives none for, so at the same now the two split a list without
// overlap. OccurrencesBetween takes its bounds and its walk over the days from MomentSpan instead.
// Moments are compared as whole milliseconds through ToMs, not as raw doubles.
bool IsDamaged(const TAlarms& record)
{
    return IsDamagedTime(record.Time);
}

std::optional<TDateTime> NextOccurrence(const TAlarms& record, TDateTime now)
{
    // Ruled out first, so that the comparison and the projection below only work with finite
    // dates.
    if (IsDamaged(record))
        return std::nullopt;
    if (!record.Recurring)
        return ToMs(record.Time) > ToMs(now) ? std::optional(record.Time) : std::nullopt;
    // From a millisecond on, so that an occurrence at exactly now counts as over.
    TAlarms next = record;
    // The projection writes the moment it finds into the copy, so the caller's record keeps its
    // stored time. With now at exactly 07:00, a daily 07:00 alarm gives tomorrow's moment.
    if (!ProjectRecurring(next, IncMilliSecond(now, 1)))
        return std::nullopt;
    return next.Time;
}

namespace {

void SortByMoment(std::vector<ListedAlarm>& list)
{
    // Stable, because callers add entries in file order and alarms of the same millisecond must
    // stay in it.
    std::stable_sort(list.begin(), list.end(), [](const ListedAlarm& a, const ListedAlarm& b) {
        return ToMs(a.When) < ToMs(b.When);
    });
}

} // namespace

std::vector<ListedAlarm> UpcomingAlarms(const std::vector<TAlarms>& records, TDateTime now)
{
    std::vector<ListedAlarm> list;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (const auto when = NextOccurrence(records[i], now))
            list.push_back({i, records[i], *when});
    SortByMoment(list);
    return list;
}

bool CanNeverRingAgain(const TAlarms& record, TDateTime now)
{
    return !NextOccurrence(record, now);
}

std::vector<std::size_t> PastRecords(const std::vector<TAlarms>& records, TDateTime now)
{
    std::vector<std::size_t> past;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (CanNeverRingAgain(records[i], now))
            past.push_back(i);
    return past;
}

// Start is computed from End, so End must stay declared before it. With from 30 days before to,
// Start becomes End less seven days; with from later than to, no moment is in range.
MomentSpan::MomentSpan(TDateTime from, TDateTime to)
    : End(ToMs(to)), Start(std::max(ToMs(from), End - MissedLookBackDays * MSecsPerDay))
{}

void MomentSpan::ForEach(bool recurring, TDateTime time, const DayMask& days,
                         const std::function<void(TDateTime)>& visit) const
{
    if (IsDamagedTime(time))
        return;
    const auto inRange = [&](TDateTime t) { return ToMs(t) > Start && ToMs(t) <= End; };
    if (!recurring) {
        if (inRange(time))
            visit(time);
        return;
    }
    // Each day of the span at the record's clock time, on its ticked weekdays.
    const std::int64_t timeOfDay = TimeOfDayMs(time);
    // Begins at the start of Start's day, since the clock time may still lie ahead on it; inRange
    // drops what falls outside. From Monday 22:00 to Wednesday 06:00, a daily 07:00 alarm gives
    // Tuesday only.
    for (TDateTime day = DateOf(FromMs(Start)); ToMs(day) <= End; day = IncHour(day, 24)) {
        const TDateTime t = IncMilliSecond(day, timeOfDay);
        if (days[static_cast<std::size_t>(DayMaskIndex(t))] && inRange(t))
            visit(t);
    }
}

std::vector<ListedAlarm> OccurrencesBetween(const std::vector<TAlarms>& records, TDateTime from,
                                            TDateTime to)
{
    const MomentSpan span(from, to);
    std::vector<ListedAlarm> list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TAlarms& r = records[i];
        span.ForEach(r.Recurring, r.Time, r.Days, [&](TDateTime t) { list.push_back({i, r, t}); });
    }
    // Each record's moments arrive in order, but those of different records interleave. A daily
    // alarm over a full seven-day span is listed seven times under one index.
    SortByMoment(list);
    return list;
}

std::vector<std::size_t> FindRecords(const std::vector<TAlarms>& file,
                                     const std::vector<TAlarms>& wanted)
{
    // Marks file records already matched, so duplicates pair off one by one: two equal wanted
    // records find equal ones at 2 and 5, and a third finds nothing.
    std::vector<bool> taken(file.size(), false);
    std::vector<std::size_t> found;
    for (const TAlarms& w : wanted) {
        const RecordBytes bytes = EncodeRecord(w);
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (!taken[i] && EncodeRecord(file[i]) == bytes) {
                taken[i] = true;
                found.push_back(i);
                break;
            }
        }
    }
    // Until here the indices follow the order of wanted, not that of the file.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<TAlarms> ReadAlarmFile(const std::string& path)
{
    std::vector<TAlarms> records;
    ScanRecords(path, ScanOpen::ReadOnly,
                [&](const TAlarms& r, std::size_t) { records.push_back(r); });
    return records;
}

std::string WeekdaysText(const DayMask& days)
{
    if (std::all_of(days.begin(), days.end(), [](bool d) { return d; }))
        return TINDRA_TRANSLATE("AlarmList", "Every day");
    std::string text;
    // The week as most calendars set it out: Monday first.
    for (const std::size_t day : {1u, 2u, 3u, 4u, 5u, 6u, 0u}) {
        if (!days[day])
            continue;
        if (!text.empty())
            text += ' ';
        text += ShortDayName(day);
    }
    return text;
}

std::string TimeUntilText(TDateTime when, TDateTime now)
{
    // Whole minutes, the rest cut off: 183,900,000 ms is 3065 minutes, which becomes 2 d 3 h 5
    // min. A moment already past gives zero or less and reads as under a minute.
    std::int64_t minutes = (ToMs(when) - ToMs(now)) / 60'000;
    if (minutes < 1)
        return TINDRA_TRANSLATE("AlarmList", "under a minute");
    const std::int64_t days = minutes / (24 * 60);
    minutes -= days * 24 * 60;
    const std::int64_t hours = minutes / 60;
    minutes -= hours * 60;
    std::string text;
    const auto piece = [&text](std::int64_t n, const char* unit) {
        if (n == 0)
            return;
        if (!text.empty())
            text += ' ';
        text += std::to_string(n) + unit;
    };
    piece(days, TINDRA_TRANSLATE("AlarmList", " d"));
    piece(hours, TINDRA_TRANSLATE("AlarmList", " h"));
    piece(minutes, TINDRA_TRANSLATE("AlarmList", " min"));
    return text;
}

} // namespace tindra
