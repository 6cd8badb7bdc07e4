// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without a wall-clock wake of ours: the alarm timer polls.

#include "AlarmTimerWake.h"

namespace tindra {

std::unique_ptr<WallClockWake> MakeWallClockWake(QObject*, std::function<void()>,
                                                 std::function<void()>)
{
    return nullptr;
}

} // namespace tindra
