// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "TempDir.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Tests appending, scanning and removing fixed-size alarm records on real files in temporary
// folders. A typical test builds a file through AppendRecord or from raw bytes, runs one
// operation, then compares sizes, bytes or decoded messages. Forked children supply what a single
// process cannot: concurrent writers, another account or a lowered file size limit. A child
// reports by exit code, because a gtest failure recorded in its own memory would not reach the
// parent.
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
        // The _exit that follows keeps the child from returning into the test body, where its copy
        // of TempDir would delete the folder that the parent and the other children still use.
        body();
        ::_exit(0);
    }
    return pid;
}

void ExpectAllExitCleanly(const std::vector<pid_t>& children)
{
    // The order of waiting does not matter: a child that has already finished keeps its status
    // until it is collected. A child killed by a signal fails the check as well as one with a
    // nonzero code.
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

std::vector<TAlarms> ReadAll(const std::string& path)
{
    std::vector<TAlarms> out;
    // ReadOnly matters here: checking a result must not create the file that a test expects to be
    // absent.
    ScanRecords(path, ScanOpen::ReadOnly, [&](const TAlarms& r, std::size_t) { out.push_back(r); });
    return out;
}

} // namespace

TEST(AlarmFile, AppendsWholeRecordsInOrder)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    AppendRecord(path, Rec(1.0, "a"));
    // The literal 392 pins the record size on disk, so a layout change fails here even when
    // encoding and decoding still agree with each other.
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
    // 2 * 392 + 100 = 884 bytes: two whole records and the start of what looks like a third.
    bytes.resize(bytes.size() + 100, 0x5A);
    tindra::test::WriteBytes(path, bytes);

    EXPECT_EQ(ReadAll(path).size(), 2u);
    // The result is the index of the new record. 884 / 392 gives 2 whole records, so it goes to
    // offset 784, over the piece, and the file ends at 1176 bytes rather than 884 + 392.
    EXPECT_EQ(AppendRecord(path, Rec(3.0, "c")), 2u);
    EXPECT_EQ(std::filesystem::file_size(path), 3u * 392u);
    EXPECT_EQ(ReadAll(path)[2].Message, "c");
}

TEST(AlarmFile, ScanReadsAcrossBlockBoundaries)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    std::vector<unsigned char> bytes;
    // 2100 records make 823,200 bytes. Each record's time equals its index, so a record that is
    // misread where two reads meet shows up as a wrong time.
    for (int i = 0; i < 2100; ++i) {
        const RecordBytes b = EncodeRecord(Rec(i));
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    tindra::test::WriteBytes(path, bytes);
    std::size_t n = 0;
    bool inOrder = true;
    // The flag stays false after the first mismatch. Comparing i with n catches skipped or
    // repeated indexes, and comparing the time with i catches the right index paired with the
    // wrong bytes.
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
    // A new file has no header: zero bytes means zero records.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    // Created tells only whether this call made the file, so a second scan of the same empty file
    // reports false.
    EXPECT_FALSE(ScanRecords(path, ScanOpen::ReadWriteCreate, [](auto&, auto) {}).Created);
}

TEST(AlarmFile, FailuresNameTheStepThePathAndTheReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    // Nothing writes to it: opening it for reading must not wait for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // The step must match exactly, while the reason is only searched for within what(). The flag
    // append chooses between AppendRecord and a creating scan. /dev/full opens normally but fails
    // writes with ENOSPC, which reaches the write step without filling a disk.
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
            // ADD_FAILURE does not end the test, so the remaining cases still run.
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
    // For the account the child switches to, the execute bit alone lets it open files by name in
    // this folder but not create any.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_exec);
    // Root may write to read-only files, so the checks run as an ordinary user.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first: once setuid has given up root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        // Each check owns one bit, so a single exit code can report several failures. A scan that
        // throws before its first record sets 4 and 8, which gives 12.
        int failures = 0;
        try {
            AppendRecord(path, Rec(2.0));
            failures |= 1;
        } catch (const EInOutError& e) {
            failures |=
                std::string(e.what()).find("Permission denied") == std::string::npos ? 2 : 0;
        }
        // Even the mode that asks for writing must deliver the one record when only reading is
        // permitted.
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
    // Read again in the parent to show that the refused append left neither a record nor a changed
    // one behind.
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
        // Capturing w by reference works because the body runs in the forked child, on its own
        // copy of memory that the parent's loop cannot change.
        children.push_back(Spawn([&] {
            for (int i = 0; i < Each; ++i)
                AppendRecord(path, Rec(w * 1000 + i));
        }));
    }
    ExpectAllExitCleanly(children);
    const auto all = ReadAll(path);
    // Two writers using one offset would overwrite each other and leave fewer than 4 * 50 = 200
    // records.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * Each));
    std::set<double> seen;
    for (const auto& r : all)
        seen.insert(r.Time);
    // Times are w * 1000 + i with i below 50, so no two writers produce the same one. A smaller
    // set would mean that some record was stored twice.
    EXPECT_EQ(seen.size(), all.size());
}

namespace {

// A record as another writer may have left it: bytes past the strings' lengths
// and in the padding that a decode and re-encode would turn to zero.
std::vector<unsigned char> RawRecord(unsigned char fill, double time)
{
    // A different fill for each record also makes it visible which record a surviving byte came
    // from.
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
        // Indexes are passed as a caller might give them. For {3, 0, 3} the count is 2, since a
        // repeated index removes one record only.
        std::vector<std::size_t> remove;
        std::vector<unsigned char> expected;
        std::size_t removed;
    } cases[] = {
        {{1}, Join({a, c, d}), 1},    {{0, 3}, Join({b, c}), 2},
        {{3, 0, 3}, Join({b, c}), 2}, // order and repeats do not matter
        {{0, 1, 2, 3}, {}, 4},        {{}, Join({a, b, c, d}), 0}, // the trailing piece still goes
    };
    for (const auto& k : cases) {
        // The file is rebuilt for each case, so no case depends on what an earlier one removed.
        tindra::test::WriteBytes(path, Join({a, b, c, d, piece}));
        ::chmod(path.c_str(), 0640);
        EXPECT_EQ(RemoveRecords(path, k.remove), k.removed);
        EXPECT_EQ(tindra::test::ReadBytes(path), k.expected);
        // The word struct is required, because the function stat hides the type of the same name.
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

    // Index 1 exists, but 3 is one past the last of three records. One bad index refuses the whole
    // call, so record 1 must stay too.
    EXPECT_THROW(RemoveRecords(path, {1, 3}), std::out_of_range);
    EXPECT_EQ(tindra::test::ReadBytes(path), before);
    // For a removal a missing file is an error, whereas a scan treats it as empty or creates it.
    EXPECT_THROW(RemoveRecords(dir.File("missing.alm"), {0}), EInOutError);
    EXPECT_THROW(RemoveRecords("/dev/null", {0}), EInOutError);

    // The new file cannot be written whole: a process may write files of one
    // record at most, as on a disk that fills up.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Removing one of three records leaves two to write, 784 bytes against a limit of 392, so
        // the write fails partway. With SIGXFSZ ignored it fails with EFBIG instead of killing the
        // process. The limit is set in a child so that the test program itself keeps its own.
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
    // Doomed must be divisible by Removers: 2 removers make 30 calls each, exactly the 60 removals
    // needed. One call more could take an appended record.
    constexpr int Doomed = 60, Writers = 3, Each = 40, Removers = 2;
    // Doomed times run from -1 to -60 and appended ones start at 1, so the two groups cannot be
    // confused.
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
        // Each call must remove whatever is first at that moment. If two removers worked from the
        // same old contents, both would drop the same record and a doomed one would be left at the
        // end.
        children.push_back(Spawn([&] {
            for (int i = 0; i < Doomed / Removers; ++i)
                RemoveRecords(path, {0});
        }));
    }
    ExpectAllExitCleanly(children);
    const auto all = ReadAll(path);
    // 3 * 40 = 120 records must remain. A lost append lowers the count and a surviving doomed
    // record raises it. Since the two could cancel out, the loop below checks the messages as
    // well.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Writers * Each));
    std::set<double> seen;
    for (const auto& r : all) {
        EXPECT_EQ(r.Message, "appended");
        seen.insert(r.Time);
    }
    EXPECT_EQ(seen.size(), all.size());
}

namespace {

std::vector<std::string> MessagesOf(const std::string& path)
{
    std::vector<std::string> out;
    for (const TAlarms& r : ReadAll(path))
        out.push_back(r.Message);
    return out;
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    // The iterator skips "." and ".." but includes other dotfiles, so a hidden leftover copy is
    // counted. It does not descend into subfolders.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Runs body in a child as the account nobody (when we are root; as ourselves
// otherwise) and returns its exit code.
int AsAnotherAccount(const std::function<int()>& body)
{
    constexpr uid_t Nobody = 65534;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Supplementary groups go first, then the group, then the user, because the first two
        // steps need the root rights that the last gives up. Without setgroups the child would
        // keep root's extra groups.
        if (::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 200 stands for a child that did not exit normally, and 100 for a failed account switch. Both
    // lie clear of the small codes that the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

} // namespace

// A rewrite changes the file the user has, where it is: a link to a shared or
// synced file stays a link, and the file it names loses the records.
TEST(RemoveRecords, RewritesTheFileALinkNamesInItsOwnFolder)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "shared");
    fs::create_directories(dir.Path() / "docs");
    const std::string real = (dir.Path() / "shared" / AlarmFileName).string();
    const std::string link = (dir.Path() / "docs" / AlarmFileName).string();
    // A relative target is resolved from the link's own folder, docs, and not from the working
    // directory. The link dangles until the first append below creates the file in shared.
    fs::create_symlink(fs::path("..") / "shared" / AlarmFileName, link);
    for (const char* m : {"one", "two", "three"})
        AppendRecord(link, Rec(1.0, m));

    EXPECT_EQ(RemoveRecords(link, {1}), 1u);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a plain file";
    // The stored text of the link must be unchanged too, not merely lead to the same file.
    EXPECT_EQ(fs::read_symlink(link), fs::path("..") / "shared" / AlarmFileName);
    EXPECT_EQ(MessagesOf(real), (std::vector<std::string>{"one", "three"}));
    // The removal by predicate must follow the link in the same way. It hands each decoded record
    // to the predicate and removes those for which it returns true.
    EXPECT_EQ(RemoveRecordsWhere(
                  link, [](const TAlarms& r, std::size_t) { return r.Message == "three"; }),
              1u);
    EXPECT_EQ(MessagesOf(real), (std::vector<std::string>{"one"}));
    EXPECT_EQ(EntriesIn(dir.Path() / "shared"), 1u) << "a copy was left beside the file";
    EXPECT_EQ(EntriesIn(dir.Path() / "docs"), 1u) << "a copy was left beside the link";
}

// Root tidying a user's alarms must leave the file the user's: else their next
// alarm and snooze fail with "Permission denied".
TEST(RemoveRecords, KeepsTheOwnerGroupAndModeOfAnotherAccountsFile)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "giving a file to another account needs root";
    TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::string path = dir.File(AlarmFileName);
    for (const char* m : {"one", "two"})
        AppendRecord(path, Rec(1.0, m));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    // 0604 differs from the common defaults 0600 and 0644, so a rewrite that left its new file
    // with either of them would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);

    EXPECT_EQ(RemoveRecords(path, {0}), 1u);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // Matching numbers are not the whole proof, so the owner really appends. The folder still
    // belongs to root with mode 0755, which means the append has to work through the existing file
    // alone.
    EXPECT_EQ(AsAnotherAccount([&] {
                  AppendRecord(path, Rec(2.0, "theirs"));
                  return 0;
              }),
              0)
        << "the owner can no longer add an alarm";
    EXPECT_EQ(MessagesOf(path), (std::vector<std::string>{"two", "theirs"}));
}

// What a rename would split, and what the caller may not write, is refused
// with the reason, and stays as it was.
TEST(RemoveRecords, RefusesAHardLinkedFileAndOneTheCallerMayNotWrite)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    for (const char* m : {"one", "two"})
        AppendRecord(path, Rec(1.0, m));
    const auto before = tindra::test::ReadBytes(path);

    const std::string other = dir.File("Shared.alm");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    // Either name leads to the same file with a link count of 2, so the refusal must not depend on
    // which one is used.
    for (const std::string& name : {path, other}) {
        try {
            RemoveRecords(name, {0});
            ADD_FAILURE() << "a file with two names was rewritten through " << name;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("hard links"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(tindra::test::ReadBytes(path), before);
    struct stat a
    {
    }, b{};
    ASSERT_EQ(::stat(path.c_str(), &a), 0);
    ASSERT_EQ(::stat(other.c_str(), &b), 0);
    // Equal inode numbers show that both names still lead to one file. Equal bytes alone would
    // also be true of two separate copies.
    EXPECT_EQ(a.st_ino, b.st_ino) << "the two names were split";
    // Back to a single name, so that the refusal below can come only from the permissions and not
    // from the hard link.
    ASSERT_EQ(::unlink(other.c_str()), 0);

    // Read-only for an ordinary account; root may write any file.
    ::chmod(dir.Path().c_str(), 0755);
    // The other account owns the folder and could create and rename files in it. Only the mode of
    // the alarm file forbids the change, so the removal has to respect that mode although
    // replacing the file would be possible.
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The body returns 0 only if both the append and the removal fail with EACCES. Any other
    // outcome has its own code, listed in the message below.
    EXPECT_EQ(AsAnotherAccount([&] {
                  try {
                      AppendRecord(path, Rec(1.0, "three"));
                      return 1;
                  } catch (const EInOutError& e) {
                      if (e.ErrorCode() != EACCES)
                          return 2;
                  }
                  try {
                      RemoveRecords(path, {0});
                      return 3;
                  } catch (const EInOutError& e) {
                      return e.ErrorCode() == EACCES ? 0 : 4;
                  }
              }),
              0)
        << "1: added; 2: another error; 3: removed; 4: another error";
    EXPECT_EQ(tindra::test::ReadBytes(path), before);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A rewrite killed at the wrong moment may leave its copy named; the next
// removal from the same file, holding the writers' lock, clears it and nothing
// else.
TEST(RemoveRecords, CopiesOfAKilledRewriteGoAtTheNextRewrite)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    for (const char* m : {"one", "two"})
        AppendRecord(path, Rec(1.0, m));
    const std::vector<unsigned char> copy(2 * RecordSize, 0x11);
    const std::string stale[] = {path + ".removing-Ab12Cd", path + ".removing-000000"};
    // Near misses that must survive: another file's copy, a suffix of seven characters, one of
    // five, and a different word after the name. Only this file's name followed by ".removing-"
    // and exactly six characters counts as a stale copy.
    const std::string others[] = {dir.File("Other.alm.removing-Ab12Cd"), path + ".removing-Ab12Cde",
                                  path + ".removing-Ab12C", path + ".saved"};
    for (const std::string& name : stale)
        tindra::test::WriteBytes(name, copy);
    for (const std::string& name : others)
        tindra::test::WriteBytes(name, copy);

    // Even a removal that finds nothing to remove.
    EXPECT_EQ(RemoveRecords(path, {}), 0u);
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    // The stale copies are discarded, not merged or restored: they held two records' worth of
    // bytes, yet the alarm file still has just its own two.
    EXPECT_EQ(MessagesOf(path), (std::vector<std::string>{"one", "two"}));
}
