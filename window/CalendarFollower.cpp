// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarFollower.h"

#include "CalendarSource.h"
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QStringList>

namespace tindra {

bool CalendarFollower::Follow(const std::string& alarmFile)
{
    std::vector<CalendarEntry> list;
    try {
        list = ReadCalendarList(CalendarListBeside(alarmFile));
    } catch (const std::exception& e) {
        // The calendars armed stay armed; only a list read anew changes them.
        const std::string text = e.what();
        if (told_.insert(text).second)
            errors_.Show(QString::fromStdString(text));
        return false;
    }
    return SyncCalendarSources(sources_, list, clock_);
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
