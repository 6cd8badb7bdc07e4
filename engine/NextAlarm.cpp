// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextAlarm.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tindra {

namespace {

// The weekday flags as bits, Sunday the lowest: each flag's byte (0 or 1) is
// multiplied up to its own bit of the top byte, none overlapping.
unsigned DayBits(const DayMask& days)
{
    static_assert(sizeof(DayMask) == 7);
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, days.data(), sizeof(DayMask));
    return static_cast<unsigned>((bytes * 0x0102040810204000u) >> 56);
}

// Days from the weekday at flag index `from` to the first ticked one, 0..6;
// bits must tick at least one day.
int DaysToTicked(unsigned bits, unsigned from)
{
    const unsigned turned = ((bits >> from) | (bits << (7 - from))) & 0x7Fu;
    return std::countr_zero(turned);
}

} // namespace

RecurringProjector::RecurringProjector(TDateTime now)
    : today_((ToMs(now) - TimeOfDayMs(now)) / MSecsPerDay), nowTime_(TimeOfDayMs(now)),
      todayFlag_(static_cast<unsigned>(DayMaskIndex(now)))
{}

bool RecurringProjector::Project(AlarmKey& k) const
{
    return !IsDamagedTime(k.Time) && ProjectUndamaged(k);
}

bool RecurringProjector::ProjectUndamaged(AlarmKey& k) const
{
    const unsigned bits = DayBits(k.Days);
    if (bits == 0)
        return false;
    const std::int64_t time = TimeOfDayMs(k.Time);
    // An occurrence at exactly now is over, as a one-time moment equal to now is.
    const unsigned first = time <= nowTime_ ? 1 : 0;
    const unsigned flag = todayFlag_ + first == 7 ? 0 : todayFlag_ + first;
    const std::int64_t day = today_ + first + DaysToTicked(bits, flag);
    k.Time = FromMs(day * MSecsPerDay + time);
    return true;
}

bool ProjectRecurring(AlarmKey& r, TDateTime now)
{
    return RecurringProjector(now).Project(r);
}

bool ProjectRecurring(TAlarms& r, TDateTime now)
{
    AlarmKey k{r.Recurring, r.Time, r.Days};
    const bool projected = ProjectRecurring(k, now);
    r.Time = k.Time;
    return projected;
}

NextAlarmChooser::NextAlarmChooser(TDateTime now)
    : now_(now), horizon_(IncHour(now, AlarmHorizonHours)), projector_(now)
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
        past = !projector_.ProjectUndamaged(key);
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
        last_ = Seen{};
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
