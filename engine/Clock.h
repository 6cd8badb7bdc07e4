// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place the engine learns the time. Everything that asks "now" takes a
// Clock, so tests and the companion command's --now can stand in for the system.

#include "TDateTime.h"

#include <cstdint>
#include <string>

namespace tindra {

class Clock
{
public:
    virtual ~Clock() = default;
    // The current local wall-clock moment.
    virtual TDateTime Now() const = 0;
    // The instant (milliseconds since the Unix epoch, UTC) at which the local
    // wall clock shows the given moment. A wall-clock time that an autumn change
    // repeats stands for its second pass (standard time); one that a spring
    // change skips resolves as the C library resolves it.
    virtual std::int64_t ToInstantMs(TDateTime local) const = 0;
    // The local wall-clock moment at the given instant.
    virtual TDateTime ToLocal(std::int64_t instantMs) const = 0;
};

// The wall-clock moment an interval of real time after now: through the
// instants, so that a daylight-saving change in between does not stretch or
// shrink it. In the repeated autumn hour the wall clock cannot tell its two
// passes apart; now is taken as the C library resolves it.
TDateTime WallClockAfter(const Clock& clock, TDateTime now, std::int64_t intervalMs);

// Reads the system clock and the local time zone.
class SystemClock final : public Clock
{
public:
    TDateTime Now() const override;
    std::int64_t ToInstantMs(TDateTime local) const override;
    TDateTime ToLocal(std::int64_t instantMs) const override;
};

// The zone database's name of the local time zone ("Europe/Berlin"): the one
// TZ names (a name, or a path into the zone database), else the one
// /etc/localtime links to; empty when TZ holds a rule rather than a name, or
// nothing tells. An empty TZ is UTC, as the C library takes it.
std::string SystemZoneName();

// The system's clock stopped at a moment of the local wall clock: it converts
// between wall time and instants by the local time zone's rules, daylight
// saving included, as SystemClock does.
class StoppedSystemClock final : public Clock
{
public:
    explicit StoppedSystemClock(TDateTime now) : now_(now) {}
    TDateTime Now() const override { return now_; }
    std::int64_t ToInstantMs(TDateTime local) const override { return system_.ToInstantMs(local); }
    TDateTime ToLocal(std::int64_t instantMs) const override { return system_.ToLocal(instantMs); }

private:
    TDateTime now_;
    SystemClock system_;
};

// A clock that shows what it is told; its wall clock runs in UTC (no daylight
// saving) unless a fixed offset is given.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(TDateTime now = 0.0, std::int64_t utcOffsetMs = 0)
        : now_(now), offsetMs_(utcOffsetMs)
    {}
    TDateTime Now() const override { return now_; }
    std::int64_t ToInstantMs(TDateTime local) const override;
    TDateTime ToLocal(std::int64_t instantMs) const override;

    void Set(TDateTime now) { now_ = now; }
    void AdvanceMs(std::int64_t ms) { now_ = IncMilliSecond(now_, ms); }

private:
    TDateTime now_;
    std::int64_t offsetMs_;
};

// Milliseconds between 1899-12-30 and 1970-01-01.
inline constexpr std::int64_t UnixEpochMs = 25569LL * MSecsPerDay;

} // namespace tindra
