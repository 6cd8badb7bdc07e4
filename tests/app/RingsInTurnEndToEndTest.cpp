// SPDX-License-Identifier: GPL-3.0-or-later
// Every alarm rings and every window tells the truth, on the real program under
// the test desktop: alarms that fall due during a ring ring after it, each with
// its own message and sound, whichever way the ring ends; an alarm added from
// outside rings while the window shows, even minimised; "Tindra Alarms" follows
// the file; the window's refusals and boxes; a window that stays on the screen
// at twice the scale. The companion adds the alarms, as a user's script would.

#include "AlarmList.h"
#include "AlarmRecord.h"
#include "AlarmSource.h"
#include "Clock.h"
#include "Desktop.h"
#include "HandledMark.h"
#include "Requests.h"
#include "Sound.h"
#include "TDateTime.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <poll.h>

namespace {

using namespace tindra::desktop;

// Where the window's client area is on the screen, a window manager's frame
// left out.
Geometry ClientArea(Geometry g)
{
    std::istringstream in(Sh("xwininfo -id " + g.id));
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (line.find("Absolute upper-left X") != std::string::npos)
            g.x = std::atoi(line.c_str() + colon + 1);
        else if (line.find("Absolute upper-left Y") != std::string::npos)
            g.y = std::atoi(line.c_str() + colon + 1);
    }
    return g;
}

// A point on the window's client area, in the window's own (unscaled) units.
void ClickAt(const Geometry& window, int x, int y, int scale = 1)
{
    Sh("xdotool mousemove " + std::to_string(window.x + x * scale) + " " +
       std::to_string(window.y + y * scale) + " sleep 0.1 click 1");
}

// The controls of the alarm window, their centres on its client area.
constexpr int PlayStopX = 102 + 12, PlayStopY = 168 + 12;
constexpr int CancelX = 29 + 37, CancelY = 168 + 13;
constexpr int OkX = 125 + 37, OkY = 168 + 13;
constexpr int SnoozeX = 283 + 75, SnoozeY = 168 + 13;
constexpr int ExpandX = 219 + 8, ExpandY = 66 + 27;
constexpr int MessageX = 237 + 97, MessageY = 31 + 11;
constexpr int SoundX = 283 + 75, SoundY = 130 + 11;
constexpr int SpinnerX = 16 + 100, SpinnerY = 30 + 61;
// The widened client area; it widens in steps, and is done at this width.
constexpr int WideWidth = 554;

class RingsInTurn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0')
            GTEST_SKIP()
                << "No X display: run through scripts/test.sh, which starts Xvfb and a tray host";
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        home_ = MakeTestHome("tindra-turn-" + name);
        data_ = home_ / "Documents/lumetrix/Tindra";
        fs::create_directories(data_);
        std::ofstream(data_ / "Alarms.alm").close(); // not a first run: no tips, no window
        shotName_ = name;
    }
    void TearDown() override
    {
        tindra_.reset();
        if (wm_) {
            ::kill(wm_->Pid(), SIGTERM);
            wm_->WaitExit(5s);
        }
        fs::remove_all(home_);
    }

    // The program, its icon in the tray and its alarm file read.
    void Start(std::vector<std::string> env = {})
    {
        env_ = env;
        tindra_ = StartTindra(home_, env);
        ASSERT_TRUE(WaitForWindow(tindra_->Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
        ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    }
    // A second start hands over: the first shows its window.
    std::optional<Geometry> OpenBySecondStart()
    {
        EXPECT_EQ(StartTindra(home_, env_)->WaitExit(10s), std::optional<int>(0));
        return Window("Alarm", 5s);
    }
    std::optional<Geometry> Window(const std::string& title, std::chrono::milliseconds timeout,
                                   int minWidth = 0)
    {
        auto w = WaitForWindow(
            tindra_->Pid(), [&](const Geometry& g) { return g.width >= minWidth; }, timeout, title);
        if (w)
            w = ClientArea(*w);
        return w;
    }
    bool Shows(const std::string& title) { return !VisibleWindows(tindra_->Pid(), title).empty(); }
    // The companion, run as the user runs it; its exit code.
    int Companion(const std::vector<std::string>& args) const
    {
        return tindra::desktop::Companion(home_, args).code;
    }
    int AddAlarm(const std::string& interval, const std::string& message,
                 const fs::path& sound = {})
    {
        std::vector<std::string> args{"add", "--interval", interval, "--message", message};
        if (!sound.empty())
            args.insert(args.end(), {"--sound", sound.string()});
        return Companion(args);
    }
    std::vector<tindra::TAlarms> Records() const
    {
        return tindra::ReadAlarmFile((data_ / "Alarms.alm").string());
    }
    // The moment up to which alarms are marked handled; none is before any is.
    tindra::TDateTime Mark() const
    {
        return tindra::ReadHandledMark((data_ / tindra::HandledMarkFileName).string()).value_or(0);
    }
    void Shot(const std::string& step) const
    {
        const char* dir = std::getenv("TINDRA_ARTEFACTS");
        Sh("import -window root '" + std::string(dir ? dir : ".") + "/turn-" + shotName_ + "-" +
           step + ".png' 2>/dev/null");
    }
    // openbox, as users have a window manager: title bars, minimising, stacking.
    void StartWindowManager()
    {
        ASSERT_EQ(Sh("which openbox wmctrl | wc -l"), "2\n")
            << "openbox and wmctrl are not installed: run scripts/install-deps.sh";
        wm_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable",
                                                                 "--config-file",
                                                                 "/etc/xdg/openbox/rc.xml"},
                                        std::vector<std::string>{"HOME=" + home_.string()});
        ASSERT_TRUE(WaitUntil(
            [] { return Sh("wmctrl -m 2>/dev/null").find("Openbox") != std::string::npos; }, 10s))
            << "the window manager did not start";
    }

    fs::path home_;
    fs::path data_;
    std::string shotName_;
    std::vector<std::string> env_;
    std::unique_ptr<Process> wm_;
    std::unique_ptr<Process> tindra_;
};

// The ways a ring ends, each a button on the ringing window.
struct Ending
{
    const char* name;
    int x, y;
    bool hides; // the window hides until the next ring
    bool snoozes;
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

class EndOfARing : public RingsInTurn, public ::testing::WithParamInterface<Ending>
{
};

// "First" rings and is left ringing while "Second" (8 s later) and "Third" fall
// due; ending each ring brings the next, with its own message and sound, and
// after the last nothing rings and all three are marked handled.
TEST_P(EndOfARing, AlarmsDueDuringARingRingAfterItInOrder)
{
    const Ending& ending = GetParam();
    struct Alarm
    {
        const char* message;
        const char* interval;
        int hz;
    };
    const Alarm alarms[] = {
        {"First", "0:0:8", 440}, {"Second", "0:0:16", 1320}, {"Third", "0:0:18", 880}};
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Alarm& a : alarms) {
        WriteTone(home_ / (std::string(a.message) + ".wav"), a.hz, 2);
        ASSERT_EQ(AddAlarm(a.interval, a.message, home_ / (std::string(a.message) + ".wav")), 0);
    }
    const std::vector<tindra::TAlarms> added = Records();
    ASSERT_EQ(added.size(), 3u);
    std::unique_ptr<Recorder> recorder;
    if (AudioServer())
        recorder = std::make_unique<Recorder>(home_ / "heard.raw");
    else
        std::printf("No audio server: the sounds themselves were not checked\n");

    auto ring = Window("Alarm - First", 30s, WideWidth);
    ASSERT_TRUE(ring) << "the first alarm did not ring";
    // Left ringing until the last of the others has fallen due, and a second more.
    const tindra::TDateTime lastDue = added.back().Time;
    ASSERT_TRUE(WaitUntil(
        [&] { return tindra::SystemClock().Now() > tindra::IncMilliSecond(lastDue, 1000); }, 30s));
    EXPECT_TRUE(Shows("Alarm - First")) << "another alarm took over the ring";
    EXPECT_LT(Mark(), added[1].Time) << "the others are marked handled before they rang";
    Shot("1-first-past-the-others");

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(alarms[i].message);
        EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 1; }, 5s))
            << "not one sound on the audio server";
        if (recorder) {
            const auto pitch = recorder->PitchAfter(3);
            ASSERT_TRUE(pitch) << "nothing heard";
            EXPECT_NEAR(*pitch, alarms[i].hz, alarms[i].hz * 0.1) << "not the alarm's own sound";
        }
        ClickAt(*ring, ending.x, ending.y);
        if (i == 2)
            break;
        const std::string next = std::string("Alarm - ") + alarms[i + 1].message;
        ring = Window(next, 10s, WideWidth);
        ASSERT_TRUE(ring) << "the next alarm did not ring after the " << ending.name;
        Shot(std::to_string(i + 2) + "-" + alarms[i + 1].message);
    }
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s))
        << "the sound went on after the last ring ended";
    EXPECT_TRUE(WaitUntil([&] { return !Shows("Alarm - Third"); }, 5s));
    EXPECT_EQ(Shows("Alarm"), !ending.hides);
    EXPECT_GE(Mark(), added[2].Time) << "not all three are marked handled";
    std::vector<std::string> messages;
    for (const tindra::TAlarms& r : Records())
        messages.push_back(r.Message);
    std::vector<std::string> expected{"First", "Second", "Third"};
    if (ending.snoozes)
        expected.insert(expected.end(), {"First", "Second", "Third"});
    EXPECT_EQ(messages, expected) << "each snooze puts its own alarm off";
    Shot("5-after");
}

INSTANTIATE_TEST_SUITE_P(RealProgram, EndOfARing,
                         ::testing::Values(Ending{"PlayStop", PlayStopX, PlayStopY, false, false},
                                           Ending{"Cancel", CancelX, CancelY, true, false},
                                           Ending{"Snooze", SnoozeX, SnoozeY, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What another program does to the ringing window, as xdotool does it: a key
// sent to the window (while it has the focus xdotool presses through XTest and,
// the window gone by then, releases through XSendEvent, so the X server holds
// the key down), or the window destroyed, unmapped or moved off the screen.
struct Interference
{
    const char* name;
    const char* command; // xdotool's, % standing for the window's id
    bool duringRing;     // else once the ring has ended
    bool ringGoesOn;     // done during the ring, the ring goes on
};

void PrintTo(const Interference& i, std::ostream* os)
{
    *os << i.name;
}

class OtherPrograms : public RingsInTurn, public ::testing::WithParamInterface<Interference>
{
protected:
    void TearDown() override
    {
        // A key the server holds down would repeat into the next test's windows.
        Sh("xdotool keyup Escape");
        RingsInTurn::TearDown();
    }
    // The ringing window, whole on the screen.
    std::optional<Geometry> OnScreen(const std::string& title, std::chrono::milliseconds timeout)
    {
        int width = 0, height = 0;
        std::istringstream(Sh("xdotool getdisplaygeometry")) >> width >> height;
        auto w = WaitForWindow(
            tindra_->Pid(),
            [&](const Geometry& g) {
                return g.width >= WideWidth && g.x >= 0 && g.y >= 0 && g.x + g.width <= width &&
                       g.y + g.height <= height;
            },
            timeout, title);
        if (w)
            w = ClientArea(*w);
        return w;
    }
    // Rings within a few seconds of its moment, and is ended by a click on Cancel.
    void RingsOnTime(const std::string& message)
    {
        ASSERT_EQ(AddAlarm("0:0:5", message), 0);
        const tindra::TDateTime due = Records().back().Time;
        const auto ring = OnScreen("Alarm - " + message, 20s);
        ASSERT_TRUE(ring) << message << " did not ring on the screen";
        EXPECT_LT(tindra::SystemClock().Now(), tindra::IncMilliSecond(due, 3000))
            << message << " rang late";
        // A key held down repeats into the window as it takes the focus.
        EXPECT_FALSE(WaitUntil([&] { return !Shows("Alarm - " + message); }, 2s))
            << message << " ended without the user";
        Shot(message);
        ClickAt(*ring, CancelX, CancelY);
        ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - " + message); }, 5s))
            << "Cancel did not end " << message;
    }
};

// Whatever another program does to the window, during a ring or after it, the
// next two alarms ring on time and a second start opens the window.
TEST_P(OtherPrograms, TheNextAlarmsRingAndTheWindowOpens)
{
    const Interference& interference = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddAlarm("0:0:4", "First"), 0);
    const auto ring = Window("Alarm - First", 20s, WideWidth);
    ASSERT_TRUE(ring) << "the first alarm did not ring";
    if (!interference.duringRing) {
        ClickAt(*ring, CancelX, CancelY);
        ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - First"); }, 5s));
    }
    std::string command = std::string("xdotool ") + interference.command;
    command.replace(command.find('%'), 1, ring->id);
    Sh(command);
    if (interference.duringRing) {
        // The ring the other program broke into shows its window again, or ended
        // as the key ends it.
        const auto back = OnScreen("Alarm - First", interference.ringGoesOn ? 5s : 1s);
        EXPECT_EQ(back.has_value(), interference.ringGoesOn);
        Shot("1-after-" + std::string(interference.name));
        if (back) {
            ClickAt(*back, CancelX, CancelY);
            ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - First"); }, 5s));
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s))
        << "the first ring goes on";

    ASSERT_NO_FATAL_FAILURE(RingsOnTime("Second"));
    ASSERT_NO_FATAL_FAILURE(RingsOnTime("Third"));
    const auto opened = OpenBySecondStart();
    ASSERT_TRUE(opened) << "a second start opened no window";
    EXPECT_FALSE(WaitUntil([&] { return !Shows("Alarm"); }, 2s)) << "the window closed by itself";
    Shot("4-opened");
}

INSTANTIATE_TEST_SUITE_P(
    RealProgram, OtherPrograms,
    ::testing::Values(
        Interference{"EscapeDuringTheRing", "key --window % Escape", true, false},
        Interference{"EscapeAfterTheRing", "key --window % Escape", false, false},
        Interference{"DestroyedDuringTheRing", "windowclose %", true, true},
        Interference{"DestroyedAfterTheRing", "windowclose %", false, false},
        Interference{"UnmappedDuringTheRing", "windowunmap %", true, true},
        Interference{"MovedOffTheScreenDuringTheRing", "windowmove % 20000 20000", true, true},
        Interference{"MovedOffTheScreenAfterTheRing", "windowmove % 20000 20000", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An alarm the companion adds while the window shows, minimised and forgotten,
// is armed: it rings and the window comes back for it.
TEST_F(RingsInTurn, AnAlarmAddedWhileTheWindowIsMinimisedRings)
{
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    Sh("xdotool windowminimize " + window->id);
    ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm"); }, 5s))
        << "the window manager did not minimise the window";
    Shot("1-minimised");
    ASSERT_EQ(AddAlarm("0:0:4", "Wake"), 0);
    EXPECT_TRUE(Window("Alarm - Wake", 15s)) << "the alarm added from outside did not ring";
    Shot("2-rings");
}

// "Tindra Alarms" read as a screen reader reads it, through the accessibility bus.
class LiveList : public RingsInTurn
{
protected:
    void SetUp() override
    {
        RingsInTurn::SetUp();
        if (IsSkipped())
            return;
        bus_ = std::make_unique<AccessibilityBus>();
        ASSERT_FALSE(bus_->Address().empty()) << "no session bus";
        ASSERT_NO_FATAL_FAILURE(Start({bus_->Variable(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}));
    }
    void TearDown() override
    {
        reader_.reset();
        tindra_.reset();
        bus_.reset();
        RingsInTurn::TearDown();
    }
    void FollowTheList()
    {
        reader_ =
            std::make_unique<Process>(std::vector<std::string>{"/usr/bin/python3", TINDRA_LIST_ROWS,
                                                               (home_ / "rows.txt").string()},
                                      std::vector<std::string>{bus_->Variable()});
    }
    struct Rows
    {
        Clock::time_point read;
        std::string text; // a line a row
    };
    // The first reading of the list since `since` that passes `pred`.
    template <class Pred> std::optional<Rows> WaitForRows(Clock::time_point since, Pred pred)
    {
        std::optional<Rows> found;
        WaitUntil(
            [&] {
                std::istringstream in(ReadFile(home_ / "rows.txt"));
                std::string line;
                std::optional<Rows> current;
                auto check = [&] {
                    if (current && current->read >= since && pred(current->text) && !found)
                        found = current;
                };
                while (std::getline(in, line)) {
                    if (line.rfind("@ ", 0) == 0) {
                        check();
                        current = Rows{Clock::time_point(
                                           std::chrono::milliseconds(std::atoll(line.c_str() + 2))),
                                       ""};
                    } else if (current && !line.empty()) {
                        current->text += line + "\n";
                    }
                }
                check();
                return found.has_value();
            },
            10s);
        return found;
    }
    static long long Ms(Clock::duration d)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    }

    std::unique_ptr<AccessibilityBus> bus_;
    std::unique_ptr<Process> reader_;
};

// With the list open, what the companion adds and removes shows within a second,
// and a snooze shows the alarm's new time.
TEST_F(LiveList, TheListFollowsTheAlarmFile)
{
    ASSERT_EQ(AddAlarm("1:0:0", "Standing"), 0);
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    Sh("xdotool windowfocus --sync " + window->id + " key ctrl+l");
    ASSERT_TRUE(Window("Tindra Alarms", 5s)) << "Ctrl+L did not open \"Tindra Alarms\"";
    FollowTheList();
    auto has = [](const std::string& message) {
        return [message](const std::string& rows) {
            return rows.find("| " + message + " |") != std::string::npos;
        };
    };
    ASSERT_TRUE(WaitForRows(Clock::time_point(), has("Standing"))) << "the list cannot be read";

    const auto beforeAdd = Clock::now();
    ASSERT_EQ(AddAlarm("0:30:0", "Added"), 0);
    const auto added = Clock::now();
    const auto withAdded = WaitForRows(beforeAdd, has("Added"));
    ASSERT_TRUE(withAdded) << "the alarm added from outside is not in the list";
    EXPECT_LE(Ms(withAdded->read - added), 1000) << "listed only after a wait";
    Shot("1-added");

    const auto beforeRemove = Clock::now();
    ASSERT_EQ(Companion({"remove", "1"}), 0); // file order: "Standing", "Added"
    const auto removed = Clock::now();
    const auto withoutAdded =
        WaitForRows(beforeRemove, [&](const std::string& rows) { return !has("Added")(rows); });
    ASSERT_TRUE(withoutAdded) << "the alarm removed from outside is still in the list";
    EXPECT_LE(Ms(withoutAdded->read - removed), 1000) << "gone only after a wait";
    EXPECT_TRUE(has("Standing")(withoutAdded->text));

    ASSERT_EQ(AddAlarm("0:0:5", "Nap"), 0);
    const auto ring = Window("Alarm - Nap", 20s, WideWidth);
    ASSERT_TRUE(ring) << "the alarm did not ring";
    const auto beforeSnooze = Clock::now();
    ClickAt(*ring, SnoozeX, SnoozeY);
    ASSERT_TRUE(WaitUntil([&] { return Records().size() == 3; }, 5s)) << "no snooze written";
    const tindra::TAlarms snoozed = Records().back();
    ASSERT_EQ(snoozed.Message, "Nap");
    const tindra::DateTimeParts p = tindra::DecodeDateTime(snoozed.Time);
    const std::string newTime =
        tindra::ClockText(p.hour % 12, p.minute, p.second, p.hour >= 12) + " | Nap |";
    const auto withSnooze = WaitForRows(beforeSnooze, [&](const std::string& rows) {
        return rows.find(newTime) != std::string::npos;
    });
    EXPECT_TRUE(withSnooze) << "the snoozed alarm's new time " << newTime
                            << " is not in the list:\n"
                            << ReadFile(home_ / "rows.txt");
    Shot("2-snoozed");
}

// A row of "Tindra Alarms" changed through the alarm window: Enter on it opens
// the window with its values, new digits on the spinner and OK put the alarm
// at its new time in its place, and it rings then.
TEST_F(RingsInTurn, ARowChangedThroughTheWindowRingsAtItsNewTime)
{
    const tindra::SystemClock clock;
    const auto at = [&](int seconds) {
        const tindra::DateTimeParts p = tindra::DecodeDateTime(
            tindra::IncMilliSecond(clock.Now(), std::int64_t{seconds} * 1000));
        return p;
    };
    const tindra::DateTimeParts old = at(300), moved = at(30);
    if (old.day != moved.day || (old.hour >= 12) != (moved.hour >= 12))
        GTEST_SKIP() << "too near midnight or noon for one AM/PM and date";
    char text[16], date[16], digits[8];
    std::snprintf(text, sizeof text, "%d:%d:%d", old.hour % 12 == 0 ? 12 : old.hour % 12,
                  old.minute, old.second);
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", old.year, old.month, old.day);
    ASSERT_EQ(Companion({"add", "--time", text, old.hour >= 12 ? "--pm" : "--am", "--date", date,
                         "--message", "Moved"}),
              0);
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    Sh("xdotool windowfocus --sync " + window->id + " key ctrl+l");
    const auto list = Window("Tindra Alarms", 5s);
    ASSERT_TRUE(list) << "Ctrl+L did not open \"Tindra Alarms\"";
    Sh("xdotool windowfocus --sync " + list->id + " key Return");
    ASSERT_TRUE(WaitUntil([&] { return Shows("Alarm"); }, 5s));
    const auto changing = Window("Alarm", 5s);
    ASSERT_TRUE(changing);
    Shot("1-changing");
    std::snprintf(digits, sizeof digits, "%02d%02d%02d",
                  moved.hour % 12 == 0 ? 12 : moved.hour % 12, moved.minute, moved.second);
    Sh("xdotool mousemove " + std::to_string(changing->x + SpinnerX) + " " +
       std::to_string(changing->y + SpinnerY) + " type --delay 80 " + digits);
    ClickAt(*changing, OkX, OkY);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto r = Records();
            return r.size() == 1 && tindra::DecodeDateTime(r[0].Time).second == moved.second &&
                   tindra::DecodeDateTime(r[0].Time).minute == moved.minute;
        },
        10s))
        << "the alarm was not put at its new time in its place";
    EXPECT_EQ(Records().at(0).Message, "Moved");
    const auto ring = Window("Alarm - Moved", 60s, WideWidth);
    ASSERT_TRUE(ring) << "the changed alarm did not ring at its new time";
    const tindra::TDateTime due = Records().at(0).Time;
    EXPECT_FALSE(tindra::EarlierThan(clock.Now(), tindra::IncMilliSecond(due, -1500)))
        << "rang before its new time";
    Shot("2-rings");
    ClickAt(*ring, PlayStopX, PlayStopY);
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s));
    // Nothing is left for the old moment.
    EXPECT_EQ(Records().size(), 1u);
}

// Switched off from the companion while the program runs, an alarm does not
// ring at its moment; one switched off and on again rings; the one after
// them rings as ever, and by then the switched-off one's moment is long past.
TEST_F(RingsInTurn, AnAlarmSwitchedOffDoesNotRingAndOneSwitchedOnAgainDoes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddAlarm("0:0:8", "Paused"), 0);
    ASSERT_EQ(AddAlarm("0:0:16", "Control"), 0);
    ASSERT_EQ(AddAlarm("0:0:12", "Back"), 0);
    ASSERT_EQ(Companion({"off", "0", "2"}), 0);
    // Listed now: 0 Control, then the alarms that are off: 1 Paused, 2 Back.
    ASSERT_EQ(Companion({"on", "2"}), 0);
    ASSERT_EQ(Records().size(), 2u) << "Control and Back can ring";

    const auto back = Window("Alarm - Back", 30s, WideWidth);
    ASSERT_TRUE(back) << "the alarm switched on again did not ring";
    EXPECT_FALSE(Shows("Alarm - Paused"));
    ClickAt(*back, PlayStopX, PlayStopY);
    const auto control = Window("Alarm - Control", 30s, WideWidth);
    ASSERT_TRUE(control) << "the alarm after them did not ring";
    const tindra::TDateTime paused =
        tindra::ReadAlarmFile((data_ / "Alarms.off").string()).at(0).Time;
    EXPECT_TRUE(tindra::SystemClock().Now() > paused);
    EXPECT_FALSE(Shows("Alarm - Paused")) << "the alarm switched off rang";
    EXPECT_FALSE(Shows("Missed Alarms")) << "an alarm that is off is not missed";
    Shot("1-control-rings");
    ClickAt(*control, PlayStopX, PlayStopY);
}

// With [Alarm] Ring Minutes=1 a ring no one answers stops after a minute, and
// the next start lists it in "Missed Alarms".
TEST_F(RingsInTurn, ARingNoOneAnswersStopsAfterAMinuteAndIsMissedAtTheNextStart)
{
    std::ofstream(data_ / "Tindra.ini") << "[Alarm]\nRing Minutes=1\n";
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddAlarm("0:0:3", "Alone"), 0);
    ASSERT_TRUE(Window("Alarm - Alone", 20s, WideWidth)) << "the alarm did not ring";
    const auto rang = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 1; }, 5s));
    ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - Alone"); }, 120s))
        << "the ring did not end by itself";
    EXPECT_GE(Clock::now() - rang, 55s) << "ended before its minute";
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s))
        << "the sound plays on";
    EXPECT_TRUE(fs::exists(data_ / "Alarms.unanswered"));

    tindra_.reset();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Window("Missed Alarms", 15s)) << "the unanswered alarm is not listed as missed";
    Shot("1-missed");
    EXPECT_FALSE(Shows("Alarm - Alone")) << "it rang again";
}

// The Snooze button's menu, opened with the right button: five minutes.
TEST_F(RingsInTurn, SnoozeForFiveMinutesFromTheButtonsMenu)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddAlarm("0:0:3", "Later"), 0);
    const auto ring = Window("Alarm - Later", 20s, WideWidth);
    ASSERT_TRUE(ring) << "the alarm did not ring";
    Sh("xdotool mousemove " + std::to_string(ring->x + SnoozeX) + " " +
       std::to_string(ring->y + SnoozeY) + " click 3");
    // The menu: a small window of the program's beside the ringing one.
    const auto menu = WaitForWindow(
        tindra_->Pid(),
        [&](const Geometry& g) { return g.id != ring->id && g.width < 400 && g.height > 30; }, 5s);
    ASSERT_TRUE(menu) << "the Snooze button opened no menu";
    Shot("1-menu");
    // The setting's length first, then 5, 10, 15, 30 and 60 minutes.
    const tindra::TDateTime before = tindra::SystemClock().Now();
    Sh("xdotool key Down Down Return");
    ASSERT_TRUE(WaitUntil([&] { return Records().size() == 2; }, 10s)) << "no snooze written";
    const tindra::TAlarms snoozed = Records().back();
    EXPECT_EQ(snoozed.Message, "Later");
    const std::int64_t ms = tindra::MilliSecondsBetween(snoozed.Time, before);
    EXPECT_GE(ms, 5 * 60'000 - 2000);
    EXPECT_LE(ms, 5 * 60'000 + 10'000);
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s));
}

// Enter on a ringing window ends the ring as the play/stop button does, with no
// refusal: nothing is said at all.
TEST_F(RingsInTurn, EnterOnARingingWindowStopsItWithoutARefusal)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddAlarm("0:0:4", "Enter"), 0);
    const auto ring = Window("Alarm - Enter", 20s, WideWidth);
    ASSERT_TRUE(ring) << "the alarm did not ring";
    ASSERT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 1; }, 5s));
    Sh("xdotool mousemove 40 900 windowfocus --sync " + ring->id + " key Return");
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 5s))
        << "Enter did not stop the ring";
    Shot("1-after-enter");
    EXPECT_FALSE(Window("Notice", 2s)) << "a notice after Enter: the refusal";
    EXPECT_EQ(Records().size(), 1u) << "Enter set an alarm";
}

// A message with characters the alarm file cannot hold is refused and kept: a
// second OK is refused again rather than setting an alarm without them.
TEST_F(RingsInTurn, TheWindowRefusesAMessageTheFileCannotHoldAndKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    // The pointer over the spinner gives it the focus; the digits fill hours,
    // minutes and seconds. The X server hands the program the pointer's move
    // before the keys, so the focus has moved when they come.
    Sh("xdotool mousemove " + std::to_string(window->x + SpinnerX) + " " +
       std::to_string(window->y + SpinnerY) + " type --delay 80 000300");
    ClickAt(*window, ExpandX, ExpandY);
    ASSERT_TRUE(Window("Alarm", 5s, WideWidth)) << "the window did not widen";
    // The message button gives way to the box as the click is handled, before
    // the keys that follow it arrive.
    ClickAt(*window, MessageX, MessageY);
    Sh("xdotool type --delay 80 'Tokyo 東京'");
    Shot("1-typed");
    for (int attempt : {1, 2}) {
        SCOPED_TRACE(attempt);
        ClickAt(*window, OkX, OkY);
        EXPECT_TRUE(Window("Notice", 3s)) << "no refusal";
        Shot("2-refused-" + std::to_string(attempt));
        EXPECT_TRUE(Records().empty()) << "set with the characters lost";
        EXPECT_TRUE(Shows("Alarm")) << "the window went with the input";
        ASSERT_TRUE(WaitUntil([&] { return !Shows("Notice"); }, 15s));
    }
}

// A text file named as a sound, chosen in the sound dialog: the "Cannot open"
// box is on top of the dialog, and once it is closed nothing is left stuck.
TEST_F(RingsInTurn, TheFakeSoundsBoxIsAboveTheFileDialog)
{
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path fake = home_ / "fake.wav";
    std::ofstream(fake) << "this is text, not a sound\n";
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    ClickAt(*window, ExpandX, ExpandY);
    const auto wide = Window("Alarm", 10s, WideWidth);
    Shot("0-widened");
    ASSERT_TRUE(wide) << "the window did not widen: " << Sh("xwininfo -id " + window->id);
    ClickAt(*wide, SoundX, SoundY);
    auto dialogShows = [&] {
        for (const Geometry& g : VisibleWindows(tindra_->Pid()))
            if (const std::string title = Sh("xdotool getwindowname " + g.id);
                g.width > 300 && title.find("Alarm") == std::string::npos && title != "Tindra\n" &&
                title != "Notice\n")
                return std::optional<Geometry>(g);
        return std::optional<Geometry>();
    };
    ASSERT_TRUE(WaitUntil([&] { return dialogShows().has_value(); }, 5s)) << "no sound dialog";
    const Geometry dialog = *dialogShows();
    const std::string dialogTitle = Sh("xdotool getwindowname " + dialog.id);
    // The window manager gives the dialog the focus a little after it maps.
    ASSERT_TRUE(WaitUntil(
        [&] { return Sh("xdotool getactivewindow 2>/dev/null") == dialog.id + "\n"; }, 5s))
        << "the sound dialog did not get the focus";
    Sh("xdotool type --delay 40 '" + fake.string() + "'");
    Sh("xdotool key Return");
    const auto box = Window("Tindra", 5s, 150); // the tray's icon has that title too
    ASSERT_TRUE(box) << "no error box";
    Shot("1-box-and-dialog");

    // The window manager's stacking, bottom to top.
    std::istringstream stacking(Sh("xprop -root _NET_CLIENT_LIST_STACKING"));
    std::vector<long> order;
    std::string word;
    while (stacking >> word)
        if (word.rfind("0x", 0) == 0)
            order.push_back(std::stol(word, nullptr, 16));
    const auto at = [&](const std::string& id) {
        return std::find(order.begin(), order.end(), std::stol(id)) - order.begin();
    };
    ASSERT_LT(at(box->id), std::ssize(order)) << "the box is not among the managed windows";
    EXPECT_GT(at(box->id), at(dialog.id)) << "the box is behind the dialog " << dialogTitle;

    // The box has the focus and OK is its default; then the dialog's Cancel, in
    // its bottom right corner, still works.
    Sh("xdotool key Return");
    const bool closed = WaitUntil(
        [&] {
            const auto boxes = VisibleWindows(tindra_->Pid(), "Tindra");
            return std::none_of(boxes.begin(), boxes.end(),
                                [&](const Geometry& g) { return g.id == box->id; });
        },
        5s);
    Shot("2-box-closed");
    ASSERT_TRUE(closed) << "the box did not close";
    if (const auto open = dialogShows()) {
        const Geometry d = ClientArea(*open);
        ClickAt(d, d.width - 40, d.height - 27);
    }
    EXPECT_TRUE(WaitUntil([&] { return !dialogShows(); }, 5s)) << "the dialog is stuck";
    EXPECT_TRUE(Shows("Alarm")) << "the alarm window went too";
    Shot("3-dialog-gone");
}

// At twice the scale the widened window is wider than half the screen; it is
// kept on the screen as it widens.
TEST_F(RingsInTurn, AtTwiceTheScaleTheWidenedWindowLiesOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(Start({"QT_SCALE_FACTOR=2"}));
    const auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    ClickAt(*window, ExpandX, ExpandY, 2);
    const auto wide = Window("Alarm", 10s, 2 * WideWidth);
    Shot("1-widened");
    ASSERT_TRUE(wide) << "the window did not widen: " << Sh("xwininfo -id " + window->id);
    int screenWidth = 0, screenHeight = 0;
    std::istringstream(Sh("xdotool getdisplaygeometry")) >> screenWidth >> screenHeight;
    ASSERT_GT(screenWidth, 0);
    // Kept on the screen as it widens; off it, it stays so until the deadline.
    std::optional<Geometry> now = wide;
    WaitUntil(
        [&] {
            now = Window("Alarm", 1s, 2 * WideWidth);
            return now && now->x >= 0 && now->y >= 0 && now->x + now->width <= screenWidth &&
                   now->y + now->height <= screenHeight;
        },
        5s);
    ASSERT_TRUE(now);
    Shot("1-widened");
    std::printf("The widened window: %dx%d at %d,%d on %dx%d\n", now->width, now->height, now->x,
                now->y, screenWidth, screenHeight);
    EXPECT_GE(now->x, 0);
    EXPECT_GE(now->y, 0);
    EXPECT_LE(now->x + now->width, screenWidth) << "the right edge is off the screen";
    EXPECT_LE(now->y + now->height, screenHeight) << "the bottom is off the screen";
}

} // namespace
