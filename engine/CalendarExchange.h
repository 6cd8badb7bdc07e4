// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm file's records as iCalendar and back. A one-time record becomes a
// VEVENT at its moment, a weekly one RRULE:FREQ=WEEKLY;BYDAY=... from its first
// ticked day; times are floating, as the records' are; the message is the
// SUMMARY and a DISPLAY alarm, the sound an AUDIO alarm with a file URI.
// iCalendar stops at seconds and has no place for the date a weekly record
// keeps, so X-TINDRA-RECORD carries the record's bytes: imported where the
// event still says what they say, they give the record back byte for byte.
// What the window cannot express is refused, with the reason, item by item.

#include "AlarmRecord.h"
#include "Clock.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tindra {

inline constexpr const char* RecordProperty = "X-TINDRA-RECORD";

struct ExportedCalendar
{
    std::string Text;
    // Records iCalendar cannot hold (weekly on no day), by index, with why.
    std::vector<std::pair<std::size_t, std::string>> Refused;
};

// The records with their indices in the file. The UIDs depend on the records'
// bytes alone, so that exporting twice gives the same UIDs. zone: empty for
// floating times; else the zone database's name of the zone the records' local
// times are in (the system's, SystemZoneName), written as each start's TZID
// with that zone's VTIMEZONE. Throws std::runtime_error for a zone libical
// does not know.
ExportedCalendar ExportRecords(const std::vector<std::pair<std::size_t, TAlarms>>& records,
                               const Clock& clock, const std::string& zone = {});

// One event of a calendar to import: the record the window would have
// written, or why it cannot be one.
struct ImportedItem
{
    std::string Item; // its UID, else where it starts
    std::string Uid;
    bool Refused = false;
    std::string Reason;
    TAlarms Record;
};

// The UID export gives a record, whatever its place: a calendar subscribed to
// an export names its alarms by it.
std::string ExportedUid(const RecordBytes& bytes);
// Whether a UID is the one export gave this record (or a second record alike).
bool IsExportedUid(std::string_view uid, const RecordBytes& bytes);
// The record X-TINDRA-RECORD carries; none when it carries none.
std::optional<RecordBytes> RecordFromHex(std::string_view hex);

// Throws std::runtime_error when the text is no calendar at all.
std::vector<ImportedItem> ReadImport(std::string_view text, const Clock& clock);

// The next count moments of an item after now, within a year, as one-time
// records with its message and sound.
std::vector<TAlarms> OneTimeInstances(std::string_view text, const std::string& uid,
                                      std::size_t count, const Clock& clock, TDateTime now);

// What an import writes, all of it or none: the records in order, and the
// items refused. asOneTime: the next that many times of a refused item as
// one-time records instead (an item with no time to come stays refused).
struct ImportPlan
{
    std::vector<TAlarms> Records;
    std::vector<ImportedItem> Refused;
};
ImportPlan PlanImport(std::string_view text, const Clock& clock, std::size_t asOneTime = 0);

} // namespace tindra
