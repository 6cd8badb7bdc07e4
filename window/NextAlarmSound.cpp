// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextAlarmSound.h"

#include "ListWindow.h"
#include "SmartMessageBox.h"

namespace tindra {

NextAlarmSound::NextAlarmSound(Parts parts, const RingSequence& sequence, QObject* parent)
    : QObject(parent), p_(std::move(parts))
{
    connect(&sequence, &RingSequence::Chosen, this, &NextAlarmSound::Chosen);
    connect(&sequence, &RingSequence::AboutToRing, this, [this] {
        if (pending_)
            Load();
    });
}

void NextAlarmSound::Chosen(bool quietly)
{
    pending_ = true;
    if (!quietly || !p_.windowOpen())
        Load();
}

void NextAlarmSound::Load()
{
    pending_ = false;
    const std::string sound = p_.scheduler.NextAlarm().Sound;
    if (const std::optional<QString> reason = p_.sound.LoadForAlarm(sound))
        ReportUnplayable(QString::fromStdString(sound), *reason);
}

// Once for each alarm and sound, in a notice, so that nothing waits on the user.
void NextAlarmSound::ReportUnplayable(const QString& sound, const QString& reason)
{
    // A past alarm standing in for the horizon never rings: nothing to tell.
    if (p_.scheduler.NextDueCapped())
        return;
    const QString message = QString::fromStdString(p_.scheduler.NextAlarm().Message);
    if (!p_.sound.FirstReport(sound + QLatin1Char('\n') + message))
        return;
    const QString due = MomentText(p_.scheduler.NextDue());
    const QString moment =
        message.isEmpty() ? due : tr("%1 (%2)").arg(due, message.toHtmlEscaped());
    const QString body = tr("The alarm at %1 cannot play its sound.<br>%2<br>It will ring with the "
                            "default sound. Your alarms are still set.")
                             .arg(moment, reason.toHtmlEscaped());
    p_.notice(NoticeText(tr("Alarm Sound Cannot Be Played"), body));
}

} // namespace tindra
