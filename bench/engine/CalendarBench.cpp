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

std::string Zone(int i)
{
    switch (i % 4) {
    case 0:
        return ";TZID=Europe/Berlin";
    case 1:
        return ";TZID=America/New_York";
    case 2:
        return ";TZID=W. Europe Standard Time";
    default:
        return ""; // floating
    }
}

std::string Start(int i, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "2026%02d%02dT%02d%02d00", 1 + (i % 5), day, 6 + i % 12,
                  (i * 7) % 60);
    return text;
}

std::string MakeCalendar()
{
    const auto path = std::filesystem::temp_directory_path() / "tindra-bench-calendar.ics";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tindra bench//EN\r\n";
    static const char* days[] = {"MO", "TU,TH", "MO,WE,FR", "SA,SU", "FR"};
    for (int i = 0; i < Events; ++i) {
        const std::string uid = "bench-" + std::to_string(i) + "@tindra";
        out << "BEGIN:VEVENT\r\nUID:" << uid << "\r\nDTSTART" << Zone(i) << ":"
            << Start(i, 1 + i % 28)
            << "\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;BYDAY=" << days[i % 5]
            << "\r\nSUMMARY:Event " << i
            << "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:"
               "VEVENT\r\n";
        if (i % 10 == 0)
            out << "BEGIN:VEVENT\r\nUID:" << uid << "\r\nRECURRENCE-ID" << Zone(i) << ":"
                << Start(i, 1 + i % 28) << "\r\nDTSTART" << Zone(i) << ":"
                << Start(i + 1, 2 + i % 27) << "\r\nDURATION:PT1H\r\nSUMMARY:Moved " << i
                << "\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:"
                   "VEVENT\r\n";
    }
    out << "END:VCALENDAR\r\n";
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
