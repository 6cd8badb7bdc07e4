// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing the next alarm: one pass over every record, recurring alarms moved to
// their next ticked weekday, the earliest moment still ahead wins (ties to the
// earlier record), capped at the 576-hour horizon so the alarm timer's 32-bit
// millisecond interval always holds it.

#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "Clock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tindra {

inline constexpr std::int64_t AlarmHorizonHours = 576;
inline constexpr std::int64_t AlarmHorizonMs = AlarmHorizonHours * MSecsPerHour;

// Moves a recurring record's Time to its next occurrence after now (one at
// exactly now is over). A record with no weekday flag, or with a damaged time,
// has none: it is left as it is and false returned.
bool ProjectRecurring(TAlarms& r, TDateTime now);
bool ProjectRecurring(AlarmKey& k, TDateTime now);

// The same for many records against one moment: now is taken apart once, and
// each record's occurrence is found from its time of day and weekday flags by
// arithmetic on day numbers, with no calendar date built on the way.
class RecurringProjector
{
public:
    explicit RecurringProjector(TDateTime now);
    bool Project(AlarmKey& k) const;
    // The occurrence of a record with these weekday bits (Sunday the lowest)
    // and a time known not to be damaged, in ms as ToMs counts them; false when
    // no weekday is ticked.
    bool OccurrenceMs(unsigned dayBits, TDateTime time, std::int64_t& ms) const;

private:
    std::int64_t today_;   // now's day number since 1899-12-30
    std::int64_t nowTime_; // now's time of day, ms
    unsigned todayFlag_;   // now's weekday as a flag index, Sunday 0
};

struct NextChoice
{
    TAlarms NextAlarm;                // the chosen record, Time as projected or capped
    TDateTime NextDue = 0.0;          // when the alarm timer is to fire
    bool Capped = false;              // NextDue is the horizon, not an alarm's moment
    std::optional<std::size_t> Index; // file index of NextAlarm; none for an empty file
};

// Fed every record in file order; pure given the records and now. Only a
// record's kind, time and weekdays take part in the choice; its strings are
// decoded for the chosen record and the last one alone.
class NextAlarmChooser
{
public:
    explicit NextAlarmChooser(TDateTime now);
    void Add(TAlarms record, std::size_t index);
    // The same for count records' bytes in file order, the first of them at
    // firstIndex. The bytes need to stay valid during the call only.
    void AddBlock(const std::uint8_t* records, std::size_t count, std::size_t firstIndex);
    // working: the window's working record, which stands in when the file is empty.
    NextChoice Finish(const TAlarms& working) const;
    // The last record read, as projected: what the working record holds after a scan.
    std::optional<TAlarms> LastRead() const;

private:
    // A record as far as the choice has read it; its strings come from a copy
    // of the file's bytes or from a whole record.
    struct Seen
    {
        AlarmKey Key;
        std::optional<TAlarms> Full;
        std::optional<RecordBytes> Kept;
        TAlarms Record() const;
    };
    // Weighs a record's key, projected; returns the candidate's key when the
    // record is the candidate now.
    std::optional<AlarmKey> Consider(AlarmKey key, std::size_t index);
    // Whether a record that is not the file's first can be the candidate: false
    // for nearly every record, from its bytes and with no date built.
    bool MayBeat(const std::uint8_t* bytes) const;
    void SetNext(const AlarmKey& key, std::optional<TAlarms> full);

    TDateTime now_;
    TDateTime horizon_;
    RecurringProjector projector_;
    std::optional<Seen> next_;
    TDateTime nextTime_ = 0.0; // next_'s moment
    std::int64_t nextMs_ = 0;  // the same as ToMs counts it
    // Whether a recurring record projected to nextMs_ is earlier than next_:
    // only when next_ is a one-time moment ToMs rounded down.
    bool tieMayBeat_ = false;
    // Whole milliseconds order moments as their TDateTime does only from the
    // epoch on, where every candidate lies when now does.
    bool weighInMs_;
    std::size_t nextIndex_ = 0;
    // The last record as the file holds it, projected only when asked for.
    std::optional<Seen> last_;
};

struct ScanOutcome
{
    FileScan File;
    NextChoice Choice;
    TAlarms Working; // the working record after the scan
};

// Scans the alarm file at path and chooses the next alarm for the moment now.
ScanOutcome ScanAlarmFile(const std::string& path, TDateTime now, ScanOpen open,
                          const TAlarms& working = {});

// The alarm timer's interval as the alarm window sets it: whole milliseconds
// between the two wall-clock moments, without sign.
std::int64_t ArmIntervalMs(TDateTime nextDue, TDateTime now);

// The same distance between the real instants the two wall-clock moments stand
// for, so that a daylight-saving change in between does not move the alarm.
std::int64_t InstantIntervalMs(const Clock& clock, TDateTime nextDue, TDateTime now);

// Whether a sound path (UTF-8) names an existing file that is not a folder.
bool IsExistingFile(const std::string& pathUtf8);

} // namespace tindra
