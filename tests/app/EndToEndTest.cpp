// The real program under a virtual X server with a tray host, driven as a user
// would: the tray icon, its balloon, a second start, the menu's Exit.
// Screenshots of each step are kept as artefacts.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::optional<Geometry> GeometryOf(const std::string& id)
{
    if (Sh("xwininfo -id " + id + " 2>/dev/null").find("IsViewable") == std::string::npos)
        return std::nullopt;
    std::istringstream in(Sh("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
    Geometry g{id};
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        else if (key == "Y") g.y = value;
        else if (key == "WIDTH") g.width = value;
        else if (key == "HEIGHT") g.height = value;
    }
    return g;
}

// The program's windows that are on the screen now, those with the given title only when one is given.
std::vector<Geometry> VisibleWindows(pid_t pid, const std::string& name = "")
{
    std::vector<Geometry> result;
    std::istringstream ids(Sh("xdotool search --pid " + std::to_string(pid) + " 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        if (!name.empty() && Sh("xdotool getwindowname " + id + " 2>/dev/null") != name + "\n")
            continue;
        if (auto g = GeometryOf(id))
            result.push_back(*g);
    }
    return result;
}

template <class Pred>
std::optional<Geometry> WaitForWindow(pid_t pid, Pred pred, std::chrono::milliseconds timeout,
                                      const std::string& name = "")
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        for (const Geometry& g : VisibleWindows(pid, name))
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

class Program
{
public:
    Program(const fs::path& home)
    {
        std::vector<std::string> env = {
            "HOME=" + home.string(),
            "TMPDIR=" + (home / "tmp").string(),
            "XDG_CONFIG_HOME=" + (home / ".config").string(),
            "XDG_DATA_HOME=" + (home / ".local/share").string(),
            "QT_QPA_PLATFORM=xcb",
        };
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
                v.rfind("PATH=", 0) == 0 || v.rfind("PULSE_", 0) == 0 || v.rfind("XAUTHORITY=", 0) == 0)
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = TINDRA_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        started_ = Clock::now();
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            pid_ = -1;
    }
    ~Program()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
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
            GTEST_SKIP() << "No X display: run through scripts/test.sh, which starts Xvfb and a tray host";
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

    void Shot(const std::string& name)
    {
        const char* dir = std::getenv("TINDRA_ARTEFACTS");
        Sh("import -window root '" + std::string(dir ? dir : ".") + "/e2e-" + name + ".png' 2>/dev/null");
    }
    static void Click(int x, int y, int button)
    {
        Sh("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click " +
           std::to_string(button));
    }

    fs::path home_;
    fs::path data_;
};

TEST_F(EndToEnd, TrayIconBalloonSecondStartAndExitThroughTheMenu)
{
    fs::create_directories(data_);
    std::ofstream(data_ / "Alarms.alm").close(); // no first run: no tips, no window

    Program tindra(home_);
    ASSERT_GT(tindra.Pid(), 0);
    const auto icon = WaitForWindow(tindra.Pid(), IsTrayIcon, 15s);
    ASSERT_TRUE(icon) << "no tray icon appeared";
    const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tindra.Started());
    RecordProperty("StartToTrayIconMs", static_cast<int>(shown.count()));
    Shot("1-tray-icon");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "the window stays hidden at start";

    // A click: the balloon with the countdown.
    Click(icon->CentreX(), icon->CentreY(), 1);
    const auto balloon = WaitForWindow(tindra.Pid(), [](const Geometry& g) { return g.width > 100; }, 5s);
    EXPECT_TRUE(balloon) << "no balloon after a click";
    Shot("2-balloon");
    if (balloon)
        Click(balloon->CentreX(), balloon->CentreY(), 1); // a click on it closes it

    // A second start hands over: it ends, and the first opens its window.
    Program second(home_);
    EXPECT_EQ(second.WaitExit(10s), std::optional<int>(0));
    const auto window = WaitForWindow(tindra.Pid(), [](const Geometry&) { return true; }, 5s, "Alarm");
    EXPECT_TRUE(window) << "the first program's window did not open";
    Shot("3-second-start");
    int icons = 0;
    for (const Geometry& g : VisibleWindows(tindra.Pid()))
        icons += IsTrayIcon(g) ? 1 : 0;
    EXPECT_EQ(icons, 1);

    // The menu's Exit: hide, notice, two seconds, settings written, program ended.
    Click(icon->CentreX(), icon->CentreY(), 3);
    const auto menu = WaitForWindow(
        tindra.Pid(), [&](const Geometry& g) { return !IsTrayIcon(g) && g.width < 400 && g.height < 120 && g.height > 30; },
        5s);
    ASSERT_TRUE(menu) << "no menu after a right click";
    Shot("4-menu");
    Click(menu->CentreX(), menu->y + menu->height - 12, 1);
    std::this_thread::sleep_for(900ms);
    Shot("5-exiting");
    EXPECT_TRUE(VisibleWindows(tindra.Pid(), "Alarm").empty()) << "Exit hides the window first";
    EXPECT_FALSE(fs::exists(data_ / "Tindra.ini")) << "written only by the close after the wait";
    EXPECT_EQ(tindra.WaitExit(10s), std::optional<int>(0));

    const std::string expected =
        "[Alarm]\nDefault Alarm=" + (fs::path(TINDRA_PROGRAM).parent_path() / "DefaultAlarm.wav").string() + "\n\n";
    EXPECT_EQ(ReadFile(data_ / "Tindra.ini"), expected);
}

TEST_F(EndToEnd, FirstRunShowsTheTipsAndAKilledProgramWritesNoSettings)
{
    Program tindra(home_);
    ASSERT_GT(tindra.Pid(), 0);
    const auto tips = WaitForWindow(tindra.Pid(), [](const Geometry& g) { return g.width > 200; }, 15s, "Tindra");
    ASSERT_TRUE(tips) << "no tips on the first run";
    Shot("6-first-run-tips");
    EXPECT_TRUE(fs::is_regular_file(data_ / "Alarms.alm"));
    tindra.Kill();
    EXPECT_FALSE(fs::exists(data_ / "Tindra.ini"));
}

} // namespace
