// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmTimer.h"

#include "AlarmTimerWake.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

namespace tindra {

TAlarmTimer::TAlarmTimer(QObject* parent, Backend backend,
                         std::function<std::int64_t()> wallClockMs)
    : QObject(parent), now_(std::move(wallClockMs))
{
    if (!now_)
        now_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (backend == Backend::Best) {
        wake_ = MakeWallClockWake(
            this,
            [this] {
                if (enabled_)
                    Fire();
            },
            [this] { OnClockSet(); });
    }
    if (!wake_) {
        poll_ = new QTimer(this);
        poll_->setSingleShot(true);
        poll_->setTimerType(Qt::PreciseTimer);
        connect(poll_, &QTimer::timeout, this, &TAlarmTimer::Recheck);
    }
}

TAlarmTimer::~TAlarmTimer() = default;

void TAlarmTimer::SetInterval(std::int64_t ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_) {
        deadline_ = now_() + interval_;
        Arm();
    }
}

void TAlarmTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_ && interval_ > 0) {
        deadline_ = now_() + interval_;
        Arm();
    } else {
        Disarm();
    }
}

void TAlarmTimer::Arm()
{
    if (wake_) {
        wake_->Arm(deadline_);
        return;
    }
    const std::int64_t left = deadline_ - now_();
    poll_->start(static_cast<int>(std::clamp<std::int64_t>(left, 0, PollMs)));
}

void TAlarmTimer::Disarm()
{
    if (wake_)
        wake_->Disarm();
    else
        poll_->stop();
}

void TAlarmTimer::OnClockSet()
{
    // The deadline is a wall-clock moment, so arm it again as it stands: if the
    // clock jumped past it, it fires at once.
    if (enabled_)
        Arm();
    emit ClockChanged();
}

void TAlarmTimer::Recheck()
{
    if (!enabled_ || wake_)
        return;
    if (now_() >= deadline_)
        Fire();
    else
        Arm();
}

void TAlarmTimer::Fire()
{
    // Periodic like any timer: the next deadline is one interval after this one,
    // or one interval from now when we woke late (after a sleep), so that a
    // long sleep gives one firing, not one for every interval missed.
    const std::int64_t now = now_();
    deadline_ += interval_;
    if (deadline_ <= now)
        deadline_ = now + interval_;
    Arm();
    emit Timer();
}

} // namespace tindra
