// SPDX-License-Identifier: GPL-3.0-or-later
// tindra-wake: holds one wake-up timer for Tindra. The kernel wakes a suspended
// computer only for its alarm clocks, and arming one takes the capability
// CAP_WAKE_ALARM; this helper is the one file that carries it (set by the
// package, `setcap cap_wake_alarm+ep`), so that the program never has any.
//
// It reads instants on its standard input (see engine/Wake.h), keeps its timer
// at the latest one, and ends when its input ends: it never outlives the
// program that started it. It opens no file and runs nothing.

#include "Language.h"
#include "Wake.h"
#include "WakeLoop.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <linux/capability.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

void Say(const std::string& text)
{
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
}

// Of whatever it was given (all of them, run by root), it keeps only
// CAP_WAKE_ALARM, and no way to gain more.
bool KeepOnlyWakeAlarm()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct had[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, had) != 0)
        return false;
    __user_cap_data_struct keep[_LINUX_CAPABILITY_U32S_3] = {};
    const unsigned index = CAP_TO_INDEX(CAP_WAKE_ALARM);
    const __u32 mask = CAP_TO_MASK(CAP_WAKE_ALARM);
    if (had[index].permitted & mask) {
        keep[index].permitted = mask;
        keep[index].effective = mask;
    }
    if (syscall(SYS_capset, &header, keep) != 0)
        return false;
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Only a choice among the tables compiled in: no file is read for it.
    tindra::SetLanguage(tindra::LanguageFromEnvironment());
    if (argc > 1) {
        Say(std::string("tindra-wake: ") +
            TINDRA_TRANSLATE("tindra-wake",
                             "takes no arguments; Tindra starts it and tells it instants on its "
                             "input") +
            "\n");
        return tindra::WakeExitFailed;
    }
    (void)argv;
    if (!KeepOnlyWakeAlarm()) {
        Say("tindra-wake: " +
            tindra::FormatText(TINDRA_TRANSLATE("tindra-wake", "cannot drop its capabilities: %1"),
                               {std::strerror(errno)}) +
            "\n");
        return tindra::WakeExitFailed;
    }
    // A program that ends while we answer must not end us by a signal: our
    // input ending does that.
    std::signal(SIGPIPE, SIG_IGN);
    const auto make = [] {
        return timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
    };
    tindra::WakeTimerFd timer{make(), make};
    if (timer.fd < 0) {
        const int error = errno;
        if (error == EPERM) {
            Say(std::string("tindra-wake: ") +
                TINDRA_TRANSLATE("tindra-wake",
                                 "cannot set a timer that wakes the computer: this file lacks the "
                                 "capability CAP_WAKE_ALARM (sudo setcap cap_wake_alarm+ep on it "
                                 "gives it)") +
                "\n");
            return tindra::WakeExitNoCapability;
        }
        Say("tindra-wake: " +
            tindra::FormatText(
                TINDRA_TRANSLATE("tindra-wake", "cannot set a timer that wakes the computer: %1"),
                {std::strerror(error)}) +
            "\n");
        return tindra::WakeExitFailed;
    }
    const std::string ready = std::string(tindra::WakeReadyAnswer) + "\n";
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, ready.data(), ready.size());
    return tindra::RunWakeLoop(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, timer);
}
