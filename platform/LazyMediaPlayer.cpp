// SPDX-License-Identifier: GPL-3.0-or-later
#include "LazyMediaPlayer.h"

#include "SoundFileCheck.h"
#include "SoundModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <utility>

namespace tindra {

// Stands in front of the real player: while real_ is null, calls store their values in fields or
// work the beep, and once it is set they are forwarded to it. Load makes that switch, from Play or
// LoadNow, and replays the stored state into the new player. A failed load is final for this
// object, so Play then has only the beep, and only while insistent_ is set.
LazyMediaPlayer::LazyMediaPlayer(QString modulePath) : modulePath_(std::move(modulePath)) {}

LazyMediaPlayer::~LazyMediaPlayer() = default;

QString LazyMediaPlayer::FileName() const
{
    return real_ ? real_->FileName() : fileName_;
}

void LazyMediaPlayer::SetFileName(const QString& path)
{
    if (real_)
        real_->SetFileName(path);
    else
        fileName_ = path;
}

void LazyMediaPlayer::Open()
{
    if (real_) {
        real_->Open();
        return;
    }
    beep_.Stop();
    // Cleared before the check, which may throw: after a failed Open, Load finds no earlier file
    // to reopen.
    opened_.clear();
    CheckSoundFile(fileName_);
    opened_ = fileName_;
}

void LazyMediaPlayer::Play()
{
    if (real_ || Load()) {
        real_->Play();
        return;
    }
    // Play may be called again while the beep runs, so only an inactive one is started. Without
    // insistence a failed load leaves Play silent.
    if (insistent_ && !beep_.Active())
        beep_.Start();
}

void LazyMediaPlayer::Stop()
{
    if (real_)
        real_->Stop();
    beep_.Stop();
}

bool LazyMediaPlayer::Enabled() const
{
    return real_ ? real_->Enabled() : enabled_;
}

void LazyMediaPlayer::SetEnabled(bool enabled)
{
    if (real_)
        real_->SetEnabled(enabled);
    else
        enabled_ = enabled;
}

void LazyMediaPlayer::SetInsistent(bool insistent)
{
    if (real_)
        real_->SetInsistent(insistent);
    insistent_ = insistent;
    if (!insistent_)
        beep_.Stop();
}

void LazyMediaPlayer::SetFallbackSound(const QString& path)
{
    if (real_)
        real_->SetFallbackSound(path);
    else
        fallback_ = path;
}

void LazyMediaPlayer::SetUnplayableSoundReport(UnplayableSoundReport report)
{
    unplayable_ = std::move(report);
    if (real_)
        real_->SetUnplayableSoundReport(unplayable_);
}

void LazyMediaPlayer::LoadNow()
{
    if (!real_)
        Load();
}

bool LazyMediaPlayer::Load()
{
    // A ringing alarm plays every millisecond: one attempt, one warning.
    if (loadFailed_)
        return false;
    QLibrary module(modulePath_);
    const auto make =
        reinterpret_cast<NewMediaPlayerFunction>(module.resolve(NewMediaPlayerSymbol));
    if (!make) {
        // Nothing resets this, so later calls to Play or LoadNow return early, without another
        // attempt or warning.
        loadFailed_ = true;
        qWarning("%s", qUtf8Printable(QCoreApplication::translate(
                                          "tindra::LazyMediaPlayer",
                                          "Tindra cannot load its sound module \"%1\" (%2); a "
                                          "ringing alarm sounds the system beep instead.")
                                          .arg(modulePath_, module.errorString())));
        return false;
    }
    // The module stays loaded (QLibrary does not unload it) for as long as the player lives.
    real_.reset(make());
    real_->SetFallbackSound(fallback_);
    real_->SetUnplayableSoundReport(unplayable_);
    real_->SetInsistent(insistent_);
    real_->SetEnabled(enabled_);
    if (!opened_.isEmpty()) {
        real_->SetFileName(opened_);
        try {
            real_->Open();
        } catch (const EMediaError&) {
            // Gone since it was checked: playing opens the file name, or falls back.
        }
    }
    // Set last because the name may have changed since Open: after Open on a.wav and SetFileName
    // with b.wav, the real player opens a.wav but ends up named b.wav, as FileName reported before
    // the load.
    real_->SetFileName(fileName_);
    return true;
}

} // namespace tindra
