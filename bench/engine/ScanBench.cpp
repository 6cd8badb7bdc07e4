// SPDX-License-Identifier: GPL-3.0-or-later
// The scan reads every record ever set, so its cost is what grows with use.
// Compared here with reading the same file's bytes sequentially, the most any
// scan of this file format could hope for.
//
//   build/bench/engine/bench_scan [--benchmark_filter=...]
//
// Files of 10^3, 10^5 and 10^6 records of the usual mix, and of 10^6 one-time
// or weekly ones alone (the second argument: 0 mixed, 1 one-time, 2 weekly), are
// made once in the temp folder.

#include "AlarmFile.h"
#include "BenchRecords.h"
#include "NextAlarm.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace tindra;

namespace {

std::string MakeFile(std::int64_t records, bench::Mix mix)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("tindra-bench-" + std::to_string(records) + "-" +
                                                  std::to_string(static_cast<int>(mix)) + ".alm");
    if (std::filesystem::exists(path) &&
        std::filesystem::file_size(path) == static_cast<std::uintmax_t>(records) * RecordSize)
        return path.string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::int64_t i = 0; i < records; ++i) {
        const RecordBytes b = EncodeRecord(bench::BenchRecord(i, mix));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    return path.string();
}

double ReadAllBytes(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buf(1 << 20);
    std::size_t sum = 0;
    for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;)
        sum += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Scan(benchmark::State& state)
{
    const std::string path = MakeFile(state.range(0), static_cast<bench::Mix>(state.range(1)));
    const TDateTime now = EncodeDateTime(2026, 6, 1, 12, 0);
    double scanSeconds = 0, readSeconds = 0;
    for (auto _ : state) {
        readSeconds += ReadAllBytes(path);
        const auto start = std::chrono::steady_clock::now();
        const ScanOutcome s = ScanAlarmFile(path, now, ScanOpen::ReadOnly);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(s.Choice.NextDue);
        scanSeconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(RecordSize));
    state.counters["scan_vs_read"] = scanSeconds / readSeconds;
}

} // namespace

BENCHMARK(BM_Scan)
    ->Args({1'000, 0})
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
