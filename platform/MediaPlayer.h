// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player the alarm window plays its sounds with: a file name, then
// Open and Play. Failures are exceptions, as with every file the program touches.

#include <QString>
#include <functional>

namespace tindra {

class TMediaPlayer
{
public:
    virtual ~TMediaPlayer() = default;

    virtual QString FileName() const = 0;
    // Records the name only; a sound that is open stays open until the next Open.
    virtual void SetFileName(const QString& path) = 0;
    // Closes the open sound, if any, and opens the file named; throws when it cannot.
    virtual void Open() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // While insistent (an alarm ringing), a sound that fails to play gives way
    // to the fallback sound, and that to the system beep, until Stop or until
    // the insistence ends.
    virtual void SetInsistent(bool insistent) = 0;
    virtual void SetFallbackSound(const QString& path) = 0;

    // Told, in a sentence for the user, when a sound that passed the check cannot
    // be played: the system has no decoder for its kind, or the file is damaged;
    // the ring goes on with the fallback sound or the beep all the same. A player
    // that decodes nothing itself never tells.
    using UnplayableSoundReport = std::function<void(const QString& message)>;
    virtual void SetUnplayableSoundReport(UnplayableSoundReport report) { (void)report; }
};

} // namespace tindra
