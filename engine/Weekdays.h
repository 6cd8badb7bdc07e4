// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weekdays' short names, one table for every place that names a day in a
// few letters (the tray's next alarm, the weekly alarms in "Tindra Alarms"), so
// that a day reads the same wherever it shows.

#include <cstddef>

namespace tindra {

// "Mon" in the language set; day counts as DayMask does, 0 Sunday to 6 Saturday.
const char* ShortDayName(std::size_t day);

} // namespace tindra
