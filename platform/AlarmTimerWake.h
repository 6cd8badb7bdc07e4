// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the alarm timer is woken at a moment on the wall clock. Each system has
// its own file (chosen by CMake); one without such a wake returns null and
// the timer polls instead.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

namespace tindra {

class WallClockWake
{
public:
    virtual ~WallClockWake() = default;
    // deadlineMs: milliseconds since the Unix epoch; a moment already past wakes at once.
    virtual void Arm(std::int64_t deadlineMs) = 0;
    virtual void Disarm() = 0;
};

// due runs when an armed deadline is reached; clockSet when the system clock
// was set (the deadline must then be armed again).
std::unique_ptr<WallClockWake> MakeWallClockWake(QObject* parent, std::function<void()> due,
                                                 std::function<void()> clockSet);

} // namespace tindra
