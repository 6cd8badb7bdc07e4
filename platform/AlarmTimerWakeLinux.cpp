// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: a timerfd on the real-time clock, armed at an absolute moment, fires
// within milliseconds and reports a setting of the clock (TFD_TIMER_CANCEL_ON_SET).

#include "AlarmTimerWake.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <sys/timerfd.h>
#include <unistd.h>

namespace tindra {

namespace {

class TimerFdWake final : public WallClockWake
{
public:
    TimerFdWake(int fd, QObject* parent, std::function<void()> due, std::function<void()> clockSet)
        : fd_(fd), notifier_(fd, QSocketNotifier::Read, parent), due_(std::move(due)),
          clockSet_(std::move(clockSet))
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, parent, [this] { Read(); });
    }
    ~TimerFdWake() override { ::close(fd_); }

    void Arm(std::int64_t deadlineMs) override
    {
        itimerspec when{};
        // Zero would disarm: a deadline at the epoch itself still fires at once.
        const std::int64_t at = std::max<std::int64_t>(deadlineMs, 1);
        when.it_value.tv_sec = static_cast<time_t>(at / 1000);
        when.it_value.tv_nsec = static_cast<long>(at % 1000) * 1'000'000L;
        ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
    }

    void Disarm() override
    {
        const itimerspec off{};
        ::timerfd_settime(fd_, 0, &off, nullptr);
    }

private:
    void Read()
    {
        std::uint64_t expirations = 0;
        const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
        if (n < 0 && errno == ECANCELED)
            clockSet_();
        else if (n == static_cast<ssize_t>(sizeof expirations))
            due_();
    }

    int fd_;
    QSocketNotifier notifier_;
    std::function<void()> due_;
    std::function<void()> clockSet_;
};

} // namespace

std::unique_ptr<WallClockWake> MakeWallClockWake(QObject* parent, std::function<void()> due,
                                                 std::function<void()> clockSet)
{
    const int fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TimerFdWake>(fd, parent, std::move(due), std::move(clockSet));
}

} // namespace tindra
