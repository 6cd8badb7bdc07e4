// SPDX-License-Identifier: GPL-3.0-or-later
#include "RepeatingBeep.h"

#include <QApplication>

namespace tindra {

namespace {
// Beeps once directly in Start, because the timer first fires only after a full interval, then on
// each timeout.
constexpr int BeepEveryMs = 1000;
}

RepeatingBeep::RepeatingBeep()
{
    timer_.setInterval(BeepEveryMs);
    QObject::connect(&timer_, &QTimer::timeout, [] { QApplication::beep(); });
}

void RepeatingBeep::Start()
{
    QApplication::beep();
    timer_.start();
}

} // namespace tindra
