// SPDX-License-Identifier: GPL-3.0-or-later
#include "Requests.h"

#include "HourClock.h"
#include "Language.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tindra {

namespace {

// Both refusals leave a ring's play/stop button ready to play again.
void Refuse(RequestHost& host, const std::string& notice)
{
    host.Notice(notice);
    // Only a stop symbol is turned back; any other symbol stays as it is.
    if (host.PlayStopSymbol() == TBackGroundSymbol::bsStop)
        host.SetPlayStopSymbol(TBackGroundSymbol::bsPlay);
}

// Each day as a one-time request's line and as a weekly one's: other
// languages make the weekly form otherwise than by a suffix.
const char* DayName(std::size_t day, bool everyWeek)
{
    static const std::array<const char*, 7> once = {
        TINDRA_TEXT("Requests", "Sunday"),   TINDRA_TEXT("Requests", "Monday"),
        TINDRA_TEXT("Requests", "Tuesday"),  TINDRA_TEXT("Requests", "Wednesday"),
        TINDRA_TEXT("Requests", "Thursday"), TINDRA_TEXT("Requests", "Friday"),
        TINDRA_TEXT("Requests", "Saturday")};
    static const std::array<const char*, 7> weekly = {
        TINDRA_TEXT("Requests", "Sundays"),   TINDRA_TEXT("Requests", "Mondays"),
        TINDRA_TEXT("Requests", "Tuesdays"),  TINDRA_TEXT("Requests", "Wednesdays"),
        TINDRA_TEXT("Requests", "Thursdays"), TINDRA_TEXT("Requests", "Fridays"),
        TINDRA_TEXT("Requests", "Saturdays")};
    // The tables hold untranslated text and the lookup happens at each call. Day 0 is Sunday, and
    // day must stay below 7, as the index is not checked.
    return Translate("Requests", (everyWeek ? weekly : once)[day]);
}

const char* AlarmSetForTitle()
{
    return TINDRA_TRANSLATE("Requests", "Alarm Set For");
}

unsigned ReadColumn(const RequestHost& host, int column)
{
    // Rounds to the nearest whole number and takes anything negative as 0: 6.6 reads as 7, -3 as
    // 0.
    const double v = std::round(host.SpinnerValue(column));
    return v <= 0 ? 0u : static_cast<unsigned>(v);
}

TDateTime TodayAt(TDateTime now, unsigned hourOfDay, unsigned minute, unsigned second)
{
    // Seconds since midnight times 1000: 7:05:30 is 25,530 seconds, so 25,530,000 ms are added to
    // the start of the day that now falls in. XDate passes its chosen day as now.
    const std::int64_t ms =
        ((static_cast<std::int64_t>(hourOfDay) * 60 + minute) * 60 + second) * 1000;
    return IncMilliSecond(DateOf(now), ms);
}

} // namespace

std::string NoticeText(std::string_view title, std::string_view body)
{
    std::string s = "<P align=\"center\"><B><U>";
    s += title;
    s += "</U></B><br><br>";
    s += body;
    s += "<br></P>";
    return s;
}

std::string ZeroTimeRefusal()
{
    return NoticeText(TINDRA_TRANSLATE("Requests", "Alarm"),
                      Translate("Requests", AlarmNotSetText));
}

std::string PassedMomentRefusal(std::string_view momentText)
{
    return NoticeText(
        Translate("Requests", AlarmNotSetText),
        FormatText(TINDRA_TRANSLATE("Requests", "%1 has already passed"), {momentText}));
}

unsigned HourOfDay(unsigned hour, bool pm)
{
    // 7 PM gives 19, while 12 PM would give 24 and so stays 12.
    if (pm)
        return hour + 12 > 23 ? 12 : hour + 12;
    return hour == 12 ? 0 : hour;
}

std::string ClockText(unsigned hour, unsigned minute, unsigned second, bool pm)
{
    char buf[32];
    if (CurrentHourClock() == HourClock::TwentyFour) {
        std::snprintf(buf, sizeof buf, "%.2u:%.2u:%.2u", HourOfDay(hour, pm), minute, second);
        return buf;
    }
    // Only the hour 0 needs replacing on the 12-hour clock: 0, 5, 0 with PM reads "12:05:00 PM",
    // the same moment that HourOfDay makes 12.
    std::snprintf(buf, sizeof buf, "%u:%.2u:%.2u %s", hour == 0 ? 12u : hour, minute, second,
                  pm ? "PM" : "AM");
    return buf;
}

void CreateRec(RequestHost& host, TDateTime aTime, bool oneTimeOnly)
{
    // oneTimeOnly outweighs the repeat slider, which may still be on when a date request comes in.
    const bool recurring = !oneTimeOnly && host.RecurringSelected();
    DayMask days = host.WeekdayTicks();
    if (recurring && std::none_of(days.begin(), days.end(), [](bool d) { return d; }))
        days.fill(true);
    // The message and sound must be read into the record before the resets below wipe them.
    const TAlarms record =
        MakeRecord(recurring, aTime, days, host.MessageText(), host.SelectedSound());
    // WriteRec: append, then clear the message box.
    host.AppendToAlarmFile(record);
    // Reached only when the append did not throw, so after a failed write the user's message and
    // sound are still in place.
    host.SetMessageText("");
    host.SetSelectedSound(host.DefaultSound());
    host.SetPlayerFileName(host.DefaultSound());
}

void XTime(RequestHost& host, unsigned hour, unsigned minute, unsigned second)
{
    const bool pm = host.PmSelected();
    const TDateTime now = host.Now();
    TDateTime moment = TodayAt(now, HourOfDay(hour, pm), minute, second);
    std::string prefix = TINDRA_TRANSLATE("Requests", "Today at ");
    // Asked for 2:30 PM at 15:00, the moment has gone by, so it moves 24 hours on and the notice
    // says tomorrow.
    if (now > moment) {
        moment = IncHour(moment, 24);
        prefix = TINDRA_TRANSLATE("Requests", "Tomorrow at ");
    }
    host.HideWindow();
    host.Notice(NoticeText(AlarmSetForTitle(), prefix + ClockText(hour, minute, second, pm)));
    CreateRec(host, moment);
}

void XDate(RequestHost& host, unsigned hour, unsigned minute, unsigned second)
{
    const bool pm = host.PmSelected();
    // The time of day in the picker's value is cut off; the clock time comes from the spinner
    // alone.
    const TDateTime chosen = DateOf(host.PickerDate());
    const std::string dateText = host.ShortDateText(chosen) + TINDRA_TRANSLATE("Requests", " at ");
    const TDateTime moment = TodayAt(chosen, HourOfDay(hour, pm), minute, second);
    // A moment that has passed would be stored and never ring; as with a
    // one-time alarm, one at exactly now is over too.
    if (!(host.Now() < moment)) {
        Refuse(host, PassedMomentRefusal(dateText + ClockText(hour, minute, second, pm)));
        return;
    }
    host.HideWindow();
    // The picker goes back to today and the choice is cleared, so the next OK is not taken for a
    // date request again. The notice below still uses the date text made earlier.
    host.SetPickerDate(DateOf(host.Now()));
    host.SetDateChosen(false);
    host.Notice(NoticeText(AlarmSetForTitle(), dateText + ClockText(hour, minute, second, pm)));
    CreateRec(host, moment, /*oneTimeOnly=*/true);
}

void XDay(RequestHost& host, unsigned hour, unsigned minute, unsigned second)
{
    const DayMask ticks = host.WeekdayTicks();
    const bool oneTime = !host.RecurringSelected();
    const bool pm = host.PmSelected();
    const TDateTime base = TodayAt(host.Now(), HourOfDay(hour, pm), minute, second);

    // The weekly form looks up " on " under a context of its own, so a translation can word it
    // differently from the one-time form.
    std::string body = ClockText(hour, minute, second, pm) + "<br>" +
                       (oneTime ? TINDRA_TRANSLATE("Requests", " on ")
                                : TINDRA_TRANSLATE("Requests, every week", " on "));
    for (std::size_t d = 0; d < 7; ++d) {
        if (ticks[d]) {
            body += "<br> ";
            body += DayName(d, !oneTime);
        }
    }
    const std::string notice = NoticeText(AlarmSetForTitle(), body);

    // A weekly request needs one record only, since CreateRec stores the whole set of ticks in it.
    if (!oneTime) {
        host.Notice(notice);
        CreateRec(host, base);
        return;
    }
    // CreateRec empties the message box, so the text is kept here and put back after each pass;
    // otherwise the second ticked day's record would have no message.
    const std::string message = host.MessageText();
    host.Notice(notice);
    TDateTime moment = base;
    for (int i = 0; i < 7; ++i) {
        // The step comes before the test, so the seven days run from tomorrow to this day next
        // week. On a Monday, a Monday tick gives the moment seven days ahead and a Tuesday tick
        // gives tomorrow.
        moment = IncHour(moment, 24);
        if (ticks[static_cast<std::size_t>(DayMaskIndex(moment))])
            CreateRec(host, moment);
        host.SetMessageText(message);
    }
    // Undoes the last restore, leaving the box empty as the other requests do.
    host.SetMessageText("");
}

void XMin(RequestHost& host, unsigned hour, unsigned minute, unsigned second)
{
    std::string body;
    // Parts that are zero are left out: 1, 0, 30 reads "1 Hours 30 Seconds". ButtonOKClick has
    // already turned away the case where all three are zero.
    if (hour > 0)
        body += std::to_string(hour) + TINDRA_TRANSLATE("Requests", " Hours ");
    if (minute > 0)
        body += std::to_string(minute) + TINDRA_TRANSLATE("Requests", " Minutes ");
    if (second > 0)
        body += std::to_string(second) + TINDRA_TRANSLATE("Requests", " Seconds");
    host.Notice(NoticeText(AlarmSetForTitle(), body));
    // The sum is made in 64 bits: 1 hour 30 minutes is 3,600,000 + 1,800,000 = 5,400,000 ms.
    const std::int64_t intervalMs = static_cast<std::int64_t>(second) * 1000 +
                                    static_cast<std::int64_t>(minute) * 60000 +
                                    static_cast<std::int64_t>(hour) * MSecsPerHour;
    host.ArmTimer(intervalMs);
    // The record holds the wall clock after that much real time, so that a
    // daylight-saving change in between moves neither the record nor a later arming.
    CreateRec(host, host.WallClockAfterMs(intervalMs));
}

void ButtonOKClick(RequestHost& host)
{
    const unsigned hour = ReadColumn(host, 0);
    const unsigned minute = ReadColumn(host, 1);
    const unsigned second = ReadColumn(host, 2);
    if (hour == 0 && minute == 0 && second == 0) {
        Refuse(host, ZeroTimeRefusal());
    } else {
        const DayMask ticks = host.WeekdayTicks();
        // The order decides when several inputs are set: ticked weekdays win over interval mode,
        // and interval mode wins over a chosen date. A plain clock time is what remains.
        if (std::any_of(ticks.begin(), ticks.end(), [](bool d) { return d; }))
            XDay(host, hour, minute, second);
        else if (host.IntervalMode())
            XMin(host, hour, minute, second);
        else if (host.DateChosen())
            XDate(host, hour, minute, second);
        else
            XTime(host, hour, minute, second);
    }
    // These steps follow a refusal too. The scan goes before the arming, so that a record just
    // appended is in the file when the next alarm is looked for.
    host.HideWindow();
    host.StopRepeatTimer();
    host.GetNextAlarm();
    host.ArmAlarmTimer();
}

} // namespace tindra
