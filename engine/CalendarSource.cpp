// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarSource.h"

#include "AlarmFile.h"
#include "AlarmList.h"
#include "CalendarExchange.h"
#include "Language.h"
#include "NextAlarm.h"
#include "PlatformFile.h"
#include "Trim.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tindra {

namespace {

namespace fs = std::filesystem;

// Turns calendar files listed by the user into alarms that ring or notify, and keeps the list of
// calendars and the file of snoozes on disk. A source re-reads its file or folder in Refresh,
// expands it in Expand, and keeps the result in expanded_ so that later questions within the same
// span are answered from memory. Firings, on which Next, Between and Upcoming rest, goes through
// Covering and adds the source's own snoozes. Alarm keys are built in one place and taken apart
// again to find the item and its alarm. Both the list and the snoozes are written by replacing the
// whole file, after what must be carried over has been read from the old one.
constexpr char KeySeparator = '\x1f';

// The extension is lowered first, so that "Work.ICS" counts as well. A file named just ".ics" does
// not: std::filesystem sees a name without an extension there.
bool IsCalendarFile(const fs::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ics";
}

// With Uid "a", Instance "20240101T090000", Alarm 0 and Repeat 1 the key is "a", the separator,
// "20240101T090000", the separator, "0.1". UidOf and ItemAlarmOf cut it at the same places, so the
// layout must change in all three together.
std::string KeyOf(const CalendarFiring& f)
{
    return f.Uid + KeySeparator + f.Instance + KeySeparator + std::to_string(f.Alarm) + '.' +
           std::to_string(f.Repeat);
}

} // namespace

namespace {

// The list's words for the choices, in the order of DisplayAlarms.
constexpr const char* DisplayWords[] = {"ring", "ignore", "notify"};

} // namespace

// The enumerator's number is the index, so a new choice needs its word at the same place in
// DisplayWords.
const char* DisplayAlarmsText(DisplayAlarms display)
{
    return DisplayWords[static_cast<std::size_t>(display)];
}

// The match is exact, case included; any other word gives none, and the caller picks the fallback.
std::optional<DisplayAlarms> DisplayAlarmsFrom(std::string_view text)
{
    for (std::size_t i = 0; i < std::size(DisplayWords); ++i)
        if (text == DisplayWords[i])
            return static_cast<DisplayAlarms>(i);
    return std::nullopt;
}

// The name stands unescaped in a section heading and as the first field of a snooze line, so
// brackets and control characters, the tab and line break among them, are refused. The alarm
// file's own name is refused because an alarm's Source tells its origin by that name, as
// RepeatsExport does.
bool ValidCalendarName(const std::string& name)
{
    if (name.empty() || name.size() > 200)
        return false;
    // The list's sections are named by their calendars.
    for (const char c : name)
        if (c == '[' || c == ']' || c == '=' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return name.front() != ' ' && name.back() != ' ' && name.front() != ';' &&
           name != AlarmFileName;
}

std::string CalendarListBeside(const std::string& alarmFile)
{
    const fs::path folder = fs::path(alarmFile).parent_path();
    return (folder / CalendarListFileName).string();
}

std::string CalendarSnoozesBeside(const std::string& alarmFile)
{
    const fs::path folder = fs::path(alarmFile).parent_path();
    return (folder / CalendarSnoozesFileName).string();
}

// An entry is compared as a whole, so a calendar whose settings changed is removed and then added
// afresh under its name. Sources of another kind are left alone.
bool SyncCalendarSources(AlarmSources& sources, const std::vector<CalendarEntry>& list,
                         const Clock& clock, const std::string& snoozeFile)
{
    bool changed = false;
    // The names are gathered first, since removing a source while walking All() would change the
    // list under the loop.
    std::vector<std::string> gone;
    for (const auto& s : sources.All())
        if (const auto* c = dynamic_cast<const CalendarSource*>(s.get())) {
            const bool kept = std::any_of(list.begin(), list.end(),
                                          [&](const CalendarEntry& e) { return e == c->Entry(); });
            if (!kept)
                gone.push_back(c->Name());
        }
    // Remove stands left of the ||, so that it runs even when changed is already true.
    for (const std::string& name : gone)
        changed = sources.Remove(name) || changed;
    // This comes after the removals: an edited entry finds its name free by now and gets a new
    // source, which reads its snoozes back from the file.
    for (const CalendarEntry& e : list)
        if (!sources.Find(e.Name)) {
            sources.Add(std::make_unique<CalendarSource>(e, clock, snoozeFile));
            changed = true;
        }
    return changed;
}

namespace {

// The list's sections as they stand, each with its keys in their order.
struct ListSection
{
    std::string Name;
    // Pairs in a vector rather than a map, so that order and repeated keys survive a rewrite.
    std::vector<std::pair<std::string, std::string>> Keys;
};

std::vector<ListSection> ReadListSections(const std::string& listPath)
{
    std::vector<ListSection> sections;
    std::ifstream in(listPath, std::ios::binary);
    if (!in) {
        // A list that does not exist is an empty one. Any other failure throws, which also keeps
        // WriteCalendarList from replacing a list it could not read.
        if (errno == ENOENT)
            return sections;
        throw EInOutError("open", listPath, errno);
    }
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends leave the carriage return behind, which would hide the closing
        // bracket and end up in values.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        // The first equals sign divides, so a value may hold more of them: "a=b=c" is key "a" with
        // value "b=c". Lines before the first section belong to nothing and are dropped.
        const std::size_t eq = line.find('=');
        if (sections.empty() || eq == std::string::npos)
            continue;
        sections.back().Keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return sections;
}

// Switches are on for "1" alone, and an unknown display word falls back to ringing. Of a known key
// given twice the last counts; unknown keys go to OtherKeys in their order, for WriteCalendarList
// to write back.
CalendarEntry EntryOf(const ListSection& section)
{
    CalendarEntry e{section.Name, {}, DisplayAlarms::Ring};
    for (const auto& [key, value] : section.Keys)
        if (key == CalendarPathKey)
            e.Path = value;
        else if (key == CalendarDisplayKey)
            e.Display = DisplayAlarmsFrom(value).value_or(DisplayAlarms::Ring);
        else if (key == CalendarServerKey)
            e.Server = value;
        else if (key == CalendarUserKey)
            e.User = value;
        else if (key == CalendarAllowHttpKey)
            e.AllowHttp = value == "1";
        else if (key == CalendarHomeKey)
            e.Home = value == "1";
        else if (key == CalendarPublishNewKey)
            e.PublishNew = value == "1";
        else if (key == CalendarAcknowledgeKey)
            e.Acknowledge = value == "1";
        else
            e.OtherKeys.emplace_back(key, value);
    return e;
}

} // namespace

std::vector<CalendarEntry> ReadCalendarList(const std::string& listPath)
{
    // A section without a path, or a second of a name, names no calendar.
    std::vector<CalendarEntry> kept;
    std::set<std::string> names;
    for (const ListSection& section : ReadListSections(listPath)) {
        CalendarEntry e = EntryOf(section);
        // The path is tested before the name is taken: a "[Work]" without a path does not block a
        // later "[Work]" that has one. Among those with a path the first wins.
        if (!e.Path.empty() && names.insert(e.Name).second)
            kept.push_back(std::move(e));
    }
    return kept;
}

// "a.b" becomes "a%2Eb". The percent sign is itself encoded, as "%25", so two different names
// cannot meet in one file name.
std::string CalendarCacheBeside(const std::string& alarmFile, const std::string& name)
{
    // Letters, digits and a few marks stand for themselves; every other byte
    // (a separator, a dot that could make "..") is written as %XX.
    std::string file;
    static const char* digits = "0123456789ABCDEF";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == ' ' || c == '-' || c == '_')
            file += c;
        else {
            file += '%';
            file += digits[u >> 4];
            file += digits[u & 15];
        }
    }
    const fs::path folder = fs::path(alarmFile).parent_path() / CalendarCacheFolderName;
    return (folder / (file + CalendarCacheExtension)).string();
}

// Only the last extension is exchanged. Dots of the calendar's name were written as "%2E" by
// CalendarCacheBeside, so no part of the name is mistaken for one.
std::string CalendarSyncStateOf(const std::string& cachePath)
{
    return fs::path(cachePath).replace_extension(CalendarSyncStateExtension).string();
}

// The two folders are compared as written, without a look at the disk, so another spelling of the
// same folder does not match.
bool InCalendarCacheFolder(const CalendarEntry& e, const std::string& alarmFile)
{
    return fs::path(e.Path).parent_path() ==
           fs::path(CalendarCacheBeside(alarmFile, e.Name)).parent_path();
}

std::string CalendarPublishedOf(const std::string& cachePath)
{
    return fs::path(cachePath).replace_extension(CalendarPublishedExtension).string();
}

// The first entry that is both marked as home and from a server, or null. The pointer leads into
// the list given and holds only as long as that vector is not changed.
const CalendarEntry* HomeCalendar(const std::vector<CalendarEntry>& list)
{
    const auto it = std::find_if(list.begin(), list.end(),
                                 [](const CalendarEntry& e) { return e.Home && e.FromServer(); });
    return it == list.end() ? nullptr : &*it;
}

// Writes a temporary file beside the target and renames it over the target at the end, so that a
// failure before the rename leaves the old contents in place. The first error is the one reported,
// and the temporary file is removed.
void ReplaceWhole(const std::string& path, const std::string& bytes, unsigned mode)
{
    std::string temp = path + ".XXXXXX";
    PlatformFile file;
    if (const int e = file.CreateUnique(temp); e != 0)
        throw EInOutError("create", temp, e);
    int error = file.WriteAt(bytes.data(), bytes.size(), 0);
    if (error == 0)
        error = file.SetPermissions(mode);
    // The bytes are flushed before the rename, so that a crash does not leave the final name on
    // contents that never reached the disk.
    if (error == 0)
        error = file.Sync();
    // The file is closed whatever happened before; the result of closing counts only when nothing
    // failed earlier.
    const int closed = file.Close();
    if (error == 0)
        error = closed;
    if (error == 0)
        error = RenameFile(temp, path);
    if (error != 0) {
        RemoveFile(temp);
        throw EInOutError("write", path, error);
    }
}

namespace {

void WriteWhole(const std::string& path, const std::string& bytes)
{
    ReplaceWhole(path, bytes, 0644);
}

std::string HexOf(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Reads what HexOf writes, lower case digits only: "0a" gives 0 * 16 + 10, the byte 10. An odd
// length or another character gives none, while empty text gives an empty string, as an alarm
// without a sound needs.
std::optional<std::string> FromHexText(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (const char c : hex.substr(i, 2)) {
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else
                return std::nullopt;
        }
        out += static_cast<char>(value);
    }
    return out;
}

// Empty fields are kept, and there is at least one field even for an empty line, which lets
// SaveSnoozes look at the first without a test.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

// The entries given replace every section that has a path, so a calendar left out of them
// disappears from the list. Sections without a path are carried over from the file as it stands,
// after the entries.
void WriteCalendarList(const std::string& listPath, const std::vector<CalendarEntry>& entries)
{
    std::ostringstream text;
    for (const CalendarEntry& e : entries) {
        text << '[' << e.Name << "]\n"
             << CalendarPathKey << '=' << e.Path << '\n'
             << CalendarDisplayKey << '=' << DisplayAlarmsText(e.Display) << '\n';
        if (e.FromServer())
            text << CalendarServerKey << '=' << e.Server << '\n'
                 << CalendarUserKey << '=' << e.User << '\n'
                 << CalendarAllowHttpKey << '=' << (e.AllowHttp ? '1' : '0') << '\n'
                 << CalendarHomeKey << '=' << (e.Home ? '1' : '0') << '\n'
                 << CalendarPublishNewKey << '=' << (e.PublishNew ? '1' : '0') << '\n'
                 << CalendarAcknowledgeKey << '=' << (e.Acknowledge ? '1' : '0') << '\n';
        for (const auto& [key, value] : e.OtherKeys)
            text << key << '=' << value << '\n';
        text << '\n';
    }
    // The old list is read before anything is written; when that throws, the file stays as it was.
    for (const ListSection& section : ReadListSections(listPath)) {
        const bool calendar =
            std::any_of(section.Keys.begin(), section.Keys.end(),
                        [](const auto& kv) { return kv.first == CalendarPathKey; });
        if (calendar)
            continue;
        text << '[' << section.Name << "]\n";
        for (const auto& [key, value] : section.Keys)
            text << key << '=' << value << '\n';
        text << '\n';
    }
    WriteWhole(listPath, text.str());
}

std::string NewCalendarName(const std::string& path, const std::vector<CalendarEntry>& existing)
{
    fs::path p(path);
    while (!p.empty() && p.filename().empty())
        p = p.parent_path();
    // A calendar file gives its name without the extension, "work.ics" becoming "work"; a folder
    // or other file gives its full last part.
    std::string base = IsCalendarFile(p) ? p.stem().string() : p.filename().string();
    std::string clean;
    // The characters ValidCalendarName refuses anywhere become underscores, "a=b" turning into
    // "a_b"; what is still invalid after trimming falls back to "Calendar".
    for (const char c : base)
        clean.push_back(
            c == '[' || c == ']' || c == '=' || static_cast<unsigned char>(c) < 0x20 ? '_' : c);
    clean = std::string(TrimBlanks(std::string_view(clean)));
    if (!ValidCalendarName(clean))
        clean = "Calendar";
    const auto taken = [&](const std::string& name) {
        return std::any_of(existing.begin(), existing.end(),
                           [&](const CalendarEntry& e) { return e.Name == name; });
    };
    std::string name = clean;
    // Numbering starts at 2: with "work" and "work 2" taken, the result is "work 3".
    for (int n = 2; taken(name); ++n)
        name = clean + " " + std::to_string(n);
    return name;
}

CalendarSource::CalendarSource(CalendarEntry entry, const Clock& clock, std::string snoozeFile)
    : entry_(std::move(entry)), clock_(clock), snoozeFile_(std::move(snoozeFile))
{
    // LoadSnoozes picks lines by the entry's name and reads the path in snoozeFile_, so both must
    // be set by now.
    LoadSnoozes();
}

// A line a snooze: calendar, moment in ms, then key, message and sound in hex
// and the place, so that no byte of theirs can break a line.
void CalendarSource::LoadSnoozes()
{
    if (snoozeFile_.empty())
        return;
    std::ifstream in(snoozeFile_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Fields(line);
        // The calendars share one snooze file; lines of the others are passed over here and copied
        // unchanged by SaveSnoozes.
        if (f.size() != 6 || f[0] != entry_.Name)
            continue;
        const auto key = FromHexText(f[2]), message = FromHexText(f[3]), sound = FromHexText(f[4]);
        if (!key || !message || !sound)
            continue;
        // std::stoul and std::stoll throw on text that is no number or is out of range.
        try {
            snoozed_.push_back({{entry_.Name, *key, std::stoul(f[5])},
                                FromMs(std::stoll(f[1])),
                                *message,
                                *sound,
                                false,
                                {}});
        } catch (const std::exception&) {
            // A damaged line costs that snooze alone.
        }
    }
}

// Rewrites the shared file: the lines of other calendars as they stand, then this calendar's from
// snoozed_. The old file is read to its end before WriteWhole replaces it.
void CalendarSource::SaveSnoozes() const
{
    if (snoozeFile_.empty())
        return;
    std::string text;
    std::ifstream in(snoozeFile_, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (Fields(line)[0] != entry_.Name)
            text += line + "\n";
    for (const Occurrence& s : snoozed_)
        text += entry_.Name + '\t' + std::to_string(ToMs(s.When)) + '\t' + HexOf(s.Id.Key) + '\t' +
                HexOf(s.Message) + '\t' + HexOf(s.Sound) + '\t' + std::to_string(s.Id.Place) + "\n";
    WriteWhole(snoozeFile_, text);
}

// Works for a snoozed alarm too, since Snooze only adds to the end of the key.
std::string CalendarSource::UidOf(const AlarmId& id)
{
    const std::size_t sep = id.Key.find(KeySeparator);
    return sep == std::string::npos ? std::string() : id.Key.substr(0, sep);
}

std::optional<CalendarSource::AlarmOfItem> CalendarSource::ItemAlarmOf(const AlarmId& id)
{
    const std::size_t first = id.Key.find(KeySeparator);
    const std::size_t second =
        first == std::string::npos ? first : id.Key.find(KeySeparator, first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    AlarmOfItem a{id.Key.substr(0, first), id.Key.substr(first + 1, second - first - 1)};
    const char* digits = id.Key.c_str() + second + 1;
    char* end = nullptr;
    // Reading stops at the dot before the repeat, so a key ending in "2.1" gives alarm 2. The
    // repeat and a snooze's addition after it are ignored.
    a.Alarm = std::strtoul(digits, &end, 10);
    if (end == digits || *end != '.')
        return std::nullopt;
    return a;
}

// Brings held_ up to date with the disk and tells whether anything may have changed, which
// Covering uses to expand again. When the path is gone, held_ is left untouched and the answer is
// false.
bool CalendarSource::Refresh()
{
    const std::size_t before = held_.size();
    bool changed = false;
    // Built anew on each look, so that a message goes away once its cause does.
    readProblems_.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(entry_.Path, ec);
    std::vector<std::string> paths;
    folder_ = fs::is_directory(status);
    if (folder_) {
        for (const fs::directory_entry& d : fs::directory_iterator(entry_.Path, ec))
            if (IsCalendarFile(d.path()) && d.is_regular_file(ec))
                paths.push_back(d.path().string());
        // A folder is listed in no fixed order. Expand uses a file's index as the alarm's place
        // and lets the first of two equal keys win, so the order must be steady.
        std::sort(paths.begin(), paths.end());
    } else if (fs::exists(status)) {
        paths.push_back(entry_.Path);
    } else {
        // Its last alarms stay armed until the user removes it.
        readProblems_.push_back(
            {entry_.Path,
             {},
             TINDRA_TRANSLATE("Calendar",
                              "the calendar is gone; its last alarms are kept until it is "
                              "removed")});
        return false;
    }
    std::vector<Held> next;
    for (const std::string& path : paths) {
        FileInfo info;
        const auto stamp = fs::last_write_time(path, ec).time_since_epoch().count();
        const bool known = PathInfo(path, info) == 0;
        auto old =
            std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.Path == path; });
        // Stamp, size and identity must all agree for a file to keep its parsed text and its last
        // expansion; otherwise it is read again.
        if (known && old != held_.end() && old->Stamp == stamp && old->Size == info.Size &&
            old->Identity == info.Identity) {
            next.push_back(std::move(*old));
            continue;
        }
        changed = true;
        try {
            next.push_back(
                {path, stamp, info.Size, info.Identity, CalendarText::ReadFile(path), {}, {}});
        } catch (const std::exception& e) {
            readProblems_.push_back({path, {}, e.what()});
            // A file that went unreadable keeps what it last gave.
            if (old != held_.end())
                next.push_back(std::move(*old));
        }
    }
    // Catches a file that vanished from the folder: with three held and one deleted, the other two
    // look unchanged, but 2 differs from 3.
    changed = changed || next.size() != before;
    held_ = std::move(next);
    return changed;
}

// Expands each held file over the span and sorts its alarms into rings and notices, according to
// the entry's choice for DISPLAY alarms.
CalendarSource::Expansion CalendarSource::Expand(TDateTime from, TDateTime to)
{
    Expansion found;
    std::set<std::string> keys;
    // An instance's alarms due at one moment (a DISPLAY and an AUDIO alarm, as
    // many calendars give each event) ring once, with the AUDIO alarm's sound.
    std::map<std::string, std::pair<std::vector<Occurrence>*, std::size_t>> atOnce;
    for (std::size_t file = 0; file < held_.size(); ++file) {
        Held& held = held_[file];
        // Each file remembers its firings for exactly this span, so after one file of a folder
        // changed only that one is expanded again. A file just read has no span yet.
        if (!held.FiredSpan || held.FiredSpan->first != from || held.FiredSpan->second != to) {
            held.Fired = held.Text.Between(clock_, from, to);
            held.FiredSpan = std::pair(from, to);
        }
        for (const CalendarFiring& f : held.Fired) {
            if (f.Action == CalendarAction::Other)
                continue;
            const bool display = f.Action == CalendarAction::Display;
            if (display && entry_.Display == DisplayAlarms::Ignore)
                continue;
            std::string key = KeyOf(f);
            // The same item in two files of a folder counts once, from the file that sorts first.
            if (!keys.insert(key).second)
                continue;
            // The folder's files one item each: the item's place is its file's.
            const std::size_t place = folder_ ? file : f.Item;
            std::vector<Occurrence>& list =
                display && entry_.Display == DisplayAlarms::Notify ? found.Notices : found.Rings;
            // A notice does not stand in for a ring, nor a ring for a notice.
            const std::string moment = f.Uid + KeySeparator + f.Instance + KeySeparator +
                                       std::to_string(ToMs(f.When)) +
                                       (&list == &found.Notices ? "n" : "r");
            // A DISPLAY alarm 0 and an AUDIO alarm 1 of one instance, both due at 8:45 and both
            // rings, give one occurrence with the key of alarm 0 and the sound of alarm 1.
            if (const auto same = atOnce.find(moment); same != atOnce.end()) {
                Occurrence& first = (*same->second.first)[same->second.second];
                if (first.Sound.empty())
                    first.Sound = f.Sound;
                continue;
            }
            // An index is kept rather than a pointer to the occurrence, because the list may move
            // its elements as it grows.
            atOnce.emplace(moment, std::pair(&list, list.size()));
            list.push_back({{entry_.Name, std::move(key), place},
                            f.When,
                            f.Message,
                            f.Sound,
                            f.Recurring,
                            {}});
        }
    }
    // Sorted only now, since the indices in atOnce refer to the order of insertion. Alarms of
    // equal time keep the order of their files.
    for (auto* list : {&found.Rings, &found.Notices})
        std::stable_sort(list->begin(), list->end(), [](const Occurrence& a, const Occurrence& b) {
            return EarlierThan(a.When, b.When);
        });
    return found;
}

// Refreshes first, then gives an expansion that holds at least the span asked for, often more, so
// callers must cut it to size. The reference shows new contents once a later call expands again.
const CalendarSource::Expansion& CalendarSource::Covering(TDateTime from, TDateTime to)
{
    const bool changed = Refresh();
    const bool covered = expandedSpan_ && !EarlierThan(from, expandedSpan_->first) &&
                         !EarlierThan(expandedSpan_->second, to);
    if (covered) {
        // Over the same span again: the files that did not change give what they gave.
        if (changed)
            expanded_ = Expand(expandedSpan_->first, expandedSpan_->second);
        return expanded_;
    }
    // A horizon and a day on, so that the looks of the next day need no expansion.
    const TDateTime ahead = IncMilliSecond(from, AlarmHorizonMs + MSecsPerDay);
    // The later of the two ends. A look one hour on, reaching a horizon ahead, still ends within
    // the extra day and is answered from expanded_.
    const TDateTime until = EarlierThan(to, ahead) ? ahead : to;
    expanded_ = Expand(from, until);
    expandedSpan_ = std::pair(from, until);
    return expanded_;
}

namespace {

// The start is excluded and the end included, so that adjoining spans give an alarm on their
// border once.
void AddWithin(const std::vector<Occurrence>& all, TDateTime from, TDateTime to,
               std::vector<Occurrence>& found)
{
    for (const Occurrence& o : all)
        if (EarlierThan(from, o.When) && !EarlierThan(to, o.When))
            found.push_back(o);
}

} // namespace

std::vector<Occurrence> CalendarSource::Firings(TDateTime from, TDateTime to)
{
    std::vector<Occurrence> found;
    AddWithin(Covering(from, to).Rings, from, to, found);
    AddWithin(snoozed_, from, to, found);
    // The snoozes were appended after the calendar's alarms and must be merged by time; at equal
    // times the calendar's alarm comes first.
    std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return EarlierThan(a.When, b.When);
    });
    return found;
}

std::vector<Occurrence> CalendarSource::Notices(TDateTime from, TDateTime to)
{
    std::vector<Occurrence> found;
    AddWithin(Covering(from, to).Notices, from, to, found);
    return found;
}

// With nothing found, Due stays at the end of the horizon and Capped keeps its initial value.
SourceNext CalendarSource::Next(TDateTime now)
{
    SourceNext next;
    next.Due = IncMilliSecond(now, AlarmHorizonMs);
    const std::vector<Occurrence> found = Firings(now, next.Due);
    if (!found.empty()) {
        next.Alarm = found.front();
        next.Due = found.front().When;
        next.Capped = false;
    }
    return next;
}

std::vector<Occurrence> CalendarSource::Between(TDateTime from, TDateTime to)
{
    // As far back as missed alarms are ever looked for, and no further.
    const TDateTime earliest = IncMilliSecond(to, -MissedLookBackDays * MSecsPerDay);
    return Firings(EarlierThan(from, earliest) ? earliest : from, to);
}

std::vector<Occurrence> CalendarSource::Upcoming(TDateTime now)
{
    // Each alarm at its next moment within the horizon.
    std::vector<Occurrence> list;
    std::set<std::string> uids;
    for (Occurrence& o : Firings(now, IncMilliSecond(now, AlarmHorizonMs))) {
        const std::string uid = UidOf(o.Id);
        // Firings come earliest first, so the first of a UID is its next one, a snooze included.
        // An alarm without a UID is told apart by its whole key.
        if (uids.insert(uid.empty() ? o.Id.Key : uid).second)
            list.push_back(std::move(o));
    }
    return list;
}

std::vector<std::string> CalendarSource::Watched() const
{
    // The file, or the folder of items; the watcher follows its replacement
    // through the folders above it, and a sibling's change is no change here.
    return {entry_.Path};
}

namespace {

// Repeats needs nothing of the calendar but the two alarms, so that the list
// asks it on the thread that reads its rows.
bool RepeatsExport(const Occurrence& mine, const Occurrence& other)
{
    // The size is checked before the key's bytes are copied into a record of that size. Moments
    // are compared in whole milliseconds rather than as floating-point days.
    if (other.Id.Source != AlarmFileName || other.Id.Key.size() != RecordSize ||
        ToMs(mine.When) != ToMs(other.When))
        return false;
    RecordBytes bytes{};
    std::memcpy(bytes.data(), other.Id.Key.data(), RecordSize);
    return IsExportedUid(CalendarSource::UidOf(mine.Id), bytes);
}

} // namespace

bool CalendarSource::Repeats(const Occurrence& mine, const Occurrence& other) const
{
    return RepeatsExport(mine, other);
}

std::unique_ptr<SourceRows> CalendarSource::Rows(TDateTime now)
{
    return HoldRows(Upcoming(now), Off(now), RepeatsExport);
}

TDateTime CalendarSource::Snooze(const Occurrence& ringing, TDateTime now, int minutes)
{
    Occurrence again = ringing;
    // Counted from now, not from the alarm's moment. The product is taken in 64 bits, as a 32-bit
    // int would overflow from 35,792 minutes on.
    again.When = IncMilliSecond(now, std::int64_t{minutes} * 60'000);
    again.Recurring = false;
    // Another key than the alarm's own: the snooze rings as an alarm of its own.
    again.Id.Key += KeySeparator + std::string("snoozed ") + std::to_string(ToMs(again.When));
    const TDateTime earliest = IncMilliSecond(now, -MissedLookBackDays * MSecsPerDay);
    std::vector<Occurrence> kept = snoozed_;
    // Snoozes older than the look-back are dropped, since Between would not return them any more.
    std::erase_if(kept, [&](const Occurrence& s) { return EarlierThan(s.When, earliest); });
    kept.push_back(again);
    // SaveSnoozes writes snoozed_, so the new list goes in first and the old one waits in kept for
    // the case that writing fails.
    std::swap(snoozed_, kept);
    try {
        SaveSnoozes();
    } catch (...) {
        // Not kept, not snoozed: the alarm rings on.
        std::swap(snoozed_, kept);
        throw;
    }
    return again.When;
}

// Problems of reading come first, then those of each held text, including one kept from before its
// file went unreadable.
std::vector<CalendarProblem> CalendarSource::Problems() const
{
    std::vector<CalendarProblem> all = readProblems_;
    for (const Held& h : held_) {
        std::vector<CalendarProblem> some = h.Text.Problems();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

std::vector<UnhandledAlarm> CalendarSource::Unhandled() const
{
    std::vector<UnhandledAlarm> all;
    for (const Held& h : held_)
        all.insert(all.end(), h.Text.Unhandled().begin(), h.Text.Unhandled().end());
    return all;
}

std::size_t CalendarSource::Items() const
{
    std::size_t n = 0;
    for (const Held& h : held_)
        n += h.Text.Items();
    return n;
}

} // namespace tindra
