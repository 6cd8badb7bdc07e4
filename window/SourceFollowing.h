// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the alarms come from, and following it: the alarm file first among
// the sources, its switches beside it, then the calendars the list beside the
// alarm file names, which adds and removes sources. Changed tells that the
// sources' files or the list changed and may hold other alarms now; the
// calendars among the sources are as the list names them by then, and their
// files watched.

#include "AlarmFileSource.h"
#include "AlarmSource.h"
#include "CalendarFollower.h"
#include "SourceWatcher.h"

#include <QObject>
#include <string>

namespace tindra {

class SourceFollowing final : public QObject
{
    Q_OBJECT
public:
    SourceFollowing(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                    CalendarFollower::Notify notify, QObject* parent = nullptr);

    // The alarm file's sources, then the calendars the list beside it names.
    void Start(const std::string& alarmFile);
    // From now on a change of any source's file, or of the list, is Changed.
    void Watch();
    // Reads the list again, as after Changed or the companion's rescan request.
    void LookAgain();
    void ReportProblems() { calendars_.ReportProblems(); }
    // There from Start on.
    AlarmFileSource& AlarmFile() const { return *alarmFileSource_; }

signals:
    void Changed();

private:
    AlarmSources& sources_;
    std::string alarmFile_;
    AlarmFileSource* alarmFileSource_ = nullptr;
    SourceWatcher watcher_;
    CalendarFollower calendars_;
};

} // namespace tindra
