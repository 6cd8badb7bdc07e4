// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound the next alarm rings with, loaded into the player as soon as the
// alarm is chosen, unless the alarm window is open, where the player and the
// choice may be the user's: then it waits for OK, Cancel or the ring. A sound
// that cannot be played is told once for each alarm, in a notice.

#include "AlarmScheduler.h"
#include "RingSequence.h"
#include "SoundChoice.h"

#include <QObject>
#include <QString>
#include <functional>

namespace tindra {

class NextAlarmSound final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        const AlarmScheduler& scheduler;
        SoundChoice& sound;
        // Whether the user may be choosing a sound now.
        std::function<bool()> windowOpen;
        std::function<void(const QString&)> notice;
    };
    // Follows the sequence's choices and rings.
    NextAlarmSound(Parts parts, const RingSequence& sequence, QObject* parent = nullptr);

    // Loads the next alarm's sound now.
    void Load();
    // After a choice: now, unless it came unasked and the user may be choosing.
    void Chosen(bool quietly);

private:
    void ReportUnplayable(const QString& sound, const QString& reason);

    Parts p_;
    // A choice left the next alarm's sound unloaded so as not to swap the user's.
    bool pending_ = false;
};

} // namespace tindra
