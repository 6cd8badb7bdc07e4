// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm file seen as a list: what can still ring and when, what can never
// ring again, and what fell due between two moments. Pure given the records
// and the moments.

#include "AlarmRecord.h"
#include "TDateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tindra {

// One record at one of its moments.
struct ListedAlarm
{
    std::size_t Index = 0; // in the file
    TAlarms Record;        // as stored
    TDateTime When = 0.0;  // the occurrence meant

    friend bool operator==(const ListedAlarm&, const ListedAlarm&) = default;
};

// How far back alarms missed while the program was not running are looked for.
inline constexpr std::int64_t MissedLookBackDays = 7;

// A time that is not a finite date in the years 1..9999 cannot be a moment.
bool IsDamaged(const TAlarms& record);

// The record's next moment after now (a moment equal to now is over); none for
// a past one-time record, a recurring one with no weekday, or a damaged one.
std::optional<TDateTime> NextOccurrence(const TAlarms& record, TDateTime now);

// Every record that can still ring, earliest first; equal moments in file order.
std::vector<ListedAlarm> UpcomingAlarms(const std::vector<TAlarms>& records, TDateTime now);

// The one rule for records that can never ring again, by which "Remove Past
// Alarms" and the companion's prune remove them: no next moment after now (a
// past one-time record, a recurring one with no weekday, a damaged one).
bool CanNeverRingAgain(const TAlarms& record, TDateTime now);

// File indices of the records that can never ring again, in file order.
std::vector<std::size_t> PastRecords(const std::vector<TAlarms>& records, TDateTime now);

// The span missed and waiting alarms are looked for in: after from and up to
// and including to, in whole milliseconds, and no further back than
// MissedLookBackDays before to.
struct MomentSpan
{
    MomentSpan(TDateTime from, TDateTime to);
    // Each moment of a record with these fields that lies in the span, in order.
    void ForEach(bool recurring, TDateTime time, const DayMask& days,
                 const std::function<void(TDateTime)>& visit) const;

    std::int64_t End;
    std::int64_t Start;
};

// Occurrences in MomentSpan(from, to), earliest first.
std::vector<ListedAlarm> OccurrencesBetween(const std::vector<TAlarms>& records, TDateTime from,
                                            TDateTime to);

// The file index of each wanted record, each index taken once, in file order; a
// record the file no longer holds is left out. Records compare by their bytes,
// so that a damaged time (not even equal to itself) is still found.
std::vector<std::size_t> FindRecords(const std::vector<TAlarms>& file,
                                     const std::vector<TAlarms>& wanted);

// Every whole record of the alarm file, in file order; a missing file has none.
std::vector<TAlarms> ReadAlarmFile(const std::string& path);

// "Mon Wed Fri", or "Every day" when all seven are ticked.
std::string WeekdaysText(const DayMask& days);

// How long until when: "2 d 3 h 5 min", "3 h", "under a minute".
std::string TimeUntilText(TDateTime when, TDateTime now);

} // namespace tindra
