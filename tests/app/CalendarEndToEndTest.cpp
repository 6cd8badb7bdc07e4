// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars ring on the real program under the test desktop: an .ics file and a
// folder of items, added with the companion while the program runs, ring with
// their SUMMARY and their AUDIO alarm's sound; an item a sync tool renames over
// moves, one it deletes stops.

#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "Clock.h"
#include "DataLayout.h"
#include "Desktop.h"
#include "HandledMark.h"
#include "Sound.h"
#include "TestDesktop.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace tindra::desktop;

// The window's play/stop button, on its client area (window/AlarmLayout.h).
constexpr int PlayStopX = 102 + 12, PlayStopY = 168 + 12;
constexpr int SnoozeX = 283 + 75, SnoozeY = 168 + 13;
// The ringing window's client area once it has widened.
constexpr int WideWidth = 554;

std::string Event(const std::string& uid, const std::string& start, const std::string& summary,
                  const fs::path& sound = {}, const std::string& action = "AUDIO")
{
    std::string alarm = "BEGIN:VALARM\r\nACTION:" + action + "\r\nTRIGGER:PT0S\r\n";
    if (!sound.empty())
        alarm += "ATTACH:file://" + sound.string() + "\r\n";
    alarm += "END:VALARM\r\n";
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tindra tests//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + start + "\r\nSUMMARY:" + summary +
           "\r\n" + alarm + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// As vdirsyncer writes an item: a new file renamed over the old one.
void Replace(const fs::path& file, const std::string& text)
{
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    std::ofstream(temp, std::ios::binary) << text;
    fs::rename(temp, file);
}

class Calendars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        TINDRA_NEEDS(display && *display, "X display");
        home_ = MakeTestHome(std::string("tindra-calendars-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        data_ = tindra::DataFolderIn((home_ / "Documents").string());
        fs::create_directories(data_);
        std::ofstream(data_ / tindra::AlarmFileName).close(); // not a first run: no tips, no window
    }
    // The program, its icon in the tray and its sources read.
    void Start()
    {
        tindra_ = StartTindra(home_);
        ASSERT_TRUE(WaitForWindow(tindra_->Pid(), IsTrayIcon, 15s)) << "no tray icon appeared";
        ASSERT_TRUE(WaitForFile(data_ / tindra::HandledMarkFileName, 10s));
    }
    void TearDown() override
    {
        tindra_.reset();
        fs::remove_all(home_);
    }
    int Companion(std::vector<std::string> args)
    {
        args.insert(args.begin(), TINDRA_ALARMS);
        Process companion(args, {"HOME=" + home_.string(), "TMPDIR=" + (home_ / "tmp").string(),
                                 "XDG_RUNTIME_DIR=" + (home_ / "run").string(),
                                 "XDG_CONFIG_HOME=" + (home_ / ".config").string()});
        return companion.WaitExit(20s).value_or(-1);
    }
    std::optional<Geometry> Ringing(const std::string& summary, std::chrono::milliseconds timeout)
    {
        return WaitForWindow(
            tindra_->Pid(), [](const Geometry&) { return true; }, timeout, "Alarm - " + summary);
    }
    // The handled mark, which every look at the sources replaces by a rename.
    ino_t MarkIdentity() const
    {
        struct stat st
        {
        };
        return ::stat((data_ / tindra::HandledMarkFileName).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    bool Shows(const std::string& title) { return !VisibleWindows(tindra_->Pid(), title).empty(); }
    void Click(const Geometry& window, int x, int y)
    {
        Sh("xdotool mousemove --window " + window.id + " " + std::to_string(x) + " " +
           std::to_string(y) + " sleep 0.1 click 1");
    }
    void Stop(const Geometry& ring)
    {
        Click(ring, PlayStopX, PlayStopY);
        ASSERT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 10s))
            << "the ring did not stop";
    }

    fs::path home_;
    fs::path data_;
    std::unique_ptr<Process> tindra_;
};

TEST_F(Calendars, AnAudioAlarmOfAnIcsFileRingsWithItsSummaryAndItsSound)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path tone = home_ / "tone.wav";
    WriteTone(tone, 1320, 2);
    const fs::path file = home_ / "work.ics";
    Replace(file, Event("soon@test", UtcIn(10s), "Standup", tone));
    std::unique_ptr<Recorder> recorder;
    if (AudioServer())
        recorder = std::make_unique<Recorder>(home_ / "heard.raw");
    else
        std::printf("No audio server: the sound itself was not checked\n");
    ASSERT_EQ(Companion({"calendar", "add", file.string()}), 0);

    const auto ring = Ringing("Standup", 30s);
    ASSERT_TRUE(ring) << "the calendar's alarm did not ring";
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 1; }, 5s))
        << "not one sound on the audio server";
    if (recorder) {
        const auto pitch = recorder->PitchAfter(3);
        ASSERT_TRUE(pitch) << "nothing heard";
        EXPECT_NEAR(*pitch, 1320, 132) << "not the AUDIO alarm's own sound";
    }
    Stop(*ring);
    EXPECT_EQ(fs::file_size(data_ / tindra::AlarmFileName), 0u)
        << "a calendar alarm went into the file";
}

TEST_F(Calendars, AFolderOfItemsFollowsRenamesAndDeletions)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path folder = home_ / "calendars/personal";
    fs::create_directories(folder);
    Replace(folder / "moved.ics", Event("moved@test", UtcIn(1h), "Moved"));
    Replace(folder / "deleted.ics", Event("deleted@test", UtcIn(8s), "Deleted"));
    const auto scanned = MarkIdentity();
    ASSERT_EQ(Companion({"calendar", "add", folder.string()}), 0);
    // Both known to the program before they change: it looked again, which
    // every look does, replaced its handled mark.
    ASSERT_TRUE(WaitUntil([&] { return MarkIdentity() != scanned; }, 10s))
        << "the program did not look at the calendar";
    fs::remove(folder / "deleted.ics");
    const auto deletedDue = std::chrono::system_clock::now() + 8s;
    Replace(folder / "moved.ics", Event("moved@test", UtcIn(12s), "Moved"));

    const auto ring = Ringing("Moved", 40s);
    ASSERT_TRUE(ring) << "the item renamed over did not ring at its new time";
    EXPECT_GT(std::chrono::system_clock::now(), deletedDue);
    EXPECT_FALSE(Shows("Alarm - Deleted")) << "the deleted item rang";
    Stop(*ring);
}

// Three calendars of DISPLAY alarms, one for each choice: the one that
// notifies shows its notice first and rings nothing, the ignored one (due
// next) does not ring, and the one that rings rings last.
TEST_F(Calendars, ADisplayAlarmFollowsItsCalendarsChoice)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Choice
    {
        const char* display;
        std::chrono::seconds in;
        const char* summary;
    };
    const Choice choices[] = {
        {"notify", 6s, "Noticed"}, {"ignore", 9s, "Ignored"}, {"ring", 12s, "Rung"}};
    for (const Choice& c : choices) {
        const fs::path file = home_ / (std::string(c.display) + ".ics");
        Replace(file,
                Event(std::string(c.display) + "@test", UtcIn(c.in), c.summary, {}, "DISPLAY"));
        ASSERT_EQ(Companion({"calendar", "add", file.string(), "--display", c.display}), 0);
    }
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 20s, "Notice"))
        << "the notifying calendar showed no notice";
    EXPECT_EQ(SoundStreams(tindra_->Pid()), 0) << "the notice rang";
    const auto ring = Ringing("Rung", 30s);
    ASSERT_TRUE(ring) << "the ringing calendar's DISPLAY alarm did not ring";
    EXPECT_FALSE(Shows("Alarm - Ignored"));
    EXPECT_FALSE(Shows("Alarm - Noticed"));
    Stop(*ring);
}

// A calendar's alarm and the file's, due together, ring in turn; the
// calendar's snoozes without a record in the alarm file and rings again.
TEST_F(Calendars, ACalendarAlarmAndAFileAlarmRingInTurnAndTheCalendarsSnoozes)
{
    std::ofstream(data_ / tindra::SettingsFileName) << "[Alarm]\r\nSnooze Minutes=1\r\n";
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path file = home_ / "work.ics";
    Replace(file, Event("turn@test", UtcIn(10s), "From the calendar"));
    ASSERT_EQ(Companion({"calendar", "add", file.string()}), 0);
    ASSERT_EQ(Companion({"add", "--interval", "0:0:10", "--message", "From the file"}), 0);

    std::vector<std::string> rang;
    for (int turn = 0; turn < 2; ++turn) {
        std::optional<Geometry> ring;
        std::string which;
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (const char* summary : {"From the calendar", "From the file"})
                    if ((ring = Ringing(summary, 100ms)) &&
                        std::find(rang.begin(), rang.end(), summary) == rang.end()) {
                        which = summary;
                        return true;
                    }
                return false;
            },
            30s))
            << "turn " << turn << " did not ring";
        rang.push_back(which);
        if (which == "From the calendar") {
            // The Snooze button is there once the ringing window has widened.
            const auto wide = WaitForWindow(
                tindra_->Pid(), [](const Geometry& g) { return g.width >= WideWidth; }, 10s,
                "Alarm - " + which);
            ASSERT_TRUE(wide) << "the ringing window did not widen";
            Click(*wide, SnoozeX, SnoozeY);
        } else {
            Click(*ring, PlayStopX, PlayStopY);
        }
        // The other alarm, due meanwhile, may ring at once in its place: the
        // ring's own caption going is what tells that it ended.
        ASSERT_TRUE(WaitUntil([&] { return !Shows("Alarm - " + which); }, 10s))
            << "the ring of \"" << which << "\" did not end";
    }
    EXPECT_TRUE(WaitUntil([&] { return SoundStreams(tindra_->Pid()) == 0; }, 10s))
        << "a sound went on after both rang";
    EXPECT_EQ(fs::file_size(data_ / tindra::AlarmFileName), tindra::RecordSize)
        << "the calendar's snooze went into the alarm file";
    const auto again = Ringing("From the calendar", 90s);
    ASSERT_TRUE(again) << "the snoozed calendar alarm did not ring again";
    Stop(*again);
}

// A calendar's alarm that fell due while the program did not run is listed
// in "Missed Alarms" when it starts.
TEST_F(Calendars, ACalendarAlarmMissedWhileTheProgramWasNotRunningIsListed)
{
    const fs::path file = home_ / "missed.ics";
    Replace(file, Event("missed@test", UtcIn(-180s), "While away"));
    ASSERT_EQ(Companion({"calendar", "add", file.string()}), 0);
    const tindra::SystemClock clock;
    ASSERT_TRUE(tindra::WriteHandledMark((data_ / tindra::HandledMarkFileName).string(),
                                         tindra::IncMilliSecond(clock.Now(), -600'000)));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(WaitForWindow(
        tindra_->Pid(), [](const Geometry&) { return true; }, 15s, "Missed Alarms"))
        << "the missed calendar alarm is not listed";
    EXPECT_FALSE(Shows("Alarm - While away")) << "a missed alarm rang";
}

// An instance a RECURRENCE-ID item moves rings once, at its new time: the
// master's expansion no longer holds it.
TEST_F(Calendars, AnOverriddenInstanceRingsOnceAtItsNewTime)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string original = UtcIn(2h);
    std::string text = Event("weekly@test", original, "Weekly");
    text.insert(text.find("BEGIN:VALARM"), "RRULE:FREQ=WEEKLY;COUNT=3\r\n");
    std::string moved = Event("weekly@test", UtcIn(8s), "Moved once");
    moved.insert(moved.find("DTSTART"), "RECURRENCE-ID:" + original + "\r\n");
    // Both items in one calendar: the master, then the moved instance.
    text.insert(text.find("END:VCALENDAR"),
                moved.substr(moved.find("BEGIN:VEVENT"),
                             moved.find("END:VCALENDAR") - moved.find("BEGIN:VEVENT")));
    const fs::path file = home_ / "weekly.ics";
    Replace(file, text);
    ASSERT_EQ(Companion({"calendar", "add", file.string()}), 0);
    const auto ring = Ringing("Moved once", 30s);
    ASSERT_TRUE(ring) << "the moved instance did not ring at its new time";
    Stop(*ring);
    const std::string listed =
        Sh("HOME='" + home_.string() + "' '" + TINDRA_ALARMS + "' --json list");
    const std::string originalLocal = tindra::DateTimeText(tindra::SystemClock().ToLocal(
        std::chrono::duration_cast<std::chrono::milliseconds>(
            (std::chrono::system_clock::now() + 2h).time_since_epoch())
            .count()));
    EXPECT_EQ(listed.find(originalLocal.substr(0, 16)), std::string::npos)
        << "the moved instance is still due at its old time:\n"
        << listed;
    EXPECT_NE(listed.find("weekly@test"), std::string::npos) << "the later instances are gone";
}

} // namespace
