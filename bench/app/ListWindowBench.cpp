// SPDX-License-Identifier: GPL-3.0-or-later
// "Tindra Alarms" on an alarm file (and a calendar), against the floor: the
// smallest Qt list of the same number of rows (a QTableView over a model that
// makes each text from its row number, and the same after reading the file as
// cat does), turn about in one process, on the X display. For each: the
// milliseconds from the request to the window's first paint and to its first
// paint with rows; the resident memory idle, at its largest while open, and a
// second after it closes; the longest the event loop was held (a 5 ms
// heartbeat's worst lateness) while it opens and reads, while its 30 s tick
// runs, and while an alarm added with the list open is armed; and that arming
// against `cat` of the file.
//   bench_list_window ALARM_FILE RUNS [CALENDAR] [SCREENSHOT.png]

#include "AlarmFileSource.h"
#include "AlarmListWindows.h"
#include "AlarmOffSource.h"
#include "AlarmRows.h"
#include "AlarmScheduler.h"
#include "CalendarSource.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "Look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tindra;

namespace {

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// The event loop's worst lateness, from a timer that should fire every 5 ms.
class Heartbeat final : public QObject
{
public:
    Heartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worst_ = std::max(worst_, now - last_ - 5'000'000);
            last_ = now;
            peakKiB_ = std::max(peakKiB_, ResidentKiB());
        });
        clock_.start();
        timer_.start();
    }
    void Reset()
    {
        last_ = clock_.nsecsElapsed();
        worst_ = 0;
        peakKiB_ = ResidentKiB();
    }
    double WorstMs() const { return static_cast<double>(worst_) / 1e6; }
    long PeakKiB() const { return peakKiB_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    long peakKiB_ = 0;
};

// The floor's rows: texts made from the row number, as cheap as texts get.
class FloorModel final : public QAbstractTableModel
{
public:
    explicit FloorModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1.%2").arg(index.row()).arg(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QStringLiteral("Column %1").arg(section);
    }

private:
    int rows_;
};

// The moments a list's viewport first paints, and first paints with rows.
class PaintWatch final : public QObject
{
public:
    PaintWatch(QAbstractItemView* view, const QElapsedTimer& since) : view_(view), since_(since)
    {
        view->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const bool handled = QObject::eventFilter(watched, event);
            view_->viewport()->removeEventFilter(this);
            // Measured once the paint is done: the filter runs before it.
            QMetaObject::invokeMethod(
                this, [this] { Painted(); }, Qt::QueuedConnection);
            return handled;
        }
        return false;
    }
    double windowMs = -1, rowsMs = -1;

private:
    void Painted()
    {
        const double ms = static_cast<double>(since_.nsecsElapsed()) / 1e6;
        if (windowMs < 0)
            windowMs = ms;
        if (rowsMs < 0 && view_->model() && view_->model()->rowCount() > 0)
            rowsMs = ms;
        if (rowsMs < 0)
            view_->viewport()->installEventFilter(this);
    }
    QAbstractItemView* view_;
    const QElapsedTimer& since_;
};

void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double CatMs(const std::string& file)
{
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string path = file;
    char cat[] = "cat";
    char* argv[] = {cat, path.data(), nullptr};
    posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void ReadAsCatDoes(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> block(128 * 1024);
    while (fd >= 0 && ::read(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

class QuietErrors final : public ErrorBox
{
public:
    void Show(const QString& message) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
    }
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_list_window ALARM_FILE RUNS [CALENDAR|-] [SCREENSHOT.png]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::string file = argv[1];
    const int runs = std::atoi(argv[2]);
    const std::string calendar = argc > 3 ? argv[3] : "-";
    const QString screenshot = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();

    SystemClock clock;
    QuietErrors errors;
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(file, ScanOpen::ReadWriteCreate));
    sources.Add(std::make_unique<AlarmOffSource>(file));
    if (calendar != "-")
        sources.Add(std::make_unique<CalendarSource>(
            CalendarEntry{"Bench", calendar, DisplayAlarms::Ring}, clock));
    AlarmScheduler scheduler(clock, sources);
    scheduler.Scan();
    scheduler.Arm();
    AlarmListWindows lists(sources, clock, errors);
    // As the program does: the list follows every arming.
    QObject::connect(&scheduler, &AlarmScheduler::Armed, &lists, &AlarmListWindows::RefreshShown);
    Heartbeat heartbeat;
    std::size_t rows = 0;
    {
        AlarmRows counted(sources, clock.Now());
        counted.Collect();
        rows = counted.Size();
    }
    {
        // Qt's own first window (its code paged in, the fonts loaded) is the
        // program's before any list opens: the alarm window has shown.
        FloorModel model(10);
        QTableView view;
        view.setFont(Look::captionFont(12));
        view.setModel(&model);
        view.show();
        Settle(300);
    }
    Settle(1000);
    malloc_trim(0);
    const long idleKiB = ResidentKiB();

    std::vector<double> floorWindow, floorRows, floorReadRows, window, rowsIn, openStall, tickStall,
        addStall, armed, cat;
    std::vector<long> openKiB, closedKiB, floorKiB;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer since;
        heartbeat.Reset();
        std::unique_ptr<PaintWatch> watch;
        since.start();
        if (lists.Alarms())
            watch = std::make_unique<PaintWatch>(lists.Alarms()->List(), since);
        lists.ShowAlarms();
        if (!watch)
            watch = std::make_unique<PaintWatch>(lists.Alarms()->List(), since);
        WaitFor([&] { return watch->rowsMs >= 0 && !lists.Alarms()->Reading(); });
        window.push_back(watch->windowMs);
        rowsIn.push_back(watch->rowsMs);
        Settle(300);
        openStall.push_back(heartbeat.WorstMs());
        openKiB.push_back(heartbeat.PeakKiB() - idleKiB);
        if (run == 0 && !screenshot.isEmpty())
            lists.Alarms()->grab().save(screenshot);

        // The 30 s tick, as the timer runs it.
        heartbeat.Reset();
        lists.Alarms()->Tick();
        Settle(200);
        tickStall.push_back(heartbeat.WorstMs());

        // An alarm added by another program with the list open: the program
        // is told (the companion's rescan, then the watcher) and arms for it.
        heartbeat.Reset();
        QElapsedTimer add;
        add.start();
        AppendRecord(file,
                     MakeRecord(false, IncMilliSecond(clock.Now(), 3'600'000), {}, "Added", ""));
        lists.RefreshShown();
        scheduler.Scan();
        scheduler.Arm();
        armed.push_back(static_cast<double>(add.nsecsElapsed()) / 1e6);
        lists.RefreshShown(); // the watcher's, a moment later
        WaitFor([&] { return !lists.Alarms()->Reading(); });
        Settle(200);
        addStall.push_back(heartbeat.WorstMs());
        cat.push_back(CatMs(file));

        lists.Alarms()->close();
        Settle(1000);
        closedKiB.push_back(ResidentKiB() - idleKiB);

        for (const bool reading : {false, true}) {
            const long before = ResidentKiB();
            QElapsedTimer since;
            FloorModel model(static_cast<int>(rows));
            QTableView view;
            view.verticalHeader()->hide();
            view.resize(560, 280);
            PaintWatch watch(&view, since);
            since.start();
            // The least any list of these rows does: the file read once, as
            // cat reads it, before its rows are shown.
            if (reading)
                ReadAsCatDoes(file);
            view.setModel(&model);
            view.show();
            WaitFor([&] { return watch.rowsMs >= 0; });
            (reading ? floorReadRows : floorRows).push_back(watch.rowsMs);
            if (!reading)
                floorWindow.push_back(watch.windowMs);
            Settle(300);
            floorKiB.push_back(ResidentKiB() - before);
        }
        Settle(500);
        // What the floor left in the heap is not the next run's.
        malloc_trim(0);
    }

    std::printf("%zu rows (%lld records), %d runs turn about; idle %ld KiB resident\n", rows,
                static_cast<long long>(sources.All().front()->Rows(clock.Now())->Weight()), runs,
                idleKiB);
    std::printf("  floor (QTableView, trivial model): first paint %.1f ms, rows %.1f ms, the file "
                "read first %.1f ms, +%ld KiB\n",
                Median(floorWindow), Median(floorRows), Median(floorReadRows),
                *std::max_element(floorKiB.begin(), floorKiB.end()));
    std::printf("  Tindra Alarms: first paint %.1f ms (%.2fx floor), rows in view %.1f ms (%.2fx "
                "floor, %.2fx the floor that reads the file)\n",
                Median(window), Median(window) / Median(floorWindow), Median(rowsIn),
                Median(rowsIn) / Median(floorRows), Median(rowsIn) / Median(floorReadRows));
    std::printf("  memory: largest while open +%ld KiB, a second after closing %+ld KiB (runs: ",
                *std::max_element(openKiB.begin(), openKiB.end()),
                *std::max_element(closedKiB.begin(), closedKiB.end()));
    for (long k : closedKiB)
        std::printf("%+ld ", k);
    std::printf(")\n");
    std::printf("  event loop held at most: opening %.1f ms, tick %.1f ms, add %.1f ms (worst "
                "runs %.1f, %.1f, %.1f)\n",
                Median(openStall), Median(tickStall), Median(addStall),
                *std::max_element(openStall.begin(), openStall.end()),
                *std::max_element(tickStall.begin(), tickStall.end()),
                *std::max_element(addStall.begin(), addStall.end()));
    std::printf("  add with the list open to armed: %.1f ms, cat %.1f ms (%.2fx cat)\n",
                Median(armed), Median(cat), Median(armed) / Median(cat));
    return 0;
}
