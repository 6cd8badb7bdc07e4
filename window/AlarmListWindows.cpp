// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmListWindows.h"

#include "AlarmScheduler.h"
#include "RingSequence.h"
#include "Ringer.h"

namespace tindra {

AlarmListWindows::AlarmListWindows(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                                   QObject* parent)
    : QObject(parent), sources_(sources), clock_(clock), errors_(errors)
{}

AlarmListWindows::~AlarmListWindows() = default;

void AlarmListWindows::Follow(const RingSequence& sequence, const AlarmScheduler& scheduler,
                              const Ringer& ringer)
{
    connect(&sequence, &RingSequence::Missed, this, &AlarmListWindows::ShowMissed);
    connect(&scheduler, &AlarmScheduler::Armed, this, &AlarmListWindows::RefreshShown);
    connect(&ringer, &Ringer::RingingChanged, this, &AlarmListWindows::RefreshShown);
}

void AlarmListWindows::ShowRingMinutes(int minutes)
{
    ringMinutes_ = minutes;
    if (alarms_)
        alarms_->ShowRingMinutes(minutes);
}

void AlarmListWindows::ShowAlarms()
{
    if (!alarms_) {
        alarms_ = std::make_unique<AlarmsWindow>(sources_, clock_, errors_);
        connect(alarms_.get(), &AlarmsWindow::AlarmsChanged, this,
                &AlarmListWindows::AlarmsChanged);
        connect(alarms_.get(), &AlarmsWindow::ChangeRequested, this,
                &AlarmListWindows::ChangeRequested);
        alarms_->ShowRingMinutes(ringMinutes_);
        alarms_->UseSync(sync_);
        connect(alarms_.get(), &AlarmsWindow::RingMinutesChosen, this, [this](int minutes) {
            ringMinutes_ = minutes;
            emit RingMinutesChosen(minutes);
        });
    }
    RefreshShown();
    alarms_->show();
    alarms_->raise();
    alarms_->activateWindow();
}

void AlarmListWindows::ShowMissed(const std::vector<Occurrence>& missed)
{
    if (missed_ && missed_->isVisible())
        missed_->Add(missed);
    else
        missed_ = std::make_unique<MissedAlarmsWindow>(missed);
    missed_->show();
    missed_->raise();
}

void AlarmListWindows::RefreshShown()
{
    if (alarms_ && alarms_->isVisible())
        alarms_->Refresh();
}

} // namespace tindra
