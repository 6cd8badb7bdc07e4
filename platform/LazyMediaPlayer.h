// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player the program starts with. It keeps what it is told and checks
// the files it opens, and loads the real player from the sound module when told
// to (LoadNow) or when a sound first plays; from then on the real player does
// everything.
//
// A module that will not load must not silence an alarm: a ringing alarm then
// rings with the system beep, every second, until it is stopped.

#include "MediaPlayer.h"
#include "RepeatingBeep.h"

#include <QString>
#include <memory>

namespace tindra {

class LazyMediaPlayer final : public TMediaPlayer
{
public:
    // modulePath names the sound module's file.
    explicit LazyMediaPlayer(QString modulePath);
    ~LazyMediaPlayer() override;

    QString FileName() const override;
    void SetFileName(const QString& path) override;
    // Checks the file as the real player does; throws EMediaError.
    void Open() override;
    // The first play loads the module; without it, a ringing alarm beeps.
    void Play() override;
    void Stop() override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void SetInsistent(bool insistent) override;
    void SetFallbackSound(const QString& path) override;
    void SetUnplayableSoundReport(UnplayableSoundReport report) override;

    // Loads the module now, while nothing plays. Once loaded, the module cannot
    // be swapped under the program: a package upgrade while it runs leaves it the
    // module it was built with. A module that will not load is reported now.
    void LoadNow();

    // The real player, once the module is loaded.
    const TMediaPlayer* Loaded() const { return real_.get(); }
    // The system beep standing in for a module that would not load.
    bool Beeping() const { return beep_.Active(); }

private:
    bool Load();

    QString modulePath_;
    bool loadFailed_ = false;
    std::unique_ptr<TMediaPlayer> real_;
    // Until the real player is there: what it will be handed.
    QString fileName_;
    QString opened_;
    QString fallback_;
    UnplayableSoundReport unplayable_;
    bool enabled_ = true;
    bool insistent_ = false;
    RepeatingBeep beep_;
};

} // namespace tindra
