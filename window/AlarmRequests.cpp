// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRequests.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSpinner.h"
#include "AlarmControls.h"
#include "AlarmFile.h"
#include "AlarmScheduler.h"
#include "CurvyEdit.h"
#include "MediaPlayer.h"
#include "QtConversions.h"
#include "Ringer.h"
#include "SoundChoice.h"
#include "Unit4.h"
#include "UserFiles.h"

#include <QCoreApplication>
#include <QStringList>

namespace tindra {

QString UnstorableText(const QString& text, std::size_t capacity, const QString& what)
{
    // Through toUcs4, which reads an unpaired surrogate as U+FFFD: toStdString
    // would write "?", which the file keeps, and the broken text would pass.
    const QList<uint> codes = text.toUcs4();
    const std::string utf8 =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size())
            .toStdString();
    const FieldFit fit = FitInField(utf8, capacity);
    switch (fit.Result) {
    case FieldFit::Verdict::Fits:
        return {};
    case FieldFit::Verdict::OutsideCodePage: {
        QStringList lacking;
        for (const std::string& character : fit.Lacking)
            lacking << QString::fromStdString(character);
        return QCoreApplication::translate(
                   "AlarmRequests",
                   "%1 holds characters the alarm file cannot store (it keeps Western "
                   "European text): %2")
            .arg(what, lacking.join(QLatin1Char(' ')));
    }
    case FieldFit::Verdict::TooLong:
        return QCoreApplication::translate(
                   "AlarmRequests", "%1 is %2 characters long; the alarm file holds at most %3")
            .arg(what)
            .arg(fit.Length)
            .arg(capacity);
    }
    return {};
}

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

double AlarmRequestHost::SpinnerValue(int column) const
{
    return p_.controls.SpinnerInput(column);
}

bool AlarmRequestHost::PmSelected() const
{
    return p_.controls.PmSelected();
}

bool AlarmRequestHost::IntervalMode() const
{
    return p_.controls.IntervalModeSelected();
}

bool AlarmRequestHost::RecurringSelected() const
{
    return p_.controls.RecurringSelected();
}

DayMask AlarmRequestHost::WeekdayTicks() const
{
    return p_.controls.WeekdayTicks();
}

bool AlarmRequestHost::DateChosen() const
{
    // The flag lives in the controls, so the host and the window share one value.
    return p_.controls.DateChosen;
}

void AlarmRequestHost::SetDateChosen(bool chosen)
{
    p_.controls.DateChosen = chosen;
}

TDateTime AlarmRequestHost::PickerDate() const
{
    return FromQDate(p_.controls.AdvDateTimePicker1->date());
}

void AlarmRequestHost::SetPickerDate(TDateTime date)
{
    p_.controls.AdvDateTimePicker1->setDate(ToQDate(date));
}

std::string AlarmRequestHost::MessageText() const
{
    return p_.controls.CurvyEdit1->text().toStdString();
}

void AlarmRequestHost::SetMessageText(const std::string& text)
{
    p_.controls.CurvyEdit1->setText(FromUtf8(text));
}

TBackGroundSymbol AlarmRequestHost::PlayStopSymbol() const
{
    return p_.controls.AdvGlassButton1->BackGroundSymbol();
}

void AlarmRequestHost::SetPlayStopSymbol(TBackGroundSymbol symbol)
{
    p_.controls.AdvGlassButton1->setBackGroundSymbol(symbol);
}

std::string AlarmRequestHost::SelectedSound() const
{
    return p_.sound.Selected().toStdString();
}

void AlarmRequestHost::SetSelectedSound(const std::string& path)
{
    p_.sound.Select(FromUtf8(path));
}

std::string AlarmRequestHost::DefaultSound() const
{
    return p_.sound.Default().toStdString();
}

TDateTime AlarmRequestHost::Now() const
{
    return p_.clock.Now();
}

// Through the window's own clock and its time zone, as Now() is.
TDateTime AlarmRequestHost::WallClockAfterMs(std::int64_t intervalMs) const
{
    // The interval counts from this call, not from a Now() the caller read earlier.
    return WallClockAfter(p_.clock, Now(), intervalMs);
}

// As the date picker shows it, so a notice names the date the user picked.
std::string AlarmRequestHost::ShortDateText(TDateTime date) const
{
    return p_.controls.AdvDateTimePicker1->dateText(ToQDate(date)).toStdString();
}

void AlarmRequestHost::HideWindow()
{
    p_.window.hide();
}

// A ring's sound plays to its end; a stand-in beep ends here.
void AlarmRequestHost::StopRepeatTimer()
{
    p_.ringer.StopRepeating();
}

void AlarmRequestHost::Notice(const std::string& text)
{
    p_.window.Notice(FromUtf8(text));
}

void AlarmRequestHost::ArmTimer(std::int64_t intervalMs)
{
    // Arms without a scan, so the scheduler's NextAlarm and NextDue stay as they were.
    p_.scheduler.ArmAfter(intervalMs);
}

void AlarmRequestHost::SetPlayerFileName(const std::string& path)
{
    p_.player.SetFileName(FromUtf8(path));
}

void AlarmRequestHost::AppendToAlarmFile(const TAlarms& record)
{
    p_.window.Change().Store(record);
}

void AlarmRequestHost::GetNextAlarm()
{
    p_.window.GetNextAlarm();
}

void AlarmRequestHost::ArmAlarmTimer()
{
    // Unlike ArmTimer, this is given no interval: AlarmScheduler::Arm counts to the NextDue
    // already chosen, so a newly appended alarm needs a scan first.
    p_.window.ArmAlarmTimer();
}

} // namespace tindra
