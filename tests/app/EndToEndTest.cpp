// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a virtual X server with a tray host, driven as a user
// would: the tray icon, its balloon, a second start, the menu's Exit.
// Screenshots of each step are kept as artefacts. Every wait is for something
// on the screen, in a file or on the audio output; the places clicked are the
// window's own layout.

#include "AlarmFile.h"
#include "AlarmLayout.h"
#include "AlarmList.h"
#include "AlarmRecord.h"
#include "Clock.h"
#include "DataLayout.h"
#include "Desktop.h"
#include "HandledMark.h"
#include "TDateTime.h"
#include "Wake.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tindra::desktop;
namespace L = tindra::AlarmLayout;

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        TINDRA_NEEDS(display != nullptr && *display != '\0', "X display with a tray host");
        home_ = MakeTestHome(std::string("tindra-e2e-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Documents is where the program looks without user-dirs settings.
        data_ = home_ / "Documents/lumetrix/Tindra";
    }
    void TearDown() override { fs::remove_all(home_); }

    // The whole screen as a picture for people to look at, when the build keeps them.
    static void Shot(const std::string& name, const std::string& display = "")
    {
        if (const auto file = tindra::test::ArtefactPath("e2e-" + name + ".png"))
            TakeShot(*file, display);
    }
    static void TakeShot(const fs::path& file, const std::string& display = "")
    {
        const std::string on = display.empty() ? "" : "-display " + display + " ";
        Sh("timeout 20 import " + on + "-window root '" + file.string() + "' 2>/dev/null");
    }
    // Right click on the icon; the menu that opens.
    static std::optional<Geometry> OpenMenu(const Process& tindra, const Geometry& icon)
    {
        return tindra::desktop::OpenMenu(tindra.Pid(), icon);
    }
    // Right click on the icon, then the menu's last item.
    static void ChooseExit(const Process& tindra, const Geometry& icon, const std::string& shot)
    {
        const auto menu = OpenMenu(tindra, icon);
        ASSERT_TRUE(menu) << "no menu after a right click";
        Shot(shot);
        ClickExit(*menu);
    }
    std::string DefaultSettings() const
    {
        return "[Alarm]\nDefault Alarm=" +
               (fs::path(TINDRA_PROGRAM).parent_path() / "DefaultAlarm.wav").string() + "\n\n";
    }
    void MakeAlarmFile() const
    {
        fs::create_directories(data_);
        std::ofstream(data_ / "Alarms.alm").close(); // not a first run: no tips, no window
    }

    fs::path home_;
    fs::path data_;
};

TEST_F(EndToEnd, TrayIconBalloonSecondStartAndExitThroughTheMenu)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_GT(tindra.Pid(), 0);
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    const auto shown =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tindra.Started());
    RecordProperty("StartToTrayIconMs", static_cast<int>(shown.count()));
    Shot("1-tray-icon");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty())
        << "the window stays hidden at start";

    // A click: the balloon with the countdown.
    Click(icon->CentreX(), icon->CentreY(), 1);
    const auto balloon = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width > 100; }, 10s);
    EXPECT_TRUE(balloon) << "no balloon after a click";
    Shot("2-balloon");
    if (balloon)
        Click(balloon->CentreX(), balloon->CentreY(), 1); // a click on it closes it

    // A second start hands over: it ends, and the first opens its window.
    auto second = StartTindra(home_);
    EXPECT_EQ(second->WaitExit(30s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm");
    EXPECT_TRUE(window) << "the first program's window did not open";
    Shot("3-second-start");
    int icons = 0;
    for (const Geometry& g : VisibleWindows(tindra.Pid()))
        icons += IsTrayIcon(g) ? 1 : 0;
    EXPECT_EQ(icons, 1);

    // The menu's Exit: hide, notice, two seconds, settings written, program ended.
    ChooseExit(tindra, *icon, "4-menu");
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "no notice while exiting";
    EXPECT_FALSE(fs::exists(data_ / "Tindra.ini")) << "written only by the close after the wait";
    Shot("5-exiting");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "Exit hides the window first";
    EXPECT_EQ(tindra.WaitExit(30s), std::optional<int>(0));
    EXPECT_EQ(ReadFile(data_ / "Tindra.ini"), DefaultSettings());
}

// The locale's language, whatever the system's formats: the window, the tray
// menu and a notice in French.
TEST_F(EndToEnd, TheProgramSpeaksTheLanguageOfTheLocale)
{
    MakeAlarmFile();
    const std::vector<std::string> french{"LANG=fr_FR.UTF-8"};
    auto program = StartTindra(home_, french);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto second = StartTindra(home_, french);
    EXPECT_EQ(second->WaitExit(30s), std::optional<int>(0));
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarme"))
        << "the window is not titled in French";
    Shot("french-1-window");
    ChooseExit(tindra, *icon, "french-2-menu");
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Avis"))
        << "no notice in French while exiting";
    Shot("french-3-notice");
    EXPECT_EQ(tindra.WaitExit(30s), std::optional<int>(0));
}

// The plain locale is English for the program as for the companion, whatever
// LANGUAGE says (Qt alone would follow LANGUAGE).
TEST_F(EndToEnd, UnderThePlainLocaleTheProgramSpeaksEnglishWhateverLanguageSays)
{
    MakeAlarmFile();
    const std::vector<std::string> plain{"LANG=C.UTF-8", "LANGUAGE=fr"};
    auto program = StartTindra(home_, plain);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    EXPECT_EQ(StartTindra(home_, plain)->WaitExit(30s), std::optional<int>(0));
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm"))
        << "the window is not titled in English";
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarme").empty());
    Shot("plain-locale-window");
}

TEST_F(EndToEnd, SettingsThatCannotBeWrittenShowTheErrorBoxAndTheProgramRunsOn)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon);
    // Once the settings are read: this is about writing them, not reading them.
    ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    fs::create_directory(data_ / "Tindra.ini"); // a folder where the file goes

    ChooseExit(tindra, *icon, "7-menu");
    const auto box = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width > 150; }, 15s, "Tindra");
    ASSERT_TRUE(box) << "no error box";
    Shot("8-error-box");
    EXPECT_FALSE(tindra.WaitExit(500ms)) << "the program runs on";
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 10s)) << "its icon stays";

    // Its one button, "OK", sits in the bottom right corner.
    Click(box->x + box->width - 50, box->y + box->height - 24, 1);
    auto boxShown = [&] {
        for (const Geometry& g : VisibleWindows(tindra.Pid(), "Tindra"))
            if (g.id == box->id)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil([&] { return !boxShown(); }, 10s)) << "OK closes the error box";
    fs::remove(data_ / "Tindra.ini");
    ChooseExit(tindra, *icon, "9-menu-again");
    EXPECT_EQ(tindra.WaitExit(30s), std::optional<int>(0));
    EXPECT_EQ(ReadFile(data_ / "Tindra.ini"), DefaultSettings());
}

// A display of our own, with no tray host until the test starts one.
class OwnDisplay
{
public:
    explicit OwnDisplay(const std::string& size = "1024x768")
        : server_(StartTelling(
              {"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"}))
    {
        if (server_.line.empty())
            return;
        name_ = ":" + server_.line;
        WaitUntil(
            [&] {
                return std::system(("xdpyinfo -display " + name_ + " >/dev/null 2>&1").c_str()) ==
                       0;
            },
            10s);
    }
    const std::string& Name() const { return name_; }

private:
    Told server_;
    std::string name_;
};

TEST_F(EndToEnd, WithoutATrayTheProgramSaysSoOpensItsWindowAndTakesATrayThatComesLater)
{
    MakeAlarmFile();
    OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no X server of our own";
    auto program = StartTindra(home_, {"DISPLAY=" + display.Name()});
    Process& tindra = *program;

    const auto box = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width > 150; }, 15s, "Tindra",
        display.Name());
    EXPECT_TRUE(box) << "nothing said about the missing tray";
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm", display.Name()))
        << "the window is not reachable";
    Shot("10-no-tray", display.Name());

    Process trayer(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"},
        {"DISPLAY=" + display.Name()});
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s, "", display.Name()))
        << "no icon once a tray came";
    Shot("11-tray-came", display.Name());
}

TEST_F(EndToEnd, FirstRunShowsTheTipsAndAKilledProgramWritesNoSettings)
{
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_GT(tindra.Pid(), 0);
    const auto tips = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width > 200; }, 15s, "Tindra");
    ASSERT_TRUE(tips) << "no tips on the first run";
    Shot("6-first-run-tips");
    EXPECT_TRUE(fs::is_regular_file(data_ / "Alarms.alm"));
    tindra.Kill();
    EXPECT_FALSE(fs::exists(data_ / "Tindra.ini"));
}

} // namespace

namespace {

// Loudness of the audio server's output, recorded from its monitor, in 20 ms
// frames. A short latency hands the sound over as it comes, so that what the
// file holds is what was heard until a moment ago.
class Listener
{
public:
    explicit Listener(fs::path file)
        : file_(std::move(file)),
          recorder_({"parecord", "--raw", "--format=s16le", "--rate=22050", "--channels=1",
                     "--latency-msec=50", "-d", "@DEFAULT_MONITOR@", file_.string()},
                    {})
    {}
    // Ends the recording, its last frames in the file.
    void Stop() { recorder_.Terminate(); }
    // Loud frames (RMS above a whisper), all the file holds so far.
    std::vector<bool> Loud() const
    {
        const std::string raw = ReadFile(file_);
        const auto* s = reinterpret_cast<const std::int16_t*>(raw.data());
        const std::size_t n = raw.size() / 2, frame = 441;
        std::vector<bool> loud;
        for (std::size_t i = 0; i + frame <= n; i += frame) {
            double sum = 0;
            for (std::size_t k = 0; k < frame; ++k)
                sum += double(s[i + k]) * s[i + k];
            loud.push_back(std::sqrt(sum / frame) > 300);
        }
        return loud;
    }

    // Frames from the first loud one to the last one.
    std::ptrdiff_t HeardFor() const
    {
        const std::vector<bool> loud = Loud();
        const auto first = std::find(loud.begin(), loud.end(), true);
        if (first == loud.end())
            return 0;
        return std::find(loud.rbegin(), loud.rend(), true).base() - first;
    }
    // Quiet frames after the last loud one, when something was heard.
    std::ptrdiff_t QuietSince() const
    {
        const std::vector<bool> loud = Loud();
        const auto last = std::find(loud.rbegin(), loud.rend(), true);
        return last == loud.rend() ? 0 : last - loud.rbegin();
    }

private:
    fs::path file_;
    Process recorder_;
};

bool AudioServer()
{
    return Sh("pactl info >/dev/null 2>&1 && echo yes") == "yes\n";
}

std::vector<std::string> MessagesIn(const fs::path& file)
{
    std::vector<std::string> out;
    for (const tindra::TAlarms& r : tindra::ReadAlarmFile(file.string()))
        out.push_back(r.Message);
    return out;
}

bool WaitForMessages(const fs::path& file, const std::vector<std::string>& messages)
{
    return WaitUntil([&] { return MessagesIn(file) == messages; }, 10s);
}

} // namespace

// As a user would: open the window, widen it, wheel the seconds up, type a
// message, OK (which ends the message entry first); the alarm rings with the message in the caption
// and its sound going on until the play/stop button stops it; then Exit.
TEST_F(EndToEnd, AnIntervalSetThroughTheWindowRingsUntilStopped)
{
    TINDRA_NEEDS(AudioServer(), "audio server");
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon) << "no tray icon appeared";

    auto second = StartTindra(home_);
    ASSERT_EQ(second->WaitExit(30s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm");
    ASSERT_TRUE(window) << "the window did not open";
    ASSERT_TRUE(WaitForFocus(window->id, 10s)) << "the opened window did not get the keyboard";

    Click(window->X(L::Expand), window->Y(L::Expand), 1);
    ASSERT_TRUE(WaitForWindow(
        tindra.Pid(), [&](const Geometry& g) { return g.width == L::Client.width(); }, 15s,
        "Alarm"))
        << "the arrow did not widen the window";
    // Over the spinner's seconds column: it takes the focus, and each notch of
    // the wheel turns the column one step.
    Sh("xdotool mousemove " + std::to_string(window->X(L::SecondsHeading)) + " " +
       std::to_string(window->Y(L::Spinner)) + " click --repeat 3 5");
    // The message button gives way to the box, which takes the keys.
    Click(window->X(L::Message), window->Y(L::Message), 1);
    Sh("xdotool type Tea");
    Shot("ring-1-set");
    const tindra::TDateTime beforeOk = tindra::SystemClock().Now();
    Click(window->X(L::Ok), window->Y(L::Ok), 1);
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "no notice confirming the alarm";
    ASSERT_TRUE(WaitForMessages(data_ / "Alarms.alm", {"Tea"})) << "no alarm with the message";
    const tindra::TDateTime due = tindra::ReadAlarmFile((data_ / "Alarms.alm").string()).at(0).Time;
    EXPECT_GE(due, tindra::IncMilliSecond(beforeOk, 2500)) << "three notches are three seconds";
    EXPECT_LE(due, tindra::IncMilliSecond(tindra::SystemClock().Now(), 3500));

    Listener listener(home_ / "ring.raw");
    const auto ringing = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width == L::Client.width(); }, 30s,
        "Alarm - Tea");
    ASSERT_TRUE(ringing) << "no ring, widened, with the message in the caption";
    // Far longer than the default sound's 3.2 s (in 20 ms frames): it must go on.
    EXPECT_TRUE(WaitUntil([&] { return listener.HeardFor() > 225; }, 60s))
        << "the ring did not go on past the end of its sound";
    Shot("ring-2-ringing");
    Click(ringing->X(L::PlayStop), ringing->Y(L::PlayStop), 1);
    // Stopping blanks the caption; the recording goes on until it holds a
    // stretch of silence after the sound.
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [&](const Geometry& g) { return g.id == ringing->id; }, 10s, "Alarm"))
        << "the play/stop button did not stop the ring";
    EXPECT_TRUE(WaitUntil([&] { return listener.QuietSince() >= 50; }, 30s))
        << "the play/stop button did not stop the sound";
    Shot("ring-3-stopped");

    listener.Stop();
    const std::vector<bool> loud = listener.Loud();
    const auto first = std::find(loud.begin(), loud.end(), true);
    ASSERT_NE(first, loud.end()) << "the alarm made no sound";
    const auto lastLoud = std::find(loud.rbegin(), loud.rend(), true).base();
    EXPECT_GT(lastLoud - first, 200) << "the sound stopped before it was stopped";
    // A busy machine may drop a few milliseconds; a sound that stops and
    // starts again leaves far longer silences.
    std::size_t quietRun = 0, longestQuiet = 0;
    for (auto it = first; it != lastLoud; ++it) {
        quietRun = *it ? 0 : quietRun + 1;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_LE(longestQuiet, 5u) << "silence while ringing, in 20 ms frames";
    EXPECT_GE(loud.end() - lastLoud, 40) << "the play/stop button did not stop the sound";
    EXPECT_FALSE(VisibleWindows(tindra.Pid(), "Alarm").empty())
        << "stopping leaves the window open";

    ChooseExit(tindra, *icon, "ring-4-menu");
    EXPECT_EQ(tindra.WaitExit(30s), std::optional<int>(0));
}

// One program per user, never none: where the lock or the socket cannot be
// made, the program runs without them.
TEST_F(EndToEnd, WithoutALockOrSocketTheProgramStillRuns)
{
    MakeAlarmFile();
    const fs::path missing = home_ / "missing/run";
    const fs::path tooLong = home_ / std::string(120, 'x'); // no socket path is that long
    fs::create_directories(tooLong);
    for (const fs::path& runtime : {missing, tooLong}) {
        SCOPED_TRACE(runtime.string());
        auto program = StartTindra(
            home_, {"XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + runtime.string()});
        Process& tindra = *program;
        EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
        EXPECT_FALSE(tindra.WaitExit(500ms)) << "the program ended";
    }
}

// Alarm files with something wrong in them, written as the program would find
// them: each alarm that can ring, rings.
class BadData : public EndToEnd
{
protected:
    static tindra::TDateTime In(std::chrono::seconds s)
    {
        return tindra::IncMilliSecond(tindra::SystemClock().Now(),
                                      std::chrono::milliseconds(s).count());
    }
    void WriteAlarms(const std::vector<tindra::TAlarms>& records) const
    {
        fs::create_directories(data_);
        for (const tindra::TAlarms& r : records)
            tindra::AppendRecord((data_ / "Alarms.alm").string(), r);
    }
    static tindra::TAlarms Alarm(tindra::TDateTime due, const std::string& message,
                                 const std::string& sound = "")
    {
        return tindra::MakeRecord(false, due, {}, message, sound);
    }
    // The ring, its window widened for the message.
    static std::optional<Geometry> Rings(const Process& tindra, const std::string& message)
    {
        return WaitForWindow(
            tindra.Pid(), [](const Geometry& g) { return g.width == L::Client.width(); }, 60s,
            "Alarm - " + message);
    }
};

// Stopping one ring with the play/stop button and leaving the window open, as
// users do, keeps every later alarm armed.
TEST_F(BadData, AStoppedRingWithTheWindowLeftOpenLetsTheNextAlarmRingOnTime)
{
    WriteAlarms({Alarm(In(8s), "First"), Alarm(In(30s), "Second")});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    const auto first = Rings(tindra, "First");
    ASSERT_TRUE(first) << "the first alarm did not ring";
    Click(first->X(L::PlayStop), first->Y(L::PlayStop), 1);
    // Stopped: the caption loses the message, the window stays.
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [&](const Geometry& g) { return g.id == first->id; }, 10s, "Alarm"))
        << "the play/stop button did not stop the ring, or hid the window";
    Shot("stopped-1-window-left-open");
    ASSERT_FALSE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "stopping hid the window";

    const auto second = Rings(tindra, "Second");
    ASSERT_TRUE(second) << "the second alarm did not ring after the first was stopped";
    Shot("stopped-2-next-rings");
    tindra.Kill();
}

TEST_F(BadData, AnUnplayableSoundRingsWithTheStandInSound)
{
    TINDRA_NEEDS(AudioServer(), "audio server");
    const fs::path sound = home_ / "x.wav";
    std::ofstream(sound) << "this is text, not a sound\n";
    WriteAlarms({Alarm(In(12s), "Broken", sound.string())});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "nothing said about the sound";
    Shot("bad-unplayable-notice");

    Listener listener(home_ / "ring.raw");
    ASSERT_TRUE(Rings(tindra, "Broken")) << "the alarm did not ring";
    const auto heard = [&] {
        const std::vector<bool> loud = listener.Loud();
        return std::count(loud.begin(), loud.end(), true) > 50;
    };
    EXPECT_TRUE(WaitUntil(heard, 30s)) << "the stand-in sound was not heard";
    Shot("bad-unplayable-ringing");
}

TEST_F(BadData, ADamagedFirstRecordLetsTheValidAlarmAfterItRing)
{
    WriteAlarms(
        {Alarm(std::numeric_limits<double>::quiet_NaN(), "Damaged"), Alarm(In(8s), "Valid")});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    EXPECT_TRUE(Rings(tindra, "Valid")) << "the valid alarm did not ring";
    Shot("bad-damaged-first-record");
}

// Only adding an alarm needs to write; the program runs as an ordinary user,
// since root may write to any file.
TEST_F(BadData, AReadOnlyAlarmFileStillRings)
{
    constexpr int Nobody = 65534;
    WriteAlarms({Alarm(In(12s), "ReadOnly")});
    fs::permissions(data_ / "Alarms.alm",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(::chown((home_ / "run").c_str(), Nobody, Nobody), 0);
    auto program = StartTindra(home_, {},
                               {"setpriv", "--reuid=" + std::to_string(Nobody),
                                "--regid=" + std::to_string(Nobody), "--clear-groups"});
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    EXPECT_TRUE(Rings(tindra, "ReadOnly")) << "the alarm did not ring";
    Shot("bad-read-only-file");
}

// Idle connections to the program's socket, held until the end of the test; a
// process of the same account can make as many as its own limit allows.
class Flood
{
public:
    Flood(const fs::path& socket, int connections)
    {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket.c_str());
        // A connect waits while the program's queue is full, until it takes from it.
        const timeval patience{20, 0};
        while (static_cast<int>(fds_.size()) < connections) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
                ::close(fd);
                break;
            }
            fds_.push_back(fd);
        }
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    ~Flood()
    {
        for (const int fd : fds_)
            ::close(fd);
    }
    int Connections() const { return static_cast<int>(fds_.size()); }

private:
    std::vector<int> fds_;
};

// A process of the same account floods the one-per-user socket with idle
// connections, far more than the program may open files (64 here): the alarm
// still rings on time (as late as one rang before the flood, at most), and the
// companion's snooze, in a second flood, is answered.
TEST_F(BadData, AFloodOfConnectionsStopsNeitherTheAlarmNorTheCompanionsSnooze)
{
    const tindra::TDateTime before = In(12s), due = In(40s);
    WriteAlarms({Alarm(before, "Before"), Alarm(due, "Flooded")});
    auto program = StartTindra(home_, {}, {"prlimit", "--nofile=64:64"});
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
    const auto lateMs = [](tindra::TDateTime moment) {
        return tindra::ToMs(tindra::SystemClock().Now()) - tindra::ToMs(moment);
    };
    ASSERT_TRUE(Rings(tindra, "Before")) << "the alarm did not ring without a flood";
    const std::int64_t usual = lateMs(before);
    const CompanionRun first = Companion(home_, {"snooze"});
    ASSERT_EQ(first.code, 0) << first.output;

    const fs::path socket = home_ / "run" / ("tindra-" + std::to_string(::getuid()));
    std::optional<Flood> flood;
    flood.emplace(socket, 1100);
    EXPECT_EQ(flood->Connections(), 1100) << "the program stopped taking connections";
    ASSERT_TRUE(Rings(tindra, "Flooded")) << "the alarm did not ring after the flood";
    EXPECT_LE(lateMs(due), usual + 3000)
        << "the alarm rang late; without a flood " << usual << " ms after its time";
    Shot("flood-1-ringing");

    flood.emplace(socket, 1100);
    EXPECT_EQ(flood->Connections(), 1100);
    const CompanionRun snooze = Companion(home_, {"snooze"});
    EXPECT_NE(snooze.output.find("Snoozed: the alarm rings again at"), std::string::npos)
        << snooze.output;
    EXPECT_EQ(snooze.code, 0) << snooze.output;
    EXPECT_FALSE(tindra.WaitExit(500ms)) << "the program ended";
}

// The snooze cannot be written (a read-only alarm file, as a full disk would
// do): the program says so in a box and rings on, and the companion is told at
// once, not after the user has closed the box.
TEST_F(BadData, ASnoozeThatCannotBeWrittenIsAnsweredWhileItsErrorShows)
{
    constexpr int Nobody = 65534;
    WriteAlarms({Alarm(In(10s), "Unwritable")});
    fs::permissions(data_ / "Alarms.alm",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(::chown((home_ / "run").c_str(), Nobody, Nobody), 0);
    const std::vector<std::string> asNobody = {"setpriv", "--reuid=" + std::to_string(Nobody),
                                               "--regid=" + std::to_string(Nobody),
                                               "--clear-groups"};
    auto program = StartTindra(home_, {}, asNobody);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
    ASSERT_TRUE(Rings(tindra, "Unwritable")) << "the alarm did not ring";

    const CompanionRun snooze = Companion(home_, {"snooze"}, asNobody);
    EXPECT_NE(snooze.output.find("could not snooze the alarm, which rings on"), std::string::npos)
        << snooze.output;
    EXPECT_NE(snooze.output.find("Permission denied"), std::string::npos) << snooze.output;
    EXPECT_EQ(snooze.code, 1) << snooze.output;
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Tindra"))
        << "the error was not shown";
    Shot("snooze-unwritable-error");
    EXPECT_FALSE(VisibleWindows(tindra.Pid(), "Alarm - Unwritable").empty())
        << "the alarm stopped ringing";
}

// The list of alarms, snoozing and missed alarms, on the real program.
namespace {

// A moment seconds from now on the local wall clock, as the alarm file holds it.
tindra::TDateTime SecondsFromNow(int seconds)
{
    return tindra::IncMilliSecond(tindra::SystemClock().Now(), seconds * 1000LL);
}

void Keys(const std::string& keys)
{
    Sh("xdotool key " + keys);
}

class AlarmsEndToEnd : public EndToEnd
{
protected:
    void AddAlarm(int secondsFromNow, const char* message) const
    {
        fs::create_directories(data_);
        tindra::AppendRecord(
            (data_ / "Alarms.alm").string(),
            tindra::MakeRecord(false, SecondsFromNow(secondsFromNow), {}, message, ""));
    }
    // Right click on the icon, then the menu's second item.
    std::optional<Geometry> ShowAlarms(const Process& tindra, const Geometry& icon)
    {
        const auto menu = OpenMenu(tindra, icon);
        if (!menu)
            return std::nullopt;
        Shot("alarms-1-menu");
        // Set An Alarm, Show Alarms, Snooze, Stop, a separator and Exit: the
        // second item spans about a fifth to a third of the way down.
        Click(menu->CentreX(), menu->y + menu->height * 29 / 100, 1);
        const auto list = WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Tindra Alarms");
        // The keys go where the X server sends them.
        if (list && !WaitForFocus(list->id, 10s))
            ADD_FAILURE() << "the list did not get the keyboard";
        return list;
    }
};

TEST_F(AlarmsEndToEnd, ShowAlarmsDeleteTheSecondUndoAndDeleteAgainWithTheKeyboard)
{
    AddAlarm(3 * 3600, "Third");
    AddAlarm(3600, "First");
    AddAlarm(2 * 3600, "Second");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon);
    const auto list = ShowAlarms(tindra, *icon);
    ASSERT_TRUE(list) << "no \"Tindra Alarms\" window from the menu";
    Shot("alarms-2-list");

    const fs::path file = data_ / "Alarms.alm";
    Keys("Down Delete");
    EXPECT_TRUE(WaitForMessages(file, {"Third", "First"}))
        << testing::PrintToString(MessagesIn(file));
    Shot("alarms-3-deleted");
    Keys("ctrl+z");
    EXPECT_TRUE(WaitForMessages(file, {"Third", "First", "Second"}))
        << testing::PrintToString(MessagesIn(file));
    Keys("Home Down Delete");
    EXPECT_TRUE(WaitForMessages(file, {"Third", "First"}))
        << testing::PrintToString(MessagesIn(file));
    Keys("Escape");
    EXPECT_TRUE(
        WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Tindra Alarms").empty(); }, 10s))
        << "Escape closes it";
    ChooseExit(tindra, *icon, "alarms-4-menu");
    EXPECT_EQ(tindra.WaitExit(30s), std::optional<int>(0));
}

TEST_F(AlarmsEndToEnd, AnAlarmRemovedWhileArmedDoesNotRing)
{
    AddAlarm(20, "Doomed");
    AddAlarm(3600, "Later");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(ShowAlarms(tindra, *icon));
    Keys("Delete Escape"); // the first alarm is chosen when the list opens
    EXPECT_TRUE(WaitForMessages(data_ / "Alarms.alm", {"Later"}))
        << testing::PrintToString(MessagesIn(data_ / "Alarms.alm"));
    EXPECT_FALSE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 30s, "Alarm - Doomed"))
        << "the removed alarm rang";
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty());
}

TEST_F(AlarmsEndToEnd, SnoozeThroughTheWindowRingsTheSameAlarmAgainAfterTheSnoozeTime)
{
    fs::create_directories(data_);
    std::string settings = DefaultSettings();
    settings.insert(settings.size() - 1, "Snooze Minutes=1\n");
    std::ofstream(data_ / "Tindra.ini") << settings;
    AddAlarm(8, "Nap");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s));
    const auto ringing = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width == L::Client.width(); }, 60s,
        "Alarm - Nap");
    ASSERT_TRUE(ringing) << "no ring, widened with its message";
    Shot("snooze-1-ringing");
    Click(ringing->X(L::Snooze), ringing->Y(L::Snooze), 1);
    const auto snoozed = Clock::now();
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "no notice";
    Shot("snooze-2-notice");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm - Nap").empty()) << "the ring goes on";
    EXPECT_TRUE(WaitForMessages(data_ / "Alarms.alm", {"Nap", "Nap"}))
        << testing::PrintToString(MessagesIn(data_ / "Alarms.alm"));

    const auto again = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 80s, "Alarm - Nap");
    ASSERT_TRUE(again) << "the snoozed alarm did not ring again";
    EXPECT_GE(Clock::now() - snoozed, 55s) << "rang again before the snooze time";
    Shot("snooze-3-rings-again");
}

// Keys typed as a user types them, without waiting for anything: what the test
// waits for afterwards is the state they lead to.
void Type(const std::string& keys)
{
    Sh("xdotool key --delay 120 " + keys);
}

// Keys go where the keyboard's focus is: to this window once it has it.
bool WaitForKeyboard(const Geometry& window)
{
    return WaitUntil(
        [&] {
            return std::atol(Sh("xdotool getwindowfocus").c_str()) == std::atol(window.id.c_str());
        },
        5s);
}

// Every step from the keyboard: the window opened by a second start (as from the
// desktop's menu), an alarm at a clock time on a weekday with a message set, seen
// and deleted in "Tindra Alarms", a ring snoozed, the time left shown, Exit.
TEST_F(AlarmsEndToEnd, EverythingFromTheKeyboardAlone)
{
    AddAlarm(8, "Nap");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s));
    // Out of the way, so that no window opens under it: the spinner takes the
    // focus when the pointer enters it.
    Sh("xdotool mousemove 0 0");
    const fs::path file = data_ / "Alarms.alm";

    // The ring puts the focus on the play/stop button; Ctrl+S snoozes it.
    const auto ringing = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width >= 550; }, 30s, "Alarm - Nap");
    ASSERT_TRUE(ringing) << "no ring";
    ASSERT_TRUE(WaitForKeyboard(*ringing));
    Shot("keys-1-ringing");
    Type("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return MessagesIn(file).size() == 2; }, 5s)) << "no snooze";
    EXPECT_EQ(MessagesIn(file), (std::vector<std::string>{"Nap", "Nap"}));
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Alarm - Nap").empty(); }, 5s));

    // A second start opens the window, wide since the ring, the focus where the
    // ring left it: the play/stop button, where Tab starts.
    auto openWindow = [&] {
        EXPECT_EQ(StartTindra(home_)->WaitExit(10s), std::optional<int>(0));
        auto window = WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm");
        if (window && !WaitForKeyboard(*window))
            return decltype(window){};
        return window;
    };
    ASSERT_TRUE(openWindow()) << "a second start opened no window";
    // Two days from now, so that the snoozed "Nap" comes first in the list.
    const int day = (tindra::DayMaskIndex(tindra::SystemClock().Now()) + 2) % 7;
    std::string toDay = "Home";
    for (int i = 0; i < day; ++i)
        toDay += " Down";
    // Tab to the kind slider: a clock time; past AM/PM (PM) and the date to the
    // weekdays: tick one; past the repeat slider and the sound's buttons to the
    // spinner: 7:30:00; on to the message button: a message; Return ends it and
    // leaves the focus on OK, where Return sets the alarm.
    Type("Tab Tab Tab space Tab Tab Tab " + toDay + " space Tab Tab Tab Tab 7 3 0 Tab space");
    Shot("keys-2-message-box");
    Sh("xdotool type --delay 60 'Call Ann'");
    Type("Return Return");
    ASSERT_TRUE(WaitUntil([&] { return MessagesIn(file).size() == 3; }, 10s))
        << "no alarm set from the keyboard";
    const tindra::TAlarms set = tindra::ReadAlarmFile(file.string()).back();
    EXPECT_EQ(set.Message, "Call Ann");
    EXPECT_FALSE(set.Recurring);
    EXPECT_EQ(tindra::DayMaskIndex(set.Time), day);
    EXPECT_EQ(tindra::TimeOfDayMs(set.Time), (19 * 60 + 30) * 60'000LL) << "7:30:00 PM";
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Alarm").empty(); }, 5s))
        << "OK hides the window";

    // Ctrl+T: the time left, in the tray's balloon.
    const auto window = openWindow();
    ASSERT_TRUE(window);
    Type("ctrl+t");
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(),
        [&](const Geometry& g) {
            return g.id != window->id && !IsTrayIcon(g) && g.width > 100 &&
                   Sh("xdotool getwindowname " + g.id) != "Notice\n";
        },
        5s))
        << "no balloon";
    Shot("keys-3-time-left");

    // Ctrl+L: the list, the new alarm last; Delete removes it, Escape closes the list.
    Type("ctrl+l");
    const auto list = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Tindra Alarms");
    ASSERT_TRUE(list);
    ASSERT_TRUE(WaitForKeyboard(*list));
    Shot("keys-4-list");
    Type("End Delete");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return MessagesIn(file) == std::vector<std::string>{"Nap", "Nap"};
        },
        5s))
        << "Delete removed the wrong alarm or none";
    Type("Escape");
    EXPECT_TRUE(
        WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Tindra Alarms").empty(); }, 5s));

    // Ctrl+Q: Exit.
    ASSERT_TRUE(openWindow());
    Type("ctrl+q");
    EXPECT_EQ(tindra.WaitExit(15s), std::optional<int>(0)) << "Ctrl+Q did not end the program";
}

// A German user's clock: the hour column counts to 23 and the AM/PM slider is
// gone; 19:30:00 typed into the window, and `tindra-alarms add --time 19:30` in
// the same locale, make the record the English 12-hour request for 7:30 PM makes.
TEST_F(EndToEnd, InGermanTheWindowAndTheCompanionTakeTheTwentyFourHourClock)
{
    MakeAlarmFile();
    const std::vector<std::string> german{"LANG=de_DE.UTF-8"};
    auto program = StartTindra(home_, german);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    ASSERT_EQ(StartTindra(home_, german)->WaitExit(30s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm");
    ASSERT_TRUE(window) << "the window did not open";
    ASSERT_TRUE(WaitForFocus(window->id, 10s)) << "the opened window did not get the keyboard";

    // Wide, for a clock time; the pointer over the hours gives the spinner the
    // keys, and 1 9 fills the hour column only when it counts past 12.
    Click(window->X(L::Expand), window->Y(L::Expand), 1);
    ASSERT_TRUE(WaitForWindow(
        tindra.Pid(), [&](const Geometry& g) { return g.width == L::Client.width(); }, 15s,
        "Alarm"))
        << "the arrow did not widen the window";
    Click(window->X(L::Mode), window->Y(L::Mode), 1);
    Sh("xdotool mousemove " + std::to_string(window->X(L::HoursHeading)) + " " +
       std::to_string(window->Y(L::Spinner)));
    Type("1 9 3 0");
    Shot("clock24-1-window");
    const fs::path file = data_ / "Alarms.alm";
    Click(window->X(L::Ok), window->Y(L::Ok), 1);
    ASSERT_TRUE(WaitUntil([&] { return tindra::ReadAlarmFile(file.string()).size() == 1; }, 10s))
        << "no alarm set through the window";
    Shot("clock24-2-notice");

    const CompanionRun inGerman =
        Companion(home_, {"add", "--time", "19:30"}, {"env", "LANG=de_DE.UTF-8"});
    ASSERT_EQ(inGerman.code, 0) << inGerman.output;
    EXPECT_NE(inGerman.output.find(" 19:30:00"), std::string::npos) << inGerman.output;
    const CompanionRun inEnglish =
        Companion(home_, {"add", "--time", "7:30", "--pm"}, {"env", "LANG=en_US.UTF-8"});
    ASSERT_EQ(inEnglish.code, 0) << inEnglish.output;
    EXPECT_NE(inEnglish.output.find(" 7:30:00 PM"), std::string::npos) << inEnglish.output;

    const std::vector<tindra::TAlarms> records = tindra::ReadAlarmFile(file.string());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(tindra::TimeOfDayMs(records[0].Time), (19 * 60 + 30) * 60'000LL);
    EXPECT_EQ(records[1], records[2]) << "the companion in German and in English";
    // The window's default sound lies beside the program, the companion's beside it.
    tindra::TAlarms fromWindow = records[0];
    fromWindow.Sound = records[2].Sound;
    EXPECT_EQ(fromWindow, records[2]) << "the window in German and the companion in English";
}

// The test desktop has no browser and no handler for xdg-open: the page must
// show all the same, in the program's own window.
TEST_F(EndToEnd, F1ShowsTheHelpPageInAWindowOfItsOwn)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 30s)) << "no tray icon appeared";
    Sh("xdotool mousemove 0 0");
    EXPECT_EQ(StartTindra(home_)->WaitExit(30s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm");
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForKeyboard(*window));
    Type("F1");
    const auto help = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width >= 400 && g.height >= 300; }, 10s,
        "Tindra Help");
    ASSERT_TRUE(help) << "F1 showed no help window";
    ASSERT_TRUE(WaitForKeyboard(*help));
    Shot("help-f1");
    Type("Escape");
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Tindra Help").empty(); }, 5s));
}

TEST_F(AlarmsEndToEnd, AnAlarmDueWhileTheProgramWasNotRunningIsListedAtTheNextStart)
{
    MakeAlarmFile();
    {
        auto program = StartTindra(home_);
        const auto icon = WaitForWindow(program->Pid(), IsTrayIcon, 30s);
        ASSERT_TRUE(icon);
        AddAlarm(8, "While away"); // added behind its back; it exits before the moment
        ChooseExit(*program, *icon, "missed-1-exit");
        ASSERT_EQ(program->WaitExit(30s), std::optional<int>(0));
    }
    // Until the moment has passed with no program running.
    const tindra::TDateTime due = tindra::ReadAlarmFile((data_ / "Alarms.alm").string()).at(0).Time;
    ASSERT_TRUE(WaitUntil([&] { return tindra::SystemClock().Now() > due; }, 30s));
    auto program = StartTindra(home_);
    const auto missed = WaitForWindow(
        program->Pid(), [](const Geometry&) { return true; }, 15s, "Missed Alarms");
    ASSERT_TRUE(missed) << "no \"Missed Alarms\" window";
    Shot("missed-2-window");
    EXPECT_TRUE(VisibleWindows(program->Pid(), "Alarm - While away").empty()) << "it rang";
}

} // namespace

namespace {

// The same desktop with a window manager as users have one: title bars, a
// close button, minimising. Only these tests run it, so the others keep the
// placement they were written for.
class UnderAWindowManager : public EndToEnd
{
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(Sh("which openbox wmctrl | wc -l"), "2\n")
            << "openbox and wmctrl are not installed: run scripts/install-deps.sh";
        // With settings of the tests' own, whatever the machine's are.
        wm_ = std::make_unique<Process>(
            std::vector<std::string>{"openbox", "--sm-disable", "--config-file", OPENBOX_RC},
            std::vector<std::string>{"HOME=" + home_.string(),
                                     "XDG_CONFIG_HOME=" + (home_ / ".config").string()});
        ASSERT_TRUE(WaitUntil(
            [] { return Sh("wmctrl -m 2>/dev/null").find("Openbox") != std::string::npos; }, 15s))
            << "the window manager did not start";
    }
    void TearDown() override
    {
        if (wm_) {
            // Let it hand the windows back before the next test's program comes.
            ::kill(wm_->Pid(), SIGTERM);
            wm_->WaitExit(5s);
        }
        EndToEnd::TearDown();
    }

    // The program with an empty alarm file, its icon in the tray.
    std::optional<Geometry> Start()
    {
        MakeAlarmFile();
        tindra_ = StartTindra(home_);
        return WaitForWindow(tindra_->Pid(), IsTrayIcon, 30s);
    }
    // A second start hands over: the first program shows its window.
    std::optional<Geometry> OpenBySecondStart()
    {
        auto second = StartTindra(home_);
        EXPECT_EQ(second->WaitExit(30s), std::optional<int>(0));
        return WaitForAlarmWindow(10s);
    }
    // The window's client area where it is on the screen: the window manager's
    // frame puts it below the title bar, which xdotool's geometry leaves out.
    static std::optional<Geometry> ClientArea(Geometry window)
    {
        std::istringstream in(Sh("xwininfo -id " + window.id + " 2>/dev/null"));
        std::string line;
        bool viewable = false;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            if (line.find("Absolute upper-left X") != std::string::npos)
                window.x = std::atoi(line.c_str() + colon + 1);
            else if (line.find("Absolute upper-left Y") != std::string::npos)
                window.y = std::atoi(line.c_str() + colon + 1);
            else if (line.find("IsViewable") != std::string::npos)
                viewable = true;
        }
        return viewable ? std::optional<Geometry>(window) : std::nullopt;
    }
    // The window where the window manager has put it for good, with the
    // keyboard: mapped, framed, not moving from one look to the next. What the
    // screen shows while the manager is still placing it is no place to click.
    std::optional<Geometry> WaitForAlarmWindow(std::chrono::milliseconds timeout,
                                               bool withTheKeyboard = true)
    {
        const auto window = WaitForWindow(
            tindra_->Pid(), [](const Geometry&) { return true; }, timeout, "Alarm");
        if (!window)
            return window;
        std::optional<Geometry> placed, last;
        int same = 0;
        WaitUntil(
            [&] {
                const auto now = ClientArea(*window);
                const bool framed =
                    Sh("xprop -id " + window->id + " _NET_FRAME_EXTENTS 2>/dev/null").find(" = ") !=
                    std::string::npos;
                same = now && framed && now == last ? same + 1 : 0;
                last = now;
                if (same >= 3)
                    placed = now;
                return placed.has_value();
            },
            timeout);
        if (placed && withTheKeyboard && !WaitForFocus(placed->id, timeout))
            ADD_FAILURE() << "the window did not get the keyboard";
        return placed;
    }
    bool WaitUntilHidden(std::chrono::milliseconds timeout)
    {
        return WaitUntil([&] { return VisibleWindows(tindra_->Pid(), "Alarm").empty(); }, timeout);
    }
    // An interval typed into the spinner and set with Return.
    void SetSecondsWithTheKeyboard(const Geometry& window, int seconds)
    {
        // The pointer over the spinner gives it the focus; the digits fill
        // hours, minutes and seconds. The X server hands over the pointer's
        // move before the keys.
        Sh("xdotool mousemove " + std::to_string(window.X(L::Spinner)) + " " +
           std::to_string(window.Y(L::Spinner)) + " type 0000" + std::to_string(seconds));
        Shot("wm-typed");
        Sh("xdotool key Return");
    }
    std::size_t Records() const
    {
        return fs::exists(data_ / "Alarms.alm") ? fs::file_size(data_ / "Alarms.alm") / 392 : 0;
    }

    std::unique_ptr<Process> wm_;
    std::unique_ptr<Process> tindra_;
};

TEST_F(UnderAWindowManager, ACloseRequestLeavesTheProgramInTheTrayAndALaterAlarmRings)
{
    const auto icon = Start();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto window = OpenBySecondStart();
    ASSERT_TRUE(window) << "the window did not open";
    Shot("wm-1-window-with-title-bar");

    // Enter sets the alarm shown: the window hides and a record is written.
    SetSecondsWithTheKeyboard(*window, 8);
    EXPECT_TRUE(WaitUntilHidden(10s)) << "Return did not press OK";
    EXPECT_EQ(Records(), 1u);

    // The title bar's close button, as the window manager asks it.
    window = OpenBySecondStart();
    ASSERT_TRUE(window);
    Sh("wmctrl -c Alarm");
    EXPECT_TRUE(WaitUntilHidden(10s)) << "the close request did not hide the window";
    EXPECT_FALSE(tindra_->WaitExit(1s)) << "the close request ended the program";
    EXPECT_TRUE(WaitForWindow(tindra_->Pid(), IsTrayIcon, 10s)) << "the tray icon went";
    Shot("wm-2-closed");
    // Away from the spinner, which would take the focus as the window comes up.
    Sh("xdotool mousemove 40 600");

    const auto ringing = WaitForAlarmWindow(30s);
    ASSERT_TRUE(ringing) << "the alarm did not ring after the close";
    Shot("wm-3-ringing-tray-icon");

    // Escape is Cancel: the ring ends and the window hides.
    Sh("xdotool key Escape");
    EXPECT_TRUE(WaitUntilHidden(10s)) << "Escape did not hide the window";
    EXPECT_FALSE(tindra_->WaitExit(500ms));

    ChooseExit(*tindra_, *icon, "wm-4-menu");
    EXPECT_EQ(tindra_->WaitExit(30s), std::optional<int>(0)) << "the tray's Exit ends it";
}

TEST_F(UnderAWindowManager, AMinimisedWindowComesBackOnSetAnAlarmAndOnARing)
{
    const auto icon = Start();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto window = OpenBySecondStart();
    ASSERT_TRUE(window);

    Sh("xdotool windowminimize " + window->id);
    ASSERT_TRUE(WaitUntilHidden(10s)) << "the window manager did not minimise the window";
    // Once openbox has moved the focus off the minimised window: a right click
    // during that move could be lost to it.
    ASSERT_TRUE(WaitUntil(
        [&] { return Sh("xdotool getactivewindow 2>/dev/null") != window->id + "\n"; }, 10s))
        << "the minimised window kept the focus";
    // The menu's first item, "Set An Alarm". Right after the minimise a right
    // click now and then opens no menu under openbox (not understood yet): as
    // a user would, the test clicks again, seconds apart so that the clicks
    // are no double click, and fails if three clicks open nothing.
    std::optional<Geometry> menu;
    for (int click = 1; click <= 3 && !menu; ++click) {
        Click(icon->CentreX(), icon->CentreY(), 3);
        menu = WaitForWindow(
            tindra_->Pid(),
            [](const Geometry& g) { return !IsTrayIcon(g) && g.width < 400 && g.height < 200; },
            5s);
        if (!menu)
            Shot("wm-no-menu-" + std::to_string(click));
    }
    ASSERT_TRUE(menu) << "no menu after three right clicks";
    Click(menu->CentreX(), menu->y + 12, 1);
    window = WaitForAlarmWindow(10s);
    ASSERT_TRUE(window) << "Set An Alarm left the window minimised";
    Shot("wm-5-restored");

    // The sound button's tooltip names the sound; the tray's names what is next.
    Click(window->X(L::Expand), window->Y(L::Expand), 1);
    ASSERT_TRUE(WaitForWindow(
        tindra_->Pid(),
        [&](const Geometry& g) { return g.id == window->id && g.width == L::Client.width(); }, 15s,
        "Alarm"))
        << "the arrow did not widen the window";
    const auto tooltip = [&](const Geometry& g) {
        return g.id != window->id && !IsTrayIcon(g) && g.height < 80;
    };
    Sh("xdotool mousemove " + std::to_string(window->X(L::Sound)) + " " +
       std::to_string(window->Y(L::Sound)));
    EXPECT_TRUE(WaitForWindow(tindra_->Pid(), tooltip, 15s)) << "no tooltip on the sound button";
    Shot("wm-6-sound-tooltip");

    SetSecondsWithTheKeyboard(*window, 9);
    ASSERT_TRUE(WaitUntilHidden(10s));
    Sh("xdotool mousemove " + std::to_string(icon->CentreX()) + " " +
       std::to_string(icon->CentreY()));
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [&](const Geometry& g) { return tooltip(g) && g.id != icon->id; }, 15s))
        << "no tooltip on the tray icon";
    Shot("wm-7-tray-tooltip");

    window = OpenBySecondStart();
    ASSERT_TRUE(window);
    Sh("xdotool windowminimize " + window->id);
    ASSERT_TRUE(WaitUntilHidden(10s));
    EXPECT_TRUE(WaitForAlarmWindow(30s, false)) << "the ring left the window minimised";
    Shot("wm-8-ring-restored");
    ChooseExit(*tindra_, *icon, "wm-9-menu");
    EXPECT_EQ(tindra_->WaitExit(30s), std::optional<int>(0));
}

TEST_F(UnderAWindowManager, TheBalloonCountsDownWhileItShows)
{
    const auto icon = Start();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto window = OpenBySecondStart();
    ASSERT_TRUE(window);
    // Hours 0, minutes 50: an alarm far enough ahead to count down from.
    Sh("xdotool mousemove " + std::to_string(window->X(L::Spinner)) + " " +
       std::to_string(window->Y(L::Spinner)) + " type 0050");
    Sh("xdotool key Return");
    ASSERT_TRUE(WaitUntilHidden(10s));
    // The confirming notice comes and goes; the balloon is what is left to find.
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "no notice confirming the alarm";
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindows(tindra_->Pid(), "Notice").empty(); }, 30s))
        << "the notice did not go";

    Click(icon->CentreX(), icon->CentreY(), 1);
    const auto balloon = WaitForWindow(
        tindra_->Pid(),
        [](const Geometry& g) {
            return g.width > 100 && g.height < 200 &&
                   Sh("xdotool getwindowname " + g.id + " 2>/dev/null") != "Notice\n";
        },
        10s);
    ASSERT_TRUE(balloon) << "no balloon after a click";
    auto picture = [&](const std::string& name) {
        const fs::path file = home_ / (name + ".png");
        // import asks for a click on a window that is gone: only one that shows.
        fs::remove(file);
        if (GeometryOf(balloon->id, ""))
            Sh("timeout 20 import -window " + balloon->id + " '" + file.string() + "' 2>/dev/null");
        return ReadFile(file);
    };
    const std::string first = picture("balloon-1");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string later = picture("balloon-2");
            return !later.empty() && later != first;
        },
        15s))
        << "the seconds left did not change on the balloon";
    Shot("wm-balloon-counting");
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [&](const Geometry& g) { return g.id == balloon->id; }, 10s))
        << "the balloon went instead of counting";
}

} // namespace

namespace {

bool IsMenu(const Geometry& g)
{
    return !IsTrayIcon(g) && g.width < 400 && g.height < 200 && g.height > 30;
}

// The pointer to the icon's centre, then the given xdotool steps there.
void OnIcon(const Geometry& icon, const std::string& steps)
{
    Sh("xdotool mousemove " + std::to_string(icon.CentreX()) + " " +
       std::to_string(icon.CentreY()) + " " + steps);
}

struct TrayMouseRun
{
    const char* name;
    int button;
    int clicks;
    bool opens; // the window opens idle
};

void PrintTo(const TrayMouseRun& c, std::ostream* os)
{
    *os << c.name;
}

class TrayMouseEndToEnd : public EndToEnd, public ::testing::WithParamInterface<TrayMouseRun>
{
};

} // namespace

// The icon in a real XEmbed tray, clicked as a user clicks it: a double click of
// any button opens the window and no menu; a single middle click does nothing
// there (the double click is at hand); a right click opens the menu.
TEST_P(TrayMouseEndToEnd, ClicksOnTheIconInTheTray)
{
    const TrayMouseRun& c = GetParam();
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    OnIcon(*icon, "click --repeat " + std::to_string(c.clicks) + " --delay 80 " +
                      std::to_string(c.button));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, c.opens ? 10s : 1500ms, "Alarm");
    EXPECT_EQ(window.has_value(), c.opens);
    if (c.button == 1)
        return; // the left click's balloon is no menu, but may look like one
    const bool menuWanted = c.button == 3 && c.clicks == 1;
    const auto menu = WaitForWindow(tindra.Pid(), IsMenu, menuWanted ? 10s : 1s);
    EXPECT_EQ(menu.has_value(), menuWanted);
    Shot(std::string("tray-mouse-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(RealTray, TrayMouseEndToEnd,
                         ::testing::Values(TrayMouseRun{"leftDoubleClick", 1, 2, true},
                                           TrayMouseRun{"rightDoubleClick", 3, 2, true},
                                           TrayMouseRun{"middleDoubleClick", 2, 2, true},
                                           TrayMouseRun{"middleClick", 2, 1, false},
                                           TrayMouseRun{"rightClick", 3, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, TheTrayMenuOpensWhenTheRightButtonIsReleased)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    OnIcon(*icon, "mousedown 3");
    EXPECT_FALSE(WaitForWindow(tindra.Pid(), IsMenu, 1s)) << "the menu opened on the press";
    Sh("xdotool mouseup 3");
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsMenu, 10s)) << "no menu on the release";
}

// The window on a desktop with a compositing manager, so that its glass is real:
// the desktop's pattern shows through the tinted glass, under the glass headings
// and arrows too. At one and at two device pixels a point.
TEST_F(EndToEnd, TheWindowsGlassOnACompositingDesktop)
{
    MakeAlarmFile();
    OwnDisplay display("1600x900");
    ASSERT_FALSE(display.Name().empty()) << "no X server of our own";
    const std::vector<std::string> on{"DISPLAY=" + display.Name()};
    Process compositor({"xcompmgr"}, on);
    // A checkered picture over the whole desktop, so that what shows through the
    // glass is plain to see.
    const std::string desktop = (home_ / "desktop.png").string();
    Sh("convert -size 1600x900 pattern:checkerboard -level-colors '#204880,#e8c040' '" + desktop +
       "'");
    Process picture({"display", "-geometry", "+0+0", desktop}, on);
    Process trayer(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"},
        on);
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        std::vector<std::string> env = on;
        env.push_back("QT_SCALE_FACTOR=" + std::to_string(ratio));
        auto program = StartTindra(home_, env);
        Process& tindra = *program;
        const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 30s, "", display.Name());
        ASSERT_TRUE(icon) << "no tray icon appeared";
        // A second start opens the first one's window.
        EXPECT_EQ(StartTindra(home_, env)->WaitExit(30s), std::optional<int>(0));
        const auto window = WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Alarm", display.Name());
        ASSERT_TRUE(window) << "the window did not open";
        // Along one row of bare glass the plaid beneath shows as alternating colours;
        // a window of opaque tint would show one colour all along it. The
        // compositor paints after the window: until it has, the row is one colour.
        const fs::path screen = home_ / "screen.png";
        const auto coloursAlongTheRow = [&] {
            TakeShot(screen, display.Name());
            return std::atoi(Sh("convert '" + screen.string() + "' -crop " +
                                std::to_string(64 * ratio) + "x1+" +
                                std::to_string(window->x + 4 * ratio) + "+" +
                                std::to_string(window->y + window->height - 4 * ratio) +
                                " -unique-colors txt:- | grep -c '^[0-9]'")
                                 .c_str());
        };
        EXPECT_TRUE(WaitUntil([&] { return coloursAlongTheRow() >= 2; }, 30s))
            << "no desktop seen through the glass";
        Shot("glass-on-compositor-" + std::to_string(ratio) + "x", display.Name());
        tindra.Kill();
    }
}

namespace {

// The wake helper the program started: its child named tindra-wake.
pid_t WakeHelperOf(pid_t program)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = ReadFile(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || stat.find("(tindra-wake)") == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == program && state != 'Z')
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
    }
    return 0;
}

// Gone, or a zombie nobody reaped yet.
bool Gone(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || stat.substr(close + 2, 1) == "Z";
}

// What the helper's timer holds: its clock and the time left (0: disarmed).
struct WakeTimer
{
    int clock = -1;
    std::int64_t remainingMs = -1;
};
std::optional<WakeTimer> TimerOf(pid_t helper)
{
    const fs::path proc = "/proc/" + std::to_string(helper);
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator(proc / "fd", ec)) {
        if (fs::read_symlink(fd.path(), ec).string() != "anon_inode:[timerfd]")
            continue;
        const std::string info = ReadFile(proc / "fdinfo" / fd.path().filename());
        WakeTimer t;
        long long sec = 0, nsec = 0;
        const auto clock = info.find("clockid:");
        const auto value = info.find("it_value: (");
        if (clock == std::string::npos || value == std::string::npos ||
            std::sscanf(info.c_str() + value, "it_value: (%lld, %lld)", &sec, &nsec) != 2)
            return std::nullopt;
        t.clock = std::atoi(info.c_str() + clock + 8);
        t.remainingMs = sec * 1000 + nsec / 1'000'000;
        return t;
    }
    return std::nullopt;
}

// How the session's end reaches the program, and what its helper does then.
struct SessionEnding
{
    const char* name;
    int signal;
    bool helperStopped;
    bool ringing; // an alarm rings, its window on the screen
};

void PrintTo(const SessionEnding& e, std::ostream* os)
{
    *os << e.name;
}

class SessionEndToEnd : public AlarmsEndToEnd, public ::testing::WithParamInterface<SessionEnding>
{
protected:
    // The build's program folder copied, with a stand-in beside it where the
    // helper goes: it says it holds its timer and reads its input to the end,
    // as the real one does, but needs no capability.
    fs::path ProgramBesideAStandIn() const
    {
        const fs::path folder = home_ / "program";
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fs::path(TINDRA_PROGRAM).parent_path()))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), folder / entry.path().filename());
        const fs::path helper = folder / tindra::WakeHelperFileName;
        fs::remove(helper);
        std::ofstream(helper) << "#!/bin/sh\necho ready\nwhile read -r line; do :; done\n";
        fs::permissions(helper, fs::perms::owner_all);
        return folder / fs::path(TINDRA_PROGRAM).filename();
    }
};

// The session's end (SIGTERM, SIGHUP) closes the program as Exit does: the
// settings written, and the program and its helper gone, a stopped helper too.
TEST_P(SessionEndToEnd, ClosesAsExitDoes)
{
    const SessionEnding& ending = GetParam();
    AddAlarm(ending.ringing ? 4 : 3600, "Now");
    auto program = StartTindra(home_, {}, {}, ProgramBesideAStandIn().string());
    ASSERT_TRUE(WaitForWindow(program->Pid(), IsTrayIcon, 15s));
    if (ending.ringing) {
        // Widened: the ring has settled in the event loop.
        ASSERT_TRUE(WaitForWindow(
            program->Pid(), [](const Geometry& g) { return g.width == L::Client.width(); }, 20s,
            "Alarm - Now"))
            << "the alarm did not ring";
    }
    ASSERT_TRUE(WaitUntil([&] { return WakeHelperOf(program->Pid()) > 0; }, 10s))
        << "the helper did not start";
    const pid_t helper = WakeHelperOf(program->Pid());
    ASSERT_FALSE(fs::exists(data_ / tindra::SettingsFileName)) << "written before the end";
    if (ending.helperStopped) {
        ASSERT_EQ(::kill(helper, SIGSTOP), 0);
    }

    const auto sent = Clock::now();
    ASSERT_EQ(::kill(program->Pid(), ending.signal), 0);
    EXPECT_EQ(program->WaitExit(10s), std::optional<int>(0)) << "not a close of its own";
    EXPECT_TRUE(WaitUntil([&] { return Gone(helper); }, 10s)) << "the helper outlived the program";
    std::printf(
        "Gone %lld ms after the signal\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count()));
    EXPECT_NE(
        ReadFile(data_ / tindra::SettingsFileName).find(tindra::DefaultAlarmKey + std::string("=")),
        std::string::npos)
        << "the settings were not written";
    if (ending.helperStopped && !Gone(helper))
        ::kill(helper, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(RealProgram, SessionEndToEnd,
                         ::testing::Values(SessionEnding{"Term", SIGTERM, false, false},
                                           SessionEnding{"TermHelperStopped", SIGTERM, true, false},
                                           SessionEnding{"HupHelperStopped", SIGHUP, true, false},
                                           SessionEnding{"TermRinging", SIGTERM, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class WakeEndToEnd : public AlarmsEndToEnd
{
protected:
    void SetUp() override
    {
        AlarmsEndToEnd::SetUp();
        if (!IsSkipped() && ::geteuid() != 0)
            GTEST_SKIP() << "the helper in the build tree has no capability; run as root";
    }
    // Until the program's helper holds an alarm timer at about this moment
    // (none: disarmed).
    using Instant = std::chrono::system_clock::time_point;
    bool HelperHolds(pid_t program, std::optional<Instant> at) const
    {
        return WaitUntil(
            [&] {
                const pid_t helper = WakeHelperOf(program);
                const auto timer = helper ? TimerOf(helper) : std::nullopt;
                if (!timer || timer->clock != 8)
                    return false;
                if (!at)
                    return timer->remainingMs == 0;
                const auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                        *at - std::chrono::system_clock::now())
                                        .count();
                // Allow for the time the steps take on a busy machine.
                return timer->remainingMs > 0 && std::abs(timer->remainingMs - leftMs) < 5000;
            },
            15s);
    }
};

} // namespace

TEST_F(WakeEndToEnd, TheHelperHoldsTheNextAlarmLessTheLeadAndEndsWithTheProgram)
{
    const auto now = [] { return std::chrono::system_clock::now(); };
    const auto sooner = now() + 3600s - 30s; // the alarm less the lead
    AddAlarm(3600, "Sooner");
    AddAlarm(7200, "Later");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(HelperHolds(tindra.Pid(), sooner)) << "the first alarm less 30 s";
    const auto [code, said] = Companion(home_, {"wake"});
    EXPECT_EQ(code, 0) << said;
    EXPECT_NE(said.find("Tindra wakes the computer at "), std::string::npos) << said;

    // An alarm set with the window, twenty seconds ahead: within the lead the
    // computer wakes at its own moment.
    auto second = StartTindra(home_);
    ASSERT_EQ(second->WaitExit(10s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm");
    ASSERT_TRUE(window) << "the window did not open";
    Sh("xdotool mousemove " + std::to_string(window->x + 16 + 167) + " " +
       std::to_string(window->y + 30 + 61) + " click --repeat 20 --delay 50 5");
    Click(window->x + 125 + 37, window->y + 168 + 13, 1); // OK
    ASSERT_TRUE(HelperHolds(tindra.Pid(), now() + 20s)) << "the window's alarm";

    // Snoozed for two minutes once it rings: the snooze less the lead.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Companion(home_, {"snooze", "--minutes", "2"}).code == 0;
        },
        60s))
        << "it did not ring";
    ASSERT_TRUE(HelperHolds(tindra.Pid(), now() + 120s - 30s)) << "the snooze less 30 s";

    // Removed in "Tindra Alarms" (the snooze comes first there): the next one.
    // The snooze's notice is gone first, so that it is not taken for the menu.
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindows(tindra.Pid(), "Notice").empty(); }, 15s));
    ASSERT_TRUE(ShowAlarms(tindra, *icon));
    Keys("Delete");
    ASSERT_TRUE(HelperHolds(tindra.Pid(), sooner)) << "back to the first alarm";
    // The rest removed: disarmed.
    Keys("Delete Delete Escape");
    ASSERT_TRUE(HelperHolds(tindra.Pid(), std::nullopt)) << "nothing left, yet armed";
    const auto [noCode, noAlarm] = Companion(home_, {"wake"});
    EXPECT_EQ(noCode, 1);
    EXPECT_NE(noAlarm.find("no alarm is set"), std::string::npos) << noAlarm;

    // Exit: the helper goes with the program.
    const pid_t helper = WakeHelperOf(tindra.Pid());
    ASSERT_GT(helper, 0);
    ChooseExit(tindra, *icon, "wake-exit-menu");
    ASSERT_EQ(tindra.WaitExit(10s), std::optional<int>(0));
    EXPECT_TRUE(WaitUntil([&] { return Gone(helper); }, 1s)) << "the helper outlived Exit";

    // Killed outright: its input ends, and so does the helper.
    auto again = StartTindra(home_);
    ASSERT_TRUE(WaitForWindow(again->Pid(), IsTrayIcon, 15s));
    ASSERT_TRUE(WaitUntil([&] { return WakeHelperOf(again->Pid()) > 0; }, 10s));
    const pid_t orphan = WakeHelperOf(again->Pid());
    again->Kill();
    EXPECT_TRUE(WaitUntil([&] { return Gone(orphan); }, 1s)) << "the helper outlived kill -9";
}
