// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of waking the computer: the helper it starts (the real
// one), and the sleep lock it asks logind for, from a stand-in for logind on a
// bus of the test's own (logind cannot run on the test machines).

#include "WakeHelper.h"

#include "PrivateSystemBus.h"
#include "SleepInhibitor.h"
#include "Wake.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tindra;

namespace {

// An upper limit for each wait, in milliseconds. A wait ends as soon as its condition holds, so
// only a failing run takes this long.
constexpr int DeadlineMs = 10'000;
// Milliseconds since the Unix epoch. It lies far ahead so that the timer stays armed while it is
// inspected; Instant + 1000 is one second later.
constexpr std::int64_t Instant = 1'893'456'000'000; // 2030-01-01 UTC

bool Running(qint64 pid)
{
    // A helper that ended but was not reaped yet counts as gone.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // Once a process is reaped its /proc folder is gone and the open fails. Before that it is a
    // zombie, state Z, which would otherwise pass for running.
    return pid > 0 && status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

// The helper's timer as the kernel shows it, read from the outside.
QByteArray TimerInfo(qint64 pid)
{
    // Each entry here is a link named after a descriptor. A timer's link leads to no real file, so
    // QDir::System is asked for as well, to have such links listed.
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(QStringLiteral("[timerfd]"))) {
            // The same descriptor number under fdinfo gives the timer's clock and remaining time.
            // The first timer found is taken.
            QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
            return info.open(QIODevice::ReadOnly) ? info.readAll() : QByteArray();
        }
    // No such process, or no timer in it: the empty text makes every contains() check on it fail.
    return {};
}

// Keeps the event loop running while it waits. News of the helper process and replies from the bus
// arrive through that loop, so a plain sleep would never see the condition come true.
bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, DeadlineMs);
}

} // namespace

TEST(WakeHelper, TakesTheInstantsItIsToldAndEndsWithTheProgram)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the helper in the build tree has no capability; run as root";
    // Held by pointer so that the test can destroy it midway, which stands for the program's end.
    auto helper = std::make_unique<WakeHelper>(QStringLiteral(TINDRA_WAKE_BIN));
    // Told before it runs: it takes the instant once it holds its timer.
    helper->WakeAt(Instant);
    EXPECT_EQ(helper->CurrentState(), WakeHelper::State::NotStarted);
    helper->Start();
    // Armed() does not simply repeat what WakeAt() was told; it follows the helper, so it has to
    // be waited for.
    ASSERT_TRUE(WaitFor([&] { return helper->Armed() == Instant; }))
        << helper->Problem().toStdString();
    EXPECT_EQ(helper->CurrentState(), WakeHelper::State::Running);
    // Noted now, because the object that knows it is gone when the process is looked for at the
    // end.
    const qint64 pid = helper->ProcessId();
    const QByteArray info = TimerInfo(pid);
    EXPECT_TRUE(info.contains("clockid: 8\n")) << info.toStdString();

    // No instant means no wake: the timer is kept but disarmed, which the kernel shows as a
    // remaining time of zero. The timer is read only after Armed() has cleared, or the old time
    // could still be there.
    helper->WakeAt(std::nullopt);
    EXPECT_TRUE(WaitFor([&] { return !helper->Armed(); }));
    EXPECT_TRUE(TimerInfo(pid).contains("it_value: (0, 0)"));
    helper->WakeAt(Instant + 1000);
    EXPECT_TRUE(WaitFor([&] { return helper->Armed() == Instant + 1000; }));

    helper.reset();
    // Checked without waiting: the destructor has to see the process ended before it returns.
    EXPECT_FALSE(Running(pid)) << "the helper outlived the program's end";
}

TEST(WakeHelper, AMissingHelperCostsTheWakeOnlyAndIsNotTriedAgain)
{
    WakeHelper helper(QStringLiteral("/nonexistent/tindra-wake"));
    helper.WakeAt(Instant);
    helper.Start();
    // The failure is waited for as a state of its own, apart from a helper that ran and ended.
    ASSERT_TRUE(WaitFor([&] { return helper.CurrentState() == WakeHelper::State::Missing; }));
    EXPECT_EQ(helper.Problem(), QStringLiteral("its helper \"/nonexistent/tindra-wake\" cannot be "
                                               "started: there is no such file"));
    // Missing is final. Neither another start nor a different instant leads to a new attempt, and
    // the process id stays 0.
    helper.Start();
    helper.WakeAt(Instant + 1);
    EXPECT_EQ(helper.CurrentState(), WakeHelper::State::Missing);
    EXPECT_EQ(helper.ProcessId(), 0);
    EXPECT_FALSE(helper.Armed());
}

TEST(WakeHelper, AHelperWithoutTheCapabilitySaysWhy)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a copy of the helper as nobody";
    // A copy nobody may run, without the capability the installed one has.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tindra-nocap-XXXXXX"));
    // A temporary folder is open to its owner alone, so nobody could not reach the copy inside
    // without these permissions.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther);
    const QString copy = folder.filePath(QStringLiteral("tindra-wake"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINDRA_WAKE_BIN), copy));
    // Root holds the capability anyway, so the copy must run as another user to lack it. setpriv
    // gives up user, group and extra groups, then runs the copy in its own place.
    WakeHelper helper(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                       QStringLiteral("--clear-groups"), copy});
    helper.WakeAt(Instant);
    helper.Start();
    ASSERT_TRUE(WaitFor([&] { return helper.CurrentState() == WakeHelper::State::NoCapability; }));
    EXPECT_TRUE(helper.Problem().contains(QStringLiteral("lacks the capability CAP_WAKE_ALARM")))
        << helper.Problem().toStdString();
    EXPECT_FALSE(helper.Armed());
}

TEST(WakeHelper, AHelperThatDiesIsNotStartedAgain)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the helper in the build tree has no capability; run as root";
    WakeHelper helper(QStringLiteral(TINDRA_WAKE_BIN));
    helper.WakeAt(Instant);
    helper.Start();
    // Killed only once it has armed its timer, so this is the death of a working helper and not a
    // failed start.
    ASSERT_TRUE(WaitFor([&] { return helper.Armed() == Instant; }));
    ::kill(static_cast<pid_t>(helper.ProcessId()), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return helper.CurrentState() == WakeHelper::State::Ended; }));
    EXPECT_EQ(helper.Problem(), QStringLiteral("its helper was ended by a signal"));
    // The timer died with the process, so the instant must no longer be reported as armed.
    EXPECT_FALSE(helper.Armed());
    helper.Start();
    helper.WakeAt(Instant + 1);
    EXPECT_EQ(helper.ProcessId(), 0) << "started again";
    EXPECT_EQ(helper.CurrentState(), WakeHelper::State::Ended);
}

namespace {

// A Qt message handler is a plain function and cannot capture a local, so the count lives here and
// is reset by the test that uses it.
int warnings = 0;
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++warnings;
}

} // namespace

// A stand-in that says it is ready, then writes 16 MiB without a line end: the
// program keeps no more of it than its longest answer, ends the helper and says
// so once, as for a helper that dies.
TEST(WakeHelper, AHelperThatNeverEndsItsLineIsEndedAndToldOnce)
{
    // 16777216 is 16 times 1024 times 1024. The exec keeps the same process id alive for another
    // 60 seconds, longer than the deadline, so the process cannot seem ended just by finishing.
    WakeHelper helper(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo ready; yes x | tr -d '\\n' | head -c 16777216; "
                                              "exec sleep 60")});
    int endedReports = 0;
    // Counts the signals that arrive while the state is Ended, so a second report of the same end
    // would make it 2.
    QObject::connect(&helper, &WakeHelper::Changed,
                     [&] { endedReports += helper.CurrentState() == WakeHelper::State::Ended; });
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(CountWarnings);
    helper.Start();
    ASSERT_TRUE(WaitFor([&] { return helper.CurrentState() != WakeHelper::State::Starting; }));
    // Read between "ready" and the end, since ProcessId() goes back to 0 afterwards.
    const qint64 pid = helper.ProcessId();
    ASSERT_TRUE(WaitFor([&] { return helper.CurrentState() == WakeHelper::State::Ended; }));
    EXPECT_EQ(helper.Problem(), QStringLiteral("its helper wrote a line longer than any answer"));
    // The Ended state alone does not prove that the process has gone, so both the system and the
    // object are asked.
    EXPECT_TRUE(WaitFor([&] { return !Running(pid) && helper.ProcessId() == 0; }))
        << "the helper was not ended";
    qInstallMessageHandler(previous);
    EXPECT_EQ(endedReports, 1);
    EXPECT_EQ(warnings, 1) << "not said once";
    helper.Start();
    EXPECT_EQ(helper.ProcessId(), 0) << "started again";
}

namespace {

std::function<QDBusConnection()> BusAt(const QString& address)
{
    // Qt hands back an existing connection when a name is used again. The address in the name
    // gives each test's bus a connection of its own.
    return [address] {
        return QDBusConnection::connectToBus(address, QStringLiteral("inhibitor ") + address);
    };
}

const QString Inhibit = QStringLiteral("inhibit sleep|Tindra|An alarm is ringing|block");
const QString Released = QStringLiteral("released An alarm is ringing");

} // namespace

TEST(SleepInhibitor, TakesOneBlockingSleepLockFromLogindAndGivesItBack)
{
    PrivateSystemBus bus;
    ASSERT_TRUE(bus.StartLogind());
    // Declared after the bus, so it is destroyed first, while the bus is still there.
    SleepInhibitor lock(BusAt(bus.Address()));
    lock.Take();
    EXPECT_EQ(bus.NextLine(), Inhibit);
    ASSERT_TRUE(WaitFor([&] { return lock.Held(); }));
    lock.Take(); // held already: nothing is asked
    lock.Release();
    EXPECT_FALSE(lock.Held());
    // Lines are read in order, so a request from the second Take() would show up here in place of
    // the release.
    EXPECT_EQ(bus.NextLine(), Released) << "a second request came, or the lock was kept";

    // Taken again after a release: a new lock.
    lock.Take();
    EXPECT_EQ(bus.NextLine(), Inhibit);
    ASSERT_TRUE(WaitFor([&] { return lock.Held(); }));
}

TEST(SleepInhibitor, ALockReleasedOnItsWayIsGivenBackWhenItComes)
{
    PrivateSystemBus bus;
    ASSERT_TRUE(bus.StartLogind());
    SleepInhibitor lock(BusAt(bus.Address()));
    lock.Take();
    // The event loop has not run since Take(), so the reply cannot have been handled yet. The lock
    // that comes with it must be given back, not kept.
    lock.Release();
    EXPECT_EQ(bus.NextLine(), Inhibit);
    EXPECT_EQ(bus.NextLine(), Released);
    EXPECT_FALSE(lock.Held());
}

TEST(SleepInhibitor, TheProgramsEndGivesItBack)
{
    PrivateSystemBus bus;
    ASSERT_TRUE(bus.StartLogind());
    auto lock = std::make_unique<SleepInhibitor>(BusAt(bus.Address()));
    lock->Take();
    // Waits until the lock is held; otherwise this would test a request still on its way, as
    // above.
    ASSERT_TRUE(WaitFor([&] { return lock->Held(); }));
    EXPECT_EQ(bus.NextLine(), Inhibit);
    lock.reset();
    EXPECT_EQ(bus.NextLine(), Released);
}

TEST(SleepInhibitor, WithoutLogindOrItsBusItIsNotHeldAndSaysWhy)
{
    PrivateSystemBus bus; // no logind on it
    SleepInhibitor lock(BusAt(bus.Address()));
    lock.Take();
    ASSERT_TRUE(WaitFor([&] { return !lock.Problem().isEmpty(); }));
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.Problem().contains(QStringLiteral("org.freedesktop.login1")))
        << lock.Problem().toStdString();

    SleepInhibitor nowhere(BusAt(QStringLiteral("unix:path=/nonexistent/bus")));
    // The failed connection is known by the time Take() returns, so the problem is checked without
    // waiting.
    nowhere.Take();
    EXPECT_FALSE(nowhere.Problem().isEmpty());
    EXPECT_FALSE(nowhere.Held());
    // Releasing a lock that was never obtained must be harmless.
    nowhere.Release();
}
