// The real program under a virtual X server with a tray host, driven as a user
// would: the tray icon, its balloon, a second start, the menu's Exit.
// Screenshots of each step are kept as artefacts.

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
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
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
std::unique_ptr<Process> StartTindra(const fs::path& home, std::vector<std::string> env = {})
{
    env.push_back("HOME=" + home.string());
    env.push_back("TMPDIR=" + (home / "tmp").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    return std::make_unique<Process>(std::vector<std::string>{TINDRA_PROGRAM}, env);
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
    // Right click on the icon, then the menu's last item.
    static void ChooseExit(const Process& tindra, const Geometry& icon, const std::string& shot)
    {
        Click(icon.CentreX(), icon.CentreY(), 3);
        const auto menu = WaitForWindow(
            tindra.Pid(),
            [&](const Geometry& g) {
                return !IsTrayIcon(g) && g.width < 400 && g.height < 120 && g.height > 30;
            },
            5s);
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
