// SPDX-License-Identifier: GPL-3.0-or-later
// What a calendar costs the choice of the next alarm: a calendar of 10^4 events
// (weekly on some days, one in ten with a moved instance, in four kinds of
// zone) expanded over the next 576 hours, against the alarm file's scan of as
// many records, the floor measured in the same run.
//
//   build/bench/engine/bench_calendar
//
// read_vs_scan: reading the calendar anew and expanding it (a file that
// changed); expand_vs_scan: expanding what was read; look_vs_scan: the
// calendar source's next alarm once it has looked (every later arming).

#include "AlarmFile.h"
#include "BenchCalendar.h"
#include "BenchRecords.h"
#include "CalendarReader.h"
#include "CalendarSource.h"
#include "NextAlarm.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>

using namespace tindra;

namespace {

constexpr int Events = 10'000;
const TDateTime Now = EncodeDateTime(2026, 6, 1, 12, 0);

std::string MakeCalendar()
{
    const auto path = std::filesystem::temp_directory_path() / "tindra-bench-calendar.ics";
    bench::WriteCalendar(path.string(), Events);
    return path.string();
}

std::string MakeAlarmFile()
{
    const auto path = std::filesystem::temp_directory_path() / "tindra-bench-calendar-floor.alm";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < Events; ++i) {
        const RecordBytes b = EncodeRecord(bench::BenchRecord(i, bench::Mix::Mixed));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    return path.string();
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ScanSeconds(const std::string& file)
{
    const auto start = std::chrono::steady_clock::now();
    const ScanOutcome s = ScanAlarmFile(file, Now, ScanOpen::ReadOnly);
    benchmark::DoNotOptimize(s.Choice.NextDue);
    return Seconds(start);
}

void BM_Calendar(benchmark::State& state)
{
    const bool readAnew = state.range(0) != 0;
    const std::string calendar = MakeCalendar(), floor = MakeAlarmFile();
    const StoppedSystemClock clock(Now);
    const TDateTime horizon = IncMilliSecond(Now, AlarmHorizonMs);
    const CalendarText read = CalendarText::ReadFile(calendar);
    double calendarSeconds = 0, scanSeconds = 0;
    std::size_t firings = 0;
    for (auto _ : state) {
        scanSeconds += ScanSeconds(floor);
        const auto start = std::chrono::steady_clock::now();
        if (readAnew) {
            const CalendarText text = CalendarText::ReadFile(calendar);
            firings = text.Between(clock, Now, horizon).size();
        } else {
            firings = read.Between(clock, Now, horizon).size();
        }
        const double elapsed = Seconds(start);
        calendarSeconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters[readAnew ? "read_vs_scan" : "expand_vs_scan"] = calendarSeconds / scanSeconds;
    state.counters["firings"] = static_cast<double>(firings);
    state.counters["problems"] = static_cast<double>(read.Problems().size());
}

void BM_CalendarLook(benchmark::State& state)
{
    const std::string calendar = MakeCalendar(), floor = MakeAlarmFile();
    const StoppedSystemClock clock(Now);
    CalendarSource source({"Bench", calendar, DisplayAlarms::Ring}, clock);
    benchmark::DoNotOptimize(source.Next(Now).Due);
    double lookSeconds = 0, scanSeconds = 0;
    std::int64_t later = 0;
    for (auto _ : state) {
        scanSeconds += ScanSeconds(floor);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(source.Next(IncMilliSecond(Now, ++later * 1000)).Due);
        const double elapsed = Seconds(start);
        lookSeconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["look_vs_scan"] = lookSeconds / scanSeconds;
}

} // namespace

BENCHMARK(BM_CalendarLook)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calendar)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
