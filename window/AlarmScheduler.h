// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which alarm rings next and when: the choice among the sources, the alarm
// timer (Timer1) armed for it, the 576-hour horizon, and the mark of up to
// which moment alarms have been dealt with. Everything that wants to know when
// the next alarm rings (the tray, the wake from suspend) follows Armed.

#include "AlarmSource.h"
#include "AlarmTimer.h"
#include "Clock.h"
#include "TDateTime.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

namespace tindra {

class AlarmScheduler final : public QObject
{
    Q_OBJECT
public:
    AlarmScheduler(const Clock& clock, const AlarmSources& sources, QObject* parent = nullptr);

    // Where the handled mark is kept; set once the data folder is known. The
    // mark the last run left is read then.
    void SetHandledMarkFile(std::string path);

    // Asks the sources for the next alarm; the timer is left as it is.
    void Scan();
    // This alarm rings next, at its own moment; one whose moment has passed
    // rings as soon as the timer is armed.
    void Take(const Occurrence& alarm);
    // Arms Timer1 for NextDue, in the real time until then, so that a
    // daylight-saving change in between does not move the alarm.
    void Arm();
    // Arms Timer1 after an interval, for an alarm the caller has just set.
    void ArmAfter(std::int64_t intervalMs);
    // Ends the count: the alarm it was for rings now, or the program stops.
    void Disarm();

    const AlarmSources& Sources() const { return sources_; }
    const TAlarmTimer& Timer1() const { return Timer1_; }
    bool IsArmed() const { return Timer1_.Enabled(); }
    // Timer1 runs to the horizon and rings nothing when it fires: nothing was
    // due within it, so the sources are to be asked again then.
    bool AtHorizon() const { return TimerAtHorizon_; }
    // NextDue is the horizon, not an alarm's moment.
    bool NextDueCapped() const { return Next_.Capped; }
    TDateTime NextDue() const { return Next_.Due; }
    // The alarm that rings next, or what stands in for one at the horizon.
    const Occurrence& NextAlarm() const { return NextAlarm_; }
    // When Timer1 rings an alarm, on the wall clock (ms since the epoch); none
    // while it is disarmed or only runs to the horizon.
    std::optional<std::int64_t> AlarmDeadlineMs() const;

    // The moment up to which alarms were handled: as the last run left it
    // until the first MarkHandled, then the last one marked.
    std::optional<TDateTime> HandledMark() const { return handled_; }
    void MarkHandled(TDateTime upTo);

signals:
    // After every arming and disarming: the moment Timer1 will ring an alarm,
    // or none when it is disarmed or runs only to the horizon.
    void Armed(std::optional<tindra::TDateTime> alarmDue);
    // Timer1 fired.
    void Timer();

private:
    void Announce(std::optional<TDateTime> due);

    const Clock& clock_;
    const AlarmSources& sources_;
    std::string handledMark_;
    std::optional<TDateTime> handled_;
    TAlarmTimer Timer1_;
    SourceNext Next_;
    Occurrence NextAlarm_;
    bool TimerAtHorizon_ = false;
};

} // namespace tindra
