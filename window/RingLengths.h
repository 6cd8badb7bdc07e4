// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a ring lasts and how long a snooze waits: `[Alarm] Ring Minutes`
// and `[Alarm] Snooze Minutes` as the settings say and the user chooses them,
// and the snooze itself from every place that offers it (the Snooze button
// and its menu of lengths, the tray's menu, the ring's notification).

#include "TDateTime.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tindra {

class AlarmListWindows;
class Clock;
class DesktopNotifications;
class ErrorBox;
class Ringer;
class RingSequence;
class TAdvGlassButton;
class TTrayIcon;
class UserFiles;

class RingLengths final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        RingSequence& sequence;
        const Ringer& ringer;
        UserFiles& files;
        const Clock& clock;
        ErrorBox& errorBox;
        // Where the Snooze button goes.
        QWidget& window;
        TTrayIcon& tray;
        DesktopNotifications& notifications;
        AlarmListWindows& lists;
        std::function<void(const QString&)> notice;
        // Ends the ring and leaves the window as Cancel does.
        std::function<void()> cancel;
    };
    explicit RingLengths(Parts parts, QObject* parent = nullptr);

    // Once the settings are read: the ring's length as they say.
    void Start();
    // Ends the ring as Cancel does and rings the same alarm again minutes from
    // now (the setting's when none are given). Returns the new moment, or none
    // when nothing rings.
    std::optional<TDateTime> Snooze(std::optional<int> minutes = std::nullopt);
    // Snooze for the setting's minutes; a failure is shown, not thrown.
    void SnoozeClicked();
    // From a menu of lengths: minutes, or 0 for the setting's.
    void SnoozeFor(int minutes);
    // [Alarm] Snooze Minutes, as the settings say now.
    int SnoozeMinutes() const;

    TAdvGlassButton* Button() const { return button_; }

private:
    void SetRingMinutes(int minutes);

    Parts p_;
    TAdvGlassButton* button_;
};

} // namespace tindra
