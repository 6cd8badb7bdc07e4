// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which alarm rings next and when: the scan of the alarm file, the choice, the
// alarm timer (Timer1) armed for it, the 576-hour horizon, and the mark of up to
// which moment alarms have been dealt with. Everything that wants to know when
// the next alarm rings (the tray, the wake from suspend) follows Armed.

#include "AlarmList.h"
#include "AlarmRecord.h"
#include "AlarmTimer.h"
#include "Clock.h"
#include "NextAlarm.h"
#include "TDateTime.h"

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindra {

class AlarmScheduler final : public QObject
{
    Q_OBJECT
public:
    explicit AlarmScheduler(const Clock& clock, QObject* parent = nullptr);

    // The files it reads and writes; set once the data folder is known.
    void SetFiles(std::string alarmFile, std::string handledMark);

    // Scans the alarm file and chooses the next alarm; the timer is left as it
    // is. Reading is all a scan needs: an alarm file or data folder the user
    // made read-only still rings every alarm; only adding one needs writing.
    void Scan();
    // Arms Timer1 for NextDue, in the real time until then, so that a
    // daylight-saving change in between does not move the alarm.
    void Arm();
    // Arms Timer1 after an interval, for an alarm the caller has just set.
    void ArmAfter(std::int64_t intervalMs);
    // Ends the count: the alarm it was for rings now, or the program stops.
    void Disarm();

    const TAlarmTimer& Timer1() const { return Timer1_; }
    bool IsArmed() const { return Timer1_.Enabled(); }
    // Timer1 runs to the horizon and rings nothing when it fires: nothing was
    // due within it, so the file is to be looked at again then.
    bool AtHorizon() const { return TimerAtHorizon_; }
    // NextDue is the horizon, not an alarm's moment.
    bool NextDueCapped() const { return NextDueCapped_; }
    TDateTime NextDue() const { return NextDue_; }
    const TAlarms& NextAlarm() const { return NextAlarm_; }
    bool AlarmFileWasNew() const { return AlarmFileWasNew_; }
    // When Timer1 rings an alarm, on the wall clock (ms since the epoch); none
    // while it is disarmed or only runs to the horizon.
    std::optional<std::int64_t> AlarmDeadlineMs() const;

    // The moment up to which alarms were handled, as the last run left it.
    std::optional<TDateTime> HandledMark() const;
    // Up to now, or while an alarm rings up to that alarm's moment: what fell
    // due during a ring is not handled before it has rung.
    void MarkHandled();

    // NextAlarm begins to ring.
    void BeginRing();
    // After a ring: the first alarm that fell due after the one that rang, up
    // to now, becomes NextAlarm and begins to ring, so that one after another
    // they all ring before the timer is armed for what lies ahead. False when
    // none did; the rings are over then.
    bool TakeDueDuringRing();

signals:
    // After every arming and disarming: the moment Timer1 will ring an alarm,
    // or none when it is disarmed or runs only to the horizon.
    void Armed(std::optional<tindra::TDateTime> alarmDue);
    // Timer1 fired.
    void Timer();

private:
    ScanOutcome ScanForRinging() const;
    // Every alarm due after the one that rang, up to now, in ringing order.
    std::vector<ListedAlarm> DueAfterRung() const;
    void Announce(std::optional<TDateTime> due);

    const Clock& clock_;
    std::string alarmFile_;
    std::string handledMark_;
    TAlarmTimer Timer1_;
    TAlarms Alarms_; // the scan's working record
    TAlarms NextAlarm_;
    TDateTime NextDue_ = 0.0;
    std::optional<std::size_t> NextIndex_; // NextAlarm's place in the file
    bool NextDueCapped_ = false;
    // The alarm that rings, or rang last while others may be waiting.
    struct Rung
    {
        TDateTime Due;
        std::optional<std::size_t> Index;
    };
    std::optional<Rung> rung_;
    bool TimerAtHorizon_ = false;
    bool AlarmFileWasNew_ = false;
};

} // namespace tindra
