// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzTargets.h"

#include "AlarmFile.h"
#include "CalendarReader.h"
#include "Countdown.h"
#include "DataFiles.h"
#include "NextAlarm.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace tindra::fuzz {

// A broken rule ends in a trap, so that the fuzzer sees a crash and keeps the input. A failure to
// set up the memory file throws instead.
void RecordScan(const std::uint8_t* data, std::size_t size)
{
    TDateTime now = EncodeDateTime(2026, 12, 18, 8, 0);
    // Shorter input keeps the fixed moment, and all its bytes become the alarm file.
    if (size >= sizeof now) {
        TDateTime given = 0;
        std::memcpy(&given, data, sizeof given);
        if (!IsDamagedTime(given))
            now = given;
        // The 8 bytes are skipped even when the moment was damaged, so the alarm file starts at
        // the same offset either way.
        data += sizeof now;
        size -= sizeof now;
    }
    // The scan reads through a descriptor, as from the alarm file itself.
    const int fd = ::memfd_create("alarms", MFD_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("memfd_create failed");
    std::size_t done = 0;
    // A write may take fewer bytes than asked, so it goes on from where the last one stopped.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("memfd write failed");
        }
        done += static_cast<std::size_t>(n);
    }
    // Opening this path reads from the start again, although fd stands at its end. The path lasts
    // while fd is open, hence the close after the scan.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ScanOutcome s = ScanAlarmFile(path, now, ScanOpen::ReadOnly);
    ::close(fd);

    const NextChoice& c = s.Choice;
    if (c.Index && *c.Index >= s.File.Records)
        __builtin_trap(); // a chosen record the file does not hold
    if (!c.Capped && !(now < c.NextDue && c.NextDue < IncHour(now, AlarmHorizonHours)))
        __builtin_trap(); // armed outside the horizon
    if (IsDamagedTime(c.NextDue))
        __builtin_trap();
    const std::string text = CountdownText(true, c.NextDue, now, c.NextAlarm.MessageText());
    if (text.empty())
        __builtin_trap();
    const FixedClock clock(now);
    if (InstantIntervalMs(clock, c.NextDue, now) > AlarmHorizonMs)
        __builtin_trap();
    // The scan's result is const, and projecting moves the record's time, so a copy is used.
    TAlarms projected = s.Working;
    ProjectRecurring(projected, now);
    (void)DecodeDateTime(projected.Time);
}

void Settings(const std::uint8_t* data, std::size_t size)
{
    const auto value =
        ParseDefaultAlarmSetting(std::string(reinterpret_cast<const char*>(data), size));
    if (value && value->find('\n') != std::string::npos)
        __builtin_trap(); // a value never runs past its line
}

void Calendar(const std::uint8_t* data, std::size_t size)
{
    // Small bounds, so that the fuzzer reaches them with small inputs.
    CalendarLimits limits;
    limits.MaxLineBytes = 512;
    limits.MaxItemBytes = 4096;
    limits.MaxSteps = 2000;
    const CalendarText calendar = CalendarText::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ics", limits);
    const FixedClock clock(EncodeDateTime(2026, 12, 18, 8, 0), 3600'000);
    const TDateTime from = clock.Now();
    const TDateTime to = IncMilliSecond(from, AlarmHorizonMs);
    TDateTime last = from;
    for (const CalendarFiring& f : calendar.Between(clock, from, to)) {
        // Every firing lies in the span asked for, earliest first.
        if (!(ToMs(f.When) > ToMs(from) && ToMs(f.When) <= ToMs(to)) || ToMs(f.When) < ToMs(last))
            __builtin_trap();
        last = f.When;
    }
    for (const CalendarProblem& p : calendar.Problems())
        if (p.File != "fuzz.ics")
            __builtin_trap(); // every message names the file
}

} // namespace tindra::fuzz
