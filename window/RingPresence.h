// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tray, the Snooze button and the desktop's notification show of the
// arming and the ring: the tooltip's next or ringing alarm, the ringing icon,
// the countdown, and the ring's one notification, which never outlives its ring.

#include "AlarmScheduler.h"
#include "Clock.h"
#include "DesktopNotifications.h"
#include "Ringer.h"
#include "TrayIcon.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tindra {

class RingPresence final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        const AlarmScheduler& scheduler;
        const Ringer& ringer;
        const Clock& clock;
        TTrayIcon& tray;
        DesktopNotifications& notifications;
        QWidget& snoozeButton;
        // A date as the date field writes it.
        std::function<QString(const QDate&)> dateText;
    };
    explicit RingPresence(Parts parts, QObject* parent = nullptr);

    // "Next: 7:30:00 AM Mon - Wake up", or empty when nothing is armed within
    // the horizon; while an alarm rings, that one: "Ringing: 7:30:00 AM - Wake up".
    QString NextAlarmLine() const;
    // The message the caption shows while the alarm rings; the message button's
    // own prompt is none.
    QString RingMessage() const;
    // The balloon's countdown for now.
    QString Countdown() const;

    // The tray says what comes next, or what rings, and shows a ringing clock
    // while one rings.
    void ShowTrayState();
    // Every ring's start and end, an alarm that rings after another's included,
    // comes through here.
    void FollowRinging(bool ringing);

private:
    Parts p_;
};

} // namespace tindra
