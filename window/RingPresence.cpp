// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingPresence.h"

#include "Countdown.h"

#include <QAction>
#include <QWidget>

namespace tindra {

RingPresence::RingPresence(Parts parts, QObject* parent) : QObject(parent), p_(std::move(parts))
{
    connect(&p_.scheduler, &AlarmScheduler::Armed, this, &RingPresence::ShowTrayState);
    connect(&p_.ringer, &Ringer::RingingChanged, this, &RingPresence::FollowRinging);
}

QString RingPresence::NextAlarmLine() const
{
    const AlarmScheduler& s = p_.scheduler;
    if (p_.ringer.Ringing())
        return RingingAlarmLine(s.NextDue(), RingMessage().toStdString());
    if (!s.IsArmed() || s.NextDueCapped())
        return {};
    return tindra::NextAlarmLine(s.NextDue(), p_.clock.Now(), s.NextAlarm().Message, p_.dateText);
}

QString RingPresence::RingMessage() const
{
    // The button's prompt is plain ASCII, the same in the file's code page.
    const std::string& message = p_.scheduler.NextAlarm().Message;
    if (message.empty() || message == "Enter a Message")
        return {};
    return QString::fromStdString(message);
}

QString RingPresence::Countdown() const
{
    const AlarmScheduler& s = p_.scheduler;
    return QString::fromStdString(
        CountdownText(s.IsArmed(), s.NextDue(), p_.clock.Now(), s.NextAlarm().Message));
}

void RingPresence::ShowTrayState()
{
    p_.tray.SetNextAlarm(NextAlarmLine());
    p_.tray.SetRinging(p_.ringer.Ringing());
}

// A ringing window offers Snooze, in the window, in the tray's menu and on the
// desktop's notification, which names the alarm that rings; the tray's menu offers
// Stop too.
void RingPresence::FollowRinging(bool ringing)
{
    p_.snoozeButton.setVisible(ringing);
    p_.tray.Snooze1()->setEnabled(ringing);
    p_.tray.Stop1()->setEnabled(ringing);
    if (ringing)
        p_.notifications.ShowRing(RingMessage());
    else
        p_.notifications.CloseRing();
    ShowTrayState();
}

} // namespace tindra
