// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing an alarm from "Tindra Alarms": its values go into the alarm
// window's inputs, and the next OK puts its first record in the alarm's place,
// wherever its source holds it by then; Cancel, a new alarm or that OK forget it.

#include "AlarmSource.h"

#include <functional>
#include <optional>

namespace tindra {

struct AlarmControls;
class AlarmFileSource;
class MessageAndSound;
class SoundChoice;
class TMediaPlayer;
struct TAlarms;

class AlarmChange
{
public:
    struct Parts
    {
        AlarmControls& controls;
        MessageAndSound& entry;
        SoundChoice& sound;
        TMediaPlayer& player;
        AlarmSources& sources;
        // Where a record goes that changes nothing: the first source.
        std::function<AlarmFileSource&()> alarmFile;
    };
    explicit AlarmChange(Parts parts) : p_(std::move(parts)) {}

    // The alarm's values, message and sound into the inputs; OK is to replace it.
    void Load(const Occurrence& alarm);
    void Forget() { changing_.reset(); }
    // A record of OK's request: the first replaces the alarm being changed, the
    // others are added. One that was removed meanwhile is set anew rather than lost.
    void Store(const TAlarms& record);

private:
    Parts p_;
    std::optional<AlarmId> changing_;
};

} // namespace tindra
