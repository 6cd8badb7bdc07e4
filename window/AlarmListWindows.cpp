// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmListWindows.h"

#include "AlarmScheduler.h"
#include "FreedMemory.h"
#include "RingSequence.h"
#include "Ringer.h"

#include <QPixmapCache>
#include <QTimer>

namespace tindra {

namespace {

void LetMemoryGo()
{
    // What Qt drew the list's gradients into, kept for a window that is gone.
    QPixmapCache::clear();
    // The heap keeps what a long list freed; handed back, the program is as
    // small as before it opened.
    GiveBackFreedMemory();
}

} // namespace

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
        if (!geometry_.isEmpty())
            alarms_->restoreGeometry(geometry_);
        // Nothing of the list is kept while it is closed: it is made again,
        // where it was, when it is next asked for.
        connect(alarms_.get(), &AlarmsWindow::Closed, this, [this] {
            geometry_ = alarms_->saveGeometry();
            QTimer::singleShot(0, this, [this] {
                if (alarms_ && !alarms_->isVisible()) {
                    alarms_.reset();
                    LetMemoryGo();
                }
            });
        });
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
        alarms_->RefreshIfChanged();
}

} // namespace tindra
