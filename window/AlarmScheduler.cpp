// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmScheduler.h"

#include "HandledMark.h"
#include "NextAlarm.h"

#include <algorithm>

namespace tindra {

AlarmScheduler::AlarmScheduler(const Clock& clock, const AlarmSources& sources, QObject* parent)
    : QObject(parent), clock_(clock), sources_(sources)
{
    connect(&Timer1_, &TAlarmTimer::Timer, this, &AlarmScheduler::Timer);
}

void AlarmScheduler::SetHandledMarkFile(std::string path)
{
    handledMark_ = std::move(path);
    handled_ = ReadHandledMark(handledMark_);
}

void AlarmScheduler::Scan()
{
    Next_ = sources_.Next(clock_.Now());
    NextAlarm_ = Next_.Alarm.value_or(Occurrence{});
}

void AlarmScheduler::Take(const Occurrence& alarm)
{
    Next_ = SourceNext{alarm, alarm.When, false};
    NextAlarm_ = alarm;
}

void AlarmScheduler::Arm()
{
    TimerAtHorizon_ = Next_.Capped;
    const TDateTime now = clock_.Now();
    // A moment already passed rings at once, not as far after now as it was before.
    const std::int64_t ms =
        EarlierThan(now, Next_.Due) ? InstantIntervalMs(clock_, Next_.Due, now) : 0;
    Timer1_.SetInterval(std::max<std::int64_t>(ms, 0));
    Timer1_.SetEnabled(true);
    Announce(Next_.Due);
}

void AlarmScheduler::ArmAfter(std::int64_t intervalMs)
{
    TimerAtHorizon_ = false;
    Timer1_.SetInterval(intervalMs);
    Timer1_.SetEnabled(true);
    // An interval request arms without a scan: its moment is the timer's own.
    Announce(WallClockAfter(clock_, clock_.Now(), intervalMs));
}

void AlarmScheduler::Disarm()
{
    if (!Timer1_.Enabled())
        return;
    Timer1_.SetEnabled(false);
    Announce(std::nullopt);
}

std::optional<std::int64_t> AlarmScheduler::AlarmDeadlineMs() const
{
    if (!Timer1_.Enabled() || TimerAtHorizon_)
        return std::nullopt;
    return Timer1_.Deadline();
}

void AlarmScheduler::Announce(std::optional<TDateTime> due)
{
    emit Armed(TimerAtHorizon_ ? std::nullopt : due);
}

void AlarmScheduler::MarkHandled(TDateTime upTo)
{
    handled_ = upTo;
    if (!handledMark_.empty())
        WriteHandledMark(handledMark_, upTo);
}

} // namespace tindra
