// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmWake.h"

#include "AlarmScheduler.h"
#include "Ringer.h"
#include "SleepInhibitor.h"
#include "WakeHelper.h"

#include <QTimer>
#include <algorithm>

namespace tindra {

AlarmWake::AlarmWake(const Clock& clock, WakeHelper& helper, SleepInhibitor& inhibitor,
                     TAlarmTimer::Backend leadBackend, QObject* parent)
    : QObject(parent), clock_(clock), helper_(helper), inhibitor_(inhibitor),
      lead_(nullptr, leadBackend, [this] { return clock_.ToInstantMs(clock_.Now()); })
{
    connect(&lead_, &TAlarmTimer::Timer, this, &AlarmWake::LeadReached);
}

AlarmWake::~AlarmWake() = default;

void AlarmWake::Follow(const AlarmScheduler& scheduler, const Ringer& ringer)
{
    connect(&scheduler, &AlarmScheduler::Armed, this, &AlarmWake::AlarmArmed);
    connect(&ringer, &Ringer::RingingChanged, this, &AlarmWake::RingingChanged);
}

void AlarmWake::Start()
{
    if (on_)
        helper_.Start();
}

void AlarmWake::AlarmArmed(std::optional<TDateTime> alarmDue)
{
    if (!on_)
        return;
    const std::int64_t nowMs = clock_.ToInstantMs(clock_.Now());
    alarmMs_.reset();
    wakeMs_.reset();
    lead_.SetEnabled(false);
    if (alarmDue) {
        alarmMs_ = clock_.ToInstantMs(*alarmDue);
        const std::int64_t leadMs = *alarmMs_ - WakeLeadMs;
        // An alarm set within the lead still wakes the computer: at its own moment.
        wakeMs_ = leadMs > nowMs ? leadMs : *alarmMs_;
        if (leadMs > nowMs) {
            lead_.SetInterval(leadMs - nowMs);
            lead_.SetEnabled(true);
        }
    }
    helper_.WakeAt(wakeMs_);
    HoldWhileDue();
}

void AlarmWake::RingingChanged(bool ringing)
{
    if (!on_)
        return;
    ringing_ = ringing;
    HoldWhileDue();
}

void AlarmWake::LeadReached()
{
    lead_.SetEnabled(false);
    HoldWhileDue();
}

// Held from the lead until the ring ends; an alarm armed after a ring that is
// due already keeps it.
bool AlarmWake::Wanted() const
{
    return ringing_ || (alarmMs_ && !lead_.Enabled());
}

void AlarmWake::HoldWhileDue()
{
    if (Wanted()) {
        inhibitor_.Take();
        return;
    }
    // Given back once the step that ended the ring is over: an alarm that fell
    // due during the ring rings right after it, and keeps the lock without a
    // moment in which the computer may sleep.
    if (releasePending_)
        return;
    releasePending_ = true;
    QTimer::singleShot(0, this, [this] {
        releasePending_ = false;
        if (!Wanted())
            inhibitor_.Release();
    });
}

WakeStatus AlarmWake::Status() const
{
    WakeStatus status;
    if (!on_) {
        status.state = WakeState::TurnedOff;
        return status;
    }
    status.detail = helper_.Problem().toStdString();
    switch (helper_.CurrentState()) {
    case WakeHelper::State::Missing:
        status.state = WakeState::NoHelper;
        return status;
    case WakeHelper::State::NoCapability:
        status.state = WakeState::NoCapability;
        return status;
    case WakeHelper::State::Ended:
        status.state = WakeState::HelperEnded;
        return status;
    case WakeHelper::State::NotStarted:
    case WakeHelper::State::Starting:
        status.state = alarmMs_ ? WakeState::Starting : WakeState::NoAlarm;
        return status;
    case WakeHelper::State::Running:
        break;
    }
    if (!alarmMs_) {
        status.state = WakeState::NoAlarm;
        return status;
    }
    status.state = WakeState::Waking;
    status.alarmMs = *alarmMs_;
    status.wakeMs = helper_.Armed().value_or(*wakeMs_);
    return status;
}

} // namespace tindra
