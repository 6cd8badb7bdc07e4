// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waking the computer from suspend for the next alarm. Only the kernel's alarm
// clocks wake a sleeping machine, and arming one takes the capability
// CAP_WAKE_ALARM: a tiny helper, tindra-wake, is the one file that carries it.
// Here is what the program and the helper agree on (the lines the helper reads
// and answers), the setting that turns it off, and the request by which the
// command-line companion asks the running program whether it will wake.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tindra {

// [Alarm] Wake Computer in the settings file: 1 (the default) wakes the
// computer for the next alarm, 0 does not.
inline constexpr const char* WakeComputerKey = "Wake Computer";
// False only for 0: a setting that cannot be read costs nothing but itself.
bool WakeComputerSetting(std::string_view text);

// The computer wakes this long before the alarm, so that the desktop and the
// audio are back when it rings.
inline constexpr std::int64_t WakeLeadMs = 30'000;

// The helper's file, beside the program.
inline constexpr const char* WakeHelperFileName = "tindra-wake";

// The helper's input, one instruction a line: an instant as whole milliseconds
// since the Unix epoch (UTC), in decimal digits only, or "none" to disarm.
inline constexpr std::string_view WakeNoneLine = "none";
// 9999-12-31 23:59:59.999 UTC, the last moment an alarm can have.
inline constexpr std::int64_t LatestWakeInstantMs = 253'402'300'799'999;
// No instruction is longer; a longer line is refused whole.
inline constexpr std::size_t LongestWakeLine = 32;

struct WakeInstruction
{
    enum class Kind
    {
        Arm,
        Disarm,
        Refused,
    };
    Kind kind = Kind::Refused;
    std::int64_t instantMs = 0;
    std::string problem; // why a line is refused
};
// line: without its line end.
WakeInstruction ParseWakeLine(std::string_view line);
// The line that asks for this instant (none: disarm), with its line end.
std::string WakeLine(std::optional<std::int64_t> instantMs);

// The helper's answers, one line each on its standard output: "ready" once it
// holds its timer, then "armed MS", "disarmed" or "refused" (the reason goes to
// its standard error) for each instruction.
inline constexpr std::string_view WakeReadyAnswer = "ready";
inline constexpr std::string_view WakeArmedAnswer = "armed ";
inline constexpr std::string_view WakeDisarmedAnswer = "disarmed";
inline constexpr std::string_view WakeRefusedAnswer = "refused";
// No answer is longer ("armed " and the latest instant's 15 digits); a longer
// line is no answer but a fault of the helper.
inline constexpr std::size_t LongestWakeAnswer = WakeArmedAnswer.size() + 15;
static_assert(LatestWakeInstantMs < 1'000'000'000'000'000, "the latest instant has 15 digits");
// Its exit codes: 0 when its input ended, these when it could not hold a timer.
inline constexpr int WakeExitFailed = 1;
inline constexpr int WakeExitNoCapability = 3;

// Whether the running program will wake the computer for its next alarm.
enum class WakeState
{
    Waking,
    TurnedOff,    // the setting is 0
    NoHelper,     // the helper is missing or would not start
    NoCapability, // the helper lacks CAP_WAKE_ALARM
    HelperEnded,  // the helper stopped while the program ran
    Starting,     // the helper has not answered yet
    NoAlarm,      // nothing is armed (or only the look-again at the horizon)
};
struct WakeStatus
{
    WakeState state = WakeState::NoAlarm;
    std::int64_t alarmMs = 0; // Waking: the alarm's instant (ms since the epoch)
    std::int64_t wakeMs = 0;  // and the one the computer wakes at
    std::string detail;       // what the helper or the system said, one line
};

// The request on the program's local socket, and its answer: "waking ALARM_MS
// WAKE_MS\n", or "not-waking REASON[ DETAIL]\n" with REASON one of off,
// no-helper, no-capability, helper-ended, starting, no-alarm.
inline constexpr std::string_view WakeRequest = "wake\n";
std::string WakeStatusReply(const WakeStatus& status);
// None when the line is no such answer.
std::optional<WakeStatus> ParseWakeStatusReply(std::string_view line);
// The reason's word in the answer.
std::string_view WakeStateWord(WakeState state);

} // namespace tindra
