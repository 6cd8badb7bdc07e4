// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm timer: a timer with the familiar interval/enabled surface that fires
// at a moment on the wall clock rather than after an amount of elapsed time.
// Qt's timers count on the monotonic clock, which stops while the machine
// sleeps and ignores the system clock being set; an alarm clock must ring when
// the wall clock says so. Where the system can wake us at a wall-clock moment
// (a timerfd on Linux, see AlarmTimerWake.h) there is no polling and we learn
// when the clock is set; elsewhere the deadline is re-checked at least every
// 30 seconds.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace tindra {

class WallClockWake;

class TAlarmTimer : public QObject
{
    Q_OBJECT
public:
    enum class Backend
    {
        Best,    // the system's wall-clock wake where it has one, else polling
        Polling, // re-check the wall clock; what non-Linux systems use
    };
    // wallClockMs: milliseconds since the Unix epoch; defaults to the system clock.
    explicit TAlarmTimer(QObject* parent = nullptr, Backend backend = Backend::Best,
                         std::function<std::int64_t()> wallClockMs = {});
    ~TAlarmTimer() override;

    std::int64_t Interval() const { return interval_; }
    // As with any timer: a new interval restarts the count while enabled.
    void SetInterval(std::int64_t ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Where the next firing lies on the wall clock (ms since the epoch).
    std::int64_t Deadline() const { return deadline_; }
    // Whether the system wakes us at the deadline (no polling).
    bool UsesWallClockWake() const { return wake_ != nullptr; }

    // Longest wait between two looks at the wall clock when polling.
    static constexpr int PollMs = 30'000;

signals:
    // Fires at every deadline while enabled; the next deadline is one interval on.
    void Timer();
    // The system clock was set; the deadline stays where it is on the wall clock.
    void ClockChanged();

public slots:
    // For the polling backend: look at the wall clock now (tests step a fake one).
    void Recheck();

private:
    void Arm();
    void Disarm();
    void OnClockSet();
    void Fire();

    std::function<std::int64_t()> now_;
    std::int64_t interval_ = 1000;
    bool enabled_ = false;
    std::int64_t deadline_ = 0;
    std::unique_ptr<WallClockWake> wake_;
    QTimer* poll_ = nullptr;
};

} // namespace tindra
