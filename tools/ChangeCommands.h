// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's commands that change an alarm where it is: switching off and
// on, skipping the next occurrence and letting it ring again; and how list
// numbers the alarms that are off: after the alarm file's records, in the off
// file's order.

#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "AlarmSwitches.h"
#include "TDateTime.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tindra {

// A record as list numbers it, and the file that holds it.
struct ListedRecord
{
    std::string Path;
    bool Off = false;
    std::size_t Index = 0; // as list shows it
    PlacedRecord Placed;   // in its own file
    TAlarms Record;
};

// Finishes a switch a kill left halfway first. Throws UnknownRecord, naming
// what there is, for an index neither file holds.
ListedRecord FindListed(const std::string& alarmPath, std::size_t index);

// Adds the alarms that are off to rows, numbered on from the alarm file's.
void AppendOffRecords(const std::string& alarmPath,
                      std::vector<std::pair<std::size_t, TAlarms>>& rows);

// The occurrence of record skipped after now, where one is.
std::optional<TDateTime> SkippedAfter(const std::vector<SkippedOccurrence>& skips,
                                      const TAlarms& record, TDateTime now);

struct ChangeTarget
{
    std::string File;
    bool FileGiven = false; // else a running program is asked to look again
    bool Json = false;
};

int SwitchAlarms(const ChangeTarget& t, const std::vector<std::string>& given, SwitchTo to,
                 std::ostream& out);
int SkipAlarm(const ChangeTarget& t, const std::string& given, TDateTime now, bool undo,
              std::ostream& out);

} // namespace tindra
