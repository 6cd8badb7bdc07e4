// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarFollower.h"

#include "CalendarSource.h"
#include "ErrorBox.h"
#include "NextAlarm.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace tindra {

namespace {

// How late a notice is still shown, as an alarm that fell due unseen rings
// when its moment passed less than a minute ago.
constexpr std::int64_t LateNoticeMs = 60'000;
// How long the timer waits at most before it looks again, so that a change of
// the wall clock or a suspend moves no notice far.
constexpr std::int64_t NoticeLookMs = 60'000;

// The cast gives null for sources of any other kind, so the visitor gets nothing but live
// CalendarSources.
template <class Visit> void ForEachCalendar(const AlarmSources& sources, Visit visit)
{
    for (const auto& s : sources.All())
        if (auto* calendar = dynamic_cast<CalendarSource*>(s.get()))
            visit(*calendar);
}

} // namespace

// Notices count from the moment of construction, so one that fell due earlier is not shown. The
// timer is set up but not running; Follow starts it through ArmNotices.
CalendarFollower::CalendarFollower(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                                   Notify notify)
    : sources_(sources), clock_(clock), errors_(errors), notify_(std::move(notify)),
      noticedUpTo_(clock.Now())
{
    notices_.setSingleShot(true);
    QObject::connect(&notices_, &QTimer::timeout, &notices_, [this] { ShowDueNotices(); });
}

bool CalendarFollower::Follow(const std::string& alarmFile)
{
    std::vector<CalendarEntry> list;
    try {
        list = ReadCalendarList(CalendarListBeside(alarmFile));
    } catch (const std::exception& e) {
        // The calendars armed stay armed; only a list read anew changes them.
        const std::string text = e.what();
        // A list that stays broken fails at each call of Follow; the set lets the same text
        // through once. ReportProblems shares the set.
        if (told_.insert(text).second)
            errors_.Show(QString::fromStdString(text));
        ArmNotices();
        return false;
    }
    const bool changed =
        SyncCalendarSources(sources_, list, clock_, CalendarSnoozesBeside(alarmFile));
    // After the sync, so that the timer counts the calendars just added and no longer those just
    // dropped.
    ArmNotices();
    return changed;
}

void CalendarFollower::ArmNotices()
{
    const TDateTime now = clock_.Now();
    const TDateTime horizon = IncMilliSecond(now, AlarmHorizonMs);
    std::optional<TDateTime> next;
    ForEachCalendar(sources_, [&](CalendarSource& calendar) {
        const std::vector<Occurrence> coming = calendar.Notices(now, horizon);
        // front() is taken as the calendar's earliest, which needs Notices to give its occurrences
        // in order of time.
        if (!coming.empty() && (!next || EarlierThan(coming.front().When, *next)))
            next = coming.front().When;
    });
    if (!next) {
        notices_.stop();
        return;
    }
    const std::int64_t wait = clock_.ToInstantMs(*next) - clock_.ToInstantMs(now);
    // Clamped while still 64 bits wide, so the cast to int loses nothing. A notice 150 seconds
    // away takes waits of 60, 60 and 30 seconds; the first two find it not yet due and arm again.
    notices_.start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, NoticeLookMs)));
}

void CalendarFollower::ShowDueNotices()
{
    const TDateTime now = clock_.Now();
    const TDateTime late = IncMilliSecond(now, -LateNoticeMs);
    // The window starts at the last look, but at most a minute back. After a look at 10:00:00, now
    // 10:00:30 gives a start of 10:00:00, while now 10:05:00 gives 10:04:00 and drops what fell
    // due before that.
    const TDateTime from = EarlierThan(noticedUpTo_, late) ? late : noticedUpTo_;
    ForEachCalendar(sources_, [&](CalendarSource& calendar) {
        for (const Occurrence& o : calendar.Notices(from, now))
            notify_(QString::fromStdString(o.Message));
    });
    // The next window starts where this one ended, also when nothing was shown or the clock was
    // set back.
    noticedUpTo_ = now;
    ArmNotices();
}

void CalendarFollower::ReportProblems()
{
    QStringList lines;
    for (const auto& s : sources_.All()) {
        const auto* calendar = dynamic_cast<const CalendarSource*>(s.get());
        if (!calendar)
            continue;
        for (const CalendarProblem& p : calendar->Problems()) {
            const QString line =
                p.Item.empty()
                    ? QCoreApplication::translate("CalendarFollower", "Calendar %1: %2: %3")
                          .arg(QString::fromStdString(calendar->Name()),
                               QString::fromStdString(p.File), QString::fromStdString(p.Reason))
                    : QCoreApplication::translate("CalendarFollower",
                                                  "Calendar %1: %2, item %3: %4")
                          .arg(QString::fromStdString(calendar->Name()),
                               QString::fromStdString(p.File), QString::fromStdString(p.Item),
                               QString::fromStdString(p.Reason));
            // Problems told at an earlier reading are left out by their exact line, so the box
            // opens for new ones alone and lists them together.
            if (told_.insert(line.toStdString()).second)
                lines << line;
        }
    }
    if (lines.isEmpty())
        return;
    errors_.Show(
        lines.join(QLatin1Char('\n')) +
        QCoreApplication::translate("CalendarFollower", "\n\nEvery other alarm is still set."));
}

} // namespace tindra
