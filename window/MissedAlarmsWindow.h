// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Missed Alarms": the alarms that fell due while the program was not running,
// when each was due and its message. Shown at start-up until the user closes
// it; nothing rings for them.

#include "AlarmSource.h"
#include "ListWindow.h"

#include <vector>

namespace tindra {

class MissedAlarmsWindow final : public ListWindow
{
    Q_OBJECT
public:
    explicit MissedAlarmsWindow(const std::vector<Occurrence>& missed, QWidget* parent = nullptr);
    // More alarms missed while it shows.
    void Add(const std::vector<Occurrence>& missed);
};

} // namespace tindra
