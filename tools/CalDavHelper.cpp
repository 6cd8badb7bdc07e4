// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalDavHelper.h"

#include "CalendarSource.h"
#include "DataFiles.h"
#include "Language.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Runs the calendar servers' helper as a child process and hands its reply back as a HelperAnswer,
// and reads passwords from a terminal or from standard input. A run makes two pipes, starts the
// helper, writes the password if there is one, reads the reply to its end and only then collects
// the exit status. Failures on this side of the pipes take the same form as the helper's own, so a
// caller needs only Ok(), Code and Error().
extern char** environ;

namespace tindra {

namespace {

// No answer of the helper's is longer; more is a broken helper.
constexpr std::size_t LongestAnswer = 4 << 20;
constexpr const char* HelperName = CalDavHelperFileName;

// Code keeps its default of 1, so Ok() is false although no helper has reported anything.
HelperAnswer OurError(const std::string& text)
{
    HelperAnswer a;
    a.Answer = {{"ok", false}, {"failure", "helper"}, {"error", text}};
    return a;
}

void CloseBoth(int fds[2])
{
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

// An answer without the key, or with an error that is not a string, gives an empty text instead of
// an exception from get.
std::string HelperAnswer::Error() const
{
    const auto it = Answer.find("error");
    return it != Answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

HelperAnswer RunCalDavHelper(std::vector<std::string> args,
                             const std::optional<std::string>& password)
{
    const std::string helper = ProgramFolder() + HelperName;
    if (::access(helper.c_str(), X_OK) != 0)
        return OurError(FormatText(
            TINDRA_TRANSLATE("tindra-alarms",
                             "the calendar servers' helper %1 is missing (%2): calendars of a "
                             "server cannot be added or synced"),
            {helper, std::strerror(errno)}));
    if (password)
        args.push_back("--password-stdin");
    args.insert(args.begin(), helper);
    // These pointers lead into the strings of args, so args must not change from here until the
    // helper is started.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Close-on-exec keeps all four ends out of the helper; the copies dup2 makes at 0 and 1 lack
    // the flag and stay open. If the helper inherited in[1], it would never see the end of its own
    // input.
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return OurError(std::strerror(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
        CloseBoth(in);
        return OurError(std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    // The helper's ends are closed here next: while this process held out[1], the read loop below
    // could never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        // posix_spawn returns its error number and does not promise to set errno.
        return OurError(std::strerror(spawned));
    }
    // A helper that ends before reading must not end the companion with SIGPIPE.
    struct sigaction ignore
    {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    if (password) {
        const std::string line = *password + "\n";
        // A write may take only a part: of 9 bytes it may take 4, and the next round sends the 5
        // from offset 4.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(in[1], line.data() + done, line.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(in[1]);
    ::sigaction(SIGPIPE, &old, nullptr);

    std::string text;
    char buf[65536];
    bool overlong = false;
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Tested before appending, so text never grows past 4,194,304 bytes.
        if (text.size() + static_cast<std::size_t>(n) > LongestAnswer) {
            overlong = true;
            ::kill(pid, SIGTERM);
            break;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so counts as no answer.
    const json::Value answer = json::Value::parse(text, nullptr, false);
    if (overlong || !answer.is_object())
        return OurError(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "the calendar servers' helper %1 gave no answer"),
            {helper}));
    HelperAnswer a;
    // A helper ended by a signal has no exit code and counts as 1.
    a.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    a.Answer = answer;
    return a;
}

std::optional<std::string> PasswordFromTerminal(const std::string& prompt)
{
    if (!::isatty(0))
        return std::nullopt;
    termios old{};
    if (::tcgetattr(0, &old) != 0)
        return std::nullopt;
    std::cerr << prompt << std::flush;
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(0, TCSAFLUSH, &quiet);
    std::string line;
    std::getline(std::cin, line);
    ::tcsetattr(0, TCSAFLUSH, &old);
    // The user's Enter was not echoed either, so the line is ended here.
    std::cerr << "\n";
    return line;
}

std::string PasswordFromStdin()
{
    std::string line;
    std::getline(std::cin, line);
    // Input ending in CR LF leaves the CR behind: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace tindra
