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
    // The same for a record whose time is known not to be damaged.
    bool ProjectUndamaged(AlarmKey& k) const;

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
    // The same from a record's bytes, which must stay valid until KeepBytes,
    // Finish or LastRead is called.
    void AddBytes(const std::uint8_t* bytes, std::size_t index);
    // Copies the bytes the choice still points at, before their buffer is reused.
    void KeepBytes();
    // working: the window's working record, which stands in when the file is empty.
    NextChoice Finish(const TAlarms& working) const;
    // The last record read, as projected: what the working record holds after a scan.
    std::optional<TAlarms> LastRead() const;

private:
    // A record as far as the choice has read it; its strings come from the
    // file's bytes (pointed at or kept) or from a whole record.
    struct Seen
    {
        AlarmKey Key;
        const std::uint8_t* Bytes = nullptr;
        std::optional<TAlarms> Full;
        std::optional<RecordBytes> Kept;
        TAlarms Record() const;
    };
    // Projects the record's key and weighs it; returns the candidate's key when
    // the record is the candidate now.
    std::optional<AlarmKey> Consider(AlarmKey& key, std::size_t index);

    TDateTime now_;
    TDateTime horizon_;
    RecurringProjector projector_;
    std::optional<Seen> next_;
    std::size_t nextIndex_ = 0;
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
