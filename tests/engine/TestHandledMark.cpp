// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandledMark.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tindra;
using tindra::test::TempDir;
using tindra::test::WriteBytes;

namespace {

// Tuesday 2026-03-10 09:00.
const TDateTime Now = EncodeDateTime(2026, 3, 10, 9, 0, 0);

} // namespace

// A missing file and an unreadable mark both come back as an empty optional, so a caller handles
// them alike. A moment is kept to the millisecond, and a second write replaces the first.
TEST(HandledMark, WrittenWholeAndReadBack)
{
    TempDir dir;
    const std::string path = dir.File(HandledMarkFileName);
    EXPECT_EQ(ReadHandledMark(path), std::nullopt) << "no mark before the first write";
    const TDateTime moment = EncodeDateTime(2026, 3, 10, 9, 0, 1, 250);
    EXPECT_TRUE(WriteHandledMark(path, moment));
    EXPECT_EQ(ReadHandledMark(path), moment);
    EXPECT_TRUE(WriteHandledMark(path, Now));
    EXPECT_EQ(ReadHandledMark(path), Now);
    // Exactly one entry may remain in the folder: writing must leave no helper file beside the
    // mark.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    WriteBytes(path, {'x', '\n'});
    EXPECT_EQ(ReadHandledMark(path), std::nullopt) << "a damaged mark is no mark";
    // The missing folder is not created; the write reports failure through its result.
    EXPECT_FALSE(WriteHandledMark(dir.File("no-such-folder/mark"), Now));
}
