// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRequests.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AlarmFile.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"

#include <QFile>

namespace tindra {

QDate ToQDate(TDateTime t)
{
    const DateTimeParts parts = DecodeDateTime(t);
    return QDate(parts.year, parts.month, parts.day);
}

TDateTime FromQDate(const QDate& date)
{
    return EncodeDateTime(date.year(), date.month(), date.day());
}

std::string FilePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

double TAlarm::Requests::SpinnerValue(int column) const
{
    return c_.AdvSmoothSpinner1->selectedValue(column);
}

bool TAlarm::Requests::PmSelected() const
{
    return c_.AdvSmoothSlider1->state() == TAdvSmoothSliderState::ssOff;
}

bool TAlarm::Requests::IntervalMode() const
{
    return c_.AdvSmoothSlider2->state() == TAdvSmoothSliderState::ssOff;
}

bool TAlarm::Requests::RecurringSelected() const
{
    return c_.AdvSmoothSlider3->state() == TAdvSmoothSliderState::ssOn;
}

DayMask TAlarm::Requests::WeekdayTicks() const
{
    DayMask ticks{};
    for (std::size_t day = 0; day < ticks.size(); ++day)
        ticks[day] = c_.HTMLCheckList1->checked(static_cast<int>(day));
    return ticks;
}

bool TAlarm::Requests::DateChosen() const
{
    return a_.DateChosen_;
}

void TAlarm::Requests::SetDateChosen(bool chosen)
{
    a_.DateChosen_ = chosen;
}

TDateTime TAlarm::Requests::PickerDate() const
{
    return FromQDate(c_.AdvDateTimePicker1->date());
}

void TAlarm::Requests::SetPickerDate(TDateTime date)
{
    c_.AdvDateTimePicker1->setDate(ToQDate(date));
}

std::string TAlarm::Requests::MessageText() const
{
    return c_.CurvyEdit1->text().toStdString();
}

void TAlarm::Requests::SetMessageText(const std::string& text)
{
    c_.CurvyEdit1->setText(FromUtf8(text));
}

TBackGroundSymbol TAlarm::Requests::PlayStopSymbol() const
{
    return c_.AdvGlassButton1->BackGroundSymbol();
}

void TAlarm::Requests::SetPlayStopSymbol(TBackGroundSymbol symbol)
{
    c_.AdvGlassButton1->setBackGroundSymbol(symbol);
}

std::string TAlarm::Requests::SelectedSound() const
{
    return a_.SelectedSound_.toStdString();
}

void TAlarm::Requests::SetSelectedSound(const std::string& path)
{
    a_.SetSelectedSound(FromUtf8(path));
}

std::string TAlarm::Requests::DefaultSound() const
{
    return a_.DefaultSound_.toStdString();
}

TDateTime TAlarm::Requests::Now() const
{
    return a_.services_.clock.Now();
}

// Through the window's own clock and its time zone, as Now() is.
TDateTime TAlarm::Requests::WallClockAfterMs(std::int64_t intervalMs) const
{
    return WallClockAfter(a_.services_.clock, Now(), intervalMs);
}

// As the date picker shows it, so a notice names the date the user picked.
std::string TAlarm::Requests::ShortDateText(TDateTime date) const
{
    return c_.AdvDateTimePicker1->dateText(ToQDate(date)).toStdString();
}

void TAlarm::Requests::HideWindow()
{
    a_.hide();
}

// A ring's sound plays to its end; a stand-in beep ends here.
void TAlarm::Requests::StopRepeatTimer()
{
    a_.Timer2_.stop();
    a_.SetRinging(false);
    a_.services_.player.SetInsistent(false);
    a_.TrayIcon1_.SetRinging(false);
}

void TAlarm::Requests::Notice(const std::string& text)
{
    a_.Notice(FromUtf8(text));
}

void TAlarm::Requests::ArmTimer(std::int64_t intervalMs)
{
    a_.TimerAtHorizon_ = false;
    a_.Timer1_.SetInterval(intervalMs);
    a_.Timer1_.SetEnabled(true);
    a_.ShowTrayState();
}

void TAlarm::Requests::SetPlayerFileName(const std::string& path)
{
    a_.services_.player.SetFileName(FromUtf8(path));
}

void TAlarm::Requests::AppendToAlarmFile(const TAlarms& record)
{
    AppendRecord(FilePath(a_.AlarmFilePath()), record);
}

void TAlarm::Requests::GetNextAlarm()
{
    a_.GetNextAlarm();
}

void TAlarm::Requests::ArmAlarmTimer()
{
    a_.ArmAlarmTimer();
}

} // namespace tindra
