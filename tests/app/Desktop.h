// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test desktop as the end-to-end tests drive it: shell commands, the
// program's windows found through xdotool, processes started and ended, and
// the program started with a home of its own. Needs TINDRA_PROGRAM defined.

#include "TestDesktop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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

struct Geometry
{
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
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
inline std::unique_ptr<Process> StartTindra(const fs::path& home, std::vector<std::string> env = {},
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

// A home of a test's own, empty but for the folders the program's environment
// names: temporary files, the runtime folder (owner only), settings.
inline fs::path MakeTestHome(const std::string& name)
{
    const fs::path home = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "tmp");
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    fs::create_directories(home / ".config");
    return home;
}

inline std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace tindra::desktop
