// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray balloon's text: time left until the next alarm, within the coming week.

#include "Language.h"
#include "TDateTime.h"

#include <string>
#include <string_view>

namespace tindra {

// In English; CountdownText gives it in the language set.
inline constexpr const char* NoCountdownText =
    TINDRA_TEXT("Countdown", "No alarms set for this week. Right Click to Set Alarm");

// messageUtf8 is the next alarm's message, already converted from the record.
std::string CountdownText(bool armed, TDateTime nextDue, TDateTime now,
                          std::string_view messageUtf8);

} // namespace tindra
