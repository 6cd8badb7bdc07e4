// SPDX-License-Identifier: GPL-3.0-or-later
// An exception leaving a handler: shown in the error box, the handler ended, the program on.

#include "AlarmFile.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

namespace tindra::test {
namespace {

TEST(ExceptionGuard, ShowsWhatAHandlerRaisedAndReportsWhetherItCompleted)
{
    RecordingErrorBox box;
    const ExceptionGuard guard(box);
    int steps = 0;

    EXPECT_TRUE(guard.Run([&] { ++steps; }));
    EXPECT_FALSE(guard.Run([&] {
        ++steps;
        throw EInOutError("Cannot write the settings file", "/x/Tindra.ini", EACCES);
        ++steps;
    }));
    EXPECT_FALSE(guard.Run([] { throw 42; }));

    EXPECT_EQ(steps, 2);
    ASSERT_EQ(box.messages.size(), 2);
    EXPECT_TRUE(box.messages[0].contains("/x/Tindra.ini"));
    EXPECT_FALSE(box.messages[1].isEmpty());
}

} // namespace
} // namespace tindra::test
