// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an alarm file of N benchmark records of one mix (mixed, one-time or
// recurring, tied; mixed when left out).
//
//   bench_make_alarms PATH N [MIX]

#include "BenchRecords.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace tindra;

int main(int argc, char** argv)
{
    const auto mix = argc == 4 ? bench::ParseMix(argv[3]) : bench::Mix::Mixed;
    if ((argc != 3 && argc != 4) || !mix) {
        std::fprintf(stderr, "usage: bench_make_alarms PATH N [mixed|one-time|recurring|tied]\n");
        return 2;
    }
    const long long records = std::atoll(argv[2]);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (long long i = 0; i < records; ++i) {
        const RecordBytes b = EncodeRecord(bench::BenchRecord(i, *mix));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    out.close();
    return out ? 0 : 1;
}
