// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingLengths.h"

#include "AdvGlassButton.h"
#include "AlarmListWindows.h"
#include "Clock.h"
#include "DesktopNotifications.h"
#include "ErrorBox.h"
#include "RingSequence.h"
#include "Ringer.h"
#include "SmartMessageBox.h"
#include "Snooze.h"
#include "SnoozeControl.h"
#include "TrayIcon.h"
#include "UserFiles.h"

#include <QAction>
#include <utility>

namespace tindra {

// Carries the ring and snooze lengths between the user's controls, the settings and the ring
// sequence. Snooze requests from the button, the tray and the notifications meet in Snooze, which
// acts only while the ringer rings. The snooze length is read from the settings at each use; the
// ring length is held by the sequence, which Start fills from the settings.
RingLengths::RingLengths(Parts parts, QObject* parent)
    : QObject(parent), p_(std::move(parts)), button_(MakeSnoozeButton(&p_.window))
{
    connect(button_, &QAbstractButton::clicked, this, &RingLengths::SnoozeClicked);
    OfferSnoozeChoices(
        button_, [this] { return SnoozeMinutes(); }, [this](int m) { SnoozeFor(m); });
    connect(&p_.tray, &TTrayIcon::SnoozeFor, this, &RingLengths::SnoozeFor);
    connect(&p_.tray, &TTrayIcon::MenuAboutToShow, this, [this] {
        // Refreshed at each opening of the menu, as ringing and the stored length may have changed
        // since the last.
        p_.tray.Snooze1()->setEnabled(p_.ringer.Ringing());
        p_.tray.OfferSnooze(SnoozeMinutes());
    });
    connect(&p_.notifications, &DesktopNotifications::SnoozeRequested, this,
            &RingLengths::SnoozeClicked);
    connect(&p_.notifications, &DesktopNotifications::SnoozeForRequested, this,
            &RingLengths::SnoozeFor);
    connect(&p_.lists, &AlarmListWindows::RingMinutesChosen, this, &RingLengths::SetRingMinutes);
}

void RingLengths::Start()
{
    p_.sequence.SetRingMinutes(
        RingMinutesSetting(p_.files.Setting(RingMinutesKey, {}).toStdString()));
    p_.lists.ShowRingMinutes(p_.sequence.RingMinutes());
}

void RingLengths::SetRingMinutes(int minutes)
{
    // Outside the guard and first: if the write throws, the error is reported and the sequence has
    // already been given the new length.
    p_.sequence.SetRingMinutes(minutes);
    ExceptionGuard(p_.errorBox).Run([&] {
        p_.files.SetSetting(RingMinutesKey, QString::number(minutes));
    });
}

std::optional<TDateTime> RingLengths::Snooze(std::optional<int> minutes)
{
    if (!p_.ringer.Ringing())
        return std::nullopt;
    const TDateTime now = p_.clock.Now();
    // Kept first: when its source refuses it, the alarm rings on.
    const std::optional<TDateTime> again = p_.sequence.Snooze(minutes.value_or(SnoozeMinutes()));
    p_.cancel();
    p_.notice(
        NoticeText(tr("Alarm Snoozed"), QString::fromStdString(SnoozedNoticeBody(*again, now))));
    return again;
}

void RingLengths::SnoozeClicked()
{
    ExceptionGuard(p_.errorBox).Run([this] { Snooze(); });
}

void RingLengths::SnoozeFor(int minutes)
{
    ExceptionGuard(p_.errorBox).Run([&] {
        // 0 stands for the stored length: it becomes nullopt, which Snooze replaces with
        // SnoozeMinutes(), while 10 is passed on as 10.
        Snooze(minutes == 0 ? std::nullopt : std::optional<int>(minutes));
    });
}

int RingLengths::SnoozeMinutes() const
{
    return SnoozeMinutesSetting(p_.files.Setting(SnoozeMinutesKey, {}).toStdString());
}

} // namespace tindra
