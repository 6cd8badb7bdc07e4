// Writes an alarm file of N records for the benchmarks: a realistic mix of past
// one-time alarms and some weekly ones, all with a message and a sound.
//
//   bench_make_alarms PATH N

#include "AlarmRecord.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace tindra;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_make_alarms PATH N\n");
        return 2;
    }
    const long long records = std::atoll(argv[2]);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    const TDateTime base = EncodeDateTime(2026, 1, 1, 7, 0);
    for (long long i = 0; i < records; ++i) {
        TAlarms r;
        r.Recurring = i % 10 == 0;
        r.Time = IncMilliSecond(base, i * 60'000);
        r.Days = {false, true, false, true, false, true, false};
        r.Message = "Alarm number " + std::to_string(i);
        r.Sound = "/home/user/Music/alarm.wav";
        const RecordBytes b = EncodeRecord(r);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    out.close();
    return out ? 0 : 1;
}
