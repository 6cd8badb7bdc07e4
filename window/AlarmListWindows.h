// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two lists beside the alarm window: "Tindra Alarms", made when
// it is asked for, kept current while it shows and let go when it closes, and
// "Missed Alarms", which gathers what fell due unseen until the user closes
// it.

#include "AlarmSource.h"
#include "AlarmsWindow.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "MissedAlarmsWindow.h"

#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

namespace tindra {

class AlarmScheduler;
class CalendarSync;
class Ringer;
class RingSequence;

class AlarmListWindows final : public QObject
{
    Q_OBJECT
public:
    AlarmListWindows(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                     QObject* parent = nullptr);
    ~AlarmListWindows() override;

    // Shows "Tindra Alarms" on top, read afresh.
    void ShowAlarms();
    // Shows these in "Missed Alarms", after any it still shows.
    void ShowMissed(const std::vector<Occurrence>& missed);
    // "Tindra Alarms" shows what has just changed, while it shows; the same
    // change told twice (by the program and by the watcher) is read once.
    void RefreshShown();
    // What fell due unseen is shown as Missed, and "Tindra Alarms" shows
    // what the arming and the ring have just changed.
    void Follow(const RingSequence& sequence, const AlarmScheduler& scheduler,
                const Ringer& ringer);
    // Where the Calendars part adds and syncs the calendars of servers.
    void UseSync(CalendarSync* sync) { sync_ = sync; }
    // The ring's length the list offers to choose.
    void ShowRingMinutes(int minutes);

    AlarmsWindow* Alarms() const { return alarms_.get(); }
    MissedAlarmsWindow* Missed() const { return missed_.get(); }

signals:
    // The user changed alarms in the list.
    void AlarmsChanged();
    // The user asked to change this alarm in the alarm window.
    void ChangeRequested(const tindra::Occurrence& alarm);
    void RingMinutesChosen(int minutes);

private:
    AlarmSources& sources_;
    const Clock& clock_;
    ErrorBox& errors_;
    std::unique_ptr<AlarmsWindow> alarms_;
    std::unique_ptr<MissedAlarmsWindow> missed_;
    int ringMinutes_ = 0;
    QByteArray geometry_; // where "Tindra Alarms" was when it closed
    CalendarSync* sync_ = nullptr;
};

} // namespace tindra
