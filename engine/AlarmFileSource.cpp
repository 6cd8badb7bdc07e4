// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFileSource.h"

#include "AlarmList.h"
#include "NextAlarm.h"
#include "Snooze.h"

#include <cerrno>
#include <cstring>

namespace tindra {

namespace {

// What keeps a scan from opening the file for writing, where reading would do.
bool RefusesWriting(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM || errorCode == EROFS;
}

std::vector<PlacedRecord> Placed(const std::vector<AlarmId>& alarms)
{
    std::vector<PlacedRecord> wanted;
    for (const AlarmId& id : alarms) {
        if (id.Source != AlarmFileName || id.Key.size() != RecordSize)
            continue;
        PlacedRecord p;
        p.Place = id.Place;
        std::memcpy(p.Bytes.data(), id.Key.data(), RecordSize);
        wanted.push_back(p);
    }
    return wanted;
}

} // namespace

AlarmFileSource::AlarmFileSource(std::string path, ScanOpen open)
    : path_(std::move(path)), open_(open)
{}

const std::string& AlarmFileSource::Name() const
{
    static const std::string name = AlarmFileName;
    return name;
}

AlarmId AlarmFileSource::IdOf(const TAlarms& record, std::size_t index)
{
    const RecordBytes bytes = EncodeRecord(record);
    return AlarmId{AlarmFileName,
                   std::string(reinterpret_cast<const char*>(bytes.data()), RecordSize), index};
}

Occurrence AlarmFileSource::OccurrenceOf(const TAlarms& record, std::size_t index, TDateTime when)
{
    return Occurrence{IdOf(record, index), when,       record.MessageText(), record.SoundText(),
                      record.Recurring,    record.Days};
}

TAlarms AlarmFileSource::Record(const AlarmId& id)
{
    if (id.Key.size() != RecordSize)
        return {};
    return DecodeRecord(reinterpret_cast<const std::uint8_t*>(id.Key.data()));
}

SourceNext AlarmFileSource::Next(TDateTime now)
{
    ScanOutcome scan;
    try {
        scan = ScanAlarmFile(path_, now, open_, working_);
    } catch (const EInOutError& e) {
        // Reading is all a choice needs: a file or folder the user made
        // read-only still rings every alarm; only adding one needs writing.
        if (open_ != ScanOpen::ReadWriteCreate || !RefusesWriting(e.ErrorCode()))
            throw;
        scan = ScanAlarmFile(path_, now, ScanOpen::ReadOnly, working_);
    }
    lastScan_ = scan.File;
    working_ = scan.Working;
    const NextChoice& c = scan.Choice;
    SourceNext next;
    // With no record, the working record stands in at the horizon; its place is
    // the file's end, where none is.
    next.Alarm = OccurrenceOf(c.NextAlarm, c.Index.value_or(scan.File.Records), c.NextAlarm.Time);
    next.Due = c.NextDue;
    next.Capped = c.Capped;
    next.StandIn = !c.Index.has_value();
    return next;
}

std::vector<Occurrence> AlarmFileSource::Between(TDateTime from, TDateTime to)
{
    const MomentSpan span(from, to);
    std::vector<Occurrence> found;
    ScanRecordBytes(path_, ScanOpen::ReadOnly,
                    [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
                        for (std::size_t i = 0; i < count; ++i) {
                            const std::uint8_t* bytes = records + i * RecordSize;
                            const AlarmKey key = DecodeKey(bytes);
                            span.ForEach(key.Recurring, key.Time, key.Days, [&](TDateTime t) {
                                found.push_back(OccurrenceOf(DecodeRecord(bytes), first + i, t));
                            });
                        }
                    });
    std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return EarlierThan(a.When, b.When);
    });
    return found;
}

std::vector<Occurrence> AlarmFileSource::Upcoming(TDateTime now)
{
    std::vector<Occurrence> list;
    for (const ListedAlarm& a : UpcomingAlarms(ReadAlarmFile(path_), now))
        list.push_back(OccurrenceOf(a.Record, a.Index, a.When));
    return list;
}

std::vector<std::string> AlarmFileSource::Watched() const
{
    return {path_};
}

std::size_t AlarmFileSource::Append(const TAlarms& record)
{
    return AppendRecord(path_, record);
}

std::size_t AlarmFileSource::RemoveAt(const std::vector<std::size_t>& indices)
{
    return RemoveRecords(path_, indices);
}

std::vector<std::size_t> AlarmFileSource::RemovePast(TDateTime now)
{
    std::vector<std::size_t> removed;
    RemoveRecordsWhere(path_, [&](const TAlarms& r, std::size_t i) {
        const bool never = CanNeverRingAgain(r, now);
        if (never)
            removed.push_back(i);
        return never;
    });
    return removed;
}

FileScan
AlarmFileSource::ForEachRecord(const std::function<void(const TAlarms&, std::size_t)>& visit) const
{
    return ScanRecords(path_, ScanOpen::ReadOnly, visit);
}

TDateTime AlarmFileSource::Snooze(const Occurrence& ringing, TDateTime now, int minutes)
{
    // The record's own bytes: the snooze keeps its message and sound exactly.
    const TAlarms again = SnoozeRecord(Record(ringing.Id), now, minutes);
    Append(again);
    return again.Time;
}

std::vector<AlarmId> AlarmFileSource::Remove(const std::vector<AlarmId>& alarms)
{
    std::vector<AlarmId> removed;
    for (const PlacedRecord& r : RemoveMatchingRecords(path_, Placed(alarms)))
        removed.push_back({AlarmFileName,
                           std::string(reinterpret_cast<const char*>(r.Bytes.data()), RecordSize),
                           r.Place});
    return removed;
}

void AlarmFileSource::Restore(const std::vector<AlarmId>& removed)
{
    for (const AlarmId& id : removed)
        Append(Record(id));
}

std::vector<AlarmId> AlarmFileSource::Past(TDateTime now)
{
    std::vector<AlarmId> past;
    ForEachRecord([&](const TAlarms& r, std::size_t i) {
        if (CanNeverRingAgain(r, now))
            past.push_back(IdOf(r, i));
    });
    return past;
}

} // namespace tindra
