// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "TempDir.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Runs body in a child process of its own, as another program would.
pid_t Spawn(const std::function<void()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

void ExpectAllExitCleanly(const std::vector<pid_t>& children)
{
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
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
    // Nothing writes to it: opening it for reading must not wait for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        bool append;
        const char* step;
        const char* reason;
    } cases[] = {
        {dir.File("no-such-folder/Alarms.alm"), true, "Cannot open the alarm file for writing",
         "No such file or directory"},
        {dir.File("no-such-folder/Alarms.alm"), false, "Cannot create the alarm file",
         "No such file or directory"},
        {dir.File("fifo"), false, "Cannot read the alarm file (it is not a regular file)",
         "Invalid argument"},
        {"/dev/null", false, "Cannot read the alarm file (it is not a regular file)",
         "Invalid argument"},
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

TEST(AlarmFile, ReadOnlyFileAndFolderStillScanOnlyTheAppendFails)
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
        for (const ScanOpen open : {ScanOpen::ReadWriteCreate, ScanOpen::ReadOnly}) {
            std::size_t n = 0;
            try {
                ScanRecords(path, open, [&](auto&, auto) { ++n; });
            } catch (const EInOutError&) {
                failures |= 4;
            }
            failures |= n == 1 ? 0 : 8;
        }
        // A missing file in a folder we may not write to reads as empty.
        try {
            const FileScan none =
                ScanRecords(dir.File("other.alm"), ScanOpen::ReadWriteCreate, [](auto&, auto) {});
            failures |= none.Created || none.Records ? 16 : 0;
        } catch (const EInOutError&) {
            failures |= 16;
        }
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: append went through; 2: wrong reason; "
                                         "4: scan failed; 8: records not read; "
                                         "16: missing file in a read-only folder; 10: setuid";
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
        children.push_back(Spawn([&] {
            for (int i = 0; i < Each; ++i)
                AppendRecord(path, Rec(w * 1000 + i));
        }));
    }
    ExpectAllExitCleanly(children);
    const auto all = ReadAll(path);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * Each));
    std::set<double> seen;
    for (const auto& r : all)
        seen.insert(r.Time);
    EXPECT_EQ(seen.size(), all.size());
}

namespace {

// A record as another writer may have left it: bytes past the strings' lengths
// and in the padding that a decode and re-encode would turn to zero.
std::vector<unsigned char> RawRecord(unsigned char fill, double time)
{
    std::vector<unsigned char> r(RecordSize, fill);
    r[0] = 0;
    std::memcpy(r.data() + 8, &time, sizeof time);
    r[16] = 2;  // message length: the rest of its field is filler
    r[122] = 0; // no sound
    for (std::size_t d = 378; d < 385; ++d)
        r[d] = 0;
    return r;
}

std::vector<unsigned char> Join(const std::vector<std::vector<unsigned char>>& parts)
{
    std::vector<unsigned char> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(RemoveRecords, KeepsTheOtherRecordsByteForByteAndDropsTheTrailingPiece)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    const auto a = RawRecord(0xA1, 1.0), b = RawRecord(0xB2, 2.0), c = RawRecord(0xC3, 3.0),
               d = RawRecord(0xD4, 4.0);
    std::vector<unsigned char> piece(100, 0xEE);
    struct Case
    {
        std::vector<std::size_t> remove;
        std::vector<unsigned char> expected;
        std::size_t removed;
    } cases[] = {
        {{1}, Join({a, c, d}), 1},    {{0, 3}, Join({b, c}), 2},
        {{3, 0, 3}, Join({b, c}), 2}, // order and repeats do not matter
        {{0, 1, 2, 3}, {}, 4},        {{}, Join({a, b, c, d}), 0}, // the trailing piece still goes
    };
    for (const auto& k : cases) {
        tindra::test::WriteBytes(path, Join({a, b, c, d, piece}));
        ::chmod(path.c_str(), 0640);
        EXPECT_EQ(RemoveRecords(path, k.remove), k.removed);
        EXPECT_EQ(tindra::test::ReadBytes(path), k.expected);
        struct stat st
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "no new file left behind";
}

TEST(RemoveRecords, RefusalsAndFailuresLeaveTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    for (int i = 0; i < 3; ++i)
        AppendRecord(path, Rec(i + 1.0, "kept"));
    const auto before = tindra::test::ReadBytes(path);

    EXPECT_THROW(RemoveRecords(path, {1, 3}), std::out_of_range);
    EXPECT_EQ(tindra::test::ReadBytes(path), before);
    EXPECT_THROW(RemoveRecords(dir.File("missing.alm"), {0}), EInOutError);
    EXPECT_THROW(RemoveRecords("/dev/null", {0}), EInOutError);

    // The new file cannot be written whole: a process may write files of one
    // record at most, as on a disk that fills up.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{RecordSize, RecordSize};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            RemoveRecords(path, {0});
        } catch (const EInOutError& e) {
            ::_exit(std::string(e.what()).find("File too large") == std::string::npos ? 2 : 0);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error; 2: another error";
    EXPECT_EQ(tindra::test::ReadBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "the half-written new file is gone";
}

TEST(RemoveRecords, AppendsRacingRemovalsAreNeverLost)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    constexpr int Doomed = 60, Writers = 3, Each = 40, Removers = 2;
    for (int i = 0; i < Doomed; ++i)
        AppendRecord(path, Rec(-1.0 - i, "doomed"));
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        children.push_back(Spawn([&] {
            for (int i = 0; i < Each; ++i)
                AppendRecord(path, Rec(w * 1000 + i + 1.0, "appended"));
        }));
    }
    // The doomed records lie before every append, so the first record is always
    // a doomed one until all of them are gone.
    for (int r = 0; r < Removers; ++r) {
        children.push_back(Spawn([&] {
            for (int i = 0; i < Doomed / Removers; ++i)
                RemoveRecords(path, {0});
        }));
    }
    ExpectAllExitCleanly(children);
    const auto all = ReadAll(path);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * Each));
    std::set<double> seen;
    for (const auto& r : all) {
        EXPECT_EQ(r.Message, "appended");
        seen.insert(r.Time);
    }
    EXPECT_EQ(seen.size(), all.size());
}
