// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundChoice.h"

#include "MediaPlayer.h"
#include "NextAlarm.h"

namespace tindra {

// Holds the chosen sound, which StartWith and Load also hand to the player. Load changes both
// before opening the file and puts both back if opening throws; LoadForAlarm wraps it and returns
// a std::exception's text instead. StartWith must run earlier, as it sets the default used as
// fallback.
SoundChoice::SoundChoice(TMediaPlayer& player, QObject* parent) : QObject(parent), player_(player)
{}

void SoundChoice::Select(const QString& path)
{
    selected_ = path;
    emit SelectedChanged(path);
}

void SoundChoice::StartWith(const QString& defaultSound)
{
    default_ = defaultSound;
    Select(defaultSound);
    player_.SetFileName(defaultSound);
}

void SoundChoice::Load(const QString& path)
{
    const QString previousFile = player_.FileName();
    const QString previousSound = selected_;
    player_.SetEnabled(false);
    player_.SetFileName(QString());
    player_.SetFileName(path);
    // Listeners hear of the path before Open has accepted it, so a refused file emits
    // SelectedChanged twice: new, then old.
    Select(path);
    try {
        player_.Open();
    } catch (...) {
        // Refused whole: the sound that was chosen before stays the choice.
        Select(previousSound);
        player_.SetFileName(previousFile);
        player_.SetEnabled(true);
        throw;
    }
    player_.SetEnabled(true);
}

std::optional<QString> SoundChoice::LoadForAlarm(const std::string& sound)
{
    if (!IsExistingFile(sound))
        return std::nullopt;
    // Load has already restored the earlier choice when the catch runs, so only the player's file
    // moves to the default.
    try {
        Load(QString::fromStdString(sound));
    } catch (const std::exception& e) {
        // The alarm still rings, with the default sound standing in.
        player_.SetFileName(default_);
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

bool SoundChoice::FirstReport(const QString& alarm)
{
    if (reported_.contains(alarm))
        return false;
    reported_.insert(alarm);
    return true;
}

} // namespace tindra
