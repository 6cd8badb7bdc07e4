// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangeCommands.h"

#include "AlarmList.h"
#include "CliErrors.h"
#include "DataLayout.h"
#include "Json.h"
#include "Language.h"
#include "RunningProgram.h"

#include <ostream>

namespace tindra {

namespace {

// Changes alarms where they are stored: it turns the index a user types into a record of the alarm
// file or of the off file beside it, then switches that record or skips one of its occurrences.
// FindListed does the lookup for both commands, counting the alarm file's records first and the
// off file's after them. Both commands report as text or JSON, and they ask a running program to
// look again only when something changed and no file was named on the command line.
std::vector<TAlarms> RecordsOf(const std::string& path)
{
    std::vector<TAlarms> records;
    ScanRecords(path, ScanOpen::ReadOnly,
                [&](const TAlarms& r, std::size_t) { records.push_back(r); });
    return records;
}

void Rescan(const ChangeTarget& t)
{
    // The program rings what its last look chose.
    if (!t.FileGiven)
        AskRunningProgramToRescan();
}

std::string IndexList(const std::vector<std::size_t>& indices)
{
    std::string list;
    for (std::size_t k = 0; k < indices.size(); ++k)
        list += (k ? ", " : "") + std::to_string(indices[k]);
    return list;
}

} // namespace

// Reads the off file only for an index past the alarm file's end. Path and Off in the result tell
// which file holds the record, and Placed counts within that file.
ListedRecord FindListed(const std::string& alarmPath, std::size_t index)
{
    // A switch killed halfway numbers its alarm twice until it is finished.
    FinishSwitch(alarmPath);
    const std::vector<TAlarms> on = RecordsOf(alarmPath);
    const std::string offPath = BesideAlarmFile(alarmPath, OffFileName);
    ListedRecord found;
    found.Index = index;
    if (index < on.size()) {
        found.Path = alarmPath;
        found.Placed.Place = index;
        found.Record = on[index];
    } else {
        const std::vector<TAlarms> off = RecordsOf(offPath);
        // This branch has index >= on.size(), so the subtraction cannot wrap. With 3 records on
        // and 2 off, index 4 is place 1 of the off file and index 5 throws.
        if (index - on.size() >= off.size())
            throw UnknownRecord(FormatText(
                TINDRA_TRANSLATE("tindra-alarms",
                                 "there is no alarm %1: \"%2\" holds %3 and %4 are off; nothing "
                                 "was changed"),
                {std::to_string(index), alarmPath, std::to_string(on.size()),
                 std::to_string(off.size())}));
        found.Path = offPath;
        found.Off = true;
        found.Placed.Place = index - on.size();
        found.Record = off[found.Placed.Place];
    }
    // The encoded record goes along with its place, so that a later write can tell whether the
    // same record is still there; Add's ReplaceMatchingRecord call relies on this.
    found.Placed.Bytes = EncodeRecord(found.Record);
    return found;
}

void AppendOffRecords(const std::string& alarmPath,
                      std::vector<std::pair<std::size_t, TAlarms>>& rows)
{
    // Taken before the scan, because rows grows during it. rows has to hold the alarm file's
    // records and nothing else by now: with 3 of them, the first alarm that is off gets index 3.
    const std::size_t first = rows.size();
    ScanRecords(BesideAlarmFile(alarmPath, OffFileName), ScanOpen::ReadOnly,
                [&](const TAlarms& r, std::size_t i) { rows.emplace_back(first + i, r); });
}

std::optional<TDateTime> SkippedAfter(const std::vector<SkippedOccurrence>& skips,
                                      const TAlarms& record, TDateTime now)
{
    return NextNotSkipped(record, now, skips).Skipped;
}

int SwitchAlarms(const ChangeTarget& t, const std::vector<std::string>& given, SwitchTo to,
                 std::ostream& out)
{
    // Every index is found before anything moves: moving one renumbers the rest.
    std::vector<ListedRecord> chosen;
    for (const std::size_t i : ParseIndices(given))
        chosen.push_back(FindListed(t.File, i));
    std::vector<std::size_t> changed;
    for (const ListedRecord& r : chosen) {
        // Both sides say "off": an alarm that is off and is asked to go off, or is on and asked to
        // go on, is neither touched nor reported.
        if (r.Off == (to == SwitchTo::Off))
            continue; // already as asked
        // A false result keeps the index out of the report, so the count and the rescan below
        // cover only switches that took place.
        if (SwitchRecord(t.File, r.Placed, to))
            changed.push_back(r.Index);
    }
    if (t.Json) {
        json::Value v;
        v[to == SwitchTo::Off ? "off" : "on"] = changed;
        out << json::Write(v) << "\n";
    } else {
        const char* text =
            to == SwitchTo::Off
                ? (changed.size() == 1
                       ? TINDRA_TRANSLATE("tindra-alarms", "switched off %1 alarm: %2")
                       : TINDRA_TRANSLATE("tindra-alarms", "switched off %1 alarms: %2"))
                : (changed.size() == 1
                       ? TINDRA_TRANSLATE("tindra-alarms", "switched on %1 alarm: %2")
                       : TINDRA_TRANSLATE("tindra-alarms", "switched on %1 alarms: %2"));
        out << FormatText(text, {std::to_string(changed.size()), IndexList(changed)}) << "\n";
    }
    if (!changed.empty())
        Rescan(t);
    return 0;
}

int SkipAlarm(const ChangeTarget& t, const std::string& given, TDateTime now, bool undo,
              std::ostream& out)
{
    const ListedRecord r = FindListed(t.File, ParseIndices({given}).front());
    if (r.Off)
        throw UnknownRecord(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "alarm %1 is off, so it has no occurrence to skip"),
            {std::to_string(r.Index)}));
    if (undo) {
        const bool was = UnskipRecord(t.File, r.Record);
        if (t.Json) {
            json::Value v;
            v["index"] = r.Index;
            v["unskipped"] = was;
            out << json::Write(v) << "\n";
        } else {
            out << FormatText(was ? TINDRA_TRANSLATE("tindra-alarms",
                                                     "alarm %1 rings at its next occurrence again")
                                  : TINDRA_TRANSLATE("tindra-alarms", "alarm %1 skips nothing"),
                              {std::to_string(r.Index)})
                << "\n";
        }
        if (was)
            Rescan(t);
        return 0;
    }
    // Empty for an alarm that does not repeat every week; that ends in an error before any report
    // or rescan.
    const std::optional<TDateTime> skipped = SkipNextOccurrence(t.File, r.Record, now);
    if (!skipped)
        throw UnknownRecord(FormatText(
            TINDRA_TRANSLATE("tindra-alarms",
                             "alarm %1 does not repeat every week, so it has no next occurrence "
                             "to skip; switch it off or remove it instead"),
            {std::to_string(r.Index)}));
    // Counted from the skipped occurrence, since counting from now would lead back to it. For an
    // alarm on Mondays at 07:00 this is the Monday a week after the skipped one.
    const std::optional<TDateTime> next = NextOccurrence(r.Record, *skipped);
    if (t.Json) {
        json::Value v;
        v["index"] = r.Index;
        v["skipped"] = DateTimeText(*skipped, true);
        v["next"] = next ? json::Value(DateTimeText(*next, true)) : json::Value();
        out << json::Write(v) << "\n";
    } else {
        out << FormatText(
                   TINDRA_TRANSLATE("tindra-alarms", "alarm %1 skips %2 and rings next at %3"),
                   {std::to_string(r.Index), DateTimeText(*skipped, true),
                    next ? DateTimeText(*next, true) : std::string("-")})
            << "\n";
    }
    Rescan(t);
    return 0;
}

} // namespace tindra
