// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wake.h"

#include "Language.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace tindra {

namespace {

// Narrower than TrimBlanks: only spaces, tabs and CRs go, and a newline stops it. OneLine
// therefore turns newlines into spaces before it calls this.
std::string_view Trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

bool AllDigits(std::string_view s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// from_chars alone would take a leading minus and stop quietly at a stray character, so the digits
// are checked as well. A number too big for 64 bits sets ec and gives none.
std::optional<std::int64_t> Instant(std::string_view digits)
{
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (!AllDigits(digits) || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return n;
}

WakeInstruction Refused(std::string problem)
{
    return {WakeInstruction::Kind::Refused, 0, std::move(problem)};
}

// Read in both directions, by WakeStateWord and by ParseWakeStatusReply. A new state needs a row
// here, or it is reported as "no-alarm".
constexpr std::array<std::pair<WakeState, std::string_view>, 7> StateWords = {{
    {WakeState::Waking, "waking"},
    {WakeState::TurnedOff, "off"},
    {WakeState::NoHelper, "no-helper"},
    {WakeState::NoCapability, "no-capability"},
    {WakeState::HelperEnded, "helper-ended"},
    {WakeState::Starting, "starting"},
    {WakeState::NoAlarm, "no-alarm"},
}};

// The answer is one line: a detail loses its line ends.
std::string OneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return std::string(Trimmed(text));
}

} // namespace

bool WakeComputerSetting(std::string_view text)
{
    // " 0 " turns waking off; an empty text, "00" or "no" leaves it on.
    return Trimmed(text) != "0";
}

WakeInstruction ParseWakeLine(std::string_view line)
{
    // Nothing is trimmed here, so a trailing space or CR makes the line a refused one.
    if (line.size() > LongestWakeLine)
        return Refused(TINDRA_TRANSLATE("Wake", "the line is longer than any instruction"));
    if (line == WakeNoneLine)
        return {WakeInstruction::Kind::Disarm, 0, {}};
    if (line.empty())
        return Refused(TINDRA_TRANSLATE("Wake", "the line is empty"));
    // Only a better reason for "-5"; a lone "-" has no digits after it and gets the general
    // message below.
    if (line.front() == '-' && AllDigits(line.substr(1)))
        return Refused(TINDRA_TRANSLATE("Wake", "the instant is before 1970"));
    if (!AllDigits(line))
        return Refused(
            TINDRA_TRANSLATE("Wake", "expected milliseconds since 1970 in digits, or \"none\""));
    const std::optional<std::int64_t> ms = Instant(line);
    // The line is all digits by now, so none from Instant can only mean a number past 64 bits,
    // which is also too late.
    if (!ms || *ms > LatestWakeInstantMs)
        return Refused(TINDRA_TRANSLATE("Wake", "the instant is after the year 9999"));
    // A timer set to zero is a disarmed timer, not an instant.
    if (*ms == 0)
        return Refused(TINDRA_TRANSLATE(
            "Wake", "the instant is 1970's first moment, which disarms the timer"));
    return {WakeInstruction::Kind::Arm, *ms, {}};
}

std::string WakeLine(std::optional<std::int64_t> instantMs)
{
    return (instantMs ? std::to_string(*instantMs) : std::string(WakeNoneLine)) + "\n";
}

std::string_view WakeStateWord(WakeState state)
{
    for (const auto& [s, word] : StateWords)
        if (s == state)
            return word;
    return "no-alarm";
}

std::string WakeStatusReply(const WakeStatus& status)
{
    if (status.state == WakeState::Waking)
        return "waking " + std::to_string(status.alarmMs) + " " + std::to_string(status.wakeMs) +
               "\n";
    std::string reply = "not-waking " + std::string(WakeStateWord(status.state));
    if (const std::string detail = OneLine(status.detail); !detail.empty())
        reply += " " + detail;
    return reply + "\n";
}

std::optional<WakeStatus> ParseWakeStatusReply(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    // Cuts the next word and its space off the front of line; the last word leaves line empty. Two
    // spaces in a row give an empty word, which Instant refuses.
    const auto word = [&line]() {
        const auto space = line.find(' ');
        const std::string_view w = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        return w;
    };
    WakeStatus status;
    const std::string_view head = word();
    if (head == "waking") {
        const auto alarm = Instant(word());
        const auto wake = Instant(word());
        // "waking 90000 60000" passes; a further word is still in line here and spoils the answer.
        if (!alarm || !wake || !line.empty())
            return std::nullopt;
        status.state = WakeState::Waking;
        status.alarmMs = *alarm;
        status.wakeMs = *wake;
        return status;
    }
    if (head != "not-waking")
        return std::nullopt;
    const std::string_view reason = word();
    for (const auto& [s, w] : StateWords) {
        // "not-waking waking" contradicts itself and counts as no answer.
        if (w == reason && s != WakeState::Waking) {
            status.state = s;
            // The detail may hold spaces: "not-waking no-helper not found" gives "not found".
            status.detail = std::string(line);
            return status;
        }
    }
    return std::nullopt;
}

} // namespace tindra
