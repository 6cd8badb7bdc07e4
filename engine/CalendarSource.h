// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calendar as a source of alarms: an .ics file, or a folder of .ics files
// with one item each (as vdirsyncer and khal keep them). Its files are read
// again only when they changed; one that cannot be read keeps the alarms it
// last gave, and says so. Its alarms are never written into the alarm file:
// a snooze is the source's own state. An alarm's key is its UID, its
// instance and which of its alarms it is, the same from whichever calendar
// it comes, so that one alarm held twice rings once.

#include "AlarmSource.h"
#include "CalendarReader.h"
#include "Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tindra {

// What a calendar's DISPLAY alarms do; its AUDIO alarms always ring. Notify:
// shown as a notice at their moment, never rung.
enum class DisplayAlarms
{
    Ring,
    Ignore,
    Notify
};

struct CalendarEntry
{
    std::string Name;
    std::string Path;
    DisplayAlarms Display = DisplayAlarms::Ring;
    // A calendar of a CalDAV server: its collection's address, the user name
    // its password is kept under in the keychain, and whether the user allowed
    // plain HTTP to a server that is not this computer. Path is then the local
    // cache the sync writes, which rings while the server is out of reach.
    std::string Server{}, User{};
    bool AllowHttp = false;
    // A server calendar the user chose as the home of Tindra's own alarms
    // (one at most), whether every new alarm is published there, and whether
    // Stop writes ACKNOWLEDGED into the calendar so that other machines keep
    // quiet (for a calendar the user owns and may write).
    bool Home = false, PublishNew = false, Acknowledge = false;
    // Keys this version does not know, kept as they were for the one that does.
    std::vector<std::pair<std::string, std::string>> OtherKeys{};

    bool FromServer() const { return !Server.empty(); }

    friend bool operator==(const CalendarEntry&, const CalendarEntry&) = default;
};

// The list of calendars, in the data folder beside the alarm file.
inline constexpr const char* CalendarListFileName = "Calendars.ini";
inline constexpr const char* CalendarPathKey = "Path";
inline constexpr const char* CalendarDisplayKey = "Display";
inline constexpr const char* CalendarServerKey = "Server";
inline constexpr const char* CalendarUserKey = "User";
inline constexpr const char* CalendarAllowHttpKey = "Allow HTTP";
inline constexpr const char* CalendarHomeKey = "Home";
inline constexpr const char* CalendarPublishNewKey = "Publish new alarms";
inline constexpr const char* CalendarAcknowledgeKey = "Acknowledge";
// A server's calendars are kept in this folder beside the list: each one's
// items as one .ics file, and beside it the sync's state (the server's token,
// each item's ETag and UID, the last sync and its error).
// The helper that syncs them, beside the program and the companion.
inline constexpr const char* CalDavHelperFileName = "tindra-caldav";
inline constexpr const char* CalendarCacheFolderName = "Calendars.cache";
inline constexpr const char* CalendarCacheExtension = ".ics";
inline constexpr const char* CalendarSyncStateExtension = ".sync";
// What Tindra published into the calendar: each item's UID with the record it
// came from, where the server keeps it and its ETag.
inline constexpr const char* CalendarPublishedExtension = ".published";
// The calendars' snoozed alarms, beside the list, so that a snooze outlives
// the program: a calendar cannot hold them, and the alarm file must not.
inline constexpr const char* CalendarSnoozesFileName = "Calendars.snoozed";

// The list kept beside this alarm file, and the snoozes beside it.
std::string CalendarListBeside(const std::string& alarmFile);
std::string CalendarSnoozesBeside(const std::string& alarmFile);
// The cache of the server's calendar of this name, and its sync state; a name
// is a file's name here whatever characters it holds.
std::string CalendarCacheBeside(const std::string& alarmFile, const std::string& name);
std::string CalendarSyncStateOf(const std::string& cachePath);
// Whether the entry's path is a cache in the folder of caches: only there is a
// sync written, or a removal deleted, whatever the list was edited to say.
bool InCalendarCacheFolder(const CalendarEntry& e, const std::string& alarmFile);
std::string CalendarPublishedOf(const std::string& cachePath);
// The home calendar of the list, if it names one.
const CalendarEntry* HomeCalendar(const std::vector<CalendarEntry>& list);
// The calendars the list names, in its order; none when it is missing.
// Throws EInOutError when it is there but cannot be read.
std::vector<CalendarEntry> ReadCalendarList(const std::string& listPath);
// Replaces the list through a rename, so that a reader sees the old or the new.
// Sections of the list that name no calendar (another version's) are kept.
void WriteCalendarList(const std::string& listPath, const std::vector<CalendarEntry>& entries);
// Replaces a file through a rename, on the disk before it is in place, so that
// a reader sees the old or the new whole; throws EInOutError.
void ReplaceWhole(const std::string& path, const std::string& bytes, unsigned mode);
// The name a new calendar at this path takes: its file's or folder's name
// without ".ics", made unique among those given.
std::string NewCalendarName(const std::string& path, const std::vector<CalendarEntry>& existing);
// Whether a name can be a calendar's in the list (and on the command line).
bool ValidCalendarName(const std::string& name);
const char* DisplayAlarmsText(DisplayAlarms display);
std::optional<DisplayAlarms> DisplayAlarmsFrom(std::string_view text);

class CalendarSource;

// Brings the calendars among the sources in line with the list, after the
// sources already there and in the list's order: adds the new, takes out the
// removed, replaces the changed. Returns whether anything changed.
bool SyncCalendarSources(AlarmSources& sources, const std::vector<CalendarEntry>& list,
                         const Clock& clock, const std::string& snoozeFile = {});

class CalendarSource final : public AlarmSource
{
public:
    // snoozeFile: where snoozes are kept; none keeps them in memory only.
    CalendarSource(CalendarEntry entry, const Clock& clock, std::string snoozeFile = {});

    const std::string& Name() const override { return entry_.Name; }
    SourceNext Next(TDateTime now) override;
    std::vector<Occurrence> Between(TDateTime from, TDateTime to) override;
    std::vector<Occurrence> Upcoming(TDateTime now) override;
    std::vector<std::string> Watched() const override;
    TDateTime Snooze(const Occurrence& ringing, TDateTime now, int minutes) override;
    // An alarm of an export of the alarm file repeats the file's record.
    bool Repeats(const Occurrence& mine, const Occurrence& other) const override;
    std::unique_ptr<SourceRows> Rows(TDateTime now) override;
    // The DISPLAY alarms that only notify, after from and up to to; none
    // unless the calendar says so. They are none of the alarms that ring.
    std::vector<Occurrence> Notices(TDateTime from, TDateTime to);

    const CalendarEntry& Entry() const { return entry_; }
    // What the last reading found wrong, each naming its file and item, and
    // what the calendar asks that Tindra never does.
    std::vector<CalendarProblem> Problems() const;
    std::vector<UnhandledAlarm> Unhandled() const;
    // How many items the calendar holds, as last read.
    std::size_t Items() const;

    // The UID an alarm of a calendar was read from; empty for another source's.
    static std::string UidOf(const AlarmId& id);
    // Which alarm of which instance of which item an alarm of a calendar is
    // (a snooze of it too); none for another source's.
    struct AlarmOfItem
    {
        std::string Uid, Instance;
        std::size_t Alarm = 0;
    };
    static std::optional<AlarmOfItem> ItemAlarmOf(const AlarmId& id);

private:
    struct Held
    {
        std::string Path;
        std::int64_t Stamp = 0;
        std::uint64_t Size = 0, Identity = 0;
        CalendarText Text;
        // This file's last expansion and its span: in a folder of items, a
        // sync that changes one file costs that file's expansion alone.
        std::vector<CalendarFiring> Fired;
        std::optional<std::pair<TDateTime, TDateTime>> FiredSpan;
    };

    // Whether what the calendar says may have changed since the last look.
    bool Refresh();
    struct Expansion
    {
        std::vector<Occurrence> Rings, Notices;
    };
    // The expansion that covers the span, made when the last does not.
    const Expansion& Covering(TDateTime from, TDateTime to);
    std::vector<Occurrence> Firings(TDateTime from, TDateTime to);
    Expansion Expand(TDateTime from, TDateTime to);

    void LoadSnoozes();
    void SaveSnoozes() const;

    CalendarEntry entry_;
    const Clock& clock_;
    std::string snoozeFile_;
    std::vector<Held> held_;
    bool folder_ = false;
    std::vector<CalendarProblem> readProblems_;
    std::vector<Occurrence> snoozed_;
    // What the last expansion found, and its span: the program looks again at
    // every change and ring, and a large calendar is expanded once a horizon.
    Expansion expanded_;
    std::optional<std::pair<TDateTime, TDateTime>> expandedSpan_;
};

} // namespace tindra
