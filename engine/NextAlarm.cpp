#include "NextAlarm.h"

#include <filesystem>
#include <system_error>

namespace tindra {

bool ProjectRecurring(TAlarms& r, TDateTime now)
{
    if (!r.AnyDay() || IsDamagedTime(r.Time))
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

NextAlarmChooser::NextAlarmChooser(TDateTime now)
    : now_(now), horizon_(IncHour(now, AlarmHorizonHours))
{}

void NextAlarmChooser::Add(TAlarms record, std::size_t index)
{
    // A recurring record without a weekday never comes round: treat it as a
    // one-time alarm whose moment has passed.
    // A damaged time names no moment at all: it can never ring.
    bool past = false;
    if (IsDamagedTime(record.Time))
        past = true;
    else if (record.Recurring)
        past = !ProjectRecurring(record, now_);
    else
        // A moment equal to now is over too: as the file's first record it would
        // otherwise stand as a candidate no later alarm can beat.
        past = now_ >= record.Time;

    if (!next_) {
        // The first record is the candidate even when it is over; then it only
        // stands for the horizon, and later records must beat that.
        TAlarms first = record;
        if (past)
            first.Time = horizon_;
        next_ = first;
        nextIndex_ = index;
    } else if (!past && record.Time < next_->Time && now_ < record.Time) {
        next_ = record;
        nextIndex_ = index;
    }
    last_ = std::move(record);
}

NextChoice NextAlarmChooser::Finish(const TAlarms& working) const
{
    NextChoice c;
    if (next_) {
        c.NextAlarm = *next_;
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
    out.File = ScanRecords(path, open, [&](const TAlarms& r, std::size_t i) { chooser.Add(r, i); });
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
