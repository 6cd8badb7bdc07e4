// SPDX-License-Identifier: GPL-3.0-or-later
// The wake helper as the package installs it: a copy given CAP_WAKE_ALARM with
// setcap and run by an account without privileges holds a realtime alarm
// timer (clock 8) at the instant it is told; a copy without it says why and
// ends. Needs root, for setcap and for the switch to nobody, as CI runs it.

#include "Wake.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the wake helper as a real process and checks from outside what it says and holds. The
// fixture puts a copy of the binary in a temporary folder, with or without the capability, and
// Child runs it with pipes on its three standard streams. Tests send instructions with Say, wait
// for the answer with Line, and then look into /proc while the helper still runs. That order
// matters: the answer is the sign that the helper has got as far as the state being checked.
extern char** environ;

using namespace tindra;
namespace fs = std::filesystem;

namespace {

// Bounds each single wait in poll, not a whole test; Line starts it anew for every piece that
// arrives.
constexpr int DeadlineMs = 10'000;
constexpr std::int64_t Hour = 3'600'000;

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A program with its input, output and errors on pipes.
class Child
{
public:
    // If the pipes or the spawn fail, pid_ stays or becomes -1, which the tests check through Pid.
    explicit Child(const std::vector<std::string>& argv)
    {
        int in[2], out[2], err[2];
        // Without O_CLOEXEC the child would inherit the writing end of its own input and never see
        // that input end.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicates made by dup2 don't carry the close-on-exec flag, so just these three
        // survive into the program.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // The p variant searches PATH, which the bare names setcap and setpriv need.
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // With the child's ends still open here, reading its output would never come to an end.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        input_ = in[1];
        output_ = out[0];
        errors_ = err[0];
        // A pidfd turns readable when the process ends, which lets Exit wait with a deadline;
        // waitpid has none.
        pidfd_ = pid_ > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)) : -1;
    }
    ~Child()
    {
        // A failed ASSERT can leave the helper running. Once exit_ is set the process has been
        // reaped and its number may belong to another, so it must not be signalled.
        if (pid_ > 0 && !exit_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {input_, output_, errors_, pidfd_})
            if (fd >= 0)
                close(fd);
    }

    pid_t Pid() const { return pid_; }
    // The text goes out as it is, so it must bring its own newline. A failed ASSERT leaves only
    // Say, not the calling test.
    void Say(const std::string& text) const
    {
        ASSERT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void EndInput()
    {
        close(input_);
        // Keeps the destructor from closing the same number twice.
        input_ = -1;
    }
    // The next line of its output, without its end; none when it ends first.
    std::optional<std::string> Line()
    {
        for (;;) {
            // One read may bring more than a line: from "armed 5\ndis" the caller gets "armed 5",
            // and "dis" waits in got_ for the next call.
            if (const auto nl = got_.find('\n'); nl != std::string::npos) {
                std::string line = got_.substr(0, nl);
                got_.erase(0, nl + 1);
                return line;
            }
            pollfd p{output_, POLLIN, 0};
            if (poll(&p, 1, DeadlineMs) <= 0)
                return std::nullopt;
            char buffer[256];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            got_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Its exit status once it has ended; none when it runs past the deadline.
    std::optional<int> Exit()
    {
        // A process can be reaped only once, so the status is kept for later calls.
        if (exit_)
            return exit_;
        // poll skips a negative descriptor, so a child that didn't start gives none after the full
        // deadline.
        pollfd p{pidfd_, POLLIN, 0};
        if (poll(&p, 1, DeadlineMs) <= 0)
            return std::nullopt;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_)
            return std::nullopt;
        // Death by a signal is told apart as in a shell: SIGKILL, 9, gives 137.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }
    // Blocks until the helper's end of the pipe is closed, so it belongs after Exit.
    std::string Errors() const
    {
        std::string text;
        char buffer[1024];
        for (ssize_t n; (n = read(errors_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1, errors_ = -1, pidfd_ = -1;
    std::string got_;
    std::optional<int> exit_;
};

// Gives -1, which no exit status can be, for a program that didn't start or ran too long. Its
// output isn't read, so it must fit in the pipe.
int RunToEnd(const std::vector<std::string>& argv)
{
    Child child(argv);
    child.EndInput();
    return child.Exit().value_or(-1);
}

std::string FileText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The helper's timerfd, by what /proc says the descriptor is.
std::optional<std::string> TimerInfo(pid_t pid)
{
    const fs::path proc = "/proc/" + std::to_string(pid);
    for (const auto& entry : fs::directory_iterator(proc / "fd")) {
        std::error_code ec;
        // A descriptor closed since the listing gives an empty path here instead of an exception.
        if (fs::read_symlink(entry.path(), ec).string() == "anon_inode:[timerfd]")
            return FileText(proc / "fdinfo" / entry.path().filename());
    }
    return std::nullopt;
}

// From "CapEff:\t00ff" it returns "00ff"; the search for the value starts behind the colon. A
// missing field gives an empty string.
std::string StatusField(pid_t pid, const std::string& field)
{
    std::istringstream status(FileText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", field.size() + 1));
    return {};
}

class WakeCapability : public testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to give a copy of the helper its capability with setcap "
                            "and to run it as nobody";
        char folder[] = "/tmp/tindra-wake-cap.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        // mkdtemp leaves the folder to its owner alone, and nobody could not reach the copy
        // inside.
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip, when no folder was made.
        if (!folder_.empty())
            fs::remove_all(folder_);
    }
    // A copy of the helper, with the capability or without.
    std::string Copy(const std::string& name, bool capability)
    {
        const fs::path copy = folder_ / name;
        fs::copy_file(TINDRA_WAKE_BIN, copy);
        if (capability) {
            // Comes after the copying, because writing to a file strips its capabilities.
            EXPECT_EQ(RunToEnd({"setcap", "cap_wake_alarm+ep", copy.string()}), 0)
                << "setcap comes with libcap2-bin";
        }
        return copy.string();
    }
    // setpriv replaces itself with the program, so the child's pid is the helper's own and its
    // /proc entries can be read under it.
    static std::vector<std::string> AsNobody(const std::string& program)
    {
        return {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", program};
    }

    fs::path folder_;
};

} // namespace

TEST_F(WakeCapability, ACopyWithTheCapabilityRunByNobodyHoldsAnAlarmTimerAtTheInstant)
{
    Child helper(AsNobody(Copy("tindra-wake", true)));
    ASSERT_GT(helper.Pid(), 0);
    // Before this answer the process may still be setpriv, or not yet have given up what it drops.
    ASSERT_EQ(helper.Line(), std::string(WakeReadyAnswer)) << helper.Errors();

    // It runs as nobody, with CAP_WAKE_ALARM (bit 35) its only capability and
    // no way to more.
    EXPECT_EQ(StatusField(helper.Pid(), "Uid").substr(0, 5), "65534");
    // Bit 35 is 8 * 4 + 3: an 8 followed by eight hexadecimal zeros.
    EXPECT_EQ(StatusField(helper.Pid(), "CapEff"), "0000000800000000");
    EXPECT_EQ(StatusField(helper.Pid(), "CapPrm"), "0000000800000000");
    EXPECT_EQ(StatusField(helper.Pid(), "CapInh"), "0000000000000000");
    // The helper has to set this itself once running; set before exec, it would void the file's
    // capability.
    EXPECT_EQ(StatusField(helper.Pid(), "NoNewPrivs"), "1");

    const std::int64_t instant = NowMs() + 2 * Hour;
    helper.Say(WakeLine(instant));
    ASSERT_EQ(helper.Line(), "armed " + std::to_string(instant));
    const std::optional<std::string> info = TimerInfo(helper.Pid());
    ASSERT_TRUE(info) << "no timerfd among the helper's descriptors";
    EXPECT_NE(info->find("clockid: 8\n"), std::string::npos) << *info; // CLOCK_REALTIME_ALARM
    EXPECT_NE(info->find("settime flags: 01\n"), std::string::npos) << *info; // absolute
    // fdinfo gives what remains until the instant.
    std::smatch value;
    ASSERT_TRUE(std::regex_search(*info, value, std::regex(R"(it_value: \((\d+), (\d+)\))")))
        << *info;
    // For example (7199, 500000000) is 7199 * 1000 + 500 = 7199500 ms.
    const std::int64_t remainingMs =
        std::stoll(value[1].str()) * 1000 + std::stoll(value[2].str()) / 1'000'000;
    // Taken after fdinfo was read, so the timer's figure may be slightly larger; the 100 ms below
    // allow for that.
    const std::int64_t expected = instant - NowMs();
    EXPECT_LE(remainingMs, expected + 100);
    EXPECT_GE(remainingMs, expected - 60'000);

    helper.Say(WakeLine(std::nullopt));
    ASSERT_EQ(helper.Line(), std::string(WakeDisarmedAnswer));
    const std::optional<std::string> disarmed = TimerInfo(helper.Pid());
    ASSERT_TRUE(disarmed);
    EXPECT_NE(disarmed->find("it_value: (0, 0)"), std::string::npos) << *disarmed;

    // Its input ending ends it.
    helper.EndInput();
    EXPECT_EQ(helper.Exit(), 0);
    EXPECT_EQ(helper.Errors(), "");
}

TEST_F(WakeCapability, ACopyWithoutItSaysWhyAndEnds)
{
    Child helper(AsNobody(Copy("tindra-wake", false)));
    ASSERT_GT(helper.Pid(), 0);
    // The output closes without a ready answer, so this returns on the hang-up, not on the
    // deadline.
    EXPECT_EQ(helper.Line(), std::nullopt);
    EXPECT_EQ(helper.Exit(), WakeExitNoCapability);
    const std::string errors = helper.Errors();
    EXPECT_NE(errors.find("lacks the capability CAP_WAKE_ALARM"), std::string::npos) << errors;
    EXPECT_NE(errors.find("setcap cap_wake_alarm+ep"), std::string::npos) << errors;
}

TEST_F(WakeCapability, RunByRootItKeepsOnlyTheOneCapability)
{
    // Root gains its capabilities at exec without setcap, so the single bit below shows that the
    // helper dropped the others.
    Child helper({Copy("tindra-wake", false)});
    ASSERT_EQ(helper.Line(), std::string(WakeReadyAnswer)) << helper.Errors();
    EXPECT_EQ(StatusField(helper.Pid(), "CapEff"), "0000000800000000");
    EXPECT_EQ(StatusField(helper.Pid(), "CapPrm"), "0000000800000000");
    helper.EndInput();
    EXPECT_EQ(helper.Exit(), 0);
}
