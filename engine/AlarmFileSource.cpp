// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFileSource.h"

#include "AlarmList.h"
#include "AlarmSwitches.h"
#include "DataLayout.h"
#include "NextAlarm.h"
#include "PlatformFile.h"
#include "Snooze.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace tindra {

namespace {

// What keeps a scan from opening the file for writing, where reading would do.
bool RefusesWriting(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM || errorCode == EROFS;
}

// The file's rows for the list: each record's next moment from its bytes read
// in place, a record decoded only when it is shown (or skips an occurrence),
// so that a file of any size lists in a few bytes a record.
class FileRows final : public SourceRows
{
public:
    FileRows(std::string path, TDateTime now) : path_(std::move(path)), now_(now)
    {
        FileInfo info;
        if (PathInfo(path_, info) == 0)
            weight_ = static_cast<std::size_t>(info.Size / RecordSize);
    }

    void Collect(std::vector<ListedRow>& rows, std::uint16_t source) override
    {
        skips_ = ReadSkips(path_);
        // Rows name places in the file as this look found it, whatever is
        // renamed over it meanwhile; a missing file has none.
        if (file_.Open(path_, PlatformFile::Mode::Read) != 0)
            return;
        const std::size_t first = rows.size();
        const std::int64_t nowMs = ToMs(now_);
        const RecurringProjector after(IncMilliSecond(now_, 1));
        ScanRecordBytes(
            path_, ScanOpen::ReadOnly,
            [&](const std::uint8_t* bytes, std::size_t count, std::size_t index) {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint8_t* r = bytes + i * RecordSize;
                    if (const auto ms = NextMs(r, nowMs, after))
                        rows.push_back({*ms, static_cast<std::uint32_t>(index + i), source, false});
                }
            });
        // Equal moments in file order, as Upcoming gives them.
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                  [](const ListedRow& a, const ListedRow& b) {
                      return a.WhenMs != b.WhenMs ? a.WhenMs < b.WhenMs : a.Place < b.Place;
                  });
    }

    std::optional<Occurrence> At(const ListedRow& row) const override
    {
        RecordBytes bytes{};
        if (!Read(row, bytes))
            return std::nullopt;
        const TAlarms record = DecodeRecord(bytes.data());
        const SkipAwareNext next = NextNotSkipped(record, now_, skips_);
        if (!next.When)
            return std::nullopt;
        Occurrence o = AlarmFileSource::OccurrenceOf(record, row.Place, *next.When);
        o.Skipped = next.Skipped;
        return o;
    }

    std::optional<Occurrence> IdAt(const ListedRow& row) const override
    {
        RecordBytes bytes{};
        if (!Read(row, bytes))
            return std::nullopt;
        Occurrence o;
        o.Id = {AlarmFileName, std::string(reinterpret_cast<const char*>(bytes.data()), RecordSize),
                row.Place};
        o.When = FromMs(row.WhenMs);
        return o;
    }

    std::size_t Weight() const override { return weight_; }

private:
    bool Read(const ListedRow& row, RecordBytes& bytes) const
    {
        std::size_t got = 0;
        return file_.IsOpen() &&
               file_.ReadAt(bytes.data(), RecordSize, std::uint64_t{row.Place} * RecordSize, got) ==
                   0 &&
               got == RecordSize;
    }

    // The record's next moment after now, as NextNotSkipped gives it.
    std::optional<std::int64_t> NextMs(const std::uint8_t* r, std::int64_t nowMs,
                                       const RecurringProjector& after) const
    {
        const TDateTime time = RecordTime(r);
        if (IsDamagedTime(time))
            return std::nullopt;
        if (!RecordRecurring(r))
            return ToMs(time) > nowMs ? std::optional(ToMs(time)) : std::nullopt;
        if (!skips_.empty()) {
            const std::optional<TDateTime> when =
                NextNotSkipped(DecodeRecord(r), now_, skips_).When;
            return when ? std::optional(ToMs(*when)) : std::nullopt;
        }
        std::int64_t ms = 0;
        if (!after.OccurrenceMs(RecordDayBits(r), time, ms))
            return std::nullopt;
        return ms;
    }

    std::string path_;
    TDateTime now_;
    std::size_t weight_ = 0;
    std::vector<SkippedOccurrence> skips_;
    mutable PlatformFile file_;
};

} // namespace

std::unique_ptr<SourceRows> AlarmFileSource::Rows(TDateTime now)
{
    return std::make_unique<FileRows>(path_, now);
}

std::vector<PlacedRecord> AlarmFileSource::Placed(const std::vector<AlarmId>& alarms,
                                                  std::string_view source)
{
    std::vector<PlacedRecord> wanted;
    for (const AlarmId& id : alarms) {
        if (id.Source != source || id.Key.size() != RecordSize)
            continue;
        PlacedRecord p;
        p.Place = id.Place;
        std::memcpy(p.Bytes.data(), id.Key.data(), RecordSize);
        wanted.push_back(p);
    }
    return wanted;
}

namespace {

// The choice as ScanAlarmFile makes it, with a skipped occurrence passed over:
// such a record is weighed as a one-time alarm at its next occurrence after the
// skipped one. originals holds the records weighed so, by index.
ScanOutcome ScanSkipping(const std::string& path, TDateTime now, ScanOpen open,
                         const TAlarms& working, const std::vector<SkippedOccurrence>& skips,
                         std::map<std::size_t, TAlarms>& originals)
{
    NextAlarmChooser chooser(now);
    ScanOutcome out;
    std::optional<TAlarms> last;
    out.File = ScanRecordBytes(
        path, open, [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* bytes = records + i * RecordSize;
                TAlarms r = DecodeRecord(bytes);
                const SkipAwareNext n = NextNotSkipped(r, now, skips);
                if (n.Skipped && n.When) {
                    TAlarms at = r;
                    at.Recurring = false;
                    at.Time = *n.When;
                    chooser.Add(at, first + i);
                    originals[first + i] = r;
                } else {
                    chooser.AddBlock(bytes, 1, first + i);
                }
                last = std::move(r);
            }
        });
    out.Choice = chooser.Finish(working);
    out.Working = last ? *last : out.Choice.NextAlarm;
    return out;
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
    Occurrence o;
    o.Id = IdOf(record, index);
    o.When = when;
    o.Message = record.MessageText();
    o.Sound = record.SoundText();
    o.Recurring = record.Recurring;
    o.Days = record.Days;
    return o;
}

TAlarms AlarmFileSource::Record(const AlarmId& id)
{
    if (id.Key.size() != RecordSize)
        return {};
    return DecodeRecord(reinterpret_cast<const std::uint8_t*>(id.Key.data()));
}

SourceNext AlarmFileSource::Next(TDateTime now)
{
    if (open_ == ScanOpen::ReadWriteCreate) {
        // A switch killed halfway would otherwise leave an alarm in both files
        // or ring one the user switched off; the program finishes it.
        try {
            FinishSwitch(path_);
        } catch (const std::exception&) {
            // The arming must not depend on it: the next look tries again.
        }
    }
    const std::vector<SkippedOccurrence> skips = ReadSkips(path_);
    std::map<std::size_t, TAlarms> originals;
    const auto scanWith = [&](ScanOpen open) {
        if (skips.empty())
            return ScanAlarmFile(path_, now, open, working_);
        return ScanSkipping(path_, now, open, working_, skips, originals);
    };
    ScanOutcome scan;
    try {
        scan = scanWith(open_);
    } catch (const EInOutError& e) {
        // Reading is all a choice needs: a file or folder the user made
        // read-only still rings every alarm; only adding one needs writing.
        if (open_ != ScanOpen::ReadWriteCreate || !RefusesWriting(e.ErrorCode()))
            throw;
        scan = scanWith(ScanOpen::ReadOnly);
    }
    lastScan_ = scan.File;
    working_ = scan.Working;
    const NextChoice& c = scan.Choice;
    SourceNext next;
    // With no record, the working record stands in at the horizon; its place is
    // the file's end, where none is.
    const auto original = c.Index ? originals.find(*c.Index) : originals.end();
    if (original == originals.end()) {
        next.Alarm =
            OccurrenceOf(c.NextAlarm, c.Index.value_or(scan.File.Records), c.NextAlarm.Time);
    } else {
        // As the choice gives a weekly record: at the moment it rings.
        TAlarms projected = original->second;
        projected.Time = c.NextAlarm.Time;
        next.Alarm = OccurrenceOf(projected, *c.Index, projected.Time);
        next.Alarm->Skipped = NextNotSkipped(original->second, now, skips).Skipped;
    }
    next.Due = c.NextDue;
    next.Capped = c.Capped;
    next.StandIn = !c.Index.has_value();
    return next;
}

std::vector<Occurrence> AlarmFileSource::Between(TDateTime from, TDateTime to)
{
    const MomentSpan span(from, to);
    const std::vector<SkippedOccurrence> skips = ReadSkips(path_);
    std::vector<Occurrence> found;
    ScanRecordBytes(path_, ScanOpen::ReadOnly,
                    [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
                        for (std::size_t i = 0; i < count; ++i) {
                            const std::uint8_t* bytes = records + i * RecordSize;
                            const AlarmKey key = DecodeKey(bytes);
                            span.ForEach(key.Recurring, key.Time, key.Days, [&](TDateTime t) {
                                const TAlarms r = DecodeRecord(bytes);
                                if (!skips.empty() && IsSkipped(skips, EncodeRecord(r), t))
                                    return;
                                found.push_back(OccurrenceOf(r, first + i, t));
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
    const std::vector<SkippedOccurrence> skips = ReadSkips(path_);
    std::vector<Occurrence> list;
    for (const ListedAlarm& a : UpcomingAlarms(ReadAlarmFile(path_), now)) {
        const SkipAwareNext n = NextNotSkipped(a.Record, now, skips);
        if (!n.When)
            continue;
        list.push_back(OccurrenceOf(a.Record, a.Index, *n.When));
        list.back().Skipped = n.Skipped;
    }
    std::stable_sort(list.begin(), list.end(), [](const Occurrence& a, const Occurrence& b) {
        return EarlierThan(a.When, b.When);
    });
    return list;
}

std::vector<std::string> AlarmFileSource::Watched() const
{
    // The skips change what the file's alarms ring; the off file is a source
    // of its own. The folder itself is not named: the handled mark and the
    // settings written there change no alarm.
    return {path_, BesideAlarmFile(path_, SkipFileName)};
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

std::optional<std::size_t> AlarmFileSource::Replace(const AlarmId& alarm, const TAlarms& record)
{
    const std::vector<PlacedRecord> placed = Placed({alarm});
    if (placed.empty())
        return std::nullopt;
    return ReplaceMatchingRecord(path_, placed.front(), record);
}

bool AlarmFileSource::SwitchOff(const AlarmId& alarm)
{
    const std::vector<PlacedRecord> placed = Placed({alarm});
    return !placed.empty() && SwitchRecord(path_, placed.front(), SwitchTo::Off).has_value();
}

bool AlarmFileSource::SwitchOn(const AlarmId&)
{
    return false; // what is in the alarm file is on
}

std::optional<TDateTime> AlarmFileSource::SkipNext(const AlarmId& alarm, TDateTime now)
{
    if (alarm.Key.size() != RecordSize)
        return std::nullopt;
    return SkipNextOccurrence(path_, Record(alarm), now);
}

void AlarmFileSource::Unskip(const AlarmId& alarm)
{
    if (alarm.Key.size() == RecordSize)
        UnskipRecord(path_, Record(alarm));
}

} // namespace tindra
