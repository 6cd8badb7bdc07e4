// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmScheduler.h"

#include "AlarmFile.h"
#include "AlarmList.h"
#include "HandledMark.h"

#include <algorithm>
#include <cerrno>

namespace tindra {

namespace {

// What keeps a scan from opening the file for writing, where reading would do.
bool RefusesWriting(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM || errorCode == EROFS;
}

} // namespace

AlarmScheduler::AlarmScheduler(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    connect(&Timer1_, &TAlarmTimer::Timer, this, &AlarmScheduler::Timer);
}

void AlarmScheduler::SetFiles(std::string alarmFile, std::string handledMark)
{
    alarmFile_ = std::move(alarmFile);
    handledMark_ = std::move(handledMark);
}

ScanOutcome AlarmScheduler::ScanForRinging() const
{
    try {
        return ScanAlarmFile(alarmFile_, clock_.Now(), ScanOpen::ReadWriteCreate, Alarms_);
    } catch (const EInOutError& e) {
        if (!RefusesWriting(e.ErrorCode()))
            throw;
    }
    return ScanAlarmFile(alarmFile_, clock_.Now(), ScanOpen::ReadOnly, Alarms_);
}

void AlarmScheduler::Scan()
{
    const ScanOutcome scan = ScanForRinging();
    AlarmFileWasNew_ = scan.File.Created;
    Alarms_ = scan.Working;
    NextAlarm_ = scan.Choice.NextAlarm;
    NextDue_ = scan.Choice.NextDue;
    NextDueCapped_ = scan.Choice.Capped;
    NextIndex_ = scan.Choice.Index;
    MarkHandled();
}

void AlarmScheduler::Arm()
{
    TimerAtHorizon_ = NextDueCapped_;
    const std::int64_t ms = InstantIntervalMs(clock_, NextDue_, clock_.Now());
    Timer1_.SetInterval(std::max<std::int64_t>(ms, 0));
    Timer1_.SetEnabled(true);
    Announce(NextDue_);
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

std::optional<TDateTime> AlarmScheduler::HandledMark() const
{
    return ReadHandledMark(handledMark_);
}

void AlarmScheduler::MarkHandled()
{
    if (handledMark_.empty())
        return;
    // Alarms that fell due during a ring and have not rung yet are not handled.
    const bool waiting = rung_ && !DueAfterRung().empty();
    WriteHandledMark(handledMark_, waiting ? rung_->Due : clock_.Now());
}

void AlarmScheduler::BeginRing()
{
    rung_ = Rung{NextDue_, NextIndex_};
    MarkHandled();
}

std::vector<ListedAlarm> AlarmScheduler::DueAfterRung() const
{
    std::vector<ListedAlarm> due;
    try {
        // From just before the one that rang, for alarms at the same moment
        // later in the file.
        due = OccurrencesBetween(ReadAlarmFile(alarmFile_), IncMilliSecond(rung_->Due, -1),
                                 clock_.Now());
    } catch (const std::exception&) {
        // The scan that follows says what is wrong with the file.
        return {};
    }
    // What comes after the alarm that rang, in ringing order.
    const auto rang = std::find_if(due.begin(), due.end(), [this](const ListedAlarm& a) {
        return a.When == rung_->Due && rung_->Index == a.Index;
    });
    if (rang != due.end())
        due.erase(due.begin(), rang + 1);
    else
        std::erase_if(due, [this](const ListedAlarm& a) { return !(rung_->Due < a.When); });
    return due;
}

bool AlarmScheduler::TakeDueDuringRing()
{
    if (!rung_)
        return false;
    const std::vector<ListedAlarm> due = DueAfterRung();
    if (due.empty()) {
        rung_.reset();
        return false;
    }
    const ListedAlarm& next = due.front();
    NextAlarm_ = next.Record;
    NextAlarm_.Time = next.When;
    NextDue_ = next.When;
    NextDueCapped_ = false;
    NextIndex_ = next.Index;
    BeginRing();
    return true;
}

} // namespace tindra
