// SPDX-License-Identifier: GPL-3.0-or-later
// One program per user: the second start hands over to the first.

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(SingleInstance, HandOverWithNobodyListeningGivesUp)
{
    SingleInstance lonely(FreshKey());
    EXPECT_FALSE(lonely.HandOver(200));
}

} // namespace
} // namespace tindra
