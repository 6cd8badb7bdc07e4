// SPDX-License-Identifier: GPL-3.0-or-later
// Tindra's own alarms in a home calendar of a real server (Radicale,
// Xandikos): published once however often pushed, a copy the server changed
// meanwhile kept, a deletion there taking the record here and nothing else,
// and a stop on one machine keeping another machine quiet.

#include "AlarmFileSource.h"
#include "CalendarExchange.h"
#include "CompanionHome.h"
#include "SyncState.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

// Runs the companion against real servers and compares three places: the alarm file here, the
// items on the server and the cache between them. Tests first make the server's calendar the home
// of the alarms, then add records, push them and look at what a push or sync brings back. A second
// Home on the same calendar stands for another machine, and vdirsyncer with khal for another
// program. Each test builds its own server storage and homes, so nothing carries over from one to
// the next, except where the desktop's keychain is used.
std::vector<TAlarms> Records(const Home& home)
{
    std::vector<TAlarms> all;
    // A home where no alarm was added has no file yet, which counts as no records. The file is
    // opened read-only, so looking at it does not change what the companion finds next.
    if (fs::exists(home.AlarmFile()))
        AlarmFileSource(home.AlarmFile(), ScanOpen::ReadOnly)
            .ForEachRecord([&](const TAlarms& r, std::size_t) { all.push_back(r); });
    return all;
}

// How many items the server holds, by the helper's last sync.
std::size_t ServerItems(const CalendarEntry& e)
{
    // This is what the last run wrote down and not a fresh question to the server, so a push or
    // sync must come before it for the count to mean anything.
    return caldav::ReadSyncState(CalendarSyncStateOf(e.Path)).Items.size();
}

// The members are built in the order written: the storage, the server on it, and last the calendar
// address, which is asked of the running server. The helpers take the Home as an argument, so a
// test can do the same on a second machine.
class Publish : public ::testing::TestWithParam<Server::Kind>
{
protected:
    TempDir storage_;
    Server server_{GetParam(), storage_.Path()};
    Home home_;
    std::string calendar_ = server_.Calendar();

    // The server's calendar in this home's list, as the home of its alarms.
    void AddHome(const Home& home)
    {
        // The fixed name "work" is what the next command refers to. A failed ASSERT in this helper
        // leaves the helper alone, and the test that called it goes on.
        const Output added =
            home.Companion({"calendar", "add", calendar_, "--user", Server::User, "--name", "work"},
                           PasswordOf(server_));
        ASSERT_EQ(added.Code, 0) << added.Out;
        const Output chosen = home.Companion({"calendar", "home", "work"});
        ASSERT_EQ(chosen.Code, 0) << chosen.Out;
    }
    void AddAlarm(const Home& home, const std::string& message)
    {
        const Output added = home.Companion(
            {"add", "--time", "21:30:00", "--date", "2030-06-01", "--message", message});
        ASSERT_EQ(added.Code, 0) << added.Out;
    }
    Output Push(const Home& home, std::vector<std::string> indices = {})
    {
        // The two words of the command go in front of the indices: {"0"} becomes "calendar push
        // 0", and an empty list becomes plain "calendar push".
        indices.insert(indices.begin(), {"calendar", "push"});
        return home.Companion(indices, PasswordOf(server_));
    }
    Output Sync(const Home& home)
    {
        return home.Companion({"calendar", "sync"}, PasswordOf(server_));
    }
    CalendarEntry Entry(const Home& home) const { return home.List().at(0); }
    // The href of the one item Tindra published there.
    std::string PublishedUrl(const Home& home) const
    {
        // Read from the record of published items beside the cache. It must hold exactly one,
        // since the first is taken as the answer.
        const auto published = caldav::ReadPublished(CalendarPublishedOf(Entry(home).Path));
        EXPECT_EQ(published.size(), 1u);
        // The first character of the href, its slash, is dropped because Root() is taken to end in
        // one.
        return published.empty() ? std::string()
                                 : server_.Root() + published.begin()->second.Href.substr(1);
    }
};

TEST_P(Publish, TwiceLeavesOneItemAndRingsOnceHere)
{
    AddHome(home_);
    AddAlarm(home_, "Standup");
    const Output first = Push(home_);
    ASSERT_EQ(first.Code, 0) << first.Out;
    EXPECT_NE(first.Out.find("1 alarms published, 0 there already"), std::string::npos)
        << first.Out;
    // Collects the ETags from the sync state. A server gives an item a new ETag when it is
    // changed, so equal lists before and after the second push mean that the item was left alone.
    const auto etags = [&] {
        std::vector<std::string> all;
        for (const auto& [href, item] :
             caldav::ReadSyncState(CalendarSyncStateOf(Entry(home_).Path)).Items)
            all.push_back(item.Etag);
        return all;
    };
    const std::vector<std::string> written = etags();
    const Output second = Push(home_);
    ASSERT_EQ(second.Code, 0) << second.Out;
    EXPECT_EQ(etags(), written) << "no second write";
    EXPECT_NE(second.Out.find("0 alarms published, 1 there already"), std::string::npos)
        << second.Out;
    EXPECT_EQ(ServerItems(Entry(home_)), 1u);

    // The record and the calendar's copy of it are one alarm.
    const SystemClock clock;
    // Both sources go into one AlarmSources, as the record and its published copy would meet in
    // the program. Asked apart, each would give the same alarm once; together they must give one.
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(home_.AlarmFile(), ScanOpen::ReadOnly));
    sources.Add(std::make_unique<CalendarSource>(Entry(home_), clock));
    // The real clock is used here, so the date given in AddAlarm has to lie ahead of the day the
    // test runs.
    const std::vector<Occurrence> upcoming = sources.Upcoming(clock.Now());
    ASSERT_EQ(upcoming.size(), 1u);
    EXPECT_EQ(upcoming[0].Message, "Standup");
}

// Plays a change by someone else against two machines: the one that published the item and one
// that holds the same alarm but has no record of publishing it.
TEST_P(Publish, AChangeOnTheServerMeanwhileIsKept)
{
    AddHome(home_);
    AddAlarm(home_, "Standup");
    ASSERT_EQ(Push(home_).Code, 0);
    const std::string url = PublishedUrl(home_);
    // With one item in the calendar, the cache holds that item alone, so its text can be edited
    // and sent back to the item's address as a whole.
    const std::string original = Bytes(Entry(home_).Path);
    std::string changed = original;
    // Fifteen is the length of the text replaced, eight for the name and colon and seven for
    // "Standup". The new summary may be longer, since only the old length counts.
    changed.replace(changed.find("SUMMARY:Standup"), 15, "SUMMARY:Moved by a colleague");
    ASSERT_LT(server_.Put(url, changed), 300);

    // The machine that published it writes nothing over the change.
    const Output again = Push(home_);
    EXPECT_EQ(again.Code, 0) << again.Out;
    // No sync runs between the change and this check, so the push itself must have brought the
    // server's version into the cache.
    EXPECT_NE(Bytes(Entry(home_).Path).find("Moved by a colleague"), std::string::npos);

    // Another machine with the same alarm, which never published it, gets a 412.
    Home other;
    // A new Home has just its Documents folder; the deeper one must exist before a file can be
    // copied into it.
    fs::create_directories(fs::path(other.AlarmFile()).parent_path());
    // The copied file holds the same record, so both machines want to publish to the same item.
    fs::copy_file(home_.AlarmFile(), other.AlarmFile());
    AddHome(other);
    const Output refused = Push(other);
    EXPECT_EQ(refused.Code, 1) << refused.Out;
    EXPECT_NE(refused.Out.find("conflict"), std::string::npos) << refused.Out;
    EXPECT_NE(Bytes(Entry(other).Path).find("Moved by a colleague"), std::string::npos);
    // Still one item: the refused alarm was not published under another address to get past the
    // conflict.
    EXPECT_EQ(ServerItems(Entry(other)), 1u);
    const Output listed = other.Companion({"calendar", "list"});
    // The list is a later run of its own, so the conflict has been stored and not just printed by
    // the push.
    EXPECT_NE(listed.Out.find("conflict: "), std::string::npos) << listed.Out;
    ASSERT_EQ(Sync(home_).Code, 0);
    EXPECT_NE(Bytes(Entry(home_).Path).find("Moved by a colleague"), std::string::npos);

    // Said again as Tindra said it, the conflict is over. Xandikos keeps its
    // own words for a duration (TRIGGER:P0D for PT0S), which Tindra does not
    // take for its own: there the conflict stays shown, the careful side.
    if (GetParam() != Server::Kind::Radicale)
        return;
    ASSERT_LT(server_.Put(url, original), 300);
    // The server's item again equals what this machine would publish, so the push now succeeds
    // without having written the item first.
    ASSERT_EQ(Push(other).Code, 0);
    EXPECT_EQ(other.Companion({"calendar", "list"}).Out.find("conflict: "), std::string::npos);
}

TEST_P(Publish, ADeletionOnTheServerRemovesThePublishedRecordAloneHere)
{
    AddHome(home_);
    AddAlarm(home_, "Published");
    AddAlarm(home_, "Kept here");
    ASSERT_EQ(server_.Put(calendar_ + "other.ics", Event("other", "20300601T100000", "Theirs")),
              201);
    // Index 0 is the first record added, "Published". The second is never sent, so no deletion on
    // the server may touch it.
    ASSERT_EQ(Push(home_, {"0"}).Code, 0);
    // The item put there directly and the one just pushed. Both are now in the sync state, which
    // is needed for their later absence to count as a deletion.
    ASSERT_EQ(ServerItems(Entry(home_)), 2u);

    // Another item deleted there takes no record with it.
    ASSERT_LT(server_.Delete(calendar_ + "other.ics"), 300);
    ASSERT_EQ(Sync(home_).Code, 0);
    // The control for the step after it: an item that vanished from the server, but was not
    // published from here, leaves both records.
    ASSERT_EQ(Records(home_).size(), 2u);

    // The address comes from the record of what was published, so it must be read before the sync
    // that handles the deletion.
    ASSERT_LT(server_.Delete(PublishedUrl(home_)), 300);
    const Output synced = Sync(home_);
    ASSERT_EQ(synced.Code, 0) << synced.Out;
    EXPECT_NE(synced.Out.find("removed here"), std::string::npos) << synced.Out;
    const std::vector<TAlarms> left = Records(home_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].MessageText(), "Kept here");
    // Said once: the next sync removes nothing more.
    ASSERT_EQ(Sync(home_).Code, 0);
    EXPECT_EQ(Records(home_).size(), 1u);
}

// An item of every day at a time an hour ago, its alarm five minutes before.
std::string DailyEvent(const std::string& uid, TDateTime start)
{
    // The seconds are written as 00, so the start falls back to the full minute: 09:14:37 becomes
    // T091400. No zone is added, which makes it a local time in iCalendar.
    const DateTimeParts p = DecodeDateTime(start);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", p.year, p.month, p.day, p.hour,
                  p.minute);
    std::string body = Event(uid, text, "Daily");
    // The rule goes in just before the DURATION line, with a line ending of its own, so it stands
    // as a property of the event and outside the alarm.
    body.insert(body.find("DURATION"), "RRULE:FREQ=DAILY\r\n");
    return body;
}

TEST_P(Publish, AStopAcknowledgedOnOneMachineKeepsTheOtherQuiet)
{
    const SystemClock clock;
    const TDateTime now = clock.Now();
    // 60 times 60,000 ms is one hour back. With the trigger five minutes earlier, the alarm rang
    // about 65 minutes ago.
    const TDateTime start = IncMilliSecond(now, -60 * 60'000);
    ASSERT_EQ(server_.Put(calendar_ + "daily.ics", DailyEvent("daily", start)), 201);
    Home other;
    AddHome(home_);
    AddHome(other);
    const auto rang = [&](const Home& home) {
        CalendarSource source(Entry(home), clock);
        // Looks two hours back, which takes in the alarm of about 65 minutes ago. The series
        // begins with today's event, so there is no earlier instance to find.
        return source.Between(IncMilliSecond(now, -2 * 60 * 60'000), now);
    };
    const std::vector<Occurrence> before = rang(other);
    ASSERT_EQ(before.size(), 1u);
    // The occurrence's id is turned back into the item's UID, the instance and the number of the
    // alarm. It is read on the other machine and used on the first, which works because both hold
    // the same item.
    const auto which = CalendarSource::ItemAlarmOf(before[0].Id);
    ASSERT_TRUE(which);

    const CalendarEntry e = Entry(home_);
    // Calls the network helper directly and not through the companion. It works on the first
    // machine's cache, so the other can learn of the stop from the server alone.
    std::vector<std::string> command{TINDRA_CALDAV_BIN, "acknowledge",
                                     "--url",           e.Server,
                                     "--user",          e.User,
                                     "--cache",         e.Path,
                                     "--uid",           which->Uid,
                                     "--instance",      which->Instance,
                                     "--alarm",         std::to_string(which->Alarm),
                                     "--password-stdin"};
    const Output acknowledged = tindra::test::Run(command, PasswordOf(server_) + "\n");
    ASSERT_EQ(acknowledged.Code, 0) << acknowledged.Out;
    // The helper changes the local cache as well, so the machine that stopped the alarm need not
    // wait for its next sync.
    EXPECT_NE(Bytes(e.Path).find("ACKNOWLEDGED:"), std::string::npos);

    // Until this sync the other machine still has its old copy and would report the alarm as rung.
    ASSERT_EQ(Sync(other).Code, 0);
    EXPECT_TRUE(rang(other).empty());
    // Tomorrow's instance rings still, on both.
    CalendarSource source(Entry(other), clock);
    // The acknowledgement must silence one instance and not the series: an empty result here would
    // mean that the daily rule had been lost.
    const std::vector<Occurrence> next = source.Upcoming(now);
    ASSERT_FALSE(next.empty());
    EXPECT_GT(next[0].When, now);
}

// vdirsyncer and khal, with config folders of their own in the test's folder,
// on the calendar Tindra publishes into.
class OtherClient
{
public:
    OtherClient(const std::string& calendar)
    {
        // The folders come first, because an output stream does not create missing ones and would
        // fail without a word.
        fs::create_directories(dir_.Path() / "config/vdirsyncer");
        fs::create_directories(dir_.Path() / "config/khal");
        fs::create_directories(dir_.Path() / "local");
        fs::create_directories(dir_.Path() / "status");
        // Pairs a local folder of .ics files with the calendar on the server. With "collections =
        // null" the address is itself the one collection, and "b wins" settles a conflict for the
        // server's side without a question. Each stream is a temporary, so the file is complete
        // when its statement ends.
        std::ofstream(dir_.Path() / "config/vdirsyncer/config")
            << "[general]\nstatus_path = \"" << dir_.File("status") << "/\"\n\n"
            << "[pair work]\na = \"work_local\"\nb = \"work_remote\"\ncollections = null\n"
            << "conflict_resolution = \"b wins\"\n\n"
            << "[storage work_local]\ntype = \"filesystem\"\npath = \"" << dir_.File("local")
            << "/\"\nfileext = \".ics\"\n\n"
            << "[storage work_remote]\ntype = \"caldav\"\nurl = \"" << calendar
            << "\"\nusername = \"" << Server::User << "\"\npassword = \"" << Server::Password
            << "\"\n";
        // khal reads the same local folder that vdirsyncer fills, which is the one link between
        // the two. Fixed formats and UTC keep its output the same on different machines, so a test
        // can look for "21:30".
        std::ofstream(dir_.Path() / "config/khal/config")
            << "[calendars]\n[[work]]\npath = " << dir_.File("local") << "/\ntype = calendar\n"
            << "[locale]\nlocal_timezone = UTC\ndefault_timezone = UTC\n"
            << "timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
            << "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
            << "[default]\ndefault_calendar = work\n";
    }
    Output Run(std::vector<std::string> command) const
    {
        // The config, data and home folders are those of this object, so the programs do not touch
        // the user's own calendars.
        return tindra::test::Run(command, {},
                                 {"XDG_CONFIG_HOME=" + dir_.File("config"),
                                  "XDG_DATA_HOME=" + dir_.File("data"), "HOME=" + dir_.File(""),
                                  "TZ=UTC", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    }
    Output Sync() const { return Run({"vdirsyncer", "sync"}); }

private:
    TempDir dir_;
};

// Another client on the calendar: vdirsyncer and khal see what Tindra
// published, and what khal makes rings in Tindra.
TEST(AnotherClient, SeesWhatTindraPublishedAndGivesItsOwnAlarm)
{
    TempDir storage;
    Server server(Server::Kind::Radicale, storage.Path());
    const std::string calendar = server.Calendar();
    Home home;
    ASSERT_EQ(
        home.Companion({"calendar", "add", calendar, "--user", Server::User, "--name", "work"},
                       Server::Password)
            .Code,
        0);
    ASSERT_EQ(home.Companion({"calendar", "home", "work"}).Code, 0);
    ASSERT_EQ(home.Companion(
                      {"add", "--time", "21:30:00", "--date", "2030-06-01", "--message", "Standup"})
                  .Code,
              0);
    ASSERT_EQ(home.Companion({"calendar", "push"}, Server::Password).Code, 0);

    const OtherClient other(calendar);
    // vdirsyncer wants its collections discovered before the first sync of a pair and refuses to
    // sync otherwise.
    const Output discovered = other.Run({"vdirsyncer", "discover"});
    ASSERT_EQ(discovered.Code, 0) << discovered.Out;
    const Output synced = other.Sync();
    ASSERT_EQ(synced.Code, 0) << synced.Out;
    const Output listed = other.Run({"khal", "list", "2030-06-01", "2d"});
    ASSERT_EQ(listed.Code, 0) << listed.Out;
    EXPECT_NE(listed.Out.find("21:30"), std::string::npos) << listed.Out;
    EXPECT_NE(listed.Out.find("Standup"), std::string::npos) << listed.Out;

    // An alarm of "0m" rings at the start itself, so the time expected below is 08:00 with nothing
    // taken off.
    const Output made =
        other.Run({"khal", "new", "--alarms", "0m", "2030-06-02", "08:00", "09:00", "From khal"});
    ASSERT_EQ(made.Code, 0) << made.Out;
    // The event has three steps to go, and their order counts: khal wrote it to the local folder,
    // this sync takes it to the server, and the companion's sync then fetches it into the cache.
    ASSERT_EQ(other.Sync().Code, 0);
    ASSERT_EQ(home.Companion({"calendar", "sync"}, Server::Password).Code, 0);

    const SystemClock clock;
    CalendarSource source(home.List().at(0), clock);
    // 2030-06-02 08:00 UTC, as khal was told, on this machine's clock.
    const TDateTime at = clock.ToLocal(std::int64_t{1906617600} * 1000);
    // A day to either side, so that an alarm shifted by a wrong time zone is still found and the
    // comparison at the end shows by how much.
    const std::vector<Occurrence> alarms =
        source.Between(IncMilliSecond(at, -MSecsPerDay), IncMilliSecond(at, MSecsPerDay));
    // Searched for by its message, since the window may also hold the "Standup" of the evening
    // before.
    const auto khals = std::find_if(alarms.begin(), alarms.end(),
                                    [](const Occurrence& o) { return o.Message == "From khal"; });
    ASSERT_NE(khals, alarms.end());
    EXPECT_EQ(ToMs(khals->When), ToMs(at));
}

TEST(PublishNew, EveryNewAlarmGoesHomeWithTheKeychainsPassword)
{
    if (!OnTestDesktop())
        GTEST_SKIP() << "needs the test desktop's keychain (scripts/services.sh)";
    TempDir storage;
    Server server(Server::Kind::Radicale, storage.Path());
    const std::string calendar = server.Calendar();
    Home home;
    // Must come before the add, which is the one command here that is given the password. The
    // later ones depend on its having been kept.
    home.UseKeychain();
    ASSERT_EQ(
        home.Companion({"calendar", "add", calendar, "--user", Server::User, "--name", "work"},
                       Server::Password)
            .Code,
        0);
    ASSERT_EQ(home.Companion({"calendar", "home", "work", "--every-new", "on"}).Code, 0);
    // No password is passed and no push is asked for, so the add must publish by itself with what
    // the keychain holds.
    const Output added = home.Companion(
        {"add", "--time", "21:30:00", "--date", "2030-06-01", "--message", "Published by add"});
    ASSERT_EQ(added.Code, 0) << added.Out;
    EXPECT_NE(added.Out.find("1 alarms published"), std::string::npos) << added.Out;
    EXPECT_NE(Bytes(home.List().at(0).Path).find("Published by add"), std::string::npos);

    // Off again: the next new alarm stays here.
    ASSERT_EQ(home.Companion({"calendar", "home", "work", "--every-new", "off"}).Code, 0);
    const Output local = home.Companion(
        {"add", "--time", "21:30:00", "--date", "2030-06-02", "--message", "Only here"});
    ASSERT_EQ(local.Code, 0) << local.Out;
    // Checks the output for the bare word, so a line saying that 0 alarms were published would
    // fail as well.
    EXPECT_EQ(local.Out.find("published"), std::string::npos) << local.Out;
    // Also tidies up: once the last calendar with this password is removed, the desktop's keychain
    // no longer keeps it. That matters because the keychain outlives the test's own folders.
    EXPECT_EQ(home.Companion({"calendar", "remove", "work"}).Code, 0);
}

// The new commands on what they cannot do: a clear error, the list as it was.
TEST(HomeCommands, RefuseWhatTheyCannotDoAndChangeNothing)
{
    Home home;
    // The list is written beside the alarm file, and the new home does not have that folder yet.
    fs::create_directories(fs::path(home.AlarmFile()).parent_path());
    CalendarEntry server{"work", CalendarCacheBeside(home.AlarmFile(), "work"),
                         DisplayAlarms::Ring};
    server.Server = "http://127.0.0.1:1/cal/";
    server.User = "me";
    // One calendar of a server and one plain file, neither chosen as home. So "push" has nowhere
    // to go, and "file" is a name that exists but is of the wrong kind.
    home.SetList({server, {"file", "/tmp/file.ics", DisplayAlarms::Ring}});
    // The file's bytes are compared after each command, so even a rewrite that leaves the meaning
    // alone but changes the text would count as a change.
    const std::string before = Bytes(CalendarListBeside(home.AlarmFile()));
    const struct
    {
        std::vector<std::string> Args;
        const char* Says;
    } cases[] = {
        {{"calendar", "push"}, "no calendar is the home"},
        {{"calendar", "home", "file"}, "no calendar of a server is named \"file\""},
        {{"calendar", "home", "work", "--every-new", "always"}, "takes on or off"},
        {{"calendar", "acknowledge", "work", "maybe"}, "takes on or off"},
        {{"calendar", "acknowledge", "nowhere", "on"}, "no calendar of a server"},
    };
    for (const auto& c : cases) {
        const Output o = home.Companion(c.Args);
        EXPECT_NE(o.Code, 0) << c.Says;
        EXPECT_NE(o.Out.find(c.Says), std::string::npos) << o.Out;
        EXPECT_EQ(Bytes(CalendarListBeside(home.AlarmFile())), before) << c.Says;
    }
    // The accepted form, after the refusals: it must change the named calendar and leave the other
    // as it was. This shows too that the list could be written all along.
    ASSERT_EQ(home.Companion({"calendar", "acknowledge", "work", "on"}).Code, 0);
    EXPECT_TRUE(home.List().at(0).Acknowledge);
    EXPECT_FALSE(home.List().at(1).Acknowledge);
}

INSTANTIATE_TEST_SUITE_P(Servers, Publish,
                         ::testing::Values(Server::Kind::Radicale, Server::Kind::Xandikos),
                         [](const auto& info) {
                             // Gives the two runs readable names, so a failure tells at once which
                             // server it was.
                             return info.param == Server::Kind::Radicale ? "Radicale" : "Xandikos";
                         });

} // namespace
} // namespace tindra::test
