// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextAlarm.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tindra {

bool ProjectRecurring(AlarmKey& r, TDateTime now)
{
    const bool anyDay = std::any_of(r.Days.begin(), r.Days.end(), [](bool d) { return d; });
    if (!anyDay || IsDamagedTime(r.Time))
        return false;
    TDateTime t = IncMilliSecond(DateOf(now), TimeOfDayMs(r.Time));
    // An occurrence at exactly now is over, as a one-time moment equal to now is.
    if (TimeOfDayMs(t) <= TimeOfDayMs(now))
        t = IncHour(t, 24);
    while (!r.Days[static_cast<std::size_t>(DayMaskIndex(t))])
        t = IncHour(t, 24);
    r.Time = t;
    return true;
}

bool ProjectRecurring(TAlarms& r, TDateTime now)
{
    AlarmKey k{r.Recurring, r.Time, r.Days};
    const bool projected = ProjectRecurring(k, now);
    r.Time = k.Time;
    return projected;
}

NextAlarmChooser::NextAlarmChooser(TDateTime now)
    : now_(now), horizon_(IncHour(now, AlarmHorizonHours))
{}

TAlarms NextAlarmChooser::Seen::Record() const
{
    TAlarms r = Kept ? DecodeRecord(Kept->data()) : Bytes ? DecodeRecord(Bytes) : *Full;
    r.Recurring = Key.Recurring;
    r.Time = Key.Time;
    r.Days = Key.Days;
    return r;
}

std::optional<AlarmKey> NextAlarmChooser::Consider(AlarmKey& key, std::size_t index)
{
    // A damaged time names no moment at all: it can never ring.
    bool past = false;
    if (IsDamagedTime(key.Time))
        past = true;
    else if (key.Recurring)
        // A recurring record without a weekday never comes round: treat it as a
        // one-time alarm whose moment has passed.
        past = !ProjectRecurring(key, now_);
    else
        // A moment equal to now is over too: as the file's first record it would
        // otherwise stand as a candidate no later alarm can beat.
        past = now_ >= key.Time;

    if (!next_) {
        // The first record is the candidate even when it is over; then it only
        // stands for the horizon, and later records must beat that.
        nextIndex_ = index;
        AlarmKey first = key;
        if (past)
            first.Time = horizon_;
        return first;
    }
    if (!past && key.Time < next_->Key.Time && now_ < key.Time) {
        nextIndex_ = index;
        return key;
    }
    return std::nullopt;
}

void NextAlarmChooser::Add(TAlarms record, std::size_t index)
{
    AlarmKey key{record.Recurring, record.Time, record.Days};
    if (const auto candidate = Consider(key, index))
        next_ = Seen{*candidate, nullptr, record, std::nullopt};
    last_ = Seen{key, nullptr, std::move(record), std::nullopt};
}

void NextAlarmChooser::AddBytes(const std::uint8_t* bytes, std::size_t index)
{
    AlarmKey key = DecodeKey(bytes);
    if (const auto candidate = Consider(key, index))
        next_ = Seen{*candidate, bytes, std::nullopt, std::nullopt};
    // Every record of the file passes here: the last one is kept by pointing at
    // it, in place, rather than by building a whole new one each time.
    if (!last_)
        last_.emplace();
    last_->Key = key;
    last_->Bytes = bytes;
    last_->Full.reset();
    last_->Kept.reset();
}

void NextAlarmChooser::KeepBytes()
{
    for (auto* seen : {&next_, &last_}) {
        if (*seen && (*seen)->Bytes) {
            RecordBytes copy;
            std::memcpy(copy.data(), (*seen)->Bytes, RecordSize);
            (*seen)->Kept = copy;
            (*seen)->Bytes = nullptr;
        }
    }
}

std::optional<TAlarms> NextAlarmChooser::LastRead() const
{
    if (!last_)
        return std::nullopt;
    return last_->Record();
}

NextChoice NextAlarmChooser::Finish(const TAlarms& working) const
{
    NextChoice c;
    if (next_) {
        c.NextAlarm = next_->Record();
        c.Index = nextIndex_;
    } else {
        c.NextAlarm = working;
        c.NextAlarm.Time = horizon_;
        c.NextAlarm.Recurring = false;
    }
    const TDateTime t = c.NextAlarm.Time;
    if (now_ >= t || t >= horizon_) {
        c.NextDue = horizon_;
        c.Capped = true;
    } else {
        c.NextDue = t;
    }
    return c;
}

ScanOutcome ScanAlarmFile(const std::string& path, TDateTime now, ScanOpen open,
                          const TAlarms& working)
{
    NextAlarmChooser chooser(now);
    ScanOutcome out;
    out.File = ScanRecordBytes(
        path, open, [&](const std::uint8_t* bytes, std::size_t i) { chooser.AddBytes(bytes, i); },
        [&] { chooser.KeepBytes(); });
    out.Choice = chooser.Finish(working);
    // With no record read, the working record is what stood in for one.
    out.Working = chooser.LastRead() ? *chooser.LastRead() : out.Choice.NextAlarm;
    return out;
}

std::int64_t ArmIntervalMs(TDateTime nextDue, TDateTime now)
{
    return MilliSecondsBetween(nextDue, now);
}

std::int64_t InstantIntervalMs(const Clock& clock, TDateTime nextDue, TDateTime now)
{
    const std::int64_t d = clock.ToInstantMs(nextDue) - clock.ToInstantMs(now);
    return d < 0 ? -d : d;
}

bool IsExistingFile(const std::string& pathUtf8)
{
    if (pathUtf8.empty())
        return false;
    std::error_code ec;
    const auto st = std::filesystem::status(std::filesystem::path(pathUtf8), ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

} // namespace tindra
