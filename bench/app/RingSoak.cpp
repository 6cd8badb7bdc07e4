// SPDX-License-Identifier: GPL-3.0-or-later
// Rings the player many times over, as alarm after alarm does: each ring
// plays the sound insistently until the audio server has played some of it,
// then stops. Prints the resident memory and the open descriptors after the
// first ring (once the libraries are loaded) and after the last, and how
// far each moved: a ring is to leave nothing behind; and how long each ring
// took from Play to the first of it heard, as the audio server tells it.
//
//   bench_ring_soak SOUND [RINGS]

#include "QtMediaPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

long StatusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')[0]
                .toLong();
    return -1;
}

long Descriptors()
{
    return static_cast<long>(QDir(QStringLiteral("/proc/self/fd"))
                                 .entryList(QDir::NoDotAndDotDot | QDir::System)
                                 .size());
}

bool Await(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ring_soak SOUND [RINGS]\n");
        return 2;
    }
    const QString sound = QString::fromLocal8Bit(argv[1]);
    const int rings = argc > 2 ? std::atoi(argv[2]) : 1000;
    tindra::QtMediaPlayer player;
    player.SetFallbackSound(sound);
    int failed = 0;
    std::vector<qint64> heardMs;
    const auto ring = [&] {
        player.SetFileName(sound);
        player.Open();
        player.SetInsistent(true);
        QElapsedTimer sinceStart;
        sinceStart.start();
        player.Play();
        if (Await([&] { return player.PositionMs() > 0; }, 10000))
            heardMs.push_back(sinceStart.elapsed());
        else
            ++failed;
        player.SetInsistent(false);
        player.Stop();
        // What the ring let go of later (deferred deletions, the decoder's last messages).
        Await([] { return false; }, 20);
    };
    ring();
    const long rssStart = StatusKib("VmRSS:");
    const long fdsStart = Descriptors();
    for (int i = 1; i < rings; ++i)
        ring();
    const long rssEnd = StatusKib("VmRSS:");
    const long fdsEnd = Descriptors();
    std::printf("%d rings (%d not heard): resident %ld KiB after the first, %ld KiB after the "
                "last (%+ld KiB); descriptors %ld and %ld (%+ld)\n",
                rings, failed, rssStart, rssEnd, rssEnd - rssStart, fdsStart, fdsEnd,
                fdsEnd - fdsStart);
    if (!heardMs.empty()) {
        std::sort(heardMs.begin(), heardMs.end());
        std::printf("Play to heard, ms: median %lld, 99th percentile %lld, most %lld\n",
                    static_cast<long long>(heardMs[heardMs.size() / 2]),
                    static_cast<long long>(heardMs[heardMs.size() * 99 / 100]),
                    static_cast<long long>(heardMs.back()));
    }
    return failed == 0 ? 0 : 1;
}
