// SPDX-License-Identifier: GPL-3.0-or-later
// change, off, on, skip and unskip as a user's script runs them.
#include "AlarmFile.h"
#include "Cli.h"
#include "DataLayout.h"
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace tindra;
using tindra::test::ReadBytes;
using tindra::test::TempDir;

namespace {

struct Result
{
    int code;
    std::string out, err;
};

class ChangeCommands : public ::testing::Test
{
protected:
    TempDir dir;
    std::string file = dir.File(AlarmFileName);
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    void SetUp() override
    {
        ::setenv("HOME", dir.Path().c_str(), 1);
        // Tuesday: a weekly alarm on Mondays and Wednesdays at 7:00 AM, one
        // tonight, one on Sunday.
        ASSERT_EQ(Do({"add", "--time", "7:00:00", "--am", "--days", "mon,wed", "--recurring",
                      "--message", "Work"})
                      .code,
                  0);
        ASSERT_EQ(Do({"add", "--time", "9:30:00", "--pm", "--message", "Tonight"}).code, 0);
        ASSERT_EQ(
            Do({"add", "--time", "1:30:00", "--pm", "--date", "2026-12-20", "--message", "Sunday"})
                .code,
            0);
    }
    void TearDown() override { ::setenv("HOME", savedHome.c_str(), 1); }

    Result Do(std::vector<std::string> args, const std::string& now = "2026-12-15 20:00:00")
    {
        std::vector<std::string> full = {"--file", file, "--now", now};
        full.insert(full.end(), args.begin(), args.end());
        std::ostringstream out, err;
        const int code = RunCli(full, out, err);
        return {code, out.str(), err.str()};
    }
    nlohmann::json Json(std::vector<std::string> args,
                        const std::string& now = "2026-12-15 20:00:00")
    {
        args.insert(args.begin(), "--json");
        const Result r = Do(args, now);
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    std::vector<std::string> ListedStatus(const std::string& now = "2026-12-15 20:00:00")
    {
        std::vector<std::string> s;
        for (const auto& row : Json({"list"}, now))
            s.push_back(row["message"].get<std::string>() + ":" + row["status"].get<std::string>());
        return s;
    }
};

} // namespace

TEST_F(ChangeCommands, ChangeRewritesExactlyOneRecord)
{
    const std::vector<unsigned char> before = ReadBytes(file);
    const Result r = Do({"change", "2", "--time", "2:30:00", "--pm", "--date", "2026-12-20",
                         "--message", "Sunday, later"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("2:30:00 PM"), std::string::npos) << r.out;
    const std::vector<unsigned char> after = ReadBytes(file);
    ASSERT_EQ(after.size(), before.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            ++differing;
            EXPECT_EQ(i / RecordSize, 2u) << "byte " << i << " of another record changed";
        }
    EXPECT_GT(differing, 0u);
    const nlohmann::json list = Json({"list"});
    EXPECT_EQ(list[2]["message"], "Sunday, later");
    EXPECT_EQ(list[2]["time"], "2026-12-20 14:30:00.000");
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(ChangeCommands, OffKeepsAnAlarmOutOfNextAndOnBringsItBack)
{
    EXPECT_EQ(Json({"next"})["message"], "Tonight");
    EXPECT_EQ(Json({"off", "1"})["off"], nlohmann::json::array({1}));
    EXPECT_EQ(Json({"next"})["message"], "Work");
    // Off alarms are listed after the alarm file's records.
    EXPECT_EQ(ListedStatus(),
              (std::vector<std::string>{"Work:pending", "Sunday:pending", "Tonight:off"}));
    EXPECT_EQ(Do({"list"}).out.find("off      Tonight") != std::string::npos, true);
    // The alarm file holds only what can ring.
    EXPECT_EQ(std::filesystem::file_size(file), 2 * RecordSize);

    // Switched off twice, it stays off once.
    EXPECT_EQ(Json({"off", "2"})["off"], nlohmann::json::array());
    EXPECT_EQ(Json({"on", "2"})["on"], nlohmann::json::array({2}));
    EXPECT_EQ(Json({"next"})["message"], "Tonight");
    // On again after its moment: past.
    ASSERT_EQ(Do({"off", "2"}).code, 0);
    EXPECT_EQ(Do({"on", "2"}, "2026-12-16 09:00:00").code, 0);
    EXPECT_EQ(ListedStatus("2026-12-16 09:00:00"),
              (std::vector<std::string>{"Work:pending", "Sunday:pending", "Tonight:past"}));
}

TEST_F(ChangeCommands, SkipMovesNextToTheOccurrenceAfter)
{
    ASSERT_EQ(Do({"off", "1", "2"}).code, 0);
    EXPECT_EQ(Json({"next"})["time"], "2026-12-16 07:00:00.000");
    const nlohmann::json skipped = Json({"skip", "0"});
    EXPECT_EQ(skipped["skipped"], "2026-12-16 07:00:00.000");
    EXPECT_EQ(skipped["next"], "2026-12-21 07:00:00.000");
    EXPECT_EQ(Json({"next"})["time"], "2026-12-21 07:00:00.000");
    EXPECT_EQ(Json({"list"})[0]["skipped"], "2026-12-16 07:00:00.000");
    EXPECT_NE(Do({"list"}).out.find("(skips 2026-12-16 07:00:00.000)"), std::string::npos);
    // Once the skipped moment is over, the alarm rings as every week.
    EXPECT_EQ(Json({"next"}, "2026-12-16 08:00:00")["time"], "2026-12-21 07:00:00.000");
    EXPECT_EQ(Json({"list"}, "2026-12-16 08:00:00")[0]["skipped"], nullptr);

    EXPECT_EQ(Json({"unskip", "0"})["unskipped"], true);
    EXPECT_EQ(Json({"next"})["time"], "2026-12-16 07:00:00.000");
}

TEST_F(ChangeCommands, EachRefusesAnIndexTheFileDoesNotHold)
{
    const std::vector<unsigned char> before = ReadBytes(file);
    struct Case
    {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"change", "3", "--interval", "0:5:0"}, "there is no alarm 3"},
        {{"off", "0", "7"}, "there is no alarm 7"},
        {{"on", "3"}, "there is no alarm 3"},
        {{"skip", "5"}, "there is no alarm 5"},
        {{"unskip", "5"}, "there is no alarm 5"},
        {{"skip", "1"}, "does not repeat every week"},
        {{"off", "x"}, "bad index \"x\""},
        {{"change", "1", "--volume", "3"}, "unknown option for change: --volume"},
    };
    for (const Case& c : cases) {
        const Result r = Do(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(file), before) << c.args[0];
        EXPECT_FALSE(std::filesystem::exists(dir.File(OffFileName)) &&
                     std::filesystem::file_size(dir.File(OffFileName)) > 0);
        EXPECT_FALSE(std::filesystem::exists(dir.File(SkipFileName)));
    }
}
