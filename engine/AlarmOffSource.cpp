// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmOffSource.h"

#include "AlarmFileSource.h"
#include "AlarmList.h"
#include "AlarmSwitches.h"
#include "DataLayout.h"
#include "NextAlarm.h"

#include <filesystem>

namespace tindra {

// Lists the alarms kept in the off file and moves them out again, while reporting nothing that
// could ring. Off reads the file and labels each entry with OffFileName; Remove and SwitchOn use
// that label to pick out their own ids. The constructor derives path_ from alarmPath_, not from
// the argument already moved away, so alarmPath_ must stay declared first.
AlarmOffSource::AlarmOffSource(std::string alarmPath)
    : alarmPath_(std::move(alarmPath)), path_(BesideAlarmFile(alarmPath_, OffFileName))
{}

const std::string& AlarmOffSource::Name() const
{
    static const std::string name = OffFileName;
    return name;
}

SourceNext AlarmOffSource::Next(TDateTime now)
{
    // Names no alarm, but still sets Due to the horizon.
    SourceNext none;
    none.Due = IncMilliSecond(now, AlarmHorizonMs);
    return none;
}

std::vector<Occurrence> AlarmOffSource::Between(TDateTime, TDateTime)
{
    return {};
}

std::vector<Occurrence> AlarmOffSource::Upcoming(TDateTime)
{
    return {};
}

std::vector<std::string> AlarmOffSource::Watched() const
{
    std::vector<std::string> paths{path_};
    // A bare file name has no parent path, and an empty entry must not be listed.
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty())
        paths.push_back(folder);
    return paths;
}

std::vector<Occurrence> AlarmOffSource::Off(TDateTime now)
{
    std::vector<Occurrence> off;
    ScanRecords(path_, ScanOpen::ReadOnly, [&](const TAlarms& r, std::size_t i) {
        // A weekly alarm shows the moment it would ring if it were on.
        const TDateTime when = r.Recurring ? NextOccurrence(r, now).value_or(r.Time) : r.Time;
        Occurrence o = AlarmFileSource::OccurrenceOf(r, i, when);
        // Replaces the source set by OccurrenceOf; Placed is asked for ids of this source only.
        o.Id.Source = OffFileName;
        o.SwitchedOff = true;
        off.push_back(std::move(o));
    });
    return off;
}

std::vector<AlarmId> AlarmOffSource::Remove(const std::vector<AlarmId>& alarms)
{
    std::vector<AlarmId> removed;
    // The ids returned are built from the records really removed, bytes included, so Restore can
    // rebuild each one.
    for (const PlacedRecord& r :
         RemoveMatchingRecords(path_, AlarmFileSource::Placed(alarms, OffFileName)))
        removed.push_back({OffFileName,
                           std::string(reinterpret_cast<const char*>(r.Bytes.data()), RecordSize),
                           r.Place});
    return removed;
}

void AlarmOffSource::Restore(const std::vector<AlarmId>& removed)
{
    for (const AlarmId& id : removed)
        AppendRecord(path_, AlarmFileSource::Record(id));
}

bool AlarmOffSource::SwitchOff(const AlarmId&)
{
    return false; // what is here is off
}

bool AlarmOffSource::SwitchOn(const AlarmId& alarm)
{
    // Empty when the id belongs to another source, hence the check before front(). SwitchRecord is
    // given the alarm file's path, not this one's.
    const std::vector<PlacedRecord> placed = AlarmFileSource::Placed({alarm}, OffFileName);
    return !placed.empty() && SwitchRecord(alarmPath_, placed.front(), SwitchTo::On).has_value();
}

} // namespace tindra
