// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a row of "Tindra Alarms" offers beside Delete: its check box switches
// the alarm off and on, Skip Next passes over a weekly alarm's next occurrence
// (Don't Skip lets it ring again), and Change opens the alarm window with the
// alarm's values, whose OK then puts the new alarm in the old one's place.

#include "AlarmRecord.h"
#include "AlarmSource.h"
#include "TDateTime.h"

#include <QString>
#include <optional>

namespace tindra {

struct AlarmControls;

// What a row says of an alarm that is off or skips an occurrence: its "When"
// column (when is the alarm's own), the check box's tooltip (ticked: on), and
// where the time until it would be, "Off". An alarm that is off is greyed.
QString RowWhenText(const Occurrence& alarm, const QString& when);
QString SwitchToolTip(const Occurrence& alarm);
QString OffText();

// Switches the alarm on or off where its source holds it; false when the
// source no longer holds it. Throws what the source throws.
bool SwitchAlarm(AlarmSources& sources, const Occurrence& alarm, bool on);
// Skip Next, or Don't Skip for an alarm that skips an occurrence.
void ToggleSkip(AlarmSources& sources, const Occurrence& alarm, TDateTime now);
// Whether the alarm can be changed, switched, skipped where it is.
bool CanChange(const AlarmSources& sources, const Occurrence& alarm);
bool CanSkip(const AlarmSources& sources, const Occurrence& alarm);

// Sets the inputs as a user would to ask for this alarm again: the clock-time
// mode, the time and AM/PM, the date of a one-time alarm or the weekdays and
// the repeat of a weekly one, the message. Returns the alarm's sound (empty
// for the default).
QString LoadAlarmInputs(AlarmControls& controls, const Occurrence& alarm);

// Puts record in the alarm's place, wherever its source holds it now; none
// when the source no longer holds it.
std::optional<std::size_t> ReplaceAlarm(AlarmSources& sources, const AlarmId& alarm,
                                        const TAlarms& record);

} // namespace tindra
