// SPDX-License-Identifier: GPL-3.0-or-later
// The calendars of real servers (Radicale, Xandikos) through the companion
// and its network helper: added by the server's address, synced into the
// cache, rung from the cache by the calendar source; and the servers that
// misbehave, which cost nothing but the sync.

#include "BadServer.h"
#include "CalendarSource.h"
#include "CompanionHome.h"
#include "Servers.h"
#include "SyncState.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace tindra::test {
namespace {

namespace fs = std::filesystem;

// A calendar of the server added by its own address, with one event in it
// synced into the cache; the cache's path, empty when that failed.
std::string AddCalendarOfOneEvent(Server& server, const Home& home)
{
    // The event is stored before the calendar is added, so the add itself has to bring it into the
    // cache; no sync follows here. OnEachServer::AddWithOneEvent goes the other way round and adds
    // an empty calendar first.
    const std::string calendar = server.Calendar();
    EXPECT_LT(server.Put(calendar + "a.ics", Event("a", "20270105T090000", "A")), 300);
    const Output added =
        home.Companion({"calendar", "add", calendar, "--user", Server::User}, PasswordOf(server));
    EXPECT_EQ(added.Code, 0) << added.Out;
    const std::vector<CalendarEntry> list = home.List();
    return list.size() == 1 ? list[0].Path : std::string();
}

// Each test runs once for each kind of server, with a fresh fixture and so with empty storage. The
// order of the members matters: storage_ must exist before server_, which is built on its path,
// and it is destroyed after server_.
class OnEachServer : public ::testing::TestWithParam<Server::Kind>
{
protected:
    TempDir storage_;
    Server server_{GetParam(), storage_.Path()};
    Home home_;

    // The server's calendar, added through discovery from its root address.
    std::string AddByRoot()
    {
        const std::string calendar = server_.Calendar();
        const Output added = home_.Companion(
            {"calendar", "add", server_.Root(), "--user", Server::User}, PasswordOf(server_));
        EXPECT_EQ(added.Code, 0) << added.Out;
        return calendar;
    }
    Output Sync() { return home_.Companion({"calendar", "sync"}, PasswordOf(server_)); }
    // The calendar added, with one event synced into its cache; the cache's path.
    std::string AddWithOneEvent(std::string& calendar)
    {
        // The calendar is still empty when it is added, so the event arrives through the later
        // sync, as a change to a calendar already known. The address goes back to the caller
        // through the reference, for further items.
        calendar = AddByRoot();
        EXPECT_LT(server_.Put(calendar + "a.ics", Event("a", "20270105T090000", "A")), 300);
        EXPECT_EQ(Sync().Code, 0);
        const std::vector<CalendarEntry> list = home_.List();
        return list.size() == 1 ? list[0].Path : std::string();
    }
};

// Follows one item through creation, change and deletion on the server, with a sync after each
// step. The alarms are then read from the cache file and not from the server.
TEST_P(OnEachServer, AnEventsAlarmComesMovesAndGoesWithTheServer)
{
    const std::string calendar = AddByRoot();
    const std::vector<CalendarEntry> list = home_.List();
    ASSERT_EQ(list.size(), 1u);
    // The add was given the root address alone, yet the entry must hold the address of the
    // calendar itself.
    EXPECT_EQ(list[0].Server, calendar) << "found through discovery";
    EXPECT_EQ(list[0].User, Server::User);
    EXPECT_EQ(fs::path(list[0].Path).parent_path().filename(), CalendarCacheFolderName);
    EXPECT_TRUE(home_.Alarms().empty());

    ASSERT_LT(server_.Put(calendar + "standup.ics", Event("standup", "20270105T090000", "Standup")),
              300);
    ASSERT_EQ(Sync().Code, 0);
    std::vector<Occurrence> alarms = home_.Alarms();
    ASSERT_EQ(alarms.size(), 1u);
    // The event starts at 09:00 and its alarm has a trigger of -PT5M, so it rings at 08:55.
    // Home::Alarms() asks from a fixed Now of 4 January 2027, 08:00, which keeps this date ahead
    // whenever the test runs.
    EXPECT_EQ(alarms[0].When, EncodeDateTime(2027, 1, 5, 8, 55, 0));
    EXPECT_EQ(alarms[0].Message, "Standup");

    // The same address and UID with a new start and summary: this replaces the item, so the old
    // alarm of 5 January must go while the new one comes at 10:00 less five minutes.
    ASSERT_LT(server_.Put(calendar + "standup.ics", Event("standup", "20270106T100000", "Later")),
              300);
    ASSERT_EQ(Sync().Code, 0);
    alarms = home_.Alarms();
    ASSERT_EQ(alarms.size(), 1u) << "moved, not doubled";
    EXPECT_EQ(alarms[0].When, EncodeDateTime(2027, 1, 6, 9, 55, 0));
    EXPECT_EQ(alarms[0].Message, "Later");

    ASSERT_LT(server_.Delete(calendar + "standup.ics"), 300);
    ASSERT_EQ(Sync().Code, 0);
    EXPECT_TRUE(home_.Alarms().empty());
}

TEST_P(OnEachServer, WhileTheServerIsDownTheCacheRingsAndNothingIsLostOrDoubled)
{
    std::string calendar;
    const std::string cachePath = AddWithOneEvent(calendar);
    ASSERT_FALSE(cachePath.empty());
    // The whole file is kept for comparison, so a failed sync that emptied or partly rewrote the
    // cache would show.
    const std::string cache = Bytes(cachePath);

    server_.Stop();
    const Output down = Sync();
    EXPECT_EQ(down.Code, 1);
    EXPECT_EQ(Bytes(cachePath), cache);
    EXPECT_EQ(home_.Alarms().size(), 1u);
    const Output listed = home_.Companion({"calendar", "list"});
    // The failure is remembered after the sync has ended, since a separate run of the list command
    // shows it. The successful sync further down must clear it again.
    EXPECT_NE(listed.Out.find("error: "), std::string::npos) << listed.Out;

    // The calendar is not added again, so the entry in the list still has to fit the server once
    // it is back.
    server_.Start();
    ASSERT_LT(server_.Put(calendar + "b.ics", Event("b", "20270105T100000", "B")), 300);
    ASSERT_EQ(Sync().Code, 0);
    // One alarm from the cached event and one from the event added after the restart: a third
    // would mean that the first was taken in twice.
    EXPECT_EQ(home_.Alarms().size(), 2u);
    EXPECT_EQ(home_.Companion({"calendar", "list"}).Out.find("error: "), std::string::npos);
}

TEST_P(OnEachServer, AnItemSaidAgainInOtherBytesLeavesTheCacheAsItWas)
{
    std::string calendar;
    const std::string cachePath = AddWithOneEvent(calendar);
    ASSERT_FALSE(cachePath.empty());
    struct stat before
    {
    };
    ASSERT_EQ(::stat(cachePath.c_str(), &before), 0);
    // The same event, its properties in another order and stamped anew, as a
    // server or another client rewrites what it stores.
    std::string again = Event("a", "20270105T090000", "A");
    // The count of 24 is the length of the old property, 8 for its name and colon and 16 for the
    // stamp. The new text is just as long.
    again.replace(again.find("DTSTAMP:20270101T000000Z"), 24, "DTSTAMP:20270102T101010Z");
    const std::string summary = "SUMMARY:A\r\n";
    again.erase(again.find(summary), summary.size());
    // The summary now stands before the UID instead of after the duration. What the event says is
    // the same, but its bytes differ, so the server holds a changed item while the cache has
    // nothing new to take.
    again.insert(again.find("UID:a"), summary);
    ASSERT_LT(server_.Put(calendar + "a.ics", again), 300);
    ASSERT_EQ(Sync().Code, 0);
    struct stat after
    {
    };
    ASSERT_EQ(::stat(cachePath.c_str(), &after), 0);
    // A cache replaced by a new file would have another inode, so an equal one shows that no such
    // replacement took place.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the cache was not written again";
    EXPECT_EQ(home_.Alarms().size(), 1u);
}

TEST_P(OnEachServer, ATokenTheServerDoesNotKnowEndsInAFullSync)
{
    std::string calendar;
    const std::string cachePath = AddWithOneEvent(calendar);
    ASSERT_FALSE(cachePath.empty());
    const std::string statePath = CalendarSyncStateOf(cachePath);
    // The state file beside the cache is edited between two runs of the companion, which has to
    // read it afresh in the next run.
    caldav::SyncState state = caldav::ReadSyncState(statePath);
    ASSERT_FALSE(state.Token.empty()) << "both servers offer sync-collection";
    state.Token = "http://tindra.invalid/made-up-token";
    state.Items.clear(); // as if the token had seen nothing: only a full sync finds "a"
    caldav::WriteSyncState(statePath, state);
    ASSERT_LT(server_.Put(calendar + "b.ics", Event("b", "20270105T100000", "B")), 300);

    ASSERT_EQ(Sync().Code, 0);
    const caldav::SyncState after = caldav::ReadSyncState(statePath);
    EXPECT_NE(after.Token, state.Token);
    // Item "a" has not changed on the server since the first sync and the edited state no longer
    // lists it. A sync that asked just for what is new would end with "b" alone, so two items show
    // that the whole calendar was read.
    EXPECT_EQ(after.Items.size(), 2u);
    EXPECT_EQ(home_.Alarms().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Servers, OnEachServer,
                         ::testing::Values(Server::Kind::Radicale, Server::Kind::Xandikos),
                         [](const auto& info) {
                             // The names appear in the test's full name, where GoogleTest takes
                             // letters, digits and underscores; without this function the cases
                             // would be numbered.
                             return info.param == Server::Kind::Radicale ? "Radicale" : "Xandikos";
                         });

TEST(WrongPassword, IsToldApartAndChangesNothing)
{
    TempDir storage;
    Server server(Server::Kind::Radicale, storage.Path());
    Home home;
    const std::string cachePath = AddCalendarOfOneEvent(server, home);
    ASSERT_FALSE(cachePath.empty());
    const std::string cache = Bytes(cachePath);
    // The calendar has synced once with the right password, so there is a good cache that a
    // refused sync could spoil.
    const Output wrong = home.Companion({"calendar", "sync"}, "not-the-password");
    EXPECT_EQ(wrong.Code, 4) << "the exit code a caller asks the password again on";
    EXPECT_EQ(Bytes(cachePath), cache);
    const caldav::SyncState state = caldav::ReadSyncState(CalendarSyncStateOf(cachePath));
    // The state keeps a fixed word for the kind of failure beside the text for people, so a caller
    // need not search the message.
    EXPECT_EQ(state.Failure, "wrong-password");
    EXPECT_NE(state.Error.find("user name or password"), std::string::npos) << state.Error;
    // The second add has a name of its own, so that a clash with the calendar already in the list
    // is not what refuses it.
    const Output added = home.Companion(
        {"calendar", "add", server.Root(), "--user", Server::User, "--name", "Again"},
        "not-the-password");
    EXPECT_NE(added.Code, 0);
    EXPECT_EQ(home.List().size(), 1u) << "a refused add adds nothing";
}

TEST(Keychain, KeepsThePasswordUntilTheLastCalendarOfItGoes)
{
    if (!OnTestDesktop())
        GTEST_SKIP() << "needs the test desktop's keychain (scripts/services.sh)";
    TempDir storage;
    Server server(Server::Kind::Radicale, storage.Path());
    Home home;
    // Has to come before the add: until then Home points the session bus at a path in its own
    // folder, and the password would not reach the desktop's keychain.
    home.UseKeychain();
    const std::string cachePath = AddCalendarOfOneEvent(server, home);
    ASSERT_FALSE(cachePath.empty());
    // Without a password argument Home does not pass --password-stdin, so the companion has to
    // find the password itself.
    const Output synced = home.Companion({"calendar", "sync"});
    EXPECT_EQ(synced.Code, 0) << "the password from the keychain: " << synced.Out;
    for (const char* file :
         {"Calendars.ini", "Calendars.cache/work.sync", "Calendars.cache/work.ics"})
        EXPECT_EQ(Bytes((fs::path(home.AlarmFile()).parent_path() / file).string())
                      .find(Server::Password),
                  std::string::npos)
            << "no password in " << file;

    std::vector<CalendarEntry> list = home.List();
    // A copy of the first entry with the same server and user, hence with the same password, but
    // with a name and a cache path of its own. It is written straight into the list, with no add
    // and no password given.
    CalendarEntry second = list[0];
    second.Name = "Second";
    second.Path = CalendarCacheBeside(home.AlarmFile(), second.Name);
    list.push_back(second);
    home.SetList(list);
    ASSERT_EQ(home.Companion({"calendar", "remove", list[0].Name}).Code, 0);
    EXPECT_FALSE(fs::exists(cachePath));
    EXPECT_FALSE(fs::exists(CalendarSyncStateOf(cachePath)));
    EXPECT_EQ(home.Companion({"calendar", "sync"}).Code, 0) << "still kept for the second";
    ASSERT_EQ(home.Companion({"calendar", "remove", "Second"}).Code, 0);
    // The entry is put back by hand. With an empty list there would be no calendar to ask a
    // password for, and the sync could not show that it has been forgotten.
    home.SetList({second});
    const Output forgotten = home.Companion({"calendar", "sync"});
    EXPECT_NE(forgotten.Code, 0);
    EXPECT_NE(forgotten.Out.find("no password"), std::string::npos) << forgotten.Out;
}

// One way of misbehaving and the words the user must be told for it. Name ends up in the test's
// name, so it has to stay free of spaces and punctuation.
struct BadCase
{
    const char* Name;
    BadServer::Way Way;
    const char* Says; // in the error the list shows
};

class AgainstABadServer : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(AgainstABadServer, TellsWhatWentWrongAndKeepsTheCache)
{
    TempDir storage;
    Server good(Server::Kind::Xandikos, storage.Path());
    Home home;
    ASSERT_FALSE(AddCalendarOfOneEvent(good, home).empty());
    std::vector<CalendarEntry> list = home.List();
    const std::string cache = Bytes(list[0].Path);
    ASSERT_FALSE(cache.empty());

    BadServer bad(GetParam().Way);
    // The entry keeps the cache and sync state it got from the good server and just its address
    // changes. So the sync has real data to lose when the bad server answers.
    list[0].Server = bad.Url();
    home.SetList(list);
    const Output synced = home.Companion({"calendar", "sync"}, "-");
    // The general failure code, unlike the 4 of a wrong password: asking the user for the password
    // again would not help here.
    EXPECT_EQ(synced.Code, 1);
    EXPECT_EQ(Bytes(list[0].Path), cache);
    EXPECT_EQ(home.Alarms().size(), 1u);
    const std::string listed = home.Companion({"calendar", "list"}).Out;
    // Read from the list command and not from the sync's output, so the reason must have been
    // stored with the calendar.
    EXPECT_NE(listed.find(GetParam().Says), std::string::npos) << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AgainstABadServer,
    ::testing::Values(BadCase{"Hangs", BadServer::Way::Hang, "stopped answering"},
                      BadCase{"SendsAGigabyte", BadServer::Way::Endless, "sent more than"},
                      BadCase{"AnswersGarbage", BadServer::Way::Garbage, "not XML"},
                      BadCase{"RedirectsInACircle", BadServer::Way::RedirectLoop,
                              "redirects again and again"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Links, OnlyTheHelperBringsInTheNetworkAndTheKeychain)
{
    // The program's start and the companion stay as they were: the libraries
    // a server's calendars need are the helper's alone.
    for (const char* binary : {TINDRA_PROGRAM_BIN, TINDRA_ALARMS_BIN}) {
        // ldd also names the libraries that come in through other libraries, so an indirect link
        // fails the test too.
        const Output libraries = test::Run({"ldd", binary});
        ASSERT_EQ(libraries.Code, 0) << binary;
        // Parts of names, searched for anywhere in the output, so that the version at the end of a
        // library's file name does not matter.
        for (const char* library : {"libQt6Network", "keychain", "libssl", "libsecret"})
            EXPECT_EQ(libraries.Out.find(library), std::string::npos)
                << binary << " links " << library;
    }
    // The counterpart to the loop above: the same search must find the names in the helper, which
    // shows that the words looked for are the right ones.
    const Output helper = test::Run({"ldd", TINDRA_CALDAV_BIN});
    EXPECT_NE(helper.Out.find("libQt6Network"), std::string::npos) << helper.Out;
    EXPECT_NE(helper.Out.find("keychain"), std::string::npos) << helper.Out;
}

TEST(ServerCalendar, WritesAndRemovesNoFileOutsideTheFolderOfCaches)
{
    TempDir storage;
    Server server(Server::Kind::Xandikos, storage.Path());
    Home home;
    ASSERT_FALSE(AddCalendarOfOneEvent(server, home).empty());
    // The list edited by hand to name a file of the user's.
    const std::string mine = storage.File("mine.ics");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // companion runs.
    std::ofstream(mine) << "the user's own";
    std::vector<CalendarEntry> list = home.List();
    list[0].Path = mine;
    home.SetList(list);
    const Output synced = home.Companion({"calendar", "sync"}, "-");
    EXPECT_EQ(synced.Code, 1);
    EXPECT_NE(synced.Out.find("not in the folder of the caches"), std::string::npos) << synced.Out;
    // Removing the calendar still succeeds, so a bad path does not trap the entry in the list. The
    // file it names must be left as it is.
    EXPECT_EQ(home.Companion({"calendar", "remove", list[0].Name}).Code, 0);
    EXPECT_EQ(Bytes(mine), "the user's own");
}

TEST(Redirects, TakeNoPasswordToAnotherServer)
{
    // Made first, because its port has to be known for the redirect's target. It never answers,
    // but it stores the head of a request before it falls silent, and that is what the test reads.
    BadServer elsewhere(BadServer::Way::Hang);
    // The same computer by another name and port: another origin all the same.
    std::string target = elsewhere.Url();
    // Nine is the length of the numeric address being replaced; the port and path after it stay.
    target.replace(target.find("127.0.0.1"), 9, "localhost");
    BadServer redirecting(BadServer::Way::RedirectElsewhere, target);
    Home home;
    // The result is left unchecked, since the add ends at a server that never answers. What counts
    // is the requests the two servers recorded.
    home.Companion({"calendar", "add", redirecting.Url(), "--user", "me"}, "the-password");
    const auto sent = [](const std::vector<std::string>& requests) {
        return std::any_of(requests.begin(), requests.end(), [](const std::string& r) {
            return r.find("Authorization: Basic") != std::string::npos;
        });
    };
    ASSERT_FALSE(redirecting.Requests().empty());
    EXPECT_TRUE(sent(redirecting.Requests())) << "the password goes where it was given";
    // Checked before the absence of a password: had no request come at all, the next check would
    // hold without showing anything.
    ASSERT_FALSE(elsewhere.Requests().empty()) << "the redirect is followed";
    EXPECT_FALSE(sent(elsewhere.Requests())) << elsewhere.Requests()[0];
}

TEST(Tls, ACertificateNoOneSignedIsRefused)
{
    TempDir dir;
    UntrustedTlsServer server(dir.Path());
    Home home;
    const Output added = home.Companion({"calendar", "add", server.Url(), "--user", "me"}, "pw");
    EXPECT_EQ(added.Code, 1);
    EXPECT_NE(added.Out.find("certificate is not trusted"), std::string::npos) << added.Out;
    // The refusal comes before the entry is kept, so a failed add leaves no calendar behind.
    EXPECT_TRUE(home.List().empty());
}

TEST(PlainHttp, GoesToThisComputerAloneUnlessAllowed)
{
    Home home;
    // The address is from a range set aside for documentation, so no real computer should be
    // behind it. The message checked below shows that the scheme was refused, rather than that a
    // connection failed.
    const Output refused =
        home.Companion({"calendar", "add", "http://192.0.2.1/cal/", "--user", "me"}, "pw");
    EXPECT_NE(refused.Code, 0);
    EXPECT_NE(refused.Out.find("plain HTTP to another computer"), std::string::npos) << refused.Out;
    EXPECT_TRUE(home.List().empty());
}

} // namespace
} // namespace tindra::test
