#include "AlarmTimer.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace tindra {

TAlarmTimer::TAlarmTimer(QObject* parent, Backend backend,
                         std::function<std::int64_t()> wallClockMs)
    : QObject(parent), now_(std::move(wallClockMs))
{
    if (!now_)
        now_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
#ifdef Q_OS_LINUX
    if (backend == Backend::Best) {
        fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ >= 0) {
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, &TAlarmTimer::OnTimerFd);
        }
    }
#else
    Q_UNUSED(backend);
#endif
    if (fd_ < 0) {
        poll_ = new QTimer(this);
        poll_->setSingleShot(true);
        poll_->setTimerType(Qt::PreciseTimer);
        connect(poll_, &QTimer::timeout, this, &TAlarmTimer::Recheck);
    }
}

TAlarmTimer::~TAlarmTimer()
{
#ifdef Q_OS_LINUX
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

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
#ifdef Q_OS_LINUX
    if (fd_ >= 0) {
        itimerspec when{};
        // Zero would disarm: a deadline at the epoch itself still fires at once.
        const std::int64_t at = std::max<std::int64_t>(deadline_, 1);
        when.it_value.tv_sec = static_cast<time_t>(at / 1000);
        when.it_value.tv_nsec = static_cast<long>(at % 1000) * 1'000'000L;
        ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
        return;
    }
#endif
    const std::int64_t left = deadline_ - now_();
    poll_->start(static_cast<int>(std::clamp<std::int64_t>(left, 0, PollMs)));
}

void TAlarmTimer::Disarm()
{
#ifdef Q_OS_LINUX
    if (fd_ >= 0) {
        const itimerspec off{};
        ::timerfd_settime(fd_, 0, &off, nullptr);
        return;
    }
#endif
    poll_->stop();
}

void TAlarmTimer::OnTimerFd()
{
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        // The clock was set. The deadline is a wall-clock moment, so arm it again
        // as it stands: if the clock jumped past it, it fires at once.
        if (enabled_)
            Arm();
        emit ClockChanged();
        return;
    }
    if (n != static_cast<ssize_t>(sizeof expirations) || !enabled_)
        return;
    Fire();
#endif
}

void TAlarmTimer::Recheck()
{
    if (!enabled_ || fd_ >= 0)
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
