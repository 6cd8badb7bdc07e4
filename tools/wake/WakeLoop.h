// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wake helper's whole work once it holds its timer: read instructions from
// its input, arm or disarm the timer, answer each one, until the input ends.
// Apart from main so that tests drive it with pipes and a timer of their own.

#include <functional>

namespace tindra {

// The helper's timer. A disarmed alarm timer still reports its old time left
// (in /proc and to timerfd_gettime), so "none" puts a fresh one in its place.
struct WakeTimerFd
{
    int fd = -1;
    // A new, disarmed timer on the same clock; -1 when none can be made.
    std::function<int()> make;
};

// input, answers, errors: open descriptors. Returns the exit code (0 when the
// input ended); timer.fd is the timer it holds then.
int RunWakeLoop(int input, int answers, int errors, WakeTimerFd& timer);

} // namespace tindra
