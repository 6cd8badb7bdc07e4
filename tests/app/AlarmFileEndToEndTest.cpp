// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm file changed under the running program by other hands than its
// own and its companion's, as a sync tool or a script changes it: a copy that
// holds one more alarm renamed into place, the same written over the file, the
// file deleted and made again. The program reads the file again and rings the
// new alarm on time, whether its window is hidden or shown; one whose moment
// has just passed rings at once. What falls due after an Exit is listed in
// "Missed Alarms" at the next start. The companion makes each alarm in a copy
// of the file, as it would in the file itself.

#include "AlarmFile.h"
#include "AlarmList.h"
#include "AlarmRecord.h"
#include "Clock.h"
#include "DataLayout.h"
#include "Desktop.h"
#include "HandledMark.h"
#include "TDateTime.h"

#include <gtest/gtest.h>

namespace {

using namespace tindra::desktop;

// How the copy with the new alarm becomes the alarm file.
enum class Way
{
    RenamedIntoPlace,    // as Syncthing and Nextcloud put a file they received
    WrittenOverInPlace,  // as cp writes over a file: the same file, new bytes
    DeletedAndMadeAgain, // a new file under the old name
};

struct Change
{
    const char* name;
    Way way;
    bool windowShown;
    // The new alarm's moment from the moment the change is made; a few seconds
    // back: it fell due just before the program could see it.
    int secondsAhead;
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

// A second to read the file again once it changed, and the time it takes to
// see a window's caption change on a busy desktop.
constexpr std::int64_t LatenessAllowedMs = 2500;

class AlarmFileChanged : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        TINDRA_NEEDS(display != nullptr && *display != '\0', "X display with a tray host");
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        home_ = MakeTestHome("tindra-file-" + name);
        data_ = tindra::DataFolderIn((home_ / "Documents").string());
        file_ = data_ / tindra::AlarmFileName;
        shotName_ = name;
        // An alarm the program is armed for before the file changes.
        fs::create_directories(data_);
        std::ofstream(file_).close(); // not a first run: no tips, no window
        ASSERT_EQ(Add(file_, "1:0:0", "Standing"), 0);
    }
    void TearDown() override
    {
        reader_.reset();
        tindra_.reset();
        bus_.reset();
        fs::remove_all(home_);
    }

    // The program, its icon in the tray and its alarm file read; env for it.
    void Start(const std::vector<std::string>& env = {})
    {
        tindra_ = StartTindra(home_, env);
        icon_ = WaitForWindow(tindra_->Pid(), IsTrayIcon, 15s);
        ASSERT_TRUE(icon_) << "no tray icon appeared";
        ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    }
    // A second start hands over: the first shows its window.
    void ShowWindow()
    {
        ASSERT_EQ(StartTindra(home_)->WaitExit(10s), std::optional<int>(0));
        ASSERT_TRUE(WaitForWindow(
            tindra_->Pid(), [](const Geometry&) { return true; }, 10s, "Alarm"))
            << "the window did not open";
    }
    // The tray menu's Exit, and the program's end.
    void Exit()
    {
        const auto menu = OpenMenu(tindra_->Pid(), *icon_);
        ASSERT_TRUE(menu) << "no menu after a right click";
        ClickExit(*menu);
        ASSERT_EQ(tindra_->WaitExit(30s), std::optional<int>(0)) << "Exit did not end it";
    }

    // An alarm added by the companion to the given file, the interval after
    // `now` (the real clock when none); its exit code.
    int Add(const fs::path& file, const std::string& interval, const std::string& message,
            std::optional<tindra::TDateTime> now = std::nullopt) const
    {
        std::vector<std::string> args{"--file", file.string()};
        if (now)
            args.insert(args.end(), {"--now", tindra::DateTimeText(*now, true)});
        args.insert(args.end(), {"add", "--interval", interval, "--message", message});
        return Companion(home_, args).code;
    }
    // A copy of the alarm file with one more alarm at `moment`, made where
    // the way of changing the file makes it: a sync tool beside the file,
    // anyone else elsewhere. Its path.
    fs::path CopyWithOneMore(Way way, tindra::TDateTime moment, const std::string& message)
    {
        const fs::path copy =
            way == Way::RenamedIntoPlace
                ? data_ / (std::string(".syncthing.") + tindra::AlarmFileName + ".tmp")
                : home_ / "tmp" / tindra::AlarmFileName;
        fs::copy_file(file_, copy, fs::copy_options::overwrite_existing);
        // The interval from a moment five seconds before: the companion
        // refuses nothing for it, and the moment may lie in the past.
        const tindra::TDateTime from = tindra::IncMilliSecond(moment, -5000);
        EXPECT_EQ(Add(copy, "0:0:5", message, from), 0);
        return copy;
    }
    // Puts the copy in the alarm file's place the given way.
    void PutInPlace(Way way, const fs::path& copy)
    {
        switch (way) {
        case Way::RenamedIntoPlace:
            fs::rename(copy, file_);
            return;
        case Way::WrittenOverInPlace:
            std::ofstream(file_, std::ios::binary | std::ios::trunc) << ReadFile(copy);
            return;
        case Way::DeletedAndMadeAgain:
            fs::remove(file_);
            std::ofstream(file_, std::ios::binary) << ReadFile(copy);
            return;
        }
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const tindra::TAlarms& r : tindra::ReadAlarmFile(file_.string()))
            out.push_back(r.Message);
        return out;
    }
    // Until the alarm rings, its message in the window's caption; when it
    // was seen ringing, on the local wall clock.
    std::optional<tindra::TDateTime> SeenRinging(const std::string& message,
                                                 std::chrono::milliseconds deadline) const
    {
        if (!WaitForWindow(
                tindra_->Pid(), [](const Geometry&) { return true; }, deadline,
                "Alarm - " + message))
            return std::nullopt;
        return tindra::SystemClock().Now();
    }
    void Shot(const std::string& step) const
    {
        if (const auto file = tindra::test::ArtefactPath("file-" + shotName_ + "-" + step + ".png"))
            Sh("timeout 20 import -window root '" + file->string() + "' 2>/dev/null");
    }

    fs::path home_;
    fs::path data_;
    fs::path file_;
    std::string shotName_;
    std::unique_ptr<Process> tindra_;
    std::optional<Geometry> icon_;
    std::unique_ptr<AccessibilityBus> bus_;
    std::unique_ptr<Process> reader_;
};

class AFileChangedFromOutside : public AlarmFileChanged,
                                public ::testing::WithParamInterface<Change>
{
};

// The new alarm rings no earlier than its moment, nor later than the program
// could ring it: at its moment, or at once when that had passed before the
// file changed.
TEST_P(AFileChangedFromOutside, IsReadAgainAndTheNewAlarmRingsOnTime)
{
    const Change& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    if (c.windowShown) {
        ASSERT_NO_FATAL_FAILURE(ShowWindow());
    }
    const tindra::TDateTime moment =
        tindra::IncMilliSecond(tindra::SystemClock().Now(), c.secondsAhead * 1000LL);
    const fs::path copy = CopyWithOneMore(c.way, moment, "Synced");
    const tindra::TDateTime due = tindra::ReadAlarmFile(copy.string()).back().Time;

    const tindra::TDateTime changed = tindra::SystemClock().Now();
    ASSERT_EQ(due < changed, c.secondsAhead < 0) << "the companion put the moment elsewhere";
    PutInPlace(c.way, copy);
    ASSERT_EQ(Messages(), (std::vector<std::string>{"Standing", "Synced"}));
    const auto seen = SeenRinging("Synced", std::chrono::seconds(std::max(c.secondsAhead, 0) + 15));
    ASSERT_TRUE(seen) << "the alarm put into the file did not ring";
    Shot("rings");
    const std::int64_t ringsFrom = std::max(tindra::ToMs(due), tindra::ToMs(changed));
    EXPECT_GE(tindra::ToMs(*seen), tindra::ToMs(due)) << "it rang before its moment";
    EXPECT_LE(tindra::ToMs(*seen) - ringsFrom, LatenessAllowedMs) << "it rang late";
}

INSTANTIATE_TEST_SUITE_P(
    RealProgram, AFileChangedFromOutside,
    ::testing::Values(
        Change{"RenamedIntoPlace_WindowHidden", Way::RenamedIntoPlace, false, 6},
        Change{"RenamedIntoPlace_WindowShown", Way::RenamedIntoPlace, true, 6},
        Change{"WrittenOverInPlace_WindowHidden", Way::WrittenOverInPlace, false, 6},
        Change{"WrittenOverInPlace_WindowShown", Way::WrittenOverInPlace, true, 6},
        Change{"DeletedAndMadeAgain_WindowHidden", Way::DeletedAndMadeAgain, false, 6},
        Change{"DeletedAndMadeAgain_WindowShown", Way::DeletedAndMadeAgain, true, 6},
        Change{"JustPast_RenamedIntoPlace_WindowHidden", Way::RenamedIntoPlace, false, -5}),
    [](const auto& info) { return std::string(info.param.name); });

// After the tray menu's Exit a sync tool puts in an alarm that falls due
// before the next start: that start lists it in "Missed Alarms", as a screen
// reader reads the list, and rings nothing for it.
TEST_F(AlarmFileChanged, AnAlarmPutInAfterAnExitThatFellDueBeforeTheNextStartIsMissed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Exit());
    const tindra::TDateTime moment = tindra::IncMilliSecond(tindra::SystemClock().Now(), 2000);
    PutInPlace(Way::RenamedIntoPlace, CopyWithOneMore(Way::RenamedIntoPlace, moment, "Away"));
    ASSERT_EQ(Messages(), (std::vector<std::string>{"Standing", "Away"}));
    const tindra::TDateTime due = tindra::ReadAlarmFile(file_.string()).back().Time;
    ASSERT_TRUE(WaitUntil([&] { return tindra::SystemClock().Now() > due; }, 30s));

    // Read through an accessibility bus of the test's own, as a screen reader reads it.
    bus_ = std::make_unique<AccessibilityBus>();
    ASSERT_FALSE(bus_->Address().empty()) << "no session bus";
    ASSERT_NO_FATAL_FAILURE(Start({bus_->Variable(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}));
    ASSERT_TRUE(WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 15s, "Missed Alarms"))
        << "no \"Missed Alarms\" window";
    Shot("missed");
    const fs::path rows = home_ / "rows.txt";
    reader_ =
        std::make_unique<Process>(std::vector<std::string>{"/usr/bin/python3", TINDRA_LIST_ROWS,
                                                           rows.string(), "Missed Alarms"},
                                  std::vector<std::string>{bus_->Variable()});
    // Each row is "was due | message".
    const auto listed = [&](const std::string& message) {
        return ReadFile(rows).find(" | " + message + "\n") != std::string::npos;
    };
    EXPECT_TRUE(WaitUntil([&] { return listed("Away"); }, 20s))
        << "\"Missed Alarms\" does not list it:\n"
        << ReadFile(rows);
    EXPECT_FALSE(listed("Standing")) << "the alarm still ahead is listed as missed";
    EXPECT_TRUE(VisibleWindows(tindra_->Pid(), "Alarm - Away").empty()) << "it rang";
}

} // namespace
