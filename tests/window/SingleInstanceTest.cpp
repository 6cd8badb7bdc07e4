// SPDX-License-Identifier: GPL-3.0-or-later
// One program per user: the second start hands over to the first.

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tindra {
namespace {

QString FreshKey()
{
    return "tindra-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool WaitFor(const int& count, int expected)
{
    const QDeadlineTimer deadline(5000);
    while (count < expected && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return count == expected;
}

TEST(SingleInstance, SecondStartHandsOverAndTheFirstIsAskedToOpen)
{
    const QString key = FreshKey();
    SingleInstance first(key);
    ASSERT_TRUE(first.Claim());
    int opened = 0;
    QObject::connect(&first, &SingleInstance::OpenRequested, [&] { ++opened; });

    SingleInstance second(key);
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(second.HandOver());
    EXPECT_TRUE(WaitFor(opened, 1));
}

// The channel may lie in a shared folder (/tmp): only the same account is heard.
TEST(SingleInstance, OnlyTheSameAccountIsHeard)
{
    const QString key = "/tmp/" + FreshKey(); // a folder every account can reach
    SingleInstance program(key);
    ASSERT_TRUE(program.Claim());
    ASSERT_TRUE(program.Problem().isEmpty()) << program.Problem().toStdString();
    int opened = 0;
    QObject::connect(&program, &SingleInstance::OpenRequested, [&] { ++opened; });
    const std::string path = key.toStdString();
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the socket is the owner's alone from the start";

    if (::getuid() != 0)
        GTEST_SKIP() << "calling as another account needs root";
    // Past the file's mode, the program itself must still refuse the caller.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool sent = ::setuid(65534) == 0 &&
                          ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                          ::write(fd, "open\n", 5) == 5;
        ::_exit(sent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other account got through";

    // The same account, asked after, is heard: the other's request was not.
    EXPECT_TRUE(SingleInstance(key).HandOver());
    EXPECT_TRUE(WaitFor(opened, 1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(opened, 1);
}

TEST(SingleInstance, AfterTheFirstEndsTheNextStartClaimsAgain)
{
    const QString key = FreshKey();
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.Claim());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.Claim());
}

TEST(SingleInstance, AProgramKilledOutrightLeavesNoLockBehind)
{
    // Another process holds the lock as a running program does, until it is
    // killed with no chance to tidy up; its lock file stays where it was.
    const QString key = FreshKey();
    const std::string lockPath = QDir::temp().filePath(key + ".lock").toStdString();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        PlatformFile lock;
        const bool held = lock.Open(lockPath, PlatformFile::Mode::ReadWriteCreate) == 0 &&
                          lock.TryLockExclusive() == 0;
        const char told = held ? '1' : '0';
        (void)!::write(ready[1], &told, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char told = 0;
    ASSERT_EQ(::read(ready[0], &told, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(told, '1');
    {
        SingleInstance second(key);
        EXPECT_FALSE(second.Claim()) << "a start beside a running program claimed too";
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(lockPath));
    SingleInstance next(key);
    EXPECT_TRUE(next.Claim());
    EXPECT_TRUE(next.Problem().isEmpty()) << next.Problem().toStdString();
    std::filesystem::remove(lockPath);
}

// One program per user, never none: a lock or socket that cannot be made lets
// the program run, and says why.
struct UnavailableCase
{
    const char* name;
    QString (*key)(const QTemporaryDir& dir);
};

void PrintTo(const UnavailableCase& c, std::ostream* os)
{
    *os << c.name;
}

class Unavailable : public ::testing::TestWithParam<UnavailableCase>
{
};

TEST_P(Unavailable, TheProgramRunsAnywayAndSaysWhy)
{
    QTemporaryDir dir;
    SingleInstance program(GetParam().key(dir));
    EXPECT_TRUE(program.Claim());
    EXPECT_FALSE(program.Problem().isEmpty());
    EXPECT_TRUE(program.Problem().contains(dir.path())) << program.Problem().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Channels, Unavailable,
    ::testing::Values(
        UnavailableCase{"NoSuchFolder",
                        [](const QTemporaryDir& d) { return d.filePath("missing/tindra-1"); }},
        // A local socket's path holds at most 107 bytes; a lock file's far more.
        UnavailableCase{"SocketPathTooLong",
                        [](const QTemporaryDir& d) { return d.filePath(QString(120, 'x')); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstance, UserKeyLivesInTheUsersRuntimeFolderOrTmp)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242/");
    const QString key = SingleInstance::UserKey();
    EXPECT_TRUE(key.startsWith("/run/user/4242/tindra-")) << key.toStdString();
    EXPECT_FALSE(key.contains("//"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(SingleInstance::UserKey().startsWith("/tmp/tindra-"));
    qputenv("XDG_RUNTIME_DIR", saved);
}

// A connection to the channel as any process of the account can make one,
// served by the program's event loop while the test waits on it.
class RawCaller
{
public:
    explicit RawCaller(const QString& key)
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s",
                      QDir::temp().filePath(key).toStdString().c_str());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    RawCaller(RawCaller&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), connected_(other.connected_)
    {}
    RawCaller(const RawCaller&) = delete;
    ~RawCaller()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Connected() const { return connected_; }
    void Send(const std::string& data) const
    {
        ASSERT_EQ(::send(fd_, data.data(), data.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(data.size()));
    }
    // Whether the program has hung up, looking once.
    bool HungUpNow() const
    {
        char c = 0;
        const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // Waits, serving the event loop, until the program hangs up.
    bool HungUp() const
    {
        const QDeadlineTimer deadline(15000);
        while (!HungUpNow() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return HungUpNow();
    }
    // Waits, serving the event loop, for one line.
    std::string Reply() const
    {
        std::string got;
        const QDeadlineTimer deadline(15000);
        while (got.find('\n') == std::string::npos && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            char buffer[256];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                got.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0)
                break;
        }
        return got;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

constexpr const char* Snoozed = "snoozed 2026-12-15 20:10:00\n";

// A caller has a short time to send each whole line, and a line has a length:
// a connection that says nothing, or never ends its line, is hung up on, and a
// caller that keeps to both is answered.
TEST(SingleInstance, ACallerThatSendsNoWholeLineInTimeIsHungUpOn)
{
    const QString key = FreshKey();
    SingleInstance program(key);
    ASSERT_TRUE(program.Claim());
    program.SetSnoozeHandler([](const SnoozeRequest&) { return std::string(Snoozed); });

    const RawCaller idle(key), partial(key), endless(key), good(key);
    partial.Send("snoo");
    endless.Send(std::string(5000, 'x'));
    good.Send("snooze 5\n");
    EXPECT_EQ(good.Reply(), Snoozed);
    good.Send("snooze 6\n");
    EXPECT_EQ(good.Reply(), Snoozed) << "a caller may ask again within its time";
    EXPECT_TRUE(endless.HungUp()) << "a line without end";
    EXPECT_TRUE(partial.HungUp()) << "half a line";
    EXPECT_TRUE(idle.HungUp()) << "nothing at all";
}

// One account's callers cannot hold more than a few connections: the oldest
// idle ones go as others come, and the last caller is answered.
TEST(SingleInstance, AFloodOfIdleCallersHoldsNoMoreThanTheCapAndTheNextIsAnswered)
{
    const QString key = FreshKey();
    SingleInstance program(key);
    ASSERT_TRUE(program.Claim());
    program.SetSnoozeHandler([](const SnoozeRequest&) { return std::string(Snoozed); });

    const std::size_t flood = 3 * program.MaxCallers();
    std::vector<RawCaller> idle;
    for (std::size_t i = 0; i < flood; ++i) {
        idle.emplace_back(key);
        ASSERT_TRUE(idle.back().Connected()) << i;
    }
    const RawCaller asker(key);
    asker.Send("snooze\n");
    EXPECT_EQ(asker.Reply(), Snoozed);
    const auto held = [&] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const RawCaller& c) { return !c.HungUpNow(); });
    };
    const QDeadlineTimer deadline(15000);
    while (static_cast<std::size_t>(held()) >= program.MaxCallers() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(static_cast<std::size_t>(held()), program.MaxCallers())
        << "with the one that asked, more than the cap were held";
    EXPECT_TRUE(idle.front().HungUpNow()) << "the oldest went first";
}

// At the process's limit of open files a caller cannot be taken, and one left
// waiting would wake the event loop for ever: idle callers make room, and the
// program goes on listening once descriptors are there again.
TEST(SingleInstance, AtTheLimitOfOpenFilesCallersAreStillAnswered)
{
    const QString key = FreshKey();
    SingleInstance program(key);
    ASSERT_TRUE(program.Claim());
    program.SetSnoozeHandler([](const SnoozeRequest&) { return std::string(Snoozed); });

    // Every free descriptor below the highest taken, then room for three more.
    std::vector<int> taken;
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    for (int fd = -1; fd < highest;) {
        fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        taken.push_back(fd);
        highest = std::max(highest, fd);
    }
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const rlimit low{static_cast<rlim_t>(highest) + 4, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);

    // The callers come from a process of their own, which has descriptors.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s",
                      QDir::temp().filePath(key).toStdString().c_str());
        const auto call = [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? fd : -1;
        };
        for (int i = 0; i < 20; ++i)
            if (call() < 0)
                ::_exit(1);
        const int asker = call();
        if (asker < 0 || ::send(asker, "snooze\n", 7, MSG_NOSIGNAL) != 7)
            ::_exit(2);
        pollfd p{asker, POLLIN, 0};
        char reply[64] = {};
        if (::poll(&p, 1, 15000) != 1 || ::recv(asker, reply, sizeof reply - 1, 0) <= 0)
            ::_exit(3);
        ::_exit(std::string(reply) == Snoozed ? 0 : 4);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    const QDeadlineTimer deadline(20000);
    while (::waitpid(child, &status, WNOHANG) == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    for (const int fd : taken)
        ::close(fd);
    if (!WIFEXITED(status))
        ::kill(child, SIGKILL);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "1: could not connect; 2: could not ask; 3: no reply; 4: a wrong reply";

    const RawCaller after(key);
    after.Send("snooze\n");
    EXPECT_EQ(after.Reply(), Snoozed) << "the program stopped listening";
}

TEST(SingleInstance, HandOverWithNobodyListeningGivesUp)
{
    SingleInstance lonely(FreshKey());
    EXPECT_FALSE(lonely.HandOver(200));
}

} // namespace
} // namespace tindra
