// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerCalendars.h"

#include "CalDavHelper.h"
#include "CalendarExchange.h"
#include "Language.h"
#include "RunningProgram.h"
#include "SyncState.h"
#include "UserChannel.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tindra {

namespace {

namespace fs = std::filesystem;

// The program answers a sync request before any server does.
constexpr int ProgramReplyMs = 3000;

// One calendar of the helper's discover answer. It is filled by position, address first, so the
// order of the fields matters.
struct Found
{
    std::string Url, Name;
};

// Builds the part of the helper's command line that its commands share; callers append their own
// options after it. The password is not among the arguments but is handed to RunCalDavHelper
// separately.
std::vector<std::string> ServerArgs(const char* command, const std::string& url,
                                    const std::string& user, bool allowHttp)
{
    std::vector<std::string> args{command, "--url", url, "--user", user};
    if (allowHttp)
        args.push_back("--allow-http");
    return args;
}

std::string PasswordPrompt(const std::string& user, const std::string& url)
{
    return FormatText(TINDRA_TRANSLATE("tindra-alarms", "Password of %1 at %2: "), {user, url});
}

[[noreturn]] void Fail(const HelperAnswer& a)
{
    throw std::runtime_error(a.Error());
}

// The calendars the user chose among those found: by --calendar (a name or
// an address), else the one there is, else asked on the terminal, else all.
std::vector<Found> Choose(const std::vector<Found>& found, const ServerOptions& o,
                          std::ostream& out)
{
    std::vector<Found> chosen;
    // Each name or address takes the first calendar that matches, so of two calendars with the
    // same name the second can be reached only by its address. One that matches nothing throws,
    // and then none is added.
    if (!o.Calendars.empty()) {
        for (const std::string& want : o.Calendars) {
            const auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) {
                return f.Name == want || f.Url == want;
            });
            if (it == found.end())
                throw std::runtime_error(FormatText(
                    TINDRA_TRANSLATE("tindra-alarms", "the server has no calendar \"%1\""),
                    {want}));
            chosen.push_back(*it);
        }
        return chosen;
    }
    if (found.size() == 1)
        return found;
    // The answer is read from standard input, which --password-stdin has already used for the
    // password. The question goes to standard error, so standard output may be redirected without
    // losing the dialogue.
    const bool terminal = !o.PasswordStdin && ::isatty(0) && ::isatty(2);
    if (!terminal) {
        out << TINDRA_TRANSLATE("tindra-alarms",
                                "No terminal to ask which calendars ring: all of them are "
                                "added (choose with --calendar NAME)")
            << "\n";
        return found;
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        std::cerr << "  " << i + 1 << ". " << found[i].Name << "  " << found[i].Url << "\n";
    std::cerr << TINDRA_TRANSLATE("tindra-alarms",
                                  "Which calendars ring? Their numbers with commas between, or "
                                  "all: ")
              << std::flush;
    std::string line;
    std::getline(std::cin, line);
    // An empty line also covers the end of input, where getline leaves the text empty.
    if (line.empty() || line == "all")
        return found;
    std::istringstream in(line);
    // stoul skips leading blanks, so "1, 3" works as well as "1,3"; both choose found[0] and
    // found[2].
    for (std::string word; std::getline(in, word, ',');) {
        std::size_t n = 0;
        try {
            n = std::stoul(word);
        } catch (const std::exception&) {
            // The list counts from 1, so 0 can stand for a word that is no number, and the range
            // check below refuses both in one place.
            n = 0;
        }
        if (n < 1 || n > found.size())
            throw std::runtime_error(FormatText(
                TINDRA_TRANSLATE("tindra-alarms", "\"%1\" is none of the calendars' numbers"),
                {word}));
        chosen.push_back(found[n - 1]);
    }
    return chosen;
}

// One sync of one calendar; the password where the keychain has none is asked
// for on the terminal once for the run.
HelperAnswer SyncOne(const CalendarEntry& e, const std::string& alarmFile,
                     std::optional<std::string>& password)
{
    // The path comes from the calendar list, and the helper is told to use it as its cache, so it
    // is checked before the helper runs. The refusal is shaped like a helper's answer so that
    // callers report it as they do any failed sync and go on to the next calendar.
    if (!InCalendarCacheFolder(e, alarmFile)) {
        HelperAnswer refused;
        refused.Answer = {
            {"ok", false},
            {"error",
             FormatText(
                 TINDRA_TRANSLATE("tindra-alarms", "its path %1 is not in the folder of the caches "
                                                   "(%2), so it is not synced"),
                 {e.Path,
                  fs::path(CalendarCacheBeside(alarmFile, e.Name)).parent_path().string()})}};
        return refused;
    }
    std::vector<std::string> args = ServerArgs("sync", e.Server, e.User, e.AllowHttp);
    args.insert(args.end(), {"--cache", e.Path});
    // The first try uses the password in hand, if there is one. Only when the helper reports that
    // it has none, and none was passed, is the user asked and the same command run once more. The
    // typed password is stored through the reference, so later calendars of the run get it without
    // another question.
    HelperAnswer a = RunCalDavHelper(args, password);
    if (a.Code == HelperNoPassword && !password) {
        password = PasswordFromTerminal(PasswordPrompt(e.User, e.Server));
        // Without a typed password the first answer stands, and its error is what the caller
        // reports.
        if (password)
            a = RunCalDavHelper(args, password);
    }
    return a;
}

std::string SyncedText(const CalendarEntry& e, const HelperAnswer& a)
{
    return FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1 synced: %2 items"),
                      {e.Name, std::to_string(a.Answer.value("items", 0))});
}

// The records whose published items were deleted on the server, out of the
// alarm file, told.
void RemoveDeleted(const CalendarEntry& e, const std::string& alarmFile, std::ostream& out)
{
    // The indices are those of the records taken out. An empty result prints nothing, so a usual
    // sync stays quiet.
    const std::vector<std::size_t> removed = caldav::RemoveDeletedOnServer(alarmFile, e.Path);
    if (removed.empty())
        return;
    std::string list;
    for (const std::size_t i : removed)
        list += (list.empty() ? "" : ", ") + std::to_string(i);
    out << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                       "calendar %1: deleted on the server, so removed here: "
                                       "record %2"),
                      {e.Name, list})
        << "\n";
}

// Gives an iterator into the caller's own list, so that the entry can be changed in place and the
// list then written back. It is never end(), since an unknown name throws. A calendar of the same
// name that is not from a server does not count as a match. Adding to or erasing from the list may
// invalidate the iterator.
std::vector<CalendarEntry>::iterator ServerCalendarNamed(std::vector<CalendarEntry>& list,
                                                         const std::string& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const CalendarEntry& e) {
        return e.Name == name && e.FromServer();
    });
    if (it == list.end())
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "no calendar of a server is named \"%1\""), {name}));
    return it;
}

} // namespace

// rfind with position 0 can match only at the start, which makes it a prefix test. The scheme has
// to be in lower case.
bool IsServerAddress(const std::string& path)
{
    return path.rfind("https://", 0) == 0 || path.rfind("http://", 0) == 0;
}

// Asks for the password, discovers, lets the user choose, and checks every new entry in memory
// before anything is kept. An exception from those steps thus leaves both the keychain and the
// list file as they were. Only then are the password stored, the list written and the calendars
// synced, in that order.
int AddServerCalendars(const ServerOptions& o, const std::string& alarmFile, std::ostream& out,
                       std::ostream& err)
{
    if (o.User.empty())
        throw std::runtime_error(
            TINDRA_TRANSLATE("tindra-alarms", "a server's calendars need --user NAME"));
    const std::optional<std::string> password =
        o.PasswordStdin ? std::optional(PasswordFromStdin())
                        : PasswordFromTerminal(PasswordPrompt(o.User, o.Url));
    if (!password)
        throw std::runtime_error(TINDRA_TRANSLATE(
            "tindra-alarms", "no terminal to ask for the password: give it with --password-stdin"));
    const HelperAnswer d =
        RunCalDavHelper(ServerArgs("discover", o.Url, o.User, o.AllowHttp), password);
    if (!d.Ok())
        Fail(d);
    std::vector<Found> found;
    // A calendar that does not say what it holds counts as holding events; it is left out only
    // when both answers are false.
    for (const auto& c : d.Answer["calendars"])
        if (c.value("events", true) || c.value("todos", true))
            found.push_back({c.value("url", ""), c.value("name", "")});
    const std::vector<Found> chosen = Choose(found, o, out);
    // A given name is used as it stands for the new entry, so it needs exactly one chosen
    // calendar.
    if (!o.Name.empty() && chosen.size() != 1)
        throw std::runtime_error(
            TINDRA_TRANSLATE("tindra-alarms", "--name names one calendar, and several are added"));

    const std::string listPath = CalendarListBeside(alarmFile);
    std::vector<CalendarEntry> list = ReadCalendarList(listPath);
    std::vector<CalendarEntry> added;
    // Each entry joins list at once, so the checks for the next one see it too. Two chosen
    // calendars cannot end up with one name, and a calendar chosen twice is refused as already in
    // the list. The separate added list tells the new entries apart for the first sync.
    for (const Found& f : chosen) {
        // Address and user count together: the same address may be listed again for another user.
        if (std::any_of(list.begin(), list.end(), [&](const CalendarEntry& e) {
                return e.Server == f.Url && e.User == o.User;
            }))
            throw std::runtime_error(FormatText(
                TINDRA_TRANSLATE("tindra-alarms", "the calendar %1 is already in the list"),
                {f.Url}));
        const std::string name = o.Name.empty() ? NewCalendarName(f.Name, list) : o.Name;
        // A generated name goes through the same test as one from --name. Names have to be unique
        // because the cache's path is made from them.
        if (!ValidCalendarName(name) ||
            std::any_of(list.begin(), list.end(),
                        [&](const CalendarEntry& e) { return e.Name == name; }))
            throw std::runtime_error(FormatText(
                TINDRA_TRANSLATE("tindra-alarms", "\"%1\" cannot name a new calendar"), {name}));
        CalendarEntry e{name, CalendarCacheBeside(alarmFile, name), o.Display};
        e.Server = f.Url;
        e.User = o.User;
        e.AllowHttp = o.AllowHttp;
        list.push_back(e);
        added.push_back(e);
    }
    // Runs once for the address given, after the checks have passed. A failure is only told, since
    // the syncs below are handed the password directly.
    const HelperAnswer stored =
        RunCalDavHelper(ServerArgs("store-password", o.Url, o.User, o.AllowHttp), password);
    if (!stored.Ok())
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "the password could not be kept in the desktop's "
                                           "keychain (%1): it is used for this run only, and "
                                           "calendar sync asks for it again"),
                          {stored.Error()})
            << "\n";
    std::error_code ec;
    fs::create_directories(fs::path(listPath).parent_path(), ec);
    // Written before the first sync, so a calendar whose sync fails stays in the list and can be
    // synced again later.
    WriteCalendarList(listPath, list);
    int code = 0;
    for (const CalendarEntry& e : added) {
        // SyncOne may change the password it is given, so each calendar gets a fresh copy of the
        // one entered.
        std::optional<std::string> known = password;
        const HelperAnswer a = SyncOne(e, alarmFile, known);
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1 added: %2"),
                          {e.Name, e.Server})
            << "\n";
        if (a.Ok())
            out << SyncedText(e, a) << "\n";
        else {
            err << "tindra-alarms: " << e.Name << ": " << a.Error() << "\n";
            // The calendar has been added all the same; 1 tells only that a first sync failed.
            code = 1;
        }
    }
    AskRunningProgramToRescan();
    return code;
}

// Either hands the work to the running program or syncs here, one calendar after the other. A
// failure does not stop the loop, so the result sums up all of them.
int SyncServerCalendars(const std::string& name, bool passwordStdin, const std::string& alarmFile,
                        std::ostream& out, std::ostream& err)
{
    const std::vector<CalendarEntry> list = ReadCalendarList(CalendarListBeside(alarmFile));
    std::vector<CalendarEntry> wanted;
    // An empty name selects all the servers' calendars. Entries that are not from a server are
    // passed over, even when the name matches.
    for (const CalendarEntry& e : list)
        if (e.FromServer() && (name.empty() || e.Name == name))
            wanted.push_back(e);
    if (wanted.empty())
        throw std::runtime_error(
            name.empty()
                ? TINDRA_TRANSLATE("tindra-alarms", "no calendar of a server is in the list")
                : FormatText(
                      TINDRA_TRANSLATE("tindra-alarms", "no calendar of a server is named \"%1\""),
                      {name}));
    // While the program runs, it alone syncs, so that no calendar is synced
    // twice at once: it is asked, and answers before any server does.
    if (passwordStdin && ProgramRuns())
        throw std::runtime_error(TINDRA_TRANSLATE(
            "tindra-alarms", "the running program syncs the calendars and asks for a password "
                             "itself: give it there, or end the program first"));
    // Only a reply that begins with SyncingReply ends the command here, and 0 then means that the
    // sync was started, not that it went well. With no program listening there is no reply, and
    // the syncs below run in this process.
    if (const auto reply = AskRunningProgram(SyncRequest(name), ProgramReplyMs)) {
        if (reply->rfind(SyncingReply, 0) == 0) {
            out << TINDRA_TRANSLATE("tindra-alarms",
                                    "The running program syncs the calendars now; calendar list "
                                    "tells how it went")
                << "\n";
            return 0;
        }
    }
    // Shared by the whole loop: what SyncOne asks for at one calendar is there for the next.
    std::optional<std::string> password;
    if (passwordStdin)
        password = PasswordFromStdin();
    // Stays 0 while all goes well. HelperWrongPassword, once set, is not replaced by a later plain
    // failure, so the order of the calendars does not change the result.
    int code = 0;
    for (const CalendarEntry& e : wanted) {
        const HelperAnswer a = SyncOne(e, alarmFile, password);
        if (a.Ok()) {
            out << SyncedText(e, a) << "\n";
            // Done only after a successful sync, so that records are not removed on the strength
            // of one that failed.
            RemoveDeleted(e, alarmFile, out);
            continue;
        }
        err << "tindra-alarms: " << e.Name << ": " << a.Error() << "\n";
        // A wrong password is the one failure the caller can put right.
        code =
            a.Code == HelperWrongPassword || code == HelperWrongPassword ? HelperWrongPassword : 1;
    }
    AskRunningProgramToRescan();
    return code;
}

// Works from the files kept beside the cache and does not contact the server, so it tells how
// things stood at the last sync.
void DescribeServerCalendar(const CalendarEntry& e, std::ostream& out)
{
    const caldav::SyncState s = caldav::ReadSyncState(CalendarSyncStateOf(e.Path));
    out << "  "
        << FormatText(TINDRA_TRANSLATE("tindra-alarms", "server: %1 (user %2)"), {e.Server, e.User})
        << "\n  "
        << (s.LastSync.empty()
                ? std::string(TINDRA_TRANSLATE("tindra-alarms", "never synced"))
                : FormatText(TINDRA_TRANSLATE("tindra-alarms", "last sync: %1"), {s.LastSync}))
        << "\n";
    if (!s.Error.empty())
        out << "  " << FormatText(TINDRA_TRANSLATE("tindra-alarms", "error: %1"), {s.Error})
            << "\n";
    if (e.Home)
        out << "  "
            << (e.PublishNew ? TINDRA_TRANSLATE("tindra-alarms",
                                                "home of Tindra's alarms, every new one too")
                             : TINDRA_TRANSLATE("tindra-alarms", "home of Tindra's alarms"))
            << "\n";
    if (e.Acknowledge)
        out << "  " << TINDRA_TRANSLATE("tindra-alarms", "Stop here keeps other machines quiet")
            << "\n";
    // Only the items in conflict are shown here; the JSON form lists every published item.
    for (const auto& [uid, item] : caldav::ReadPublished(CalendarPublishedOf(e.Path)))
        if (!item.Conflict.empty())
            out << "  "
                << FormatText(TINDRA_TRANSLATE("tindra-alarms", "conflict: %1: %2"),
                              {uid, item.Conflict})
                << "\n";
}

// Writes every key each time, with empty texts where there is nothing to tell, so scripts need not
// test whether a key exists.
void DescribeServerCalendar(const CalendarEntry& e, json::Value& v)
{
    const caldav::SyncState s = caldav::ReadSyncState(CalendarSyncStateOf(e.Path));
    v["server"] = e.Server;
    v["user"] = e.User;
    v["allow_http"] = e.AllowHttp;
    v["last_sync"] = s.LastSync;
    v["last_success"] = s.LastSuccess;
    v["error"] = s.Error;
    v["failure"] = s.Failure;
    v["home"] = e.Home;
    v["publish_new"] = e.PublishNew;
    v["acknowledge"] = e.Acknowledge;
    // Made before the loop so that a calendar with nothing published gives [] and not a missing
    // key.
    v["published"] = json::Value::array();
    for (const auto& [uid, item] : caldav::ReadPublished(CalendarPublishedOf(e.Path)))
        v["published"].push_back({{"uid", uid}, {"href", item.Href}, {"conflict", item.Conflict}});
}

// Expects kept to be the list without gone: if gone were still in it, its own entry would count as
// sharing the password, and the password would stay in the keychain.
void ForgetServerCalendar(const CalendarEntry& gone, const std::vector<CalendarEntry>& kept,
                          const std::string& alarmFile, std::ostream& err)
{
    // Errors are collected but not looked at, as a calendar that was never synced may have none of
    // these files.
    std::error_code ec;
    // The path comes from the list, so files are deleted only when it lies in the folder of the
    // caches.
    if (InCalendarCacheFolder(gone, alarmFile)) {
        fs::remove(gone.Path, ec);
        fs::remove(CalendarSyncStateOf(gone.Path), ec);
        fs::remove(CalendarPublishedOf(gone.Path), ec);
    }
    const std::string key = caldav::KeychainKey(gone.Server, gone.User);
    // Calendars with the same keychain key use one password. With two calendars of one account,
    // removing the first keeps the password and removing the second takes it out.
    const bool shared = std::any_of(kept.begin(), kept.end(), [&](const CalendarEntry& e) {
        return e.FromServer() && caldav::KeychainKey(e.Server, e.User) == key;
    });
    if (shared)
        return;
    const HelperAnswer a = RunCalDavHelper(
        ServerArgs("forget-password", gone.Server, gone.User, gone.AllowHttp), std::nullopt);
    if (!a.Ok())
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "the password could not be taken out of the "
                                           "keychain: %1"),
                          {a.Error()})
            << "\n";
}

int ChooseHomeCalendar(const std::string& name, std::optional<bool> publishNew,
                       const std::string& alarmFile, std::ostream& out)
{
    const std::string listPath = CalendarListBeside(alarmFile);
    std::vector<CalendarEntry> list = ReadCalendarList(listPath);
    const auto home = ServerCalendarNamed(list, name);
    // Must be worked out before the loop clears the flags. Without a given choice, a calendar that
    // is already the home keeps its setting, and one that newly becomes the home starts with
    // false.
    const bool every = publishNew.value_or(home->Home && home->PublishNew);
    // Clearing every entry before setting one keeps the rule that there is at most one home.
    for (CalendarEntry& e : list)
        e.Home = e.PublishNew = false;
    home->Home = true;
    home->PublishNew = every;
    WriteCalendarList(listPath, list);
    out << FormatText(every ? TINDRA_TRANSLATE("tindra-alarms",
                                               "calendar %1 is the home of Tindra's alarms, and "
                                               "every new alarm is published there")
                            : TINDRA_TRANSLATE("tindra-alarms",
                                               "calendar %1 is the home of Tindra's alarms"),
                      {name})
        << "\n";
    return 0;
}

int SetAcknowledge(const std::string& name, bool on, const std::string& alarmFile,
                   std::ostream& out)
{
    const std::string listPath = CalendarListBeside(alarmFile);
    std::vector<CalendarEntry> list = ReadCalendarList(listPath);
    // An unknown name throws here, before the list is written.
    ServerCalendarNamed(list, name)->Acknowledge = on;
    WriteCalendarList(listPath, list);
    out << FormatText(on ? TINDRA_TRANSLATE("tindra-alarms",
                                            "calendar %1: Stop writes that the alarm was "
                                            "stopped, so that other machines keep quiet")
                         : TINDRA_TRANSLATE("tindra-alarms",
                                            "calendar %1: Stop stops the alarm here only"),
                      {name})
        << "\n";
    AskRunningProgramToRescan();
    return 0;
}

// Exports the records, hands them to the helper in a temporary file, and reports what it did with
// each group. Gives 0 when all went through, HelperWrongPassword for a wrong password, and 1 for
// any other failure or for conflicts. Having no usable home calendar or being unable to write the
// file throws instead.
int PushToHome(const std::vector<std::pair<std::size_t, TAlarms>>& records, bool passwordStdin,
               const std::string& alarmFile, const Clock& clock, std::ostream& out,
               std::ostream& err)
{
    const std::vector<CalendarEntry> list = ReadCalendarList(CalendarListBeside(alarmFile));
    // Points into list, which therefore has to stay alive and unchanged until the end of the
    // function.
    const CalendarEntry* home = HomeCalendar(list);
    if (!home)
        throw std::runtime_error(TINDRA_TRANSLATE(
            "tindra-alarms", "no calendar is the home of Tindra's alarms: choose one with "
                             "calendar home NAME"));
    if (!InCalendarCacheFolder(*home, alarmFile))
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "calendar %1's path is not in the folder of caches"),
            {home->Name}));
    // Floating times, as the records': an alarm at 7:00 rings at 7:00 wherever
    // the machine is.
    const ExportedCalendar exported = ExportRecords(records, clock);
    // A record that cannot be expressed is told and left out, and the others are still published.
    // Refusals alone do not change the result.
    for (const auto& [index, reason] : exported.Refused)
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms", "record %1 not published: %2"),
                          {std::to_string(index), reason})
            << "\n";
    // The items go to the helper in a file of the owner's alone, beside the cache.
    std::error_code ec;
    fs::create_directories(fs::path(home->Path).parent_path(), ec);
    // mkstemp needs the six X at the end and writes the name it chose over them, so from then on
    // itemsPath is the real file that the helper reads and unlink removes.
    std::string itemsPath = home->Path + ".push.XXXXXX";
    const int fd = ::mkstemp(itemsPath.data());
    if (fd < 0)
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "cannot write %1"), {itemsPath}));
    // A short write counts as a failure. The outcome is kept in a flag and not thrown at once, so
    // that the file is closed and removed first.
    const bool written = ::write(fd, exported.Text.data(), exported.Text.size()) ==
                         static_cast<ssize_t>(exported.Text.size());
    ::close(fd);
    std::optional<std::string> password;
    if (passwordStdin)
        password = PasswordFromStdin();
    HelperAnswer a;
    if (written) {
        std::vector<std::string> args =
            ServerArgs("push", home->Server, home->User, home->AllowHttp);
        args.insert(args.end(), {"--cache", home->Path, "--items", itemsPath});
        a = RunCalDavHelper(args, password);
        // Asks and tries again once, as SyncOne does; the file of items must still exist for the
        // second run, so it is removed only afterwards.
        if (a.Code == HelperNoPassword && !password) {
            password = PasswordFromTerminal(PasswordPrompt(home->User, home->Server));
            if (password)
                a = RunCalDavHelper(args, password);
        }
    }
    ::unlink(itemsPath.c_str());
    if (!written)
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "cannot write %1"), {itemsPath}));
    if (!a.Ok()) {
        err << "tindra-alarms: " << home->Name << ": " << a.Error() << "\n";
        return a.Code == HelperWrongPassword ? HelperWrongPassword : 1;
    }
    // The helper answers with lists of items, of which only the length is shown; a missing key or
    // one that is no list counts as 0.
    const auto count = [&](const char* key) {
        const auto it = a.Answer.find(key);
        return std::to_string(it != a.Answer.end() && it->is_array() ? it->size() : 0);
    };
    out << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                       "calendar %1: %2 alarms published, %3 there already"),
                      {home->Name, count("written"), count("unchanged")})
        << "\n";
    for (const auto& c : a.Answer.value("conflicts", json::Value::array()))
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1: conflict: %2: %3"),
                          {home->Name, c.value("uid", ""), c.value("error", "")})
            << "\n";
    RemoveDeleted(*home, alarmFile, out);
    AskRunningProgramToRescan();
    // Conflicts give 1 although the other items were published, so a script can tell that
    // something is left to settle.
    return a.Answer.value("conflicts", json::Value::array()).empty() ? 0 : 1;
}

// Called for alarms that have just been added, so it returns nothing and turns each failure into a
// message: a server's trouble must not make the adding look failed.
void PublishNewAlarms(const std::vector<std::pair<std::size_t, TAlarms>>& added,
                      const std::string& alarmFile, const Clock& clock, std::ostream& out,
                      std::ostream& err)
{
    std::vector<CalendarEntry> list;
    try {
        list = ReadCalendarList(CalendarListBeside(alarmFile));
    } catch (const std::exception& e) {
        err << "tindra-alarms: " << e.what() << "\n";
        return;
    }
    const CalendarEntry* home = HomeCalendar(list);
    // Without a home calendar, or with one that takes no new alarms, this is the normal quiet end.
    if (added.empty() || !home || !home->PublishNew)
        return;
    // The alarm is set whatever the server does; a failure is told, and calendar
    // push tries again.
    try {
        // false leaves standard input alone; a missing password may still be asked for on the
        // terminal. The result is not used, since PushToHome has already told what went wrong.
        PushToHome(added, false, alarmFile, clock, out, err);
    } catch (const std::exception& e) {
        err << "tindra-alarms: " << e.what() << "\n";
    }
}

} // namespace tindra
