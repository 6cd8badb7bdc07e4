// The real program under a virtual X server with a tray host, driven as a user
// would: the tray icon, its balloon, a second start, the menu's Exit.
// Screenshots of each step are kept as artefacts.

#include "AlarmFile.h"
#include "AlarmList.h"
#include "AlarmRecord.h"
#include "Clock.h"
#include "HandledMark.h"
#include "TDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Sh(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

struct Geometry
{
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

// on: a "DISPLAY=..." prefix for another display, or empty.
std::optional<Geometry> GeometryOf(const std::string& id, const std::string& on)
{
    if (Sh(on + "xwininfo -id " + id + " 2>/dev/null").find("IsViewable") == std::string::npos)
        return std::nullopt;
    std::istringstream in(Sh(on + "xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
    Geometry g{id};
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

// The program's windows that are on the screen now, those with the given title only when one is
// given.
std::vector<Geometry> VisibleWindows(pid_t pid, const std::string& name = "",
                                     const std::string& display = "")
{
    std::vector<Geometry> result;
    const std::string on = display.empty() ? "" : "DISPLAY=" + display + " ";
    std::istringstream ids(Sh(on + "xdotool search --pid " + std::to_string(pid) + " 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        if (!name.empty() && Sh(on + "xdotool getwindowname " + id + " 2>/dev/null") != name + "\n")
            continue;
        if (auto g = GeometryOf(id, on))
            result.push_back(*g);
    }
    return result;
}

template <class Pred>
std::optional<Geometry> WaitForWindow(pid_t pid, Pred pred, std::chrono::milliseconds timeout,
                                      const std::string& name = "", const std::string& display = "")
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        for (const Geometry& g : VisibleWindows(pid, name, display))
            if (pred(g))
                return g;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// The tray icon shows before the program has read its files; the handled mark
// is written once start-up has read the settings and scanned the alarms.
bool WaitForFile(const fs::path& file, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool IsTrayIcon(const Geometry& g)
{
    return g.width <= 64 && g.height <= 64 && g.width > 4;
}

// A process this test started and ends: killed when still running at the end.
class Process
{
public:
    // env: the variables the child gets, besides those kept from ours.
    Process(std::vector<std::string> argv, std::vector<std::string> env, int stdoutFd = -1)
    {
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('='));
            const bool kept = name == "DISPLAY" || name == "XDG_RUNTIME_DIR" || name == "PATH" ||
                              name == "XAUTHORITY" || name.rfind("PULSE_", 0) == 0;
            const bool overridden = std::any_of(env.begin(), env.end(), [&](const std::string& o) {
                return o.rfind(name + "=", 0) == 0;
            });
            if (kept && !overridden)
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        if (stdoutFd >= 0)
            ::posix_spawn_file_actions_adddup2(&actions, stdoutFd, 3);
        started_ = Clock::now();
        if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (pid_ > 0 && !exited_)
            Kill();
    }
    pid_t Pid() const { return pid_; }
    Clock::time_point Started() const { return started_; }

    // The exit code, or nothing when it still runs after timeout.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    void Kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        exited_ = true;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    Clock::time_point started_;
};

// The program with a home of its own (documents, settings, lock and channel).
// A variable given in env wins over the home's own; runAs goes before the program.
std::unique_ptr<Process> StartTindra(const fs::path& home, std::vector<std::string> env = {},
                                     std::vector<std::string> runAs = {})
{
    for (const std::string& own : {"HOME=" + home.string(), "TMPDIR=" + (home / "tmp").string(),
                                   "XDG_RUNTIME_DIR=" + (home / "run").string(),
                                   "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                   "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                   std::string("QT_QPA_PLATFORM=xcb")}) {
        const std::string name = own.substr(0, own.find('=') + 1);
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string& v) { return v.rfind(name, 0) == 0; }))
            env.push_back(own);
    }
    runAs.push_back(TINDRA_PROGRAM);
    return std::make_unique<Process>(runAs, env);
}

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0')
            GTEST_SKIP()
                << "No X display: run through scripts/test.sh, which starts Xvfb and a tray host";
        home_ = fs::temp_directory_path() /
                ("tindra-e2e-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "tmp");
        fs::create_directories(home_ / "run");
        fs::permissions(home_ / "run", fs::perms::owner_all);
        fs::create_directories(home_ / ".config");
        // Documents is where Qt looks without user-dirs settings.
        data_ = home_ / "Documents/lumetrix/Tindra";
    }
    void TearDown() override { fs::remove_all(home_); }

    static void Shot(const std::string& name, const std::string& display = "")
    {
        const char* dir = std::getenv("TINDRA_ARTEFACTS");
        const std::string on = display.empty() ? "" : "-display " + display + " ";
        Sh("import " + on + "-window root '" + std::string(dir ? dir : ".") + "/e2e-" + name +
           ".png' 2>/dev/null");
    }
    static void Click(int x, int y, int button)
    {
        Sh("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
           " sleep 0.1 click " + std::to_string(button));
    }
    // Right click on the icon; the menu that opens.
    static std::optional<Geometry> OpenMenu(const Process& tindra, const Geometry& icon)
    {
        Click(icon.CentreX(), icon.CentreY(), 3);
        return WaitForWindow(
            tindra.Pid(),
            [&](const Geometry& g) {
                return !IsTrayIcon(g) && g.width < 400 && g.height < 120 && g.height > 30;
            },
            5s);
    }
    // Right click on the icon, then the menu's last item.
    static void ChooseExit(const Process& tindra, const Geometry& icon, const std::string& shot)
    {
        const auto menu = OpenMenu(tindra, icon);
        ASSERT_TRUE(menu) << "no menu after a right click";
        Shot(shot);
        Click(menu->CentreX(), menu->y + menu->height - 12, 1);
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
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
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
        tindra.Pid(), [](const Geometry& g) { return g.width > 100; }, 5s);
    EXPECT_TRUE(balloon) << "no balloon after a click";
    Shot("2-balloon");
    if (balloon)
        Click(balloon->CentreX(), balloon->CentreY(), 1); // a click on it closes it

    // A second start hands over: it ends, and the first opens its window.
    auto second = StartTindra(home_);
    EXPECT_EQ(second->WaitExit(10s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm");
    EXPECT_TRUE(window) << "the first program's window did not open";
    Shot("3-second-start");
    int icons = 0;
    for (const Geometry& g : VisibleWindows(tindra.Pid()))
        icons += IsTrayIcon(g) ? 1 : 0;
    EXPECT_EQ(icons, 1);

    // The menu's Exit: hide, notice, two seconds, settings written, program ended.
    ChooseExit(tindra, *icon, "4-menu");
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(fs::exists(data_ / "Tindra.ini")) << "written only by the close after the wait";
    Shot("5-exiting");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "Exit hides the window first";
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 1s, "Notice"))
        << "no notice while exiting";
    EXPECT_EQ(tindra.WaitExit(10s), std::optional<int>(0));
    EXPECT_EQ(ReadFile(data_ / "Tindra.ini"), DefaultSettings());
}

TEST_F(EndToEnd, SettingsThatCannotBeWrittenShowTheErrorBoxAndTheProgramRunsOn)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon);
    // Once the settings are read: this is about writing them, not reading them.
    ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    fs::create_directory(data_ / "Tindra.ini"); // a folder where the file goes

    ChooseExit(tindra, *icon, "7-menu");
    const auto box = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width > 150; }, 8s, "Tindra");
    ASSERT_TRUE(box) << "no error box";
    Shot("8-error-box");
    EXPECT_FALSE(tindra.WaitExit(500ms)) << "the program runs on";
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 1s)) << "its icon stays";

    // Its one button, "OK", sits in the bottom right corner.
    Click(box->x + box->width - 50, box->y + box->height - 24, 1);
    auto boxShown = [&] {
        for (const Geometry& g : VisibleWindows(tindra.Pid(), "Tindra"))
            if (g.id == box->id)
                return true;
        return false;
    };
    const auto end = Clock::now() + 3s;
    while (Clock::now() < end && boxShown())
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(boxShown()) << "OK closes the error box";
    fs::remove(data_ / "Tindra.ini");
    ChooseExit(tindra, *icon, "9-menu-again");
    EXPECT_EQ(tindra.WaitExit(10s), std::optional<int>(0));
    EXPECT_EQ(ReadFile(data_ / "Tindra.ini"), DefaultSettings());
}

// A display of our own, with no tray host until the test starts one.
class OwnDisplay
{
public:
    explicit OwnDisplay(const std::string& size = "1024x768")
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        server_ = std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", "3",
                                                                     "-screen", "0", size + "x24",
                                                                     "-nolisten", "tcp"},
                                            std::vector<std::string>{}, fds[1]);
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return;
        name_ = ":" + number;
        for (int i = 0;
             i < 100 &&
             std::system(("xdpyinfo -display " + name_ + " >/dev/null 2>&1").c_str()) != 0;
             ++i)
            std::this_thread::sleep_for(50ms);
    }
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<Process> server_;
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
        tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm", display.Name()))
        << "the window is not reachable";
    Shot("10-no-tray", display.Name());

    Process trayer(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"},
        {"DISPLAY=" + display.Name()});
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s, "", display.Name()))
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

// Loudness of the audio server's output, recorded from its monitor, in 20 ms frames.
class Listener
{
public:
    explicit Listener(fs::path file) : file_(std::move(file))
    {
        pid_ = std::atoi(
            Sh("parecord --raw --format=s16le --rate=22050 --channels=1 -d @DEFAULT_MONITOR@ '" +
               file_.string() + "' >/dev/null 2>&1 & echo $!")
                .c_str());
    }
    ~Listener() { Stop(); }
    void Stop()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
        pid_ = -1;
    }
    // Loud frames (RMS above a whisper) from `from` seconds on.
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

private:
    fs::path file_;
    int pid_ = -1;
};

bool AudioServer()
{
    return Sh("pactl info >/dev/null 2>&1 && echo yes") == "yes\n";
}

} // namespace

// As a user would: open the window, widen it, wheel the seconds up, type a
// message, OK (which ends the message entry first); the alarm rings with the message in the caption
// and its sound going on until the play/stop button stops it; then Exit.
TEST_F(EndToEnd, AnIntervalSetThroughTheWindowRingsUntilStopped)
{
    MakeAlarmFile();
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon) << "no tray icon appeared";

    auto second = StartTindra(home_);
    ASSERT_EQ(second->WaitExit(10s), std::optional<int>(0));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm");
    ASSERT_TRUE(window) << "the window did not open";
    const int x = window->x, y = window->y;

    Click(x + 219 + 8, y + 66 + 27, 1); // Expand
    std::this_thread::sleep_for(1500ms);
    // Over the spinner's seconds column: it takes the focus, and each notch of
    // the wheel turns the column one step.
    Sh("xdotool mousemove " + std::to_string(x + 16 + 167) + " " + std::to_string(y + 30 + 61) +
       " sleep 0.3 click 5 sleep 0.1 click 5 sleep 0.1 click 5 sleep 0.3");
    Click(x + 237 + 97, y + 31 + 11, 1); // the message button gives way to the box
    std::this_thread::sleep_for(300ms);
    Sh("xdotool type --delay 50 Tea");
    Shot("ring-1-set");
    Click(x + 125 + 37, y + 168 + 13, 1); // OK
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 1s, "Notice"))
        << "no notice confirming the alarm";

    std::unique_ptr<Listener> listener;
    if (AudioServer())
        listener = std::make_unique<Listener>(home_ / "ring.raw");
    const auto ringing = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 15s, "Alarm - Tea");
    ASSERT_TRUE(ringing) << "no ring with the message in the caption";
    std::this_thread::sleep_for(6000ms); // far longer than the default sound: it must go on
    Shot("ring-2-ringing");
    Click(ringing->x + 102 + 12, ringing->y + 168 + 12, 1); // the play/stop button
    // Long enough that the recorder's last, unflushed second still leaves a
    // stretch of silence to see.
    std::this_thread::sleep_for(3000ms);
    Shot("ring-3-stopped");

    if (listener) {
        listener->Stop();
        std::this_thread::sleep_for(200ms);
        const std::vector<bool> loud = listener->Loud();
        const auto first = std::find(loud.begin(), loud.end(), true);
        ASSERT_NE(first, loud.end()) << "the alarm made no sound";
        // Some 6 s of ringing (20 ms frames): over 4 s heard is past the 3.2 s of the default
        // sound.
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
    } else {
        std::printf("No audio server: the sound itself was not checked\n");
    }
    EXPECT_FALSE(VisibleWindows(tindra.Pid(), "Alarm").empty())
        << "stopping leaves the window open";

    ChooseExit(tindra, *icon, "ring-4-menu");
    EXPECT_EQ(tindra.WaitExit(10s), std::optional<int>(0));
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
        EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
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
    static std::optional<Geometry> Rings(const Process& tindra, const std::string& message)
    {
        return WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 40s, "Alarm - " + message);
    }
};

// Stopping one ring with the play/stop button and leaving the window open, as
// users do, keeps every later alarm armed.
TEST_F(BadData, AStoppedRingWithTheWindowLeftOpenLetsTheNextAlarmRingOnTime)
{
    WriteAlarms({Alarm(In(8s), "First"), Alarm(In(30s), "Second")});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
    const auto first = Rings(tindra, "First");
    ASSERT_TRUE(first) << "the first alarm did not ring";
    std::this_thread::sleep_for(1500ms);
    Click(first->x + 102 + 12, first->y + 168 + 12, 1); // the play/stop button
    std::this_thread::sleep_for(500ms);
    Shot("stopped-1-window-left-open");
    ASSERT_FALSE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "stopping hid the window";

    const auto second = Rings(tindra, "Second");
    ASSERT_TRUE(second) << "the second alarm did not ring after the first was stopped";
    Shot("stopped-2-next-rings");
    tindra.Kill();
}

TEST_F(BadData, AnUnplayableSoundRingsWithTheStandInSound)
{
    const fs::path sound = home_ / "x.wav";
    std::ofstream(sound) << "this is text, not a sound\n";
    WriteAlarms({Alarm(In(12s), "Broken", sound.string())});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 10s, "Notice"))
        << "nothing said about the sound";
    Shot("bad-unplayable-notice");

    std::unique_ptr<Listener> listener;
    if (AudioServer())
        listener = std::make_unique<Listener>(home_ / "ring.raw");
    ASSERT_TRUE(Rings(tindra, "Broken")) << "the alarm did not ring";
    std::this_thread::sleep_for(3000ms);
    Shot("bad-unplayable-ringing");
    if (listener) {
        listener->Stop();
        std::this_thread::sleep_for(200ms);
        const std::vector<bool> loud = listener->Loud();
        EXPECT_GT(std::count(loud.begin(), loud.end(), true), 50)
            << "the stand-in sound was not heard";
    } else {
        std::printf("No audio server: the sound itself was not checked\n");
    }
}

TEST_F(BadData, ADamagedFirstRecordLetsTheValidAlarmAfterItRing)
{
    WriteAlarms(
        {Alarm(std::numeric_limits<double>::quiet_NaN(), "Damaged"), Alarm(In(8s), "Valid")});
    auto program = StartTindra(home_);
    Process& tindra = *program;
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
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
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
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

// The companion, for the same account and home as the program; its output
// and exit code.
std::string Companion(const fs::path& home, const std::string& args, const std::string& runAs = "")
{
    return Sh(runAs + " env HOME='" + home.string() + "' XDG_RUNTIME_DIR='" +
              (home / "run").string() + "' '" TINDRA_ALARMS "' " + args +
              " 2>&1; echo \"exit $?\"");
}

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
    const std::string first = Companion(home_, "snooze");
    ASSERT_NE(first.find("exit 0"), std::string::npos) << first;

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
    const std::string snooze = Companion(home_, "snooze");
    EXPECT_NE(snooze.find("Snoozed: the alarm rings again at"), std::string::npos) << snooze;
    EXPECT_NE(snooze.find("exit 0"), std::string::npos) << snooze;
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

    std::string runAs;
    for (const std::string& part : asNobody)
        runAs += part + " ";
    const std::string snooze = Companion(home_, "snooze", runAs);
    EXPECT_NE(snooze.find("could not snooze the alarm, which rings on"), std::string::npos)
        << snooze;
    EXPECT_NE(snooze.find("Permission denied"), std::string::npos) << snooze;
    EXPECT_NE(snooze.find("exit 1"), std::string::npos) << snooze;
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

std::vector<std::string> MessagesIn(const fs::path& file)
{
    std::vector<std::string> out;
    for (const tindra::TAlarms& r : tindra::ReadAlarmFile(file.string()))
        out.push_back(r.Message);
    return out;
}

void Keys(const std::string& keys)
{
    Sh("xdotool key --delay 150 " + keys);
    std::this_thread::sleep_for(400ms);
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
        // Set An Alarm, Show Alarms, a separator and Exit: the second item
        // spans about a third to a half of the way down.
        Click(menu->CentreX(), menu->y + menu->height * 45 / 100, 1);
        return WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Tindra Alarms");
    }
};

TEST_F(AlarmsEndToEnd, ShowAlarmsDeleteTheSecondUndoAndDeleteAgainWithTheKeyboard)
{
    AddAlarm(3 * 3600, "Third");
    AddAlarm(3600, "First");
    AddAlarm(2 * 3600, "Second");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon);
    const auto list = ShowAlarms(tindra, *icon);
    ASSERT_TRUE(list) << "no \"Tindra Alarms\" window from the menu";
    Shot("alarms-2-list");

    Keys("Down Delete");
    EXPECT_EQ(MessagesIn(data_ / "Alarms.alm"), (std::vector<std::string>{"Third", "First"}));
    Shot("alarms-3-deleted");
    Keys("ctrl+z");
    EXPECT_EQ(MessagesIn(data_ / "Alarms.alm"),
              (std::vector<std::string>{"Third", "First", "Second"}));
    Keys("Home Down Delete");
    EXPECT_EQ(MessagesIn(data_ / "Alarms.alm"), (std::vector<std::string>{"Third", "First"}));
    Keys("Escape");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Tindra Alarms").empty()) << "Escape closes it";
    ChooseExit(tindra, *icon, "alarms-4-menu");
    EXPECT_EQ(tindra.WaitExit(10s), std::optional<int>(0));
}

TEST_F(AlarmsEndToEnd, AnAlarmRemovedWhileArmedDoesNotRing)
{
    AddAlarm(20, "Doomed");
    AddAlarm(3600, "Later");
    auto program = StartTindra(home_);
    Process& tindra = *program;
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(ShowAlarms(tindra, *icon));
    Keys("Delete Escape"); // the first alarm is chosen when the list opens
    EXPECT_EQ(MessagesIn(data_ / "Alarms.alm"), (std::vector<std::string>{"Later"}));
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
    ASSERT_TRUE(WaitForWindow(tindra.Pid(), IsTrayIcon, 15s));
    const auto ringing = WaitForWindow(
        tindra.Pid(), [](const Geometry& g) { return g.width >= 550; }, 30s, "Alarm - Nap");
    ASSERT_TRUE(ringing) << "no ring, widened with its message";
    std::this_thread::sleep_for(500ms);
    Shot("snooze-1-ringing");
    Click(ringing->x + 283 + 75, ringing->y + 168 + 13, 1); // Snooze
    const auto snoozed = Clock::now();
    EXPECT_TRUE(WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 2s, "Notice"))
        << "no notice";
    Shot("snooze-2-notice");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm - Nap").empty()) << "the ring goes on";
    EXPECT_EQ(MessagesIn(data_ / "Alarms.alm"), (std::vector<std::string>{"Nap", "Nap"}));

    const auto again = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, 80s, "Alarm - Nap");
    ASSERT_TRUE(again) << "the snoozed alarm did not ring again";
    EXPECT_GE(Clock::now() - snoozed, 55s) << "rang again before the snooze time";
    Shot("snooze-3-rings-again");
}

TEST_F(AlarmsEndToEnd, AnAlarmDueWhileTheProgramWasNotRunningIsListedAtTheNextStart)
{
    MakeAlarmFile();
    {
        auto program = StartTindra(home_);
        const auto icon = WaitForWindow(program->Pid(), IsTrayIcon, 15s);
        ASSERT_TRUE(icon);
        AddAlarm(8, "While away"); // added behind its back; it exits before the moment
        ChooseExit(*program, *icon, "missed-1-exit");
        ASSERT_EQ(program->WaitExit(10s), std::optional<int>(0));
    }
    std::this_thread::sleep_for(8s);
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
        wm_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable",
                                                                 "--config-file",
                                                                 "/etc/xdg/openbox/rc.xml"},
                                        std::vector<std::string>{"HOME=" + home_.string()});
        const auto end = Clock::now() + 10s;
        while (Clock::now() < end &&
               Sh("wmctrl -m 2>/dev/null").find("Openbox") == std::string::npos)
            std::this_thread::sleep_for(50ms);
        ASSERT_NE(Sh("wmctrl -m 2>/dev/null").find("Openbox"), std::string::npos)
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
        return WaitForWindow(tindra_->Pid(), IsTrayIcon, 15s);
    }
    // A second start hands over: the first program shows its window.
    std::optional<Geometry> OpenBySecondStart()
    {
        auto second = StartTindra(home_);
        EXPECT_EQ(second->WaitExit(10s), std::optional<int>(0));
        return WaitForAlarmWindow(5s);
    }
    // The window's client area where it is on the screen: the window manager's
    // frame puts it below the title bar, which xdotool's geometry leaves out.
    std::optional<Geometry> WaitForAlarmWindow(std::chrono::milliseconds timeout,
                                               const std::string& title = "Alarm")
    {
        auto window = WaitForWindow(
            tindra_->Pid(), [](const Geometry&) { return true; }, timeout, title);
        if (!window)
            return window;
        std::istringstream in(Sh("xwininfo -id " + window->id));
        std::string line;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            if (line.find("Absolute upper-left X") != std::string::npos)
                window->x = std::atoi(line.c_str() + colon + 1);
            else if (line.find("Absolute upper-left Y") != std::string::npos)
                window->y = std::atoi(line.c_str() + colon + 1);
        }
        return window;
    }
    bool WaitUntilHidden(std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            if (VisibleWindows(tindra_->Pid(), "Alarm").empty())
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    // An interval typed into the spinner and set with Return.
    void SetSecondsWithTheKeyboard(const Geometry& window, int seconds)
    {
        // The pointer over the spinner gives it the focus; the digits fill
        // hours, minutes and seconds.
        Sh("xdotool mousemove " + std::to_string(window.x + 16 + 100) + " " +
           std::to_string(window.y + 30 + 61) + " sleep 0.3 type --delay 80 0000" +
           std::to_string(seconds));
        std::this_thread::sleep_for(300ms);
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
    EXPECT_TRUE(WaitUntilHidden(3s)) << "Return did not press OK";
    EXPECT_EQ(Records(), 1u);

    // The title bar's close button, as the window manager asks it.
    window = OpenBySecondStart();
    ASSERT_TRUE(window);
    Sh("wmctrl -c Alarm");
    EXPECT_TRUE(WaitUntilHidden(3s)) << "the close request did not hide the window";
    EXPECT_FALSE(tindra_->WaitExit(1s)) << "the close request ended the program";
    EXPECT_TRUE(WaitForWindow(tindra_->Pid(), IsTrayIcon, 1s)) << "the tray icon went";
    Shot("wm-2-closed");
    // Away from the spinner, which would take the focus as the window comes up.
    Sh("xdotool mousemove 40 600");

    const auto ringing = WaitForAlarmWindow(15s);
    ASSERT_TRUE(ringing) << "the alarm did not ring after the close";
    std::this_thread::sleep_for(1500ms);
    Shot("wm-3-ringing-tray-icon");

    // Escape is Cancel: the ring ends and the window hides.
    Sh("xdotool key Escape");
    EXPECT_TRUE(WaitUntilHidden(3s)) << "Escape did not hide the window";
    EXPECT_FALSE(tindra_->WaitExit(500ms));

    ChooseExit(*tindra_, *icon, "wm-4-menu");
    EXPECT_EQ(tindra_->WaitExit(10s), std::optional<int>(0)) << "the tray's Exit ends it";
}

TEST_F(UnderAWindowManager, AMinimisedWindowComesBackOnSetAnAlarmAndOnARing)
{
    const auto icon = Start();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto window = OpenBySecondStart();
    ASSERT_TRUE(window);

    Sh("xdotool windowminimize " + window->id);
    ASSERT_TRUE(WaitUntilHidden(3s)) << "the window manager did not minimise the window";
    // The menu's first item, "Set An Alarm".
    Click(icon->CentreX(), icon->CentreY(), 3);
    const auto menu = WaitForWindow(
        tindra_->Pid(),
        [](const Geometry& g) { return !IsTrayIcon(g) && g.width < 400 && g.height < 120; }, 5s);
    ASSERT_TRUE(menu) << "no menu";
    Click(menu->CentreX(), menu->y + 12, 1);
    window = WaitForAlarmWindow(5s);
    ASSERT_TRUE(window) << "Set An Alarm left the window minimised";
    Shot("wm-5-restored");

    // The sound button's tooltip names the sound; the tray's names what is next.
    Click(window->x + 219 + 8, window->y + 66 + 27, 1); // Expand
    std::this_thread::sleep_for(1500ms);
    Sh("xdotool mousemove " + std::to_string(window->x + 283 + 75) + " " +
       std::to_string(window->y + 130 + 11) + " sleep 2");
    Shot("wm-6-sound-tooltip");

    SetSecondsWithTheKeyboard(*window, 9);
    ASSERT_TRUE(WaitUntilHidden(3s));
    Sh("xdotool mousemove " + std::to_string(icon->CentreX()) + " " +
       std::to_string(icon->CentreY()) + " sleep 2");
    Shot("wm-7-tray-tooltip");

    window = OpenBySecondStart();
    ASSERT_TRUE(window);
    Sh("xdotool windowminimize " + window->id);
    ASSERT_TRUE(WaitUntilHidden(3s));
    EXPECT_TRUE(WaitForAlarmWindow(15s)) << "the ring left the window minimised";
    Shot("wm-8-ring-restored");
    ChooseExit(*tindra_, *icon, "wm-9-menu");
    EXPECT_EQ(tindra_->WaitExit(10s), std::optional<int>(0));
}

TEST_F(UnderAWindowManager, TheBalloonCountsDownWhileItShows)
{
    const auto icon = Start();
    ASSERT_TRUE(icon) << "no tray icon appeared";
    auto window = OpenBySecondStart();
    ASSERT_TRUE(window);
    // Hours 0, minutes 50: an alarm far enough ahead to count down from.
    Sh("xdotool mousemove " + std::to_string(window->x + 116) + " " +
       std::to_string(window->y + 91) + " sleep 0.3 type --delay 80 0050");
    Sh("xdotool sleep 0.3 key Return");
    ASSERT_TRUE(WaitUntilHidden(3s));
    std::this_thread::sleep_for(4500ms); // the confirming notice goes

    Click(icon->CentreX(), icon->CentreY(), 1);
    const auto balloon = WaitForWindow(
        tindra_->Pid(),
        [](const Geometry& g) {
            return g.width > 100 && g.height < 200 &&
                   Sh("xdotool getwindowname " + g.id + " 2>/dev/null") != "Notice\n";
        },
        5s);
    ASSERT_TRUE(balloon) << "no balloon after a click";
    auto picture = [&](const std::string& name) {
        const fs::path file = home_ / (name + ".png");
        Sh("import -window " + balloon->id + " '" + file.string() + "' 2>/dev/null");
        return ReadFile(file);
    };
    const std::string first = picture("balloon-1");
    std::this_thread::sleep_for(2200ms);
    const std::string later = picture("balloon-2");
    Shot("wm-balloon-counting");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, later) << "the seconds left did not change on the balloon";
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [&](const Geometry& g) { return g.id == balloon->id; }, 1s))
        << "the balloon went instead of counting";
}

} // namespace

namespace {

bool IsMenu(const Geometry& g)
{
    return !IsTrayIcon(g) && g.width < 400 && g.height < 120 && g.height > 30;
}

// The pointer to the icon's centre, then the given xdotool steps there.
void OnIcon(const Geometry& icon, const std::string& steps)
{
    Sh("xdotool mousemove " + std::to_string(icon.CentreX()) + " " +
       std::to_string(icon.CentreY()) + " sleep 0.2 " + steps);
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
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    OnIcon(*icon, "click --repeat " + std::to_string(c.clicks) + " --delay 80 " +
                      std::to_string(c.button));
    const auto window = WaitForWindow(
        tindra.Pid(), [](const Geometry&) { return true; }, c.opens ? 5s : 1500ms, "Alarm");
    EXPECT_EQ(window.has_value(), c.opens);
    if (c.button == 1)
        return; // the left click's balloon is no menu, but may look like one
    const bool menuWanted = c.button == 3 && c.clicks == 1;
    const auto menu = WaitForWindow(tindra.Pid(), IsMenu, menuWanted ? 5s : 1s);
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
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    OnIcon(*icon, "mousedown 3");
    EXPECT_FALSE(WaitForWindow(tindra.Pid(), IsMenu, 1s)) << "the menu opened on the press";
    Sh("xdotool mouseup 3");
    EXPECT_TRUE(WaitForWindow(tindra.Pid(), IsMenu, 5s)) << "no menu on the release";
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
        const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s, "", display.Name());
        ASSERT_TRUE(icon) << "no tray icon appeared";
        // A second start opens the first one's window.
        EXPECT_EQ(StartTindra(home_, env)->WaitExit(10s), std::optional<int>(0));
        const auto window = WaitForWindow(
            tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm", display.Name());
        ASSERT_TRUE(window) << "the window did not open";
        std::this_thread::sleep_for(1500ms); // the compositor paints after the window
        const std::string shot = "glass-on-compositor-" + std::to_string(ratio) + "x";
        Shot(shot, display.Name());

        // Along one row of bare glass the plaid beneath shows as alternating colours;
        // a window of opaque tint would show one colour all along it.
        const std::string row = Sh("convert '" + std::string(std::getenv("TINDRA_ARTEFACTS")) +
                                   "/e2e-" + shot + ".png' -crop " + std::to_string(64 * ratio) +
                                   "x1+" + std::to_string(window->x + 4 * ratio) + "+" +
                                   std::to_string(window->y + window->height - 4 * ratio) +
                                   " -unique-colors txt:- | "
                                   "grep -c '^[0-9]'");
        EXPECT_GE(std::atoi(row.c_str()), 2) << "no desktop seen through the glass";
        tindra.Kill();
    }
}
