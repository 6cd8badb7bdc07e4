#include "AlarmFile.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace tindra;
using tindra::test::TempDir;

namespace {

TAlarms Rec(double time, const char* msg = "")
{
    TAlarms r;
    r.Time = time;
    r.Message = msg;
    return r;
}

std::vector<TAlarms> ReadAll(const std::string& path)
{
    std::vector<TAlarms> out;
    ScanRecords(path, ScanOpen::ReadOnly, [&](const TAlarms& r, std::size_t) { out.push_back(r); });
    return out;
}

} // namespace

TEST(AlarmFile, AppendsWholeRecordsInOrder)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    AppendRecord(path, Rec(1.0, "a"));
    EXPECT_EQ(std::filesystem::file_size(path), 392u);
    AppendRecord(path, Rec(2.0, "b"));
    AppendRecord(path, Rec(3.0, "c"));
    EXPECT_EQ(std::filesystem::file_size(path), 3u * 392u);
    const auto all = ReadAll(path);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Message, "a");
    EXPECT_EQ(all[2].Message, "c");
}

TEST(AlarmFile, TrailingPieceIsNotARecordAndTheNextAppendOverwritesIt)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    AppendRecord(path, Rec(1.0, "a"));
    AppendRecord(path, Rec(2.0, "b"));
    auto bytes = tindra::test::ReadBytes(path);
    bytes.resize(bytes.size() + 100, 0x5A);
    tindra::test::WriteBytes(path, bytes);

    EXPECT_EQ(ReadAll(path).size(), 2u);
    EXPECT_EQ(AppendRecord(path, Rec(3.0, "c")), 2u);
    EXPECT_EQ(std::filesystem::file_size(path), 3u * 392u);
    EXPECT_EQ(ReadAll(path)[2].Message, "c");
}

TEST(AlarmFile, ScanReadsAcrossBlockBoundaries)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 2100; ++i) {
        const RecordBytes b = EncodeRecord(Rec(i));
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    tindra::test::WriteBytes(path, bytes);
    std::size_t n = 0;
    bool inOrder = true;
    ScanRecords(path, ScanOpen::ReadOnly, [&](const TAlarms& r, std::size_t i) {
        inOrder = inOrder && i == n && r.Time == static_cast<double>(i);
        ++n;
    });
    EXPECT_EQ(n, 2100u);
    EXPECT_TRUE(inOrder);
}

TEST(AlarmFile, MissingFileIsCreatedByTheProgramsScanOnly)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    EXPECT_FALSE(ScanRecords(path, ScanOpen::ReadOnly, [](auto&, auto) {}).Created);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(ScanRecords(path, ScanOpen::ReadWriteCreate, [](auto&, auto) {}).Created);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(ScanRecords(path, ScanOpen::ReadWriteCreate, [](auto&, auto) {}).Created);
}

TEST(AlarmFile, FailuresNameTheStepThePathAndTheReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    struct Case
    {
        std::string path;
        bool append;
        const char* step;
        const char* reason;
    } cases[] = {
        {dir.File("no-such-folder/Alarms.alm"), true, "Cannot open the alarm file for writing",
         "No such file or directory"},
        {dir.File("no-such-folder/Alarms.alm"), false,
         "Cannot open the alarm file for reading and writing", "No such file or directory"},
        {dir.File("folder"), true, "Cannot open the alarm file for writing", "Is a directory"},
        {"/dev/full", true, "Cannot write to the alarm file", "No space left on device"},
        {"", true, "Cannot name the alarm file", "No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            if (c.append)
                AppendRecord(c.path, Rec(1.0));
            else
                ScanRecords(c.path, ScanOpen::ReadWriteCreate, [](auto&, auto) {});
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Step(), c.step);
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

TEST(AlarmFile, ReadOnlyFileFailsForTheProgramButReadsForLooking)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    AppendRecord(path, Rec(1.0, "kept"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_exec);
    // Root may write to read-only files, so the checks run as an ordinary user.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        int failures = 0;
        try {
            AppendRecord(path, Rec(2.0));
            failures |= 1;
        } catch (const EInOutError& e) {
            failures |=
                std::string(e.what()).find("Permission denied") == std::string::npos ? 2 : 0;
        }
        try {
            ScanRecords(path, ScanOpen::ReadWriteCreate, [](auto&, auto) {});
            failures |= 4;
        } catch (const EInOutError&) {
        }
        std::size_t n = 0;
        ScanRecords(path, ScanOpen::ReadOnly, [&](auto&, auto) { ++n; });
        failures |= n == 1 ? 0 : 8;
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: append went through; 2: wrong reason; "
                                         "4: scan opened it; 8: could not read it; 10: setuid";
    ASSERT_EQ(ReadAll(path).size(), 1u);
    EXPECT_EQ(ReadAll(path)[0].Message, "kept");
}

TEST(AlarmFile, ConcurrentWritersNeverShareAnOffset)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    constexpr int Writers = 4, Each = 50;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < Each; ++i)
                AppendRecord(path, Rec(w * 1000 + i));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto all = ReadAll(path);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * Each));
    std::set<double> seen;
    for (const auto& r : all)
        seen.insert(r.Time);
    EXPECT_EQ(seen.size(), all.size());
}
