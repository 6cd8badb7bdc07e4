// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound of last resort for a ringing alarm: the system beep, at once and
// then every second until it is stopped.

#include <QTimer>

namespace tindra {

class RepeatingBeep
{
public:
    RepeatingBeep();

    void Start();
    void Stop() { timer_.stop(); }
    bool Active() const { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace tindra
