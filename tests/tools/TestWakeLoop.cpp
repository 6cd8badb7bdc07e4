// SPDX-License-Identifier: GPL-3.0-or-later
// The wake helper's input, fed through a pipe to its loop with a timer of the
// plain wall clock (the alarm clock needs a capability, which
// WakeCapabilityTest gives a copy of the helper itself).

#include "Wake.h"
#include "WakeLoop.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/timerfd.h>
#include <unistd.h>

using namespace tindra;

namespace {

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

struct LoopRun
{
    int exitCode = -1;
    std::string answers;
    std::string errors;
    // What the timer holds afterwards: none when disarmed.
    std::optional<std::int64_t> remainingMs;
};

// Runs the loop over the whole input, its end included; the timer may be armed
// beforehand at preArmedMs.
LoopRun Feed(const std::string& input, std::optional<std::int64_t> preArmedMs = std::nullopt)
{
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe2(out, O_NONBLOCK), 0);
    EXPECT_EQ(pipe2(err, O_NONBLOCK), 0);
    WakeTimerFd timer{-1,
                      [] { return timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK); }};
    timer.fd = timer.make();
    EXPECT_GE(timer.fd, 0);
    if (preArmedMs) {
        itimerspec when{};
        when.it_value = {static_cast<time_t>(*preArmedMs / 1000), 0};
        EXPECT_EQ(timerfd_settime(timer.fd, TFD_TIMER_ABSTIME, &when, nullptr), 0);
    }
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    LoopRun run;
    run.exitCode = RunWakeLoop(in[0], out[1], err[1], timer);
    close(out[1]);
    close(err[1]);
    run.answers = ReadAll(out[0]);
    run.errors = ReadAll(err[0]);
    itimerspec left{};
    EXPECT_EQ(timerfd_gettime(timer.fd, &left), 0);
    if (left.it_value.tv_sec != 0 || left.it_value.tv_nsec != 0)
        run.remainingMs =
            std::int64_t{left.it_value.tv_sec} * 1000 + left.it_value.tv_nsec / 1'000'000;
    for (const int fd : {in[0], out[0], err[0], timer.fd})
        close(fd);
    return run;
}

constexpr std::int64_t Hour = 3'600'000;

} // namespace

TEST(WakeLoop, ArmsAtTheLatestInstantAndDisarmsOnNone)
{
    const std::int64_t soon = NowMs() + Hour;
    const std::int64_t later = soon + Hour;
    const std::string s = std::to_string(soon), l = std::to_string(later);

    LoopRun run = Feed(s + "\n" + l + "\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.answers, "armed " + s + "\narmed " + l + "\n");
    EXPECT_EQ(run.errors, "");
    ASSERT_TRUE(run.remainingMs);
    EXPECT_NEAR(static_cast<double>(*run.remainingMs), static_cast<double>(2 * Hour), 60'000.0);

    run = Feed(s + "\nnone\n");
    EXPECT_EQ(run.answers, "armed " + s + "\ndisarmed\n");
    EXPECT_FALSE(run.remainingMs);
    EXPECT_EQ(run.errors, "");
}

TEST(WakeLoop, RefusesWhatIsNoInstantAndKeepsTheTimer)
{
    const std::int64_t armed = NowMs() + Hour;
    const std::string a = std::to_string(armed);
    // Each refused line alone, after an arming that it must leave standing.
    const struct
    {
        std::string line;
        std::string said;
    } cases[] = {
        {"soon", "refused \"soon\": expected milliseconds since 1970 in digits, or \"none\""},
        {"-1767254400000", "refused \"-1767254400000\": the instant is before 1970"},
        {"99999999999999999999", "refused \"99999999999999999999\": the instant is after"},
        {"253402300800000", "the instant is after the year 9999"},
        {"", "refused \"\": the line is empty"},
        {"0", "which disarms the timer"},
        {std::string("12\x01\xff", 4), "refused \"12??\""},
    };
    for (const auto& c : cases) {
        const LoopRun run = Feed(a + "\n" + c.line + "\n");
        EXPECT_EQ(run.exitCode, 0) << c.line;
        EXPECT_EQ(run.answers, "armed " + a + "\nrefused\n") << c.line;
        EXPECT_EQ(run.errors.rfind("tindra-wake: refused \"", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("the timer is left as it was"), std::string::npos) << c.line;
        ASSERT_TRUE(run.remainingMs) << c.line;
        EXPECT_NEAR(static_cast<double>(*run.remainingMs), static_cast<double>(Hour), 60'000.0);
    }
}

TEST(WakeLoop, AnOverlongLineIsRefusedOnceAndTheNextIsRead)
{
    const std::string next = std::to_string(NowMs() + Hour);
    // Longer than any read, so that it arrives in pieces.
    const LoopRun run = Feed(std::string(5000, '7') + "\n" + next + "\n");
    EXPECT_EQ(run.answers, "refused\narmed " + next + "\n");
    EXPECT_NE(run.errors.find("the line is longer than any instruction"), std::string::npos);
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one message: " << run.errors;
}

TEST(WakeLoop, InputThatEndsEndsTheHelper)
{
    // Closed at once: nothing armed, nothing said.
    LoopRun run = Feed("");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.answers, "");
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(run.remainingMs);

    // A last line without its end is not taken: it may be cut short.
    const std::int64_t armed = NowMs() + Hour;
    run = Feed(std::to_string(armed) + "\n" + std::to_string(armed + Hour), armed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.answers, "armed " + std::to_string(armed) + "\n");
    EXPECT_NE(run.errors.find("the input ended inside a line \"" + std::to_string(armed + Hour) +
                              "\"; it is ignored"),
              std::string::npos)
        << run.errors;
    ASSERT_TRUE(run.remainingMs);
    EXPECT_LT(*run.remainingMs, Hour + 1000);

    // A timer armed before the end stays armed until the helper is gone (the
    // program that ended takes its alarms with it).
    run = Feed("none", armed);
    EXPECT_TRUE(run.remainingMs);
}
