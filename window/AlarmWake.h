// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waking the computer for the next alarm: each arming of the alarm timer is
// passed on to the wake helper as an instant a short lead before the alarm,
// and from that lead until the ring ends a sleep lock keeps the computer
// awake. The program's own timer still rings at the alarm's moment.

#include "AlarmTimer.h"
#include "Clock.h"
#include "TDateTime.h"
#include "Wake.h"

#include <QObject>
#include <optional>

namespace tindra {

class AlarmScheduler;
class Ringer;
class WakeHelper;
class SleepInhibitor;

class AlarmWake final : public QObject
{
    Q_OBJECT
public:
    // The lead is kept on the clock's wall clock; tests poll a fixed one.
    AlarmWake(const Clock& clock, WakeHelper& helper, SleepInhibitor& inhibitor,
              TAlarmTimer::Backend leadBackend = TAlarmTimer::Backend::Best,
              QObject* parent = nullptr);
    ~AlarmWake() override;

    // The setting; turned off, the helper is never started and nothing is held.
    void SetTurnedOn(bool on) { on_ = on; }
    bool TurnedOn() const { return on_; }
    // Starts the helper, once the tray icon is shown.
    void Start();

    // The computer wakes for the alarm the scheduler's Timer1 will ring, and
    // for nothing else, and stays awake until the ringer's ring ends.
    void Follow(const AlarmScheduler& scheduler, const Ringer& ringer);
    // The alarm timer was armed to ring an alarm at this moment, or disarmed
    // (none: nothing rings, or it only runs on to look again later).
    void AlarmArmed(std::optional<TDateTime> alarmDue);
    // An alarm started or stopped ringing.
    void RingingChanged(bool ringing);

    // What `tindra-alarms wake` is told.
    WakeStatus Status() const;
    // Runs out at the lead before the armed alarm.
    TAlarmTimer& LeadTimer() { return lead_; }

private:
    void LeadReached();
    bool Wanted() const;
    void HoldWhileDue();

    const Clock& clock_;
    WakeHelper& helper_;
    SleepInhibitor& inhibitor_;
    bool on_ = true;
    bool ringing_ = false;
    bool releasePending_ = false;
    std::optional<std::int64_t> alarmMs_;
    std::optional<std::int64_t> wakeMs_;
    // Kept on the wall clock, so that it reaches the lead after a sleep too.
    TAlarmTimer lead_;
};

} // namespace tindra
