// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test desktop as the end-to-end tests drive it: shell commands, the
// program's windows found through xdotool, processes started and ended, and
// the program and its companion started with a home of its own. Every process
// a test starts goes through Process, so that each gets the test desktop's
// display, session bus, audio server, home and language. Needs TINDRA_PROGRAM
// and TINDRA_ALARMS defined.

#include "TestDesktop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

namespace tindra::desktop {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tindra::test::WaitUntil;

inline std::string Sh(const std::string& command)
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

inline std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Geometry
{
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
    // The middle of a control of the alarm window (an AlarmLayout rectangle),
    // when this is that window's client area, on the screen.
    template <class Rect> int X(const Rect& control) const { return x + control.center().x(); }
    template <class Rect> int Y(const Rect& control) const { return y + control.center().y(); }
    bool operator==(const Geometry&) const = default;
};

// on: a "DISPLAY=..." prefix for another display, or empty.
inline std::optional<Geometry> GeometryOf(const std::string& id, const std::string& on)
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
inline std::vector<Geometry> VisibleWindows(pid_t pid, const std::string& name = "",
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
    std::optional<Geometry> found;
    WaitUntil(
        [&] {
            for (const Geometry& g : VisibleWindows(pid, name, display))
                if (pred(g))
                    return (found = g).has_value();
            return false;
        },
        timeout);
    return found;
}

// The window that has the keyboard, as the X server says.
inline bool WaitForFocus(const std::string& id, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return Sh("xdotool getwindowfocus -f 2>/dev/null") == id + "\n"; },
                     timeout);
}

// The X server takes the pointer's move before the press, so the program
// sees the press where the pointer went.
inline void Click(int x, int y, int button)
{
    Sh("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
       std::to_string(button));
}

// The tray icon shows before the program has read its files; the handled mark
// is written once start-up has read the settings and scanned the alarms.
inline bool WaitForFile(const fs::path& file, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return fs::exists(file); }, timeout);
}

inline bool IsTrayIcon(const Geometry& g)
{
    return g.width <= 64 && g.height <= 64 && g.width > 4;
}

// Right click on the tray icon; the menu that opens.
inline std::optional<Geometry> OpenMenu(pid_t program, const Geometry& icon)
{
    Click(icon.CentreX(), icon.CentreY(), 3);
    return WaitForWindow(
        program,
        [&](const Geometry& g) {
            return !IsTrayIcon(g) && g.width < 400 && g.height < 200 && g.height > 30;
        },
        10s);
}

// Exit, the tray menu's last item.
inline void ClickExit(const Geometry& menu)
{
    Click(menu.CentreX(), menu.y + menu.height - 12, 1);
}

// A process this test started and ends: killed when still running at the end.
class Process
{
public:
    // env: the variables the child gets, besides those kept from ours. fd3: a
    // descriptor the child gets as 3 (where Xvfb and dbus-daemon print what a
    // test waits for); output: where its standard output and error go.
    Process(std::vector<std::string> argv, std::vector<std::string> env, int fd3 = -1,
            int output = -1)
    {
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('='));
            // The test desktop's own: its display, its session bus (so that
            // nothing starts another one for the display, nor a service on
            // it), its audio server, its home and its language.
            const bool kept = name == "DISPLAY" || name == "XDG_RUNTIME_DIR" || name == "PATH" ||
                              name == "XAUTHORITY" || name == "DBUS_SESSION_BUS_ADDRESS" ||
                              name == "HOME" || name == "LANG" || name.rfind("PULSE_", 0) == 0;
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
        if (fd3 >= 0)
            ::posix_spawn_file_actions_adddup2(&actions, fd3, 3);
        if (output >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions, output, 1);
            ::posix_spawn_file_actions_adddup2(&actions, output, 2);
        }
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
        std::optional<int> code;
        if (pid_ <= 0)
            return code;
        WaitUntil(
            [&] {
                int status = 0;
                if (::waitpid(pid_, &status, WNOHANG) != pid_)
                    return false;
                exited_ = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return true;
            },
            timeout);
        return code;
    }
    // Asks it to end, and waits until it has.
    void Terminate()
    {
        if (pid_ <= 0 || exited_)
            return;
        ::kill(pid_, SIGTERM);
        if (!WaitExit(30s))
            Kill();
    }
    void Kill()
    {
        if (pid_ <= 0 || exited_)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        exited_ = true;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    Clock::time_point started_;
};

// A process that tells on its descriptor 3 what a test waits for (Xvfb its
// display's number, dbus-daemon its address), and that first line; empty when
// none came within ten seconds.
struct Told
{
    std::unique_ptr<Process> process;
    std::string line;
};
inline Told StartTelling(std::vector<std::string> argv, std::vector<std::string> env = {})
{
    Told told;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return told;
    told.process = std::make_unique<Process>(std::move(argv), std::move(env), fds[1]);
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        told.line += c;
    ::close(fds[0]);
    return told;
}

// A session bus of a test's own with the accessibility bus on it, where the
// program (with Qt's accessibility on) and a screen reader's script meet.
class AccessibilityBus
{
public:
    AccessibilityBus()
    {
        bus_ = StartTelling(
            {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"});
        if (bus_.line.empty())
            return;
        registry_ = std::make_unique<Process>(
            std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
            std::vector<std::string>{Variable()});
    }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;
    // Asked to end, the launcher ends the accessibility bus it started.
    ~AccessibilityBus()
    {
        for (Process* p : {registry_.get(), bus_.process.get()})
            if (p) {
                ::kill(p->Pid(), SIGTERM);
                p->WaitExit(5s);
            }
    }
    const std::string& Address() const { return bus_.line; }
    // For the environment of a process on this bus.
    std::string Variable() const { return "DBUS_SESSION_BUS_ADDRESS=" + bus_.line; }

private:
    Told bus_;
    std::unique_ptr<Process> registry_;
};

// The variables that give the program and its companion a home of their own:
// documents, settings, temporary files, the lock and channel.
inline std::vector<std::string> HomeEnvironment(const fs::path& home)
{
    return {"HOME=" + home.string(), "TMPDIR=" + (home / "tmp").string(),
            "XDG_RUNTIME_DIR=" + (home / "run").string(),
            "XDG_CONFIG_HOME=" + (home / ".config").string(),
            "XDG_DATA_HOME=" + (home / ".local/share").string()};
}

// env with each of own added whose variable env does not name already.
inline std::vector<std::string> WithDefaults(std::vector<std::string> env,
                                             const std::vector<std::string>& own)
{
    for (const std::string& v : own) {
        const std::string name = v.substr(0, v.find('=') + 1);
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string& e) { return e.rfind(name, 0) == 0; }))
            env.push_back(v);
    }
    return env;
}

// The program with a home of its own (documents, settings, lock and channel).
// A variable given in env wins over the home's own; runAs goes before the program.
// program: the build's, or a copy of it elsewhere.
inline std::unique_ptr<Process> StartTindra(const fs::path& home, std::vector<std::string> env = {},
                                            std::vector<std::string> runAs = {},
                                            const std::string& program = TINDRA_PROGRAM)
{
    std::vector<std::string> own = HomeEnvironment(home);
    own.push_back("QT_QPA_PLATFORM=xcb");
    runAs.push_back(program);
    return std::make_unique<Process>(runAs, WithDefaults(std::move(env), own));
}

// What the companion said (its standard output and error) and its exit code.
struct CompanionRun
{
    int code = -1; // -1: it did not end
    std::string output;
};

// The companion, run as the user runs it for the same home as the program;
// runAs goes before it.
inline CompanionRun Companion(const fs::path& home, const std::vector<std::string>& args,
                              std::vector<std::string> runAs = {})
{
    std::string name = (home / "tmp/companion-XXXXXX").string();
    const int output = ::mkostemp(name.data(), O_CLOEXEC);
    runAs.push_back(TINDRA_ALARMS);
    runAs.insert(runAs.end(), args.begin(), args.end());
    CompanionRun run;
    {
        Process companion(runAs, HomeEnvironment(home), -1, output);
        run.code = companion.WaitExit(20s).value_or(-1);
    }
    if (output >= 0)
        ::close(output);
    run.output = ReadFile(name);
    fs::remove(name);
    return run;
}

inline // A moment so far from now, in iCalendar's UTC form.
    std::string
    UtcIn(std::chrono::seconds from)
{
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + from);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A home of a test's own, empty but for the folders the program's environment
// names: temporary files, the runtime folder (owner only), settings. One
// folder whatever the name holds (a parameterised test's name has a '/').
inline fs::path MakeTestHome(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path home = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "tmp");
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    fs::create_directories(home / ".config");
    return home;
}

} // namespace tindra::desktop
