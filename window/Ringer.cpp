// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ringer.h"

#include "MediaPlayer.h"

namespace tindra {

Ringer::Ringer(TMediaPlayer& player, QObject* parent) : QObject(parent), player_(player)
{
    Timer2_.setInterval(RepeatTickMs);
    connect(&Timer2_, &QTimer::timeout, this, &Ringer::Tick);
}

void Ringer::Start(const QString& fallbackSound)
{
    const bool was = Ringing();
    player_.SetFallbackSound(fallbackSound);
    player_.SetInsistent(true);
    player_.Play();
    // A running timer is left running (as setting its interval and enabling it
    // again would not restart it): an alarm timer firing again before the first
    // tick does not put that tick off.
    if (!Timer2_.isActive())
        Timer2_.start(RepeatTickMs);
    Announce(was);
}

void Ringer::PlayOn()
{
    player_.Play();
}

void Ringer::Stop()
{
    const bool was = Ringing();
    StopSound();
    Timer2_.stop();
    Announce(was);
}

void Ringer::StopRepeating()
{
    const bool was = Ringing();
    Timer2_.stop();
    player_.SetInsistent(false);
    Announce(was);
}

void Ringer::StopSound()
{
    player_.Stop();
    player_.SetInsistent(false);
}

void Ringer::Announce(bool wasRinging)
{
    if (Ringing() != wasRinging)
        emit RingingChanged(Ringing());
}

} // namespace tindra
