// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound the next alarm takes: the user's choice, the next alarm's sound
// after a scan, the default sound after each alarm is set. A sound the player
// refuses leaves the choice as it was.

#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

namespace tindra {

class TMediaPlayer;

class SoundChoice final : public QObject
{
    Q_OBJECT
public:
    explicit SoundChoice(TMediaPlayer& player, QObject* parent = nullptr);

    const QString& Selected() const { return selected_; }
    void Select(const QString& path);
    const QString& Default() const { return default_; }
    // The default sound becomes the choice and the player's file.
    void StartWith(const QString& defaultSound);

    // Opens the file in the player and makes it the choice. Throws when the
    // player cannot open it, leaving the player's file name and the choice as
    // they were.
    void Load(const QString& path);
    // The sound of an alarm about to ring, when its file exists: a sound the
    // player refuses gives way to the default sound, and the reason is returned.
    std::optional<QString> LoadForAlarm(const std::string& sound);
    // True the first time a sound is reported unplayable for an alarm, so that
    // each is told once.
    bool FirstReport(const QString& alarm);

signals:
    void SelectedChanged(const QString& path);

private:
    TMediaPlayer& player_;
    QString selected_;
    QString default_;
    QSet<QString> reported_;
};

} // namespace tindra
