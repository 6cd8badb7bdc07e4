// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the fuzzers have kept, run again by the ordinary test command: a
// fault they once reached stays mended.

#include "FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

void Replay(const char* target, void (*run)(const std::uint8_t*, std::size_t))
{
    const std::filesystem::path dir = std::filesystem::path(FUZZ_CORPUS) / target;
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().string());
        run(bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no corpus in " << dir;
}

} // namespace

TEST(FuzzCorpus, RecordScan)
{
    Replay("record_scan", tindra::fuzz::RecordScan);
}

TEST(FuzzCorpus, Settings)
{
    Replay("settings", tindra::fuzz::Settings);
}

TEST(FuzzCorpus, Calendar)
{
    Replay("calendar", tindra::fuzz::Calendar);
}
