// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserChannel.h"

#include <gtest/gtest.h>

using namespace tindra;

// TakeChannelLine removes the line it returns from pending. Without a "\n" it returns nothing and
// leaves pending alone, so the next bytes can simply be appended.
TEST(UserChannel, LinesAreTakenWholeWithTheirEnds)
{
    std::string pending = "open\nrescan\nsnoo";
    EXPECT_EQ(TakeChannelLine(pending), std::string(OpenRequest));
    EXPECT_EQ(TakeChannelLine(pending), std::string(RescanRequest));
    EXPECT_EQ(TakeChannelLine(pending), std::nullopt) << "half a line waits for the rest";
    EXPECT_EQ(pending, "snoo");
    pending += "ze\n\n";
    EXPECT_EQ(TakeChannelLine(pending), "snooze\n");
    // An empty line is still a line, returned as "\n" and distinct from having none.
    EXPECT_EQ(TakeChannelLine(pending), "\n");
    EXPECT_EQ(TakeChannelLine(pending), std::nullopt);
    EXPECT_EQ(pending, "");
}

TEST(UserChannel, ASyncRequestNamesAllCalendarsOrOne)
{
    struct Case
    {
        const char* line;
        // An empty string asks for all calendars, while nullopt means no sync request; "sync \n"
        // is refused because its space promises a name.
        std::optional<std::string> calendar;
    };
    const Case cases[] = {
        {"sync\n", ""},
        {"sync Work Calendar\n", "Work Calendar"},
        {"sync \n", std::nullopt},
        {"syncs\n", std::nullopt},
        {"sync", std::nullopt}, // no end: not a whole line
        {"rescan\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSyncRequest(c.line), c.calendar) << c.line;
    for (const std::string name : {"", "Work", "Home und Büro"})
        EXPECT_EQ(ParseSyncRequest(SyncRequest(name)), name) << "said and read back: " << name;
    EXPECT_EQ(SyncingReplyOf(2), "syncing 2\n");
}
