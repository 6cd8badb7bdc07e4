// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextAlarm.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tindra {

namespace {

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
    std::int64_t ms = 0;
    if (IsDamagedTime(k.Time) || !OccurrenceMs(DayBits(k.Days), k.Time, ms))
        return false;
    k.Time = FromMs(ms);
    return true;
}

bool RecurringProjector::OccurrenceMs(unsigned dayBits, TDateTime time, std::int64_t& ms) const
{
    if (dayBits == 0)
        return false;
    const std::int64_t timeOfDay = TimeOfDayMs(time);
    // An occurrence at exactly now is over, as a one-time moment equal to now is.
    const unsigned first = timeOfDay <= nowTime_ ? 1 : 0;
    const unsigned flag = todayFlag_ + first == 7 ? 0 : todayFlag_ + first;
    const std::int64_t day = today_ + first + DaysToTicked(dayBits, flag);
    ms = day * MSecsPerDay + timeOfDay;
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
    : now_(now), horizon_(IncHour(now, AlarmHorizonHours)), projector_(now), weighInMs_(now >= 0.0)
{}

TAlarms NextAlarmChooser::Seen::Record() const
{
    TAlarms r = Kept ? DecodeRecord(Kept->data()) : *Full;
    r.Recurring = Key.Recurring;
    r.Time = Key.Time;
    r.Days = Key.Days;
    return r;
}

std::optional<AlarmKey> NextAlarmChooser::Consider(AlarmKey key, std::size_t index)
{
    // A damaged time names no moment at all: it can never ring.
    bool past = false;
    if (IsDamagedTime(key.Time))
        past = true;
    else if (key.Recurring)
        // A recurring record without a weekday never comes round: treat it as a
        // one-time alarm whose moment has passed.
        past = !projector_.Project(key);
    else
        // A moment equal to now is over too: as the file's first record it would
        // otherwise stand as a candidate no later alarm can beat.
        past = now_ >= key.Time;

    if (!next_) {
        // The first record is the candidate even when it is over; then it only
        // stands for the horizon, and later records must beat that.
        nextIndex_ = index;
        if (past)
            key.Time = horizon_;
        return key;
    }
    if (!past && key.Time < next_->Key.Time && now_ < key.Time) {
        nextIndex_ = index;
        return key;
    }
    return std::nullopt;
}

bool NextAlarmChooser::MayBeat(const std::uint8_t* bytes) const
{
    const TDateTime t = RecordTime(bytes);
    if (!RecordRecurring(bytes))
        // Both comparisons are false for a NaN; Consider passes over any other
        // damaged time.
        return now_ < t && t < nextTime_;
    if (IsDamagedTime(t))
        return false;
    if (!weighInMs_)
        return true;
    // Later than the candidate in whole milliseconds is later as a moment too.
    // An equal count projects to the candidate's own whole millisecond, which
    // beats it only when the candidate lies past that millisecond: a file of
    // weekly alarms at one time of day ties at every record, and earlier
    // records win ties, so those are passed over here without being decoded.
    std::int64_t ms = 0;
    return projector_.OccurrenceMs(RecordDayBits(bytes), t, ms) &&
           (ms < nextMs_ || (ms == nextMs_ && tieMayBeat_));
}

void NextAlarmChooser::SetNext(const AlarmKey& key, std::optional<TAlarms> full)
{
    next_ = Seen{key, std::move(full), std::nullopt};
    nextTime_ = key.Time;
    nextMs_ = ToMs(key.Time);
    tieMayBeat_ = FromMs(nextMs_) < nextTime_;
}

void NextAlarmChooser::Add(TAlarms record, std::size_t index)
{
    const AlarmKey key{record.Recurring, record.Time, record.Days};
    if (const auto candidate = Consider(key, index))
        SetNext(*candidate, record);
    last_ = Seen{key, std::move(record), std::nullopt};
}

void NextAlarmChooser::AddBlock(const std::uint8_t* records, std::size_t count,
                                std::size_t firstIndex)
{
    if (count == 0)
        return;
    const std::uint8_t* chosen = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = records + i * RecordSize;
        if (next_ && !MayBeat(bytes))
            continue;
        if (const auto candidate = Consider(DecodeKey(bytes), firstIndex + i)) {
            SetNext(*candidate, std::nullopt);
            chosen = bytes;
        }
    }
    // The block's buffer is used again for the next one: what the choice still
    // needs of it is copied, once a block rather than at every record.
    const auto copy = [](const std::uint8_t* bytes) {
        RecordBytes kept;
        std::memcpy(kept.data(), bytes, RecordSize);
        return kept;
    };
    if (chosen)
        next_->Kept = copy(chosen);
    const std::uint8_t* last = records + (count - 1) * RecordSize;
    last_ = Seen{DecodeKey(last), std::nullopt, copy(last)};
}

std::optional<TAlarms> NextAlarmChooser::LastRead() const
{
    if (!last_)
        return std::nullopt;
    TAlarms r = last_->Record();
    AlarmKey k{r.Recurring, r.Time, r.Days};
    if (k.Recurring && projector_.Project(k))
        r.Time = k.Time;
    return r;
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
    out.File = ScanRecordBytes(path, open,
                               [&](const std::uint8_t* records, std::size_t count,
                                   std::size_t first) { chooser.AddBlock(records, count, first); });
    out.Choice = chooser.Finish(working);
    // With no record read, the working record is what stood in for one.
    const std::optional<TAlarms> last = chooser.LastRead();
    out.Working = last ? *last : out.Choice.NextAlarm;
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
