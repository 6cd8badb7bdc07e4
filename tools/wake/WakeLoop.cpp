// SPDX-License-Identifier: GPL-3.0-or-later
#include "WakeLoop.h"

#include "Language.h"
#include "Wake.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/timerfd.h>
#include <unistd.h>

namespace tindra {

namespace {

// A pipe may take only part of the text in one call, so this goes on from the first byte not yet
// written. Callers are not told of a failure.
void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A signal came before any byte was taken, so the same bytes are offered again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the program is gone: its input ending will end us too
        done += static_cast<std::size_t>(n);
    }
}

// What the log shows of a refused line: printable, and short.
std::string Shown(std::string_view line)
{
    std::string shown;
    for (const char c : line.substr(0, LongestWakeLine)) {
        const auto u = static_cast<unsigned char>(c);
        shown += u >= 0x20 && u < 0x7f ? c : '?';
    }
    return line.size() > LongestWakeLine ? shown + "..." : shown;
}

// Carries out one instruction at a time and gives exactly one answer line for each: armed,
// disarmed or refused. The descriptors and the timer stay the caller's; nothing is closed when a
// Loop ends.
class Loop
{
public:
    Loop(int answers, int errors, WakeTimerFd& timer)
        : answers_(answers), errors_(errors), timer_(timer)
    {}

    void Take(std::string_view line)
    {
        const WakeInstruction what = ParseWakeLine(line);
        switch (what.kind) {
        // When Set fails it has already answered with the refusal, so a second answer here would
        // put the program one answer out of step.
        case WakeInstruction::Kind::Arm:
            if (Set(what.instantMs))
                Answer(std::string(WakeArmedAnswer) + std::to_string(what.instantMs));
            break;
        case WakeInstruction::Kind::Disarm:
            if (Disarm())
                Answer(std::string(WakeDisarmedAnswer));
            break;
        case WakeInstruction::Kind::Refused:
            Refuse(line, what.problem);
            break;
        }
    }

    void Refuse(std::string_view line, const std::string& problem)
    {
        // A line we do not understand leaves the timer as it was: it may still
        // hold an alarm the user set.
        WriteAll(errors_, "tindra-wake: " +
                              FormatText(TINDRA_TRANSLATE("tindra-wake",
                                                          "refused \"%1\": %2; the timer is left "
                                                          "as it was"),
                                         {Shown(line), problem}) +
                              "\n");
        Answer(std::string(WakeRefusedAnswer));
    }

    void Answer(const std::string& line) { WriteAll(answers_, line + "\n"); }

private:
    // The new timer is made before the old one is closed, so a failure still leaves a working
    // descriptor. The change goes through the reference, so the caller's timer.fd changes too.
    bool Disarm()
    {
        const int fresh = timer_.make ? timer_.make() : -1;
        if (fresh < 0)
            return Set(0); // disarms all the same, only shows its old time
        close(timer_.fd);
        timer_.fd = fresh;
        return true;
    }

    // Splits the instant into seconds and nanoseconds: 1234567 ms gives 1234 s and 567000000 ns.
    // An instant of 0 leaves the value all zero, which disarms the timer. The interval stays zero,
    // so the timer expires once, and each call replaces the earlier setting.
    bool Set(std::int64_t instantMs)
    {
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(instantMs / 1000);
        when.it_value.tv_nsec = static_cast<long>(instantMs % 1000) * 1'000'000;
        if (timerfd_settime(timer_.fd, TFD_TIMER_ABSTIME, &when, nullptr) == 0)
            return true;
        // Copied at once, because the writes below may change errno.
        const std::string reason = std::strerror(errno);
        WriteAll(errors_,
                 "tindra-wake: " +
                     FormatText(TINDRA_TRANSLATE("tindra-wake", "cannot set the timer to %1: %2"),
                                {std::to_string(instantMs), reason}) +
                     "\n");
        Answer(std::string(WakeRefusedAnswer));
        return false;
    }

    int answers_;
    int errors_;
    WakeTimerFd& timer_;
};

} // namespace

int RunWakeLoop(int input, int answers, int errors, WakeTimerFd& timer)
{
    Loop loop(answers, errors, timer);
    // Bytes received but not yet ended by a newline; one line may arrive over several reads.
    std::string pending;
    bool overlong = false; // the rest of a line already refused for its length
    for (;;) {
        // Built anew on each turn, since Disarm may have put another descriptor in timer.fd.
        pollfd fds[2] = {{input, POLLIN, 0}, {timer.fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return WakeExitFailed;
        }
        // The machine is awake (or was never asleep): the program rings by its
        // own timer. Reading the expiry only keeps poll from returning at once.
        if (fds[1].revents & POLLIN) {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const ssize_t n = read(timer.fd, &expirations, sizeof expirations);
        }
        // A closed pipe may report only POLLHUP; it must still reach the read below, which then
        // returns 0 and ends the loop.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[256];
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            // The unfinished line is not carried out: a number missing its last digits would be a
            // different instant.
            if (!pending.empty() && !overlong)
                WriteAll(errors, "tindra-wake: " +
                                     FormatText(TINDRA_TRANSLATE("tindra-wake",
                                                                 "the input ended inside a line "
                                                                 "\"%1\"; it is ignored"),
                                                {Shown(pending)}) +
                                     "\n");
            return 0;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        // One read may bring several lines. Take looks straight into pending, so the line is
        // erased only afterwards.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            if (!overlong)
                loop.Take(std::string_view(pending).substr(0, end));
            // This newline ended the refused line, so the next one is read normally.
            overlong = false;
            pending.erase(0, end + 1);
        }
        // What is left has no newline. Refusing it once and dropping the rest keeps pending from
        // growing without bound, and gives a single answer however many reads the line takes.
        if (!overlong && pending.size() > LongestWakeLine) {
            loop.Refuse(pending,
                        TINDRA_TRANSLATE("Wake", "the line is longer than any instruction"));
            overlong = true;
        }
        if (overlong)
            pending.clear();
    }
}

} // namespace tindra
