// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceFollowing.h"

#include "AlarmOffSource.h"
#include "CalendarSource.h"

#include <utility>
#include <vector>

namespace tindra {

// Joins the alarm sources, the calendar list and the file watcher. Start must come before Watch
// and LookAgain, which use the alarm file's path it stores. The watcher's Changed passes straight
// on as this object's own signal.
SourceFollowing::SourceFollowing(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                                 CalendarFollower::Notify notify, QObject* parent)
    : QObject(parent), sources_(sources), calendars_(sources, clock, errors, std::move(notify))
{
    connect(&watcher_, &SourceWatcher::Changed, this, &SourceFollowing::Changed);
}

void SourceFollowing::Start(const std::string& alarmFile)
{
    alarmFile_ = alarmFile;
    alarmFileSource_ = &static_cast<AlarmFileSource&>(
        sources_.Add(std::make_unique<AlarmFileSource>(alarmFile_, ScanOpen::ReadWriteCreate)));
    sources_.Add(std::make_unique<AlarmOffSource>(alarmFile_));
    calendars_.Follow(alarmFile_);
}

void SourceFollowing::Watch()
{
    // The list is not among the sources' own paths, so it is added here; without it an edit to the
    // list alone would go unnoticed.
    std::vector<std::string> paths = sources_.Watched();
    paths.push_back(CalendarListBeside(alarmFile_));
    watcher_.Watch(paths);
}

void SourceFollowing::LookAgain()
{
    // The list of calendars sits beside the alarm file, in a folder watched.
    if (calendars_.Follow(alarmFile_))
        Watch();
}

} // namespace tindra
