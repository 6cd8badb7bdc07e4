// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmChange.h"

#include "AlarmFileSource.h"
#include "AlarmRowActions.h"
#include "MediaPlayer.h"
#include "MessageAndSound.h"
#include "SoundChoice.h"

#include <utility>

namespace tindra {

// Load fills the inputs and remembers the alarm's id. The first Store after it spends that id on a
// replacement, and later records are appended.
void AlarmChange::Load(const Occurrence& alarm)
{
    const QString sound = LoadAlarmInputs(p_.controls, alarm);
    p_.entry.ShowMessageHint();
    p_.sound.Select(sound.isEmpty() ? p_.sound.Default() : sound);
    p_.player.SetFileName(p_.sound.Selected());
    changing_ = alarm.Id;
}

void AlarmChange::Store(const TAlarms& record)
{
    // The id is cleared before the attempt, so a failed replacement falls through to Append.
    if (const std::optional<AlarmId> changing = std::exchange(changing_, std::nullopt))
        if (ReplaceAlarm(p_.sources, *changing, record))
            return;
    p_.alarmFile().Append(record);
}

} // namespace tindra
