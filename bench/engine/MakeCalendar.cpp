// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' calendar of N events.
//
//   bench_make_calendar PATH N

#include "BenchCalendar.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_make_calendar PATH N\n");
        return 2;
    }
    tindra::bench::WriteCalendar(argv[1], std::atoi(argv[2]));
    return 0;
}
