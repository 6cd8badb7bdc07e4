// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars of CalDAV servers on the real program under the test desktop,
// against Radicale and Xandikos on loopback: added by the server's address, an
// event put on the server rings once the program synced it, moves and stops
// with the server, rings from the cache while the server is down; a refused
// password pauses the calendar and asks for it; a server that hangs or floods
// leaves the program answering its channel at once.

#include "../caldav/BadServer.h"
#include "../caldav/Servers.h"
#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "CalendarSource.h"
#include "DataLayout.h"
#include "Desktop.h"
#include "HandledMark.h"
#include "LocalChannel.h"
#include "SyncState.h"
#include "TestDesktop.h"
#include "UserChannel.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace tindra::desktop;
using tindra::test::BadServer;
using tindra::test::Server;

// The window's play/stop button, on its client area (window/AlarmLayout.h).
constexpr int PlayStopX = 102 + 12, PlayStopY = 168 + 12;
// What the program's channel is to answer within, whatever a server does.
constexpr auto ChannelBound = 100ms;

// The start is reckoned from the moment of this call, not from when the server stores the event:
// with `in` at 20s, whatever the PUT and the sync take comes off those 20 seconds. A trigger of
// PT0S puts the alarm exactly at the start, so `in` is also the time until the ring.
std::string Event(const std::string& uid, std::chrono::seconds in, const std::string& summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tindra tests//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + UtcIn(in) + "\r\nSUMMARY:" + summary +
           "\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

// A plain substring count: "UID:kept" would also match a UID that merely begins with "kept", so
// the UIDs in one test should not be prefixes of each other.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Every test here works in its own home folder. Start must come before whatever looks at the
// program's windows or process, as it fills tindra_; calendar_ must be set, by Add or by the test,
// before Cache, State or SyncUntil. Helpers that return void use ASSERT, which leaves only the
// helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to end the test as well.
class ProgramServerCalendars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        TINDRA_NEEDS(display && *display, "X display");
        home_ = MakeTestHome(std::string("tindra-servers-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        data_ = tindra::DataFolderIn((home_ / "Documents").string());
        fs::create_directories(data_);
        std::ofstream(data_ / tindra::AlarmFileName).close(); // not a first run
    }
    void TearDown() override
    {
        // The program's process object is released before the folder it works in is deleted.
        tindra_.reset();
        fs::remove_all(home_);
    }
    // The program, with bounds on the helper's requests short enough that a
    // server that hangs costs the test seconds.
    void Start(const std::string& idleMs = "1500")
    {
        // The idle bound is a string because it is joined straight into an environment variable.
        // The bad-server test raises it to keep a silent server's sync going for longer.
        tindra_ = StartTindra(home_,
                              {"TINDRA_CALDAV_TIMEOUT_MS=4000", "TINDRA_CALDAV_IDLE_MS=" + idleMs});
        // Both waits are needed before a test goes on: the tray icon shows that the program has
        // its interface up, the mark file that it has begun to work in this data folder.
        ASSERT_TRUE(WaitForWindow(tindra_->Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
        ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    }
    tindra::test::Output Companion(std::vector<std::string> args, const std::string& input = {})
    {
        // The command runs with the same home environment as the program, so that both use the
        // same alarm file, calendar list and channel.
        args.insert(args.begin(), TINDRA_ALARMS);
        return tindra::test::Run(args, input, HomeEnvironment(home_));
    }
    // Added by the server's root address, through discovery.
    void Add(Server& server)
    {
        // The address returned is not used: the command below gets just the root and has to find
        // the calendar itself. Begin has already called this for its server, so a second call must
        // still leave a single calendar to find.
        server.Calendar();
        // A server without authentication gets "-" as its password, since --password-stdin reads a
        // line in either case.
        const auto added = Companion(
            {"calendar", "add", server.Root(), "--user", Server::User, "--password-stdin"},
            std::string(server.Auth() ? Server::Password : "-") + "\n");
        ASSERT_EQ(added.Code, 0) << added.Out;
        // The entry is read back from the list the command wrote; its Path, Server and Name are
        // what the later helpers and commands use.
        const auto list = tindra::ReadCalendarList(tindra::CalendarListBeside(AlarmFile()));
        ASSERT_EQ(list.size(), 1u);
        calendar_ = list[0];
    }
    std::string AlarmFile() const { return (data_ / tindra::AlarmFileName).string(); }
    // The program asked to sync; it answers before the server does.
    void Sync()
    {
        const auto synced = Companion({"calendar", "sync"});
        ASSERT_EQ(synced.Code, 0) << synced.Out;
        // This text tells that the request went to the program. Success here says nothing about
        // the sync's outcome, so callers go on to wait for a ring, the cache, the state or the
        // alarm file.
        ASSERT_NE(synced.Out.find("running program"), std::string::npos) << synced.Out;
    }
    std::string Cache() const { return ReadFile(calendar_.Path); }
    // Read from disk at each call. An empty Error proves a successful sync only if an error was
    // there before; otherwise it may just be the earlier state.
    tindra::caldav::SyncState State() const
    {
        return tindra::caldav::ReadSyncState(tindra::CalendarSyncStateOf(calendar_.Path));
    }
    // Syncs until the cache says this.
    void SyncUntil(const std::function<bool(const std::string&)>& cache)
    {
        // One sync is requested, then the cache is polled without asking again, so the change must
        // be on the server before the call. The condition must not hold for the old cache already,
        // or the wait ends at once.
        ASSERT_NO_FATAL_FAILURE(Sync());
        ASSERT_TRUE(WaitUntil([&] { return cache(Cache()); }, 20s))
            << "the program's sync did not bring the server's change:\n"
            << Cache();
    }
    // Any window size will do; the title alone picks the ring. The result is empty when none
    // appeared in time, and its id is what Stop needs.
    std::optional<Geometry> Ringing(const std::string& summary, std::chrono::milliseconds timeout)
    {
        return WaitForWindow(
            tindra_->Pid(), [](const Geometry&) { return true; }, timeout, "Alarm - " + summary);
    }
    bool Shows(const std::string& title) { return !VisibleWindows(tindra_->Pid(), title).empty(); }
    void Stop(const Geometry& ring)
    {
        // The position is relative to the ring's window: x 102 + 12 = 114, y 168 + 12 = 180. The
        // short sleep lets the pointer arrive before the click.
        Sh("xdotool mousemove --window " + ring.id + " " + std::to_string(PlayStopX) + " " +
           std::to_string(PlayStopY) + " sleep 0.1 click 1");
        // The bare prefix, without a summary, waits for alarm windows in general and not just for
        // the one clicked.
        ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - "); }, 10s)) << "the ring did not end";
    }
    // Whether the program has a sync helper running now.
    bool HelperRuns() const
    {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string pid = entry.path().filename().string();
            // Only the entries of /proc that are all digits are processes.
            if (pid.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // A process may end between the listing and this read; text without a closing
            // parenthesis is passed over.
            const std::string stat = ReadFile(entry.path() / "stat");
            // The name stands in parentheses and may itself hold spaces or parentheses, so the
            // fields are counted from the last one. "tindra-caldav" has 13 characters and fits the
            // 15 the kernel keeps of a name.
            const auto close = stat.rfind(')');
            if (close == std::string::npos || stat.find("(tindra-caldav)") == std::string::npos)
                continue;
            int ppid = 0;
            char state = 0;
            // After the name come the state and the parent's id: from "812 (tindra-caldav) S 790
            // ..." this reads 'S' and 790, and the helper counts if 790 is the program. The state
            // is read just to get past it, so a helper that has ended counts until its parent
            // collects it.
            if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
                ppid == tindra_->Pid())
                return true;
        }
        return false;
    }
    // A request on the program's channel, answered within the bound.
    void AnswersAtOnce()
    {
        // The test connects by itself instead of running the companion command, whose start would
        // count against the 100 ms.
        const tindra::ChannelSocket channel = tindra::ConnectToChannel(
            (home_ / "run").string() + "/tindra-" + std::to_string(::getuid()));
        ASSERT_TRUE(channel.Valid()) << "the program does not listen";
        ASSERT_TRUE(channel.Send(tindra::SyncRequest()));
        std::string got;
        const bool answered = WaitUntil(
            [&] {
                // The wait of 0 only polls, leaving the time limit to WaitUntil. A reply may come
                // in pieces, so they are gathered until the line is complete.
                if (channel.WaitReadable(0))
                    channel.Receive(got);
                return got.find('\n') != std::string::npos;
            },
            ChannelBound);
        EXPECT_TRUE(answered) << "the program did not answer within " << ChannelBound.count()
                              << " ms: \"" << got << "\"";
        // True if the reply begins with SyncingReply; whatever follows it is not checked.
        EXPECT_EQ(got.rfind(tindra::SyncingReply, 0), 0u) << got;
    }

    fs::path home_;
    fs::path data_;
    // Filled by Add, or by hand where a server cannot be added through discovery.
    tindra::CalendarEntry calendar_;
    std::unique_ptr<Process> tindra_;
};

// Runs each test once per kind of server. url_ is empty until Begin, and Item, and with it Put,
// build on it.
class ProgramOnEachServer : public ProgramServerCalendars,
                            public ::testing::WithParamInterface<Server::Kind>
{
protected:
    void SetUp() override
    {
        ProgramServerCalendars::SetUp();
        // A skip in the base leaves only the base's SetUp; without this check a server would be
        // made although home_ was never set.
        if (IsSkipped())
            return;
        server_ = std::make_unique<Server>(GetParam(), home_ / "server");
    }
    void TearDown() override
    {
        ProgramServerCalendars::TearDown();
        server_.reset();
    }
    // The address depends on the UID alone, so a second Put of the same UID replaces the event
    // instead of adding one.
    std::string Item(const std::string& uid) const { return url_ + uid + ".ics"; }
    void Put(const std::string& uid, std::chrono::seconds in, const std::string& summary)
    {
        const int status = server_->Put(Item(uid), Event(uid, in, summary));
        // 201 is the answer for a new item, 204 for one replaced.
        ASSERT_TRUE(status == 201 || status == 204) << "PUT answered " << status;
    }
    void Begin()
    {
        // The program is already running when the calendar is added, so it has to take up the new
        // entry without a restart.
        ASSERT_NO_FATAL_FAILURE(Start());
        url_ = server_->Calendar();
        ASSERT_NO_FATAL_FAILURE(Add(*server_));
    }

    std::unique_ptr<Server> server_;
    std::string url_;
};

TEST_P(ProgramOnEachServer, AnEventPutOnTheServerRingsMovesAndStops)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(Put("soon", 20s, "Standup"));
    ASSERT_NO_FATAL_FAILURE(Sync());
    const auto ring = Ringing("Standup", 40s);
    ASSERT_TRUE(ring) << "the server's event did not ring";
    ASSERT_NO_FATAL_FAILURE(Stop(*ring));

    ASSERT_NO_FATAL_FAILURE(Put("moved", 1h, "Moved"));
    ASSERT_NO_FATAL_FAILURE(Put("deleted", 15s, "Deleted"));
    // Both events must be in the cache before either changes, so that the next sync has to replace
    // and remove cached events and not merely fetch new ones.
    ASSERT_NO_FATAL_FAILURE(SyncUntil([](const std::string& c) {
        return c.find("UID:moved") != std::string::npos &&
               c.find("UID:deleted") != std::string::npos;
    }));
    // Integer division accepts any 2xx answer, such as 204 / 100 = 2.
    ASSERT_EQ(server_->Delete(Item("deleted")) / 100, 2);
    // Taken after the event was put, so this lies no earlier than its true start. Had the deletion
    // not arrived, the event would be due by then.
    const auto deletedDue = std::chrono::system_clock::now() + 15s;
    // Due some 5 seconds after deletedDue: with the deletion at second 0, the deleted event would
    // ring by 15 and this one at about 20. Once this one rings, the absence of the other means
    // something.
    ASSERT_NO_FATAL_FAILURE(Put("moved", 20s, "Moved"));
    ASSERT_NO_FATAL_FAILURE(
        SyncUntil([](const std::string& c) { return c.find("UID:deleted") == std::string::npos; }));
    const auto moved = Ringing("Moved", 40s);
    ASSERT_TRUE(moved) << "the event moved on the server did not ring at its new time";
    // Guards the check below: before this time, the deleted event not ringing would prove nothing.
    EXPECT_GT(std::chrono::system_clock::now(), deletedDue);
    EXPECT_FALSE(Shows("Alarm - Deleted")) << "the event deleted on the server rang";
    ASSERT_NO_FATAL_FAILURE(Stop(*moved));
}

TEST_P(ProgramOnEachServer, WhileTheServerIsDownTheCacheRingsAndNothingIsLostOrDoubled)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(Put("kept", 25s, "From the cache"));
    ASSERT_NO_FATAL_FAILURE(Put("later", 2h, "Later"));
    // The cache must hold both events before the server stops, and all within the 25 seconds until
    // the first one rings.
    ASSERT_NO_FATAL_FAILURE(SyncUntil(
        [](const std::string& c) { return Count(c, "UID:kept") + Count(c, "UID:later") == 2; }));
    server_->Stop();
    ASSERT_NO_FATAL_FAILURE(Sync());
    // Waiting for the error makes sure a sync has failed before the ring is looked for, so that
    // the alarm must outlast a failed sync.
    ASSERT_TRUE(WaitUntil([&] { return !State().Error.empty(); }, 20s))
        << "the failed sync left no error";
    const auto ring = Ringing("From the cache", 40s);
    ASSERT_TRUE(ring) << "the cached alarm did not ring while the server was down";
    ASSERT_NO_FATAL_FAILURE(Stop(*ring));

    server_->Start();
    ASSERT_NO_FATAL_FAILURE(Sync());
    // An error was seen above, so its absence now means that a later sync succeeded.
    ASSERT_TRUE(WaitUntil([&] { return State().Error.empty(); }, 20s))
        << "the sync after the server came back failed: " << State().Error;
    // A count of 0 would be an event lost in the outage, 2 one that was added again after it.
    EXPECT_EQ(Count(Cache(), "UID:kept"), 1u) << Cache();
    EXPECT_EQ(Count(Cache(), "UID:later"), 1u) << Cache();
}

// The program syncs alone while it runs, so it is the one that takes a
// published alarm the user deleted on the server out of the alarm file.
TEST_P(ProgramOnEachServer, APublishedAlarmDeletedOnTheServerLeavesHere)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    for (const char* message : {"Published", "Kept here"})
        ASSERT_EQ(Companion({"add", "--interval", "2:0:0", "--message", message}).Code, 0);
    ASSERT_EQ(Companion({"calendar", "home", calendar_.Name}).Code, 0);
    const std::string password = std::string(server_->Auth() ? Server::Password : "-") + "\n";
    // The 0 picks the first alarm added, "Published"; the last check relies on it.
    const auto pushed = Companion({"calendar", "push", "0", "--password-stdin"}, password);
    ASSERT_EQ(pushed.Code, 0) << pushed.Out;
    const auto published =
        tindra::caldav::ReadPublished(tindra::CalendarPublishedOf(calendar_.Path));
    ASSERT_EQ(published.size(), 1u);
    // Opens the file anew at each call, so that polling sees what the program has written since,
    // and read-only, as the program is using it too.
    const auto records = [&] {
        std::vector<std::string> messages;
        tindra::AlarmFileSource(AlarmFile(), tindra::ScanOpen::ReadOnly)
            .ForEachRecord([&](const tindra::TAlarms& r, std::size_t) {
                messages.push_back(r.MessageText());
            });
        return messages;
    };
    ASSERT_EQ(records().size(), 2u);

    // Href is joined to the server's root without its first character, the slash that the root
    // already ends in.
    ASSERT_LT(server_->Delete(server_->Root() + published.begin()->second.Href.substr(1)), 300);
    ASSERT_NO_FATAL_FAILURE(Sync());
    ASSERT_TRUE(WaitUntil([&] { return records().size() == 1; }, 20s))
        << "the program's sync left the alarm deleted on the server";
    EXPECT_EQ(records(), std::vector<std::string>{"Kept here"});
}

INSTANTIATE_TEST_SUITE_P(Servers, ProgramOnEachServer,
                         ::testing::Values(Server::Kind::Radicale, Server::Kind::Xandikos),
                         [](const auto& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, and no duplicates. Another
                             // kind of server would need a name of its own here.
                             return std::string(info.param == Server::Kind::Radicale ? "Radicale"
                                                                                     : "Xandikos");
                         });

// The keychain's password no longer the server's: the calendar pauses, the
// program asks, and the password given there syncs it and is kept.
TEST_F(ProgramServerCalendars, ARefusedPasswordPausesTheCalendarAndIsAskedFor)
{
    // The test needs a server that refuses a wrong password, so the kind is fixed.
    Server server(Server::Kind::Radicale, home_ / "server");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Add(server));
    // Replaces the password stored for this server and user, while the server keeps its own; the
    // next sync is therefore refused.
    const auto wrong = tindra::test::Run(
        {TINDRA_CALDAV, "store-password", "--url", calendar_.Server, "--user", Server::User},
        "not-the-password\n", HomeEnvironment(home_));
    ASSERT_EQ(wrong.Code, 0) << wrong.Out;
    ASSERT_NO_FATAL_FAILURE(Sync());
    const auto question = WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 20s, "Calendar Password");
    ASSERT_TRUE(question) << "the program did not ask for the password";
    EXPECT_EQ(State().Failure, "wrong-password");
    // This sends a sync request as well, so the check below shows that a paused calendar stays
    // paused even when a sync is asked for.
    ASSERT_NO_FATAL_FAILURE(AnswersAtOnce());
    EXPECT_FALSE(HelperRuns()) << "a paused calendar was synced again";

    // The keys go to whichever window has the focus, so the question must have it before the
    // typing starts.
    Sh("xdotool windowfocus --sync " + question->id);
    Sh("xdotool type --delay 30 " + std::string(Server::Password));
    Sh("xdotool key Return");
    ASSERT_TRUE(WaitUntil([&] { return State().Error.empty(); }, 20s))
        << "the password given did not sync: " << State().Error;
    EXPECT_TRUE(WaitUntil([&] { return !Shows("Calendar Password"); }, 10s))
        << "the question stayed after its answer";
    // Kept in the keychain, once the helper stored it: the helper alone finds it.
    tindra::test::Output again;
    // No password is passed in, so the helper can succeed only with the stored one. It is run
    // again until then, as storing may finish after the question has closed; `again` keeps the
    // last output for the message.
    EXPECT_TRUE(WaitUntil(
        [&] {
            again = tindra::test::Run({TINDRA_CALDAV, "sync", "--url", calendar_.Server, "--user",
                                       Server::User, "--cache", calendar_.Path},
                                      {}, HomeEnvironment(home_));
            return again.Code == 0;
        },
        20s))
        << again.Out;
}

// A server that accepts and never answers, and one that sends a gigabyte:
// the sync fails with a message, the cache stays, and the program answers its
// channel while the helper waits on the server.
class ProgramAndBadServers : public ProgramServerCalendars,
                             public ::testing::WithParamInterface<BadServer::Way>
{
};

TEST_P(ProgramAndBadServers, AFailingSyncSaysSoAndNeverHoldsTheProgram)
{
    BadServer bad(GetParam());
    // The entry is written by hand, since adding it through discovery would need a server that
    // answers.
    tindra::CalendarEntry e{"Bad", tindra::CalendarCacheBeside(AlarmFile(), "Bad")};
    e.Server = bad.Url();
    // Opening a file for writing does not create its folder.
    fs::create_directories(fs::path(e.Path).parent_path());
    // Kept in a variable for the comparison at the end: a second call of Event would give another
    // start time. Two hours ahead, it does not ring during the test.
    const std::string cached = Event("cached", 2h, "Cached");
    std::ofstream(e.Path, std::ios::binary) << cached;
    // Written before Start, so the program finds the calendar in its list from the beginning.
    tindra::WriteCalendarList(tindra::CalendarListBeside(AlarmFile()), {e});
    calendar_ = e;
    // Silence of 8 s is given up: long enough to ask while the helper waits.
    ASSERT_NO_FATAL_FAILURE(Start("8000"));
    ASSERT_NO_FATAL_FAILURE(Sync());
    // A sync that fails quickly may be over before its helper is seen, so a recorded error ends
    // the wait too.
    ASSERT_TRUE(WaitUntil([&] { return HelperRuns() || !State().Error.empty(); }, 10s));
    const bool pending = HelperRuns();
    ASSERT_NO_FATAL_FAILURE(AnswersAtOnce());
    // Only the hanging server is sure to keep the helper busy. Seeing the helper both before and
    // after the answer shows that the answer came during the sync.
    if (GetParam() == BadServer::Way::Hang) {
        EXPECT_TRUE(pending && HelperRuns()) << "the request was not answered during the sync";
    }
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 30s, "Notice"))
        << "the failed sync showed no message";
    EXPECT_FALSE(State().Error.empty());
    EXPECT_EQ(ReadFile(e.Path), cached) << "the failed sync changed the cache";
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramAndBadServers,
                         ::testing::Values(BadServer::Way::Hang, BadServer::Way::Endless),
                         [](const auto& info) {
                             // As above, each way needs a distinct name of letters and digits.
                             return std::string(info.param == BadServer::Way::Hang ? "Hang"
                                                                                   : "Gigabyte");
                         });

} // namespace
