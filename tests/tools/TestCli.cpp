// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "AlarmList.h"
#include "Cli.h"
#include "Clock.h"
#include "CompanionRun.h"
#include "DataLayout.h"
#include "HourClock.h"
#include "Json.h"
#include "TempDir.h"
#include "UserChannel.h"
#include "Wake.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tindra;
using tindra::test::TempDir;

namespace {

using tindra::test::Result;

class Cli : public ::testing::Test
{
protected:
    // Declared before file, whose initializer calls it; members are initialized in the order of
    // their declaration.
    TempDir dir;
    std::string file = dir.File("Alarms.alm");
    // Copied into a string while the old value is still in place. The pointer from getenv may no
    // longer be good once SetUp calls setenv.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // With XDG_CONFIG_HOME unset, the settings folder is looked for as .config under the new HOME,
    // where the data folder test writes its user-dirs.dirs.
    void SetUp() override
    {
        // Keep the user's own documents folder out of every test.
        ::setenv("HOME", dir.Path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override { ::setenv("HOME", savedHome.c_str(), 1); }

    // Tuesday 2026-12-15 20:00 unless told otherwise.
    Result Do(std::vector<std::string> args, const std::string& now = "2026-12-15 20:00:00")
    {
        std::vector<std::string> full = {"--file", file, "--now", now};
        full.insert(full.end(), args.begin(), args.end());
        return Exec(full);
    }
    static Result Exec(const std::vector<std::string>& args)
    {
        return tindra::test::RunCompanion(args);
    }
    std::size_t Count() const
    {
        return std::filesystem::exists(file) ? std::filesystem::file_size(file) / RecordSize : 0;
    }
};

} // namespace

// The cases add to one file in turn, so the expected indexes run on from 0 to 4. Four commands
// make five records, because two named days are stored as two one-time alarms.
TEST_F(Cli, AddsEachKindAsTheOkButtonDoes)
{
    // The clock stands at Tuesday 20:00. 7:05 PM has gone by, so it means the 16th; 12:00 AM is
    // the midnight that opens a day, so Wednesday gives 2026-12-16 00:00 and Sunday 2026-12-20
    // 00:00. The days array starts with Sunday, hence true at places 0 and 3 for "wed,Sun", and
    // both records carry the whole set of days.
    struct Case
    {
        std::vector<std::string> args;
        std::string notice;  // the body of the notice
        // SOUND marks where the path of the default sound goes; it depends on where the test
        // binary lies, so it is filled in at run time.
        std::string records; // the JSON records expected, joined
    } cases[] = {
        {{"add", "--time", "7:05:00", "--pm", "--message", "Dinner"},
         "Tomorrow at 7:05:00 PM",
         R"({"index": 0, "recurring": false, "time": "2026-12-16 19:05:00.000", "days": [false, false, false, false, false, false, false], "message": "Dinner", "sound": "SOUND", "status": "pending"})"},
        {{"add", "--interval", "1:00:00"},
         "1 Hours ",
         R"({"index": 1, "recurring": false, "time": "2026-12-15 21:00:00.000", "days": [false, false, false, false, false, false, false], "message": "", "sound": "SOUND", "status": "pending"})"},
        {{"add", "--time", "12:00:00", "--am", "--days", "wed,Sun"},
         "12:00:00 AM<br> on <br> Sunday<br> Wednesday",
         R"({"index": 2, "recurring": false, "time": "2026-12-16 00:00:00.000", "days": [true, false, false, true, false, false, false], "message": "", "sound": "SOUND", "status": "pending"})"
         ",\n "
         R"({"index": 3, "recurring": false, "time": "2026-12-20 00:00:00.000", "days": [true, false, false, true, false, false, false], "message": "", "sound": "SOUND", "status": "pending"})"},
        // Recurring with no day ticked rings every day.
        {{"add", "--time", "6:30:00", "--am", "--recurring"},
         "Tomorrow at 6:30:00 AM",
         R"({"index": 4, "recurring": true, "time": "2026-12-16 06:30:00.000", "days": [true, true, true, true, true, true, true], "message": "", "sound": "SOUND", "status": "pending"})"},
    };

    // Not const, because --json is put in front of the arguments of the case itself.
    for (auto& c : cases) {
        c.args.insert(c.args.begin(), "--json");
        const Result r = Do(c.args);
        // An assertion that ends the test: a failed add would shift the index of every later case.
        ASSERT_EQ(r.code, 0) << r.err;
        std::string expectedRecords = c.records;
        // The default sound lies beside the executable; compare it by name.
        const auto soundAt = r.out.find("\"sound\": \"");
        ASSERT_NE(soundAt, std::string::npos);
        // The 10 is the length of the searched text up to and including the opening quote of the
        // value, so the search finds the closing quote.
        const auto soundEnd = r.out.find('"', soundAt + 10);
        const std::string actualSound = r.out.substr(soundAt + 10, soundEnd - soundAt - 10);
        EXPECT_TRUE(actualSound.ends_with("/DefaultAlarm.wav")) << actualSound;
        // Repeats until no placeholder is left, since the case with two days has one in each of
        // its records.
        for (std::size_t p; (p = expectedRecords.find("SOUND")) != std::string::npos;)
            expectedRecords.replace(p, 5, actualSound);
        // The whole line is compared, not a part, so a change in key order, spacing or the markup
        // of the notice shows up here.
        const std::string expected =
            "{\"notice\": \"<P align=\\\"center\\\"><B><U>Alarm Set For</U></B><br><br>" +
            c.notice + "<br></P>\", \"records\": [" + expectedRecords + "]}\n";
        EXPECT_EQ(r.out, expected);
    }
    EXPECT_EQ(Count(), 5u);
}

// The short and 24-hour forms make exactly the record the 12-hour form with
// seconds makes, notice and all; the forms that were taken before still are.
TEST_F(Cli, TimesTakeHoursAndMinutesAndTheTwentyFourHourClock)
{
    const struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string> same; // the form it stands for
    } cases[] = {
        {{"--time", "19:30"}, {"--time", "7:30:00", "--pm"}},
        {{"--time", "19:30:15"}, {"--time", "7:30:15", "--pm"}},
        {{"--time", "23:59"}, {"--time", "11:59:00", "--pm"}},
        {{"--time", "13:00"}, {"--time", "1:00:00", "--pm"}},
        {{"--time", "0:30"}, {"--time", "12:30:00", "--am"}},
        {{"--time", "00:00"}, {"--time", "12:00:00", "--am"}},
        {{"--time", "7:30", "--am"}, {"--time", "7:30:00", "--am"}},
        {{"--time", "7:30", "--pm"}, {"--time", "7:30:00", "--pm"}},
        {{"--time", "12:00", "--pm"}, {"--time", "12:00:00", "--pm"}},
        {{"--time", "0:30:00", "--am"}, {"--time", "0:30:00", "--am"}},
        {{"--time", "19:30", "--days", "mon"}, {"--time", "7:30:00", "--pm", "--days", "mon"}},
        {{"--interval", "0:30"}, {"--interval", "0:30:00"}},
        {{"--interval", "12:05"}, {"--interval", "12:05:00"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--json", "add"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> same = {"--json", "add"};
        same.insert(same.end(), c.same.begin(), c.same.end());
        std::filesystem::remove(file);
        const Result r = Do(args);
        std::filesystem::remove(file);
        const Result expected = Do(same);
        ASSERT_EQ(expected.code, 0) << expected.err;
        EXPECT_EQ(r.code, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, expected.out) << c.args[1];
    }
}

// On the user's 24-hour clock every hour is read as written, the record is the
// one the 12-hour request makes, and the notice names the time as the user does.
TEST_F(Cli, TheTwentyFourHourClockReadsEveryHourAndWritesItsOwnTimes)
{
    const struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string> twelveHour;
        const char* notice;
    } cases[] = {
        {{"--time", "7:30"}, {"--time", "7:30:00", "--am"}, "Tomorrow at 07:30:00"},
        {{"--time", "12:00"}, {"--time", "12:00:00", "--pm"}, "Tomorrow at 12:00:00"},
        {{"--time", "0:15"}, {"--time", "12:15:00", "--am"}, "Tomorrow at 00:15:00"},
        {{"--time", "21:05:09"}, {"--time", "9:05:09", "--pm"}, "Today at 21:05:09"},
        {{"--time", "7:30", "--pm"}, {"--time", "7:30:00", "--pm"}, "Tomorrow at 19:30:00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"add"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> twelveHour = {"add"};
        twelveHour.insert(twelveHour.end(), c.twelveHour.begin(), c.twelveHour.end());
        std::filesystem::remove(file);
        ASSERT_EQ(Do(twelveHour).code, 0);
        const std::string expected = Do({"--json", "list"}).out;
        std::filesystem::remove(file);
        SetHourClock(HourClock::TwentyFour);
        const Result r = Do(args);
        const std::string records = Do({"--json", "list"}).out;
        SetHourClock(HourClock::Twelve);
        EXPECT_EQ(r.code, 0) << c.args[1] << ": " << r.err;
        EXPECT_NE(r.out.find(c.notice), std::string::npos) << r.out;
        EXPECT_EQ(records, expected) << c.args[1];
    }
}

TEST_F(Cli, ATimeThatCannotBeReadIsAnsweredInOneLine)
{
    const struct Case
    {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--time", "24:00"}, "bad --time \"24:00\": expected H:M or H:M:S"},
        {{"--time", "19:60"}, "bad --time \"19:60\": expected H:M or H:M:S"},
        {{"--time", "19:30", "--pm"}, "bad --time \"19:30\": expected H:M or H:M:S"},
        {{"--time", "7"}, "bad --time \"7\": expected H:M or H:M:S"},
        {{"--time", "7:30:00:00"}, "bad --time \"7:30:00:00\": expected H:M or H:M:S"},
        {{"--time", "7.30"}, "bad --time \"7.30\": expected H:M or H:M:S"},
        {{"--time", "+7:30"}, "bad --time \"+7:30\": expected H:M or H:M:S"},
        {{"--interval", "13:00"}, "bad --interval \"13:00\": expected H:M or H:M:S"},
        // An hour of 1 to 12 says neither AM nor PM.
        {{"--time", "7:30"}, "--time \"7:30\" needs one of --am and --pm; an hour of 13 to 23"},
        {{"--interval", "0:30:"}, "bad --interval \"0:30:\": expected H:M or H:M:S"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"add"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Do(args);
        EXPECT_EQ(r.code, 2) << c.args[1];
        EXPECT_EQ(r.err.rfind(std::string("tindra-alarms: ") + c.err, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(Count(), 0u);
}

// Follows one alarm through both outputs: the notice as plain text when it is added, and the
// stored record as JSON when it is listed.
TEST_F(Cli, DateRequestAndChosenSound)
{
    // Twelve bytes are enough to pass as a Wave file: the RIFF tag, a length of 4 in little-endian
    // order, and the WAVE tag which is those 4 bytes.
    tindra::test::WriteBytes(dir.File("bell.wav"),
                             {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    // The message ends in an e with an acute accent, two bytes in UTF-8. It has to come back from
    // the file as the same two bytes.
    const Result r = Do({"add", "--time", "9:00:00", "--am", "--date", "2027-01-02", "--recurring",
                         "--sound", dir.File("bell.wav"), "--message", "Caf\xC3\xA9"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Without --json the line breaks of the notice are real newlines, not the br tags seen in the
    // JSON form.
    EXPECT_NE(r.out.find("Alarm Set For\n\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" at 9:00:00 AM"), std::string::npos) << r.out;
    const Result list = Do({"--json", "list"});
    EXPECT_NE(list.out.find(R"("recurring": false, "time": "2027-01-02 09:00:00.000")"),
              std::string::npos)
        << "a date is always one time: " << list.out;
    EXPECT_NE(list.out.find("\"sound\": \"" + dir.File("bell.wav") + "\""), std::string::npos);
    EXPECT_NE(list.out.find("\"message\": \"Caf\xC3\xA9\""), std::string::npos);
}

// The cases share one file and none may leave a trace in it, so the file is looked at once, after
// the last of them.
TEST_F(Cli, RefusalsAndErrorsWriteNothing)
{
    // The clock is 20:00:00, so 8:00:00 PM on the same day is the exact present moment, and that
    // already counts as passed. In the last case the literal is split before the b, because b is a
    // hexadecimal digit and would otherwise be taken into the escape in front of it.
    struct Case
    {
        std::vector<std::string> args;
        int code;
        // A part of the message that names the cause. Several causes share an exit code, so the
        // code alone would not show that the right check refused the input.
        const char* err;
    } cases[] = {
        {{"add", "--interval", "0:00:00"}, 3, "alarm not set"},
        {{"add", "--time", "0:0:0", "--pm"}, 3, "alarm not set"},
        {{"add", "--interval", "13:00:00"}, 2, "bad --interval"},
        {{"add", "--interval", "1:60:00"}, 2, "bad --interval"},
        {{"add", "--time", "1:00:00"}, 2, "--am and --pm"},
        {{"add", "--interval", "1:00:00", "--days", "mon"}, 2, "go with --time"},
        {{"add", "--time", "1:00:00", "--pm", "--days", "mon,funday"}, 2, "bad --days"},
        {{"add", "--time", "1:00:00", "--pm", "--date", "2027-02-30"}, 2, "bad --date"},
        {{"add", "--time", "1:00:00", "--pm", "--sound", "/no/such.wav"}, 1, "does not exist"},
        {{"add"}, 2, "exactly one of"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"list", "--all"}, 2, "takes no options"},
        // A date and time already past is refused as the window refuses it.
        {{"add", "--time", "7:00:00", "--pm", "--date", "2026-12-15"}, 3, "already passed"},
        {{"add", "--time", "8:00:00", "--pm", "--date", "2026-12-15"}, 3, "already passed"},
        {{"add", "--time", "9:00:00", "--am", "--date", "2020-01-01"}, 3, "already passed"},
        // What the alarm file would store differently is refused.
        {{"add", "--interval", "1:00:00", "--message", "\xE2\x98\x95 break"}, 1, "cannot store"},
        {{"add", "--interval", "1:00:00", "--message", std::string(106, 'm')}, 1, "106 characters"},
        {{"add", "--interval", "1:00:00", "--message", "bad \xC3"}, 1, "cannot store"},
        // A longer form than '/' needs is malformed like the rest.
        {{"add", "--interval", "1:00:00", "--message",
          "a\xC0\xAF"
          "b"},
         1,
         "cannot store"},
    };
    for (const auto& c : cases) {
        const Result r = Do(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // Count gives 0 for an empty file as well as for a missing one; the next check tells the two
    // apart.
    EXPECT_EQ(Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was even created";

    // Goes through Exec because Do would put a --now of its own in front. The T between date and
    // time, and the missing seconds, make this form malformed.
    const Result badNow = Exec({"--file", file, "--now", "2026-12-15T20:00", "next"});
    EXPECT_EQ(badNow.code, 2);
    EXPECT_NE(badNow.err.find("bad --now"), std::string::npos);

    // A folder given as the alarm file is a failure to read, exit 1, and not a missing file, which
    // would be listed as empty.
    const Result unreadable = Exec({"--file", dir.Path().string(), "list"});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_NE(unreadable.err.find(dir.Path().string()), std::string::npos) << unreadable.err;
}

// The commands a help lists under its Subcommands heading, by name.
std::vector<std::string> HelpsCommands(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help.substr(help.find("\nSubcommands:\n") + 14));
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;)
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

TEST_F(Cli, TheUsageOnAnErrorListsEveryCommand)
{
    std::vector<std::string> commands = HelpsCommands(Do({"--help"}).out);
    for (const std::string& sub : HelpsCommands(Do({"calendar", "--help"}).out))
        commands.push_back("calendar " + sub);
    // Those the hand-kept list of old left out among them.
    for (const char* newer : {"calendar add", "calendar list", "calendar remove", "export",
                              "import", "change", "off", "on", "skip", "unskip"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), newer), commands.end()) << newer;
    // A parse error, and one found after it.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"frobnicate"}, std::vector<std::string>{"add"}}) {
        const Result r = Do(wrong);
        EXPECT_EQ(r.code, 2);
        const std::string usage = r.err.substr(r.err.find("\nusage: "));
        for (const std::string& command : commands)
            EXPECT_NE(usage.find("\n  " + command + " "), std::string::npos)
                << command << " missing after " << wrong[0] << ":\n"
                << usage;
    }
    EXPECT_NE(Do({"frobnicate"}).err.find("\n  remove INDEX...  "), std::string::npos)
        << "a command names what it takes";
}

// What a sound file is gets decided by its content and kind, not by its name: most of the refused
// files here carry a fitting extension.
TEST_F(Cli, SoundsThePlayerCannotPlayAreRefused)
{
    using tindra::test::WriteBytes;
    std::filesystem::create_directory(dir.File("folder.wav"));
    WriteBytes(dir.File("text.wav"), {'h', 'e', 'l', 'l', 'o', '\n'});
    WriteBytes(dir.File("empty.wav"), {});
    // Opening a FIFO for reading waits until someone writes to it, and nobody does here. A check
    // that simply opened the sound would hang the test.
    ASSERT_EQ(::mkfifo(dir.File("fifo.wav").c_str(), 0600), 0);
    // One name of 250 characters is still allowed by usual Linux file systems, but with
    // "/long.mp3" behind it the path is at least 259 characters, over the 255 the record holds.
    const std::string deep = dir.File(std::string(250, 'd'));
    std::filesystem::create_directory(deep);
    // Starts like a tagged MP3, so the length of its path is what gets it refused.
    WriteBytes(deep + "/long.mp3", {'I', 'D', '3', 4});
    // The folder name ends in a Cyrillic letter. The accented e of the message test can be stored
    // in the alarm file, this letter cannot.
    std::filesystem::create_directory(dir.File("Zvuk \xD0\x97"));
    WriteBytes(dir.File("Zvuk \xD0\x97/a.wma"), {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
    struct Case
    {
        std::string sound;
        const char* err;
    } cases[] = {
        {dir.File("folder.wav"), "is a folder"},
        {dir.File("text.wav"), "is not a Wave, MP3 or Windows Media Audio file"},
        {dir.File("empty.wav"), "is empty"},
        {dir.File("fifo.wav"), "is not a regular file"},
        {deep + "/long.mp3", "the alarm file holds at most 255"},
        {dir.File("Zvuk \xD0\x97/a.wma"), "cannot store"},
    };
    for (const auto& c : cases) {
        // The interval is valid throughout, which leaves the sound as the one reason to refuse.
        const Result r = Do({"add", "--interval", "0:10:00", "--sound", c.sound});
        EXPECT_EQ(r.code, 1) << c.sound;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written";

    // Each kind the player takes is accepted.
    WriteBytes(dir.File("frame.mp3"), {0xFF, 0xFB, 0x90, 0x00});
    // Four bytes suffice, so the check reads the start of the file and does not ask for a complete
    // one. The count below shows that this add is the first that wrote.
    EXPECT_EQ(Do({"add", "--interval", "0:10:00", "--sound", dir.File("frame.mp3")}).code, 0);
    EXPECT_EQ(Count(), 1u);
}

// A record whose time is not a number keeps its place and its index in the list, while next and
// countdown go on to the alarm behind it.
TEST_F(Cli, DamagedTimesAreListedAndPassedOver)
{
    TAlarms damaged, valid;
    // Comparisons with NaN are false, so a plain search for the earliest time could stick at this
    // record. It is stored first to put that to the test.
    damaged.Time = std::numeric_limits<double>::quiet_NaN();
    damaged.Message = "broken";
    valid.Time = EncodeDateTime(2026, 12, 15, 21, 0);
    valid.Message = "valid";
    AppendRecord(file, damaged);
    AppendRecord(file, valid);

    // JSON has no way to write NaN, so the time is null and the status carries the reason.
    const Result json = Do({"--json", "list"});
    EXPECT_NE(json.out.find(R"("index": 0, "recurring": false, "time": null)"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("status": "damaged")"), std::string::npos) << json.out;
    const Result table = Do({"list"});
    // 23 blanks are the width of a full time such as 2026-12-15 21:00:00.000, which keeps the
    // columns behind it in line.
    EXPECT_NE(table.out.find("    0  one-time   " + std::string(23, ' ') + "  -"),
              std::string::npos)
        << "no date: " << table.out;
    EXPECT_NE(table.out.find("damaged"), std::string::npos) << table.out;

    // The index is 1, the place in the file, and not 0 as it would be if damaged records were left
    // out of the numbering.
    const Result next = Do({"--json", "next"});
    EXPECT_NE(next.out.find(R"("capped": false, "index": 1)"), std::string::npos) << next.out;
    EXPECT_EQ(Do({"countdown"}).out, "1 Hours until valid\n");
}

// The three reading commands have to look at the kind of file before they read. A FIFO without a
// writer would block them, and /dev/zero never comes to an end.
TEST_F(Cli, FifoOrDeviceInPlaceOfTheFileIsAnErrorNotAHang)
{
    const std::string fifo = dir.File("fifo.alm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        for (const char* command : {"list", "next", "countdown"}) {
            const Result r = Exec({"--file", path, command});
            EXPECT_EQ(r.code, 1) << path << " " << command;
            EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
        }
    }
}

// A settings file the companion cannot read costs only its setting, as in the
// program: the alarm is added with the default sound, and the reason is said
// once, in words.
TEST_F(Cli, ASettingsFileThatCannotBeReadLeavesTheDefaultsAndSaysSo)
{
    const std::filesystem::path settings =
        std::filesystem::path(dir.Path()) / "Documents/lumetrix/Tindra/Tindra.ini";
    std::filesystem::create_directories(settings); // a folder where the file goes
    const Result r = Do({"--json", "add", "--interval", "1:00:00"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(), 1u);
    const std::string said = "tindra-alarms: Cannot read the settings file \"" + settings.string() +
                             "\": " + std::strerror(EISDIR) +
                             ". The default settings are used, as Tindra uses them, and the "
                             "file is left as it is.\n";
    EXPECT_EQ(r.err, said);
    EXPECT_NE(r.out.find("/DefaultAlarm.wav\""), std::string::npos) << r.out;
}

// Run from the build tree, the companion stores the sound the program plays,
// which lies beside the program rather than beside the companion.
TEST_F(Cli, TheDefaultSoundStoredIsTheOneBesideTheProgram)
{
    const std::string run = std::string(TINDRA_ALARMS_BIN) + " --file '" + file + "' ";
    ASSERT_EQ(std::system((run + "add --interval 1:00:00 > /dev/null").c_str()), 0);
    const std::vector<TAlarms> records = ReadAlarmFile(file);
    ASSERT_EQ(records.size(), 1u);
    const std::filesystem::path sound = records[0].SoundText();
    const std::filesystem::path program = TINDRA_PROGRAM_BIN;
    EXPECT_EQ(sound, program.parent_path() / DefaultSoundFileName);
    // Where the program is built (not in the sanitizers' build), the sound is made beside it.
    if (std::filesystem::exists(program)) {
        EXPECT_TRUE(std::filesystem::is_regular_file(sound)) << sound << " is not there";
    }
}

// Needs the real binary: the string streams that Exec hands to RunCli do not fail as a full disk
// does.
TEST_F(Cli, AnOutputErrorExitsNonZero)
{
    ASSERT_EQ(Do({"add", "--interval", "0:10:00"}).code, 0);
    const std::string run = std::string(TINDRA_ALARMS_BIN) + " --file '" + file + "' ";
    // The same command with a working output has to exit with 0 first; otherwise the failure below
    // could have another cause.
    EXPECT_EQ(std::system((run + "list > /dev/null 2>&1").c_str()), 0);
    // Writing to /dev/full fails as if no space were left. Output is buffered, so the error may
    // appear no earlier than the flush, and the program has to check after that.
    const int full = std::system((run + "list > /dev/full 2>" + dir.File("err.txt")).c_str());
    // std::system gives a wait status, not the exit code. WEXITSTATUS has a meaning only if the
    // process ended by itself, hence the assertion before it.
    ASSERT_TRUE(WIFEXITED(full));
    EXPECT_EQ(WEXITSTATUS(full), 1);
    const auto err = tindra::test::ReadBytes(dir.File("err.txt"));
    EXPECT_NE(std::string(err.begin(), err.end()).find("cannot write the output"),
              std::string::npos);
}

// Covers a file whose length is not a multiple of the record size: the whole records are listed,
// the rest is reported on standard error, and the exit code stays 0.
TEST_F(Cli, ListReportsStatusAndTheTrailingPiece)
{
    // The times are day counts; 46000 lies before the fixture's clock and 47000 after it. The
    // third record has the same future time as the second but recurs with no day set, so it can
    // never ring.
    TAlarms past, pending, never;
    past.Time = 46000.0;
    pending.Time = 47000.0;
    never.Recurring = true;
    never.Time = 47000.0;
    AppendRecord(file, past);
    AppendRecord(file, pending);
    AppendRecord(file, never);
    auto bytes = tindra::test::ReadBytes(file);
    // Seven zero bytes, less than one record, as a write that broke off might leave them.
    bytes.resize(bytes.size() + 7);
    tindra::test::WriteBytes(file, bytes);

    const Result r = Do({"--json", "list"});
    ASSERT_EQ(r.code, 0);
    // Reads the first status at or after the given position. In each record the status follows the
    // index, so starting at an index finds the status of that record. The 11 is the length of the
    // searched text.
    const auto status = [&](std::size_t from) {
        const auto at = r.out.find("\"status\": \"", from);
        return r.out.substr(at + 11, r.out.find('"', at + 11) - at - 11);
    };
    const auto second = r.out.find("\"index\": 1");
    const auto third = r.out.find("\"index\": 2");
    EXPECT_EQ(status(0), "past");
    EXPECT_EQ(status(second), "pending");
    EXPECT_EQ(status(third), "never");
    EXPECT_NE(r.err.find("piece of 7 bytes"), std::string::npos) << r.err;

    // The table counts 3 records; the piece at the end is not one of them.
    const Result table = Do({"list"});
    EXPECT_NE(table.out.find("3 records"), std::string::npos) << table.out;
}

TEST_F(Cli, ListOfManyBlocksKeepsTheFileOrder)
{
    // More records than the list formats at once, an odd count so that the
    // last block is short: each comes out once, in file order, as it is read.
    constexpr std::size_t records = 25'013;
    {
        std::ofstream f(file, std::ios::binary);
        for (std::size_t i = 0; i < records; ++i) {
            TAlarms r;
            r.Recurring = i % 7 == 0;
            r.Days[i % 7] = true;
            r.Time = EncodeDateTime(2026, 12, 1) + static_cast<double>(i) / 1440.0;
            r.Message = "m" + std::to_string(i);
            const RecordBytes b = EncodeRecord(r);
            f.write(reinterpret_cast<const char*>(b.data()),
                    static_cast<std::streamsize>(b.size()));
        }
    }
    const Result json = Do({"--json", "list"});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto all = tindra::json::Value::parse(json.out);
    ASSERT_EQ(all.size(), records);
    for (std::size_t i = 0; i < records; ++i) {
        ASSERT_EQ(all[i]["index"], i);
        ASSERT_EQ(all[i]["message"], "m" + std::to_string(i));
        ASSERT_EQ(all[i]["status"], i % 7 == 0 || i > (14 * 24 + 20) * 60 ? "pending" : "past")
            << i;
    }
    EXPECT_EQ(json.out.substr(0, 11), "[{\"index\": ");
    EXPECT_EQ(json.out.find("},\n {\"index\": 1, "), json.out.find('}')) << "one record to a line";

    const Result table = Do({"list"});
    ASSERT_EQ(table.code, 0) << table.err;
    std::istringstream lines(table.out);
    std::string line;
    std::getline(lines, line); // the heading
    for (std::size_t i = 0; i < records; ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << i;
        ASSERT_EQ(std::stoul(line.substr(0, 5 + (i >= 100'000))), i) << line;
        ASSERT_EQ(line.substr(line.rfind(' ') + 1), "m" + std::to_string(i)) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, std::to_string(records) + " records");
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

// Both commands just look: they neither create a missing file nor change a byte of one that
// exists.
TEST_F(Cli, NextAndCountdownWriteNothing)
{
    const Result empty = Do({"--json", "next"});
    ASSERT_EQ(empty.code, 0) << empty.err;
    // With no alarm the answer is a moment 24 days ahead: 2026-12-15 plus 24 days is 2027-01-08,
    // and 24 times 86400000 ms is 2073600000. capped tells this limit from a real alarm, and index
    // is null.
    EXPECT_EQ(
        empty.out,
        R"({"next_due": "2027-01-08 20:00:00.000", "capped": true, "index": null, )"
        R"("time": "2027-01-08 20:00:00.000", "message": "", "sound": "", "interval_ms": 2073600000})"
        "\n");
    EXPECT_FALSE(std::filesystem::exists(file)) << "a missing file reads as empty";

    // Set at 20:00:00, so it is due at 20:01:30.
    ASSERT_EQ(Do({"add", "--interval", "0:01:30", "--message", "Tea"}).code, 0);
    const auto before = tindra::test::ReadBytes(file);
    const Result next = Do({"--json", "next"}, "2026-12-15 20:00:30.250");
    EXPECT_NE(
        next.out.find(
            R"("capped": false, "index": 0, "time": "2026-12-15 20:01:30.000", "message": "Tea")"),
        std::string::npos)
        << next.out;
    // From 20:00:30.250 to 20:01:30.000 are 59.750 seconds. next keeps the milliseconds, while the
    // countdown below cuts them off and says 59 instead of rounding up to 60.
    EXPECT_NE(next.out.find("\"interval_ms\": 59750}"), std::string::npos) << next.out;
    EXPECT_EQ(Do({"countdown"}, "2026-12-15 20:00:30.250").out, "59 Seconds until Tea\n");
    EXPECT_EQ(Do({"countdown"}, "2026-12-15 20:05:00").out,
              "No alarms set for this week. Right Click to Set Alarm\n")
        << "past the alarm, the horizon is more than a week away";
    EXPECT_EQ(tindra::test::ReadBytes(file), before);
}

// With no --file, the path has to come from the desktop's settings: user-dirs.dirs names
// $HOME/Docs as the documents folder, and the program's folder lies below that.
TEST_F(Cli, DefaultFileAndSoundFollowTheProgramsDataFolder)
{
    // The desktop names the documents folder; the program's settings name the sound.
    std::filesystem::create_directories(dir.Path() / ".config");
    tindra::test::WriteBytes(dir.File(".config/user-dirs.dirs"),
                             {'X', 'D', 'G', '_', 'D', 'O', 'C', 'U', 'M', 'E', 'N',
                              'T', 'S', '_', 'D', 'I', 'R', '=', '"', '$', 'H', 'O',
                              'M', 'E', '/', 'D', 'o', 'c', 's', '"', '\n'});
    const auto data = dir.Path() / "Docs/lumetrix/Tindra";
    std::filesystem::create_directories(data);
    // UTF-16 with its byte-order mark, section and key in other case.
    std::vector<unsigned char> utf16 = {0xFF, 0xFE};
    // A character of plain ASCII becomes its own byte followed by a zero, the little-endian order
    // that the mark FF FE announces.
    for (unsigned char ch : std::string("[ALARM]\r\ndefault alarm = /sounds/b")) {
        utf16.push_back(ch);
        utf16.push_back(0);
    }
    // The accented e as one UTF-16 unit. It lies outside ASCII, so a reader that merely dropped
    // the zero bytes would not give the two UTF-8 bytes expected below.
    utf16.insert(utf16.end(), {0xE9, 0x00});
    for (unsigned char ch : std::string("ll.wav\r\n")) {
        utf16.push_back(ch);
        utf16.push_back(0);
    }
    tindra::test::WriteBytes((data / "Tindra.ini").string(), utf16);

    // Exec, because Do would name a file and so skip the lookup. The test creates no sound at the
    // configured path: a default sound is taken as written, while a missing file given with
    // --sound is refused.
    const Result r =
        Exec({"--now", "2026-12-15 20:00:00", "--json", "add", "--interval", "0:00:10"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"sound\": \"/sounds/b\xC3\xA9ll.wav\""), std::string::npos) << r.out;
    // Exactly one record in the named folder shows that the add went there.
    EXPECT_EQ(std::filesystem::file_size(data / "Alarms.alm"), RecordSize);
}

namespace {

// A stand-in for the running program's end of its local socket: takes one
// connection, keeps the request line and answers with the given reply.
class FakeProgram
{
public:
    // The socket is bound and listening before the thread starts, so a command can connect as soon
    // as the constructor returns; the test needs no waiting. A failure throws, and the test does
    // not go on without a listener.
    explicit FakeProgram(std::string reply) : reply_(std::move(reply))
    {
        // Worked out from XDG_RUNTIME_DIR, so the test has to point that at its own folder first.
        // The path is kept because the destructor removes the socket file.
        path_ = UserChannelPath();
        const std::string& path = path_;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 1) != 0)
            throw std::runtime_error("cannot listen on " + path);
        // The thread uses this object through its address, so the object must stay where it is
        // until the join. The tests build it in place with emplace or as a local variable.
        thread_ = std::thread([this] {
            // Waits at most ten seconds for a connection, so a command that never connects cannot
            // keep the thread alive for good.
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1)
                return;
            // Fails once the listening socket has been shut down, which is how a waiting thread is
            // released when no request came.
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[256];
            // A stream socket may deliver one line in several parts, so bytes are gathered until
            // the newline. If the other side closes early, what has arrived is kept.
            for (;;) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request_.append(buf, static_cast<std::size_t>(n));
                if (request_.find('\n') != std::string::npos)
                    break;
            }
            if (!reply_.empty())
                (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // Joins before closing, so the thread does not use a closed descriptor. Removing the socket
    // file matters too: bind fails on a path that exists, and the next case uses the same path.
    ~FakeProgram()
    {
        // A request that never came: wake the waiting accept.
        ::shutdown(fd_, SHUT_RDWR);
        // False when Request has already joined the thread; joining a second time would throw.
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    // The request as received, once the command has ended.
    std::string Request()
    {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        // Read after the join, when the thread can no longer append to it. Empty if nobody
        // connected.
        return request_;
    }

private:
    int fd_ = -1;
    // request_ is written by the thread and may be read after the join, not before.
    std::string path_, reply_, request_;
    std::thread thread_;
};

} // namespace

// Removes records by index and clears out those that can no longer ring, and checks that the
// records left over keep their bytes and their order.
TEST_F(Cli, RemoveAndPrune)
{
    // The same moment that Do passes by default, so "an hour ago" here is also an hour ago for the
    // command.
    const TDateTime now = EncodeDateTime(2026, 12, 15, 20, 0);
    TAlarms past, pending, noDay, damaged, weekly;
    past.Time = IncHour(now, -1);
    pending.Time = IncHour(now, 1);
    noDay.Recurring = true;
    noDay.Time = pending.Time;
    damaged.Time = std::numeric_limits<double>::infinity();
    weekly.Recurring = true;
    weekly.Time = past.Time;
    // Day 2 is Tuesday, counted from Sunday as 0. The stored time has passed, but a recurring
    // alarm with a day set rings again, so prune keeps it.
    weekly.Days[2] = true;
    // The indexes used in the cases are places in this list: 0 past, 1 pending, 2 recurring
    // without a day, 3 damaged, 4 weekly. Prune takes 0, 2 and 3.
    const std::vector<TAlarms> seed = {past, pending, noDay, damaged, weekly};
    // Starts from a removed file, since AppendRecord adds to what is there and the indexes would
    // no longer match.
    const auto reseed = [&] {
        std::filesystem::remove(file);
        for (const auto& r : seed)
            AppendRecord(file, r);
    };
    // An index named twice is removed once, and the report is in rising order: "4 0 4" gives "0,
    // 4". One bad index among good ones stops the whole command, so "1 9" removes nothing.
    struct Case
    {
        std::vector<std::string> args;
        int code;
        std::vector<std::size_t> kept; // seed indices left, in order
        // An empty text is found in any string, so for "-1" just the exit code and the untouched
        // file are judged.
        const char* text;              // in out (exit 0) or err
    } cases[] = {
        {{"remove", "1"}, 0, {0, 2, 3, 4}, "removed 1 record: 1\n"},
        {{"remove", "4", "0", "4"}, 0, {1, 2, 3}, "removed 2 records: 0, 4\n"},
        {{"--json", "remove", "2"}, 0, {0, 1, 3, 4}, "{\"removed\": [2]}\n"},
        {{"remove", "5"}, 2, {0, 1, 2, 3, 4}, "there is no record 5"},
        {{"remove", "1", "9"}, 2, {0, 1, 2, 3, 4}, "nothing was removed"},
        {{"remove", "-1"}, 2, {0, 1, 2, 3, 4}, ""},
        {{"remove", "one"}, 2, {0, 1, 2, 3, 4}, "bad index \"one\""},
        {{"remove"}, 2, {0, 1, 2, 3, 4}, "INDEX is required"},
        {{"prune"}, 0, {1, 4}, "removed 3 records: 0, 2, 3\n"},
        {{"prune", "--json"}, 0, {1, 4}, "{\"removed\": [0, 2, 3]}\n"},
        {{"prune", "now"}, 2, {0, 1, 2, 3, 4}, "prune takes no options"},
    };
    for (const auto& c : cases) {
        reseed();
        const auto before = tindra::test::ReadBytes(file);
        const Result r = Do(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back() << r.err;
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
        // Cut from the bytes of the file before the command, record k being the range from k to k
        // + 1 times RecordSize. Comparing bytes also catches a kept record that was read and
        // written back differently.
        std::vector<unsigned char> expected;
        for (const std::size_t k : c.kept)
            expected.insert(expected.end(), before.begin() + static_cast<long>(k * RecordSize),
                            before.begin() + static_cast<long>((k + 1) * RecordSize));
        EXPECT_EQ(tindra::test::ReadBytes(file), expected) << c.args.back();
    }

    std::filesystem::remove(file);
    // Nothing to prune is a success, even with no file at all.
    const Result none = Do({"prune"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "removed 0 records\n");
    EXPECT_FALSE(std::filesystem::exists(file)) << "pruning a missing file creates none";
}

// Checks both directions of the talk: the request line the command sends, and the words and exit
// code it makes of the reply.
TEST_F(Cli, SnoozeAsksTheRunningProgram)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv replaces the value, since the pointer from getenv need not outlive
    // that.
    const std::string savedRuntime = runtime ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    struct Case
    {
        std::vector<std::string> args;
        // Whether someone listens. With true and an empty reply the connection is taken and closed
        // without an answer, which has its own message.
        bool program;
        std::string reply;
        int code;
        // Empty where the minutes are refused: 0 and 1441 lie outside the range, while 1440, a
        // full day, is still sent. "010" is sent as 10.
        std::string request; // what the program received
        const char* text;    // in out (exit 0) or err
    } cases[] = {
        {{"snooze"},
         true,
         "snoozed 2026-12-15 20:10:00\n",
         0,
         "snooze\n",
         "Snoozed: the alarm rings again at 2026-12-15 20:10:00\n"},
        {{"snooze", "--minutes", "5"},
         true,
         "snoozed 2026-12-15 20:05:00\n",
         0,
         "snooze 5\n",
         "2026-12-15 20:05:00"},
        {{"--json", "snooze", "--minutes", "1440"},
         true,
         "snoozed 2026-12-16 20:00:00\n",
         0,
         "snooze 1440\n",
         "{\"snoozed_until\": \"2026-12-16 20:00:00\"}\n"},
        {{"snooze"}, true, "not-ringing\n", 1, "snooze\n", "no alarm is ringing"},
        {{"snooze"}, true, "what?\n", 1, "snooze\n", "does not know"},
        {{"snooze", "--minutes", "9"},
         true,
         "bad-minutes\n",
         1,
         "snooze 9\n",
         "refused the minutes"},
        {{"snooze"}, true, "", 1, "snooze\n", "not running (or did not answer)"},
        {{"snooze"}, false, "", 1, "", "Tindra is not running"},
        {{"snooze", "--minutes", "0"}, true, "", 2, "", "not in range"},
        {{"snooze", "--minutes", "1441"}, true, "", 2, "", "not in range"},
        {{"snooze", "--minutes", "ten"}, true, "", 2, "", "minutes"},
        // Decimal only: as the C library reads numbers these would be 16 and 8.
        {{"snooze", "--minutes", "0x10"}, true, "", 2, "", "decimal"},
        {{"snooze", "--minutes", "010"},
         true,
         "snoozed 2026-12-15 20:10:00\n",
         0,
         "snooze 10\n",
         "2026-12-15 20:10:00"},
        {{"snooze"},
         true,
         "not-snoozed Cannot write to the alarm file: No space left on device\n",
         1,
         "snooze\n",
         "could not snooze the alarm, which rings on: Cannot write to the alarm file: No space"},
    };
    for (const auto& c : cases) {
        // Optional, so that the case without a program has no socket to connect to.
        std::optional<FakeProgram> program;
        if (c.program)
            program.emplace(c.reply);
        const Result r = Exec(c.args);
        EXPECT_EQ(r.code, c.code) << c.reply << r.err;
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
        if (program) {
            // Request ends the waiting and joins the thread, so this also works where nothing was
            // sent.
            EXPECT_EQ(program->Request(), c.request);
        }
        program.reset();
    }

    // Removing from the program's own file has it scan again, as adding does.
    const std::string own = dir.File("Documents/lumetrix/Tindra/Alarms.alm");
    // With HOME moved and no user-dirs.dirs in it, the documents folder is Documents. The command
    // has to reach the file without --file, since the running program is asked only about its own.
    std::filesystem::create_directories(dir.File("Documents/lumetrix/Tindra"));
    AppendRecord(own, TAlarms{});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"remove", "0"}, std::vector<std::string>{"prune"}}) {
        // One record was stored before the loop and each turn adds another, so prune still finds
        // the file filled after remove has taken one.
        AppendRecord(own, TAlarms{});
        // Gives no answer, and the command still exits with 0: the removal is done by then, and
        // the rescan is a notice to the program.
        FakeProgram program("");
        EXPECT_EQ(Exec(args).code, 0);
        EXPECT_EQ(program.Request(), "rescan\n") << args.front();
    }
    if (savedRuntime.empty())
        ::unsetenv("XDG_RUNTIME_DIR");
    else
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

// --now stands for a moment of the local wall clock, converted as the real clock
// converts it: an interval across a daylight-saving change is real time, and
// next measures real time to the alarm.
TEST_F(Cli, NowCrossesBothBerlinDaylightSavingChangesAsTheRealClock)
{
    const char* zone = std::getenv("TZ");
    // Keeps an unset TZ apart from an empty one, which the C library treats as a setting of its
    // own.
    const std::optional<std::string> savedZone =
        zone ? std::optional<std::string>(zone) : std::nullopt;
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    struct Case
    {
        const char* now;
        const char* interval;
        const char* stored;
        // The real time that next has to report, even where the wall clock shows another
        // difference: from 01:30 to 04:30 in spring it is two hours, 7200000 ms.
        long long intervalMs;
    } cases[] = {
        // Spring, 2026-03-29: at 02:00 the clock jumps to 03:00.
        {"2026-03-29 01:30:00", "2:00:00", "2026-03-29 04:30:00.000", 7'200'000},
        {"2026-03-29 00:30:00", "1:00:00", "2026-03-29 01:30:00.000", 3'600'000},
        {"2026-03-29 03:30:00", "1:00:00", "2026-03-29 04:30:00.000", 3'600'000},
        // Autumn, 2026-10-25: at 03:00 the clock goes back to 02:00; 02:30 then
        // stands for its second pass.
        {"2026-10-25 01:30:00", "2:00:00", "2026-10-25 02:30:00.000", 7'200'000},
        {"2026-10-25 01:30:00", "3:00:00", "2026-10-25 03:30:00.000", 10'800'000},
        {"2026-10-25 03:30:00", "1:00:00", "2026-10-25 04:30:00.000", 3'600'000},
    };
    // In the autumn case 01:30 plus two hours runs through 02:30 in summer time and ends at 02:30
    // in winter time. Simply adding to the wall clock would give 03:30, both here and in spring.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " + " + c.interval);
        // An alarm left from an earlier case could come first and be the one next reports.
        std::filesystem::remove(file);
        const Result added = Do({"--json", "add", "--interval", c.interval}, c.now);
        ASSERT_EQ(added.code, 0) << added.err;
        EXPECT_NE(added.out.find(std::string("\"time\": \"") + c.stored + "\""), std::string::npos)
            << added.out;
        // The program, setting the same interval at that moment on its real
        // clock, stores the same wall time.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        ASSERT_EQ(std::sscanf(c.now, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se), 6);
        // A second way to the same result that does not go through the command line: the library
        // adds the interval to the wall time under the zone set above.
        const DateTimeParts p = DecodeDateTime(
            WallClockAfter(SystemClock(), EncodeDateTime(y, mo, d, h, mi, se), c.intervalMs));
        char program[32];
        std::snprintf(program, sizeof program, "%04d-%02d-%02d %02d:%02d:%02d.000", p.year, p.month,
                      p.day, p.hour, p.minute, p.second);
        EXPECT_STREQ(program, c.stored);
        const Result next = Do({"--json", "next"}, c.now);
        ASSERT_EQ(next.code, 0) << next.err;
        // Checks the way back: the stored wall time alone has to yield the same real interval,
        // also for 02:30, which occurs twice that night.
        EXPECT_NE(next.out.find("\"interval_ms\": " + std::to_string(c.intervalMs)),
                  std::string::npos)
            << next.out;
    }
    if (savedZone)
        ::setenv("TZ", savedZone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// The reply carries moments as milliseconds since 1970, and the command shows them as local time.
// The zone is set to UTC so that the expected texts hold on every machine.
TEST_F(Cli, WakeAsksTheRunningProgramWhetherItWakesTheComputer)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case
    {
        std::vector<std::string> args;
        bool program;
        // For waking, the alarm comes first and the moment of waking second: 1767254400000 is
        // 2026-01-01 08:00:00 UTC, and the second number is 30000 ms less, 07:59:30. For
        // not-waking, a reason word follows, then optional detail that may contain spaces.
        std::string reply;
        int code;
        const char* text; // in out, or in err when there is no answer to tell
    } cases[] = {
        {{"wake"},
         true,
         "waking 1767254400000 1767254370000\n",
         0,
         "Tindra wakes the computer at 2026-01-01 07:59:30.000 for the alarm at 2026-01-01 "
         "08:00:00.000\n"},
        {{"--json", "wake"},
         true,
         "waking 1767254400000 1767254370000\n",
         0,
         "{\"wakes\": true, \"alarm\": \"2026-01-01 08:00:00.000\", \"wake_at\": \"2026-01-01 "
         "07:59:30.000\", \"reason\": null, \"detail\": \"\"}\n"},
        {{"wake"},
         true,
         "not-waking off\n",
         1,
         "Tindra will not wake the computer for its next alarm: it is turned off ([Alarm] Wake "
         "Computer=0 in Tindra.ini)\n"},
        {{"wake"},
         true,
         "not-waking no-helper its helper \"/usr/lib/tindra/tindra-wake\" cannot be started: "
         "there is no such file\n",
         1,
         "its helper tindra-wake is missing or would not start (its helper "
         "\"/usr/lib/tindra/tindra-wake\" cannot be started: there is no such file)\n"},
        {{"wake"},
         true,
         "not-waking no-capability tindra-wake: this file lacks the capability\n",
         1,
         "lacks the capability CAP_WAKE_ALARM (tindra-wake: this file lacks the capability)"},
        {{"wake"},
         true,
         "not-waking helper-ended its helper was ended by a signal\n",
         1,
         "its helper tindra-wake has ended (its helper was ended by a signal)"},
        {{"wake"}, true, "not-waking starting\n", 1, "has not started yet"},
        {{"wake"}, true, "not-waking no-alarm\n", 1, "next alarm: no alarm is set\n"},
        {{"--json", "wake"},
         true,
         "not-waking no-alarm\n",
         1,
         "{\"wakes\": false, \"alarm\": null, \"wake_at\": null, \"reason\": \"no-alarm\", "
         "\"detail\": \"\"}\n"},
        {{"wake"}, true, "what?\n", 1, "does not know"},
        {{"wake"}, true, "", 1, "not running (or did not answer)"},
        {{"wake"}, false, "", 1, "Tindra is not running"},
        {{"wake", "now"}, true, "", 2, "wake takes no options"},
    };
    for (const auto& c : cases) {
        std::optional<FakeProgram> program;
        if (c.program)
            program.emplace(c.reply);
        const Result r = Exec(c.args);
        EXPECT_EQ(r.code, c.code) << c.reply << r.err;
        // A "not-waking" reply is a proper answer, so it goes to standard output although the exit
        // code is 1. An unknown reply, silence or no program are errors and go to standard error.
        // rfind from position 0 tests for the prefix.
        const bool told = c.code == 0 || (c.code == 1 && c.reply.rfind("not-waking", 0) == 0);
        EXPECT_NE((told ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
        // With exit code 2 the arguments were refused before anything was sent, so there is no
        // request to compare.
        if (program && c.code != 2) {
            EXPECT_EQ(program->Request(), std::string(WakeRequest));
        }
        program.reset();
    }
    if (savedZone.empty())
        ::unsetenv("TZ");
    else
        ::setenv("TZ", savedZone.c_str(), 1);
    ::tzset();
    if (savedRuntime.empty())
        ::unsetenv("XDG_RUNTIME_DIR");
    else
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}
