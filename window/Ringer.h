// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ring: the player's insistence and the repeat timer that keeps the sound
// going until someone ends it. Whether an alarm rings is known here and only
// here; the tray, the window and snoozing follow RingingChanged.

#include <QObject>
#include <QString>
#include <QTimer>

namespace tindra {

class TMediaPlayer;

class Ringer final : public QObject
{
    Q_OBJECT
public:
    // The repeat timer's tick. The player goes on from the sound's end to its
    // start by itself, so the tick only has to keep the ring going: a person
    // could not tell it from a faster one.
    static constexpr int RepeatTickMs = 250;

    explicit Ringer(TMediaPlayer& player, QObject* parent = nullptr);

    // An alarm rings from its start until it is stopped.
    bool Ringing() const { return Timer2_.isActive(); }
    const QTimer& Timer2() const { return Timer2_; }

    // Plays the loaded sound insistently: when it will not play, the fallback
    // sound stands in, and then the beep, so that a ring is never silent.
    void Start(const QString& fallbackSound);
    // What each tick of the repeat timer does: play on, or again from the start.
    void PlayOn();
    // Ends the ring and its sound.
    void Stop();
    // Ends the ring but lets the sound on play to its end.
    void StopRepeating();
    // Ends the sound only: a preview, or what is left of a ring.
    void StopSound();

signals:
    // The repeat timer's tick, for the window's own step.
    void Tick();
    void RingingChanged(bool ringing);

private:
    void Announce(bool wasRinging);

    TMediaPlayer& player_;
    QTimer Timer2_;
};

} // namespace tindra
