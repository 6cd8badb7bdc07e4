// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars as sources: following their files, the list beside the alarm file,
// one alarm held twice, DISPLAY alarms, snooze.
#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "AlarmRows.h"
#include "CalendarExchange.h"
#include "CalendarSource.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// A Monday, before the day's first alarms in these tests.
const TDateTime Now = EncodeDateTime(2027, 1, 4, 8, 0, 0);

// A complete calendar holding one event with one alarm at its start. The start carries no zone, so
// it is read as local time.
std::string Item(const std::string& uid, const std::string& start, const std::string& summary,
                 const std::string& action = "AUDIO")
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART:" + start +
           "\r\nSUMMARY:" + summary + "\r\nBEGIN:VALARM\r\nACTION:" + action +
           "\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// As vdirsyncer writes: a new file renamed over the old.
void Replace(const std::string& path, const std::string& text)
{
    // The temporary file lies in the same folder, so the rename stays on one file system and a
    // reader finds either the old file or the new one. The stream is closed at the end of the
    // writing statement, before the rename.
    const std::string temp = path + ".tmp";
    std::ofstream(temp, std::ios::binary) << text;
    std::filesystem::rename(temp, path);
}

// Reduces the occurrences to moment and message, in the order given, so a comparison also checks
// the sorting.
std::vector<std::pair<TDateTime, std::string>> Moments(const std::vector<Occurrence>& all)
{
    std::vector<std::pair<TDateTime, std::string>> m;
    for (const Occurrence& o : all)
        m.emplace_back(o.When, o.Message);
    return m;
}

TEST(CalendarSource, FollowsAFolderOfItemsAsASyncToolChangesIt)
{
    TempDir dir;
    const std::string folder = dir.File("work");
    std::filesystem::create_directory(folder);
    Replace(folder + "/a.ics", Item("a", "20270104T090000", "Standup"));
    Replace(folder + "/b.ics", Item("b", "20270104T100000", "Review"));
    const FixedClock clock(Now);
    // An entry is a name, a path and what to do with DISPLAY alarms. The path may be a folder of
    // items, as here, or a single file.
    CalendarSource source({"Work", folder, DisplayAlarms::Ring}, clock);

    SourceNext next = source.Next(Now);
    ASSERT_TRUE(next.Alarm);
    // Capped is false because Due belongs to a real alarm. A source with nothing to ring sets it,
    // as the DISPLAY test shows.
    EXPECT_FALSE(next.Capped);
    EXPECT_EQ(next.Due, EncodeDateTime(2027, 1, 4, 9));
    EXPECT_EQ(next.Alarm->Message, "Standup");
    // The source of an occurrence is the calendar's name, not its path; the UID of the item is
    // taken from the Id.
    EXPECT_EQ(next.Alarm->Id.Source, "Work");
    EXPECT_EQ(CalendarSource::UidOf(next.Alarm->Id), "a");

    // Nothing tells the source about the change: the next question has to notice it. The new time
    // puts Standup behind Review, so the order changes too.
    Replace(folder + "/a.ics", Item("a", "20270104T113000", "Standup"));
    EXPECT_EQ(Moments(source.Upcoming(Now)), (std::vector<std::pair<TDateTime, std::string>>{
                                                 {EncodeDateTime(2027, 1, 4, 10), "Review"},
                                                 {EncodeDateTime(2027, 1, 4, 11, 30), "Standup"}}))
        << "the item renamed over moves";

    std::filesystem::remove(folder + "/b.ics");
    EXPECT_EQ(Moments(source.Upcoming(Now)), (std::vector<std::pair<TDateTime, std::string>>{
                                                 {EncodeDateTime(2027, 1, 4, 11, 30), "Standup"}}))
        << "the item deleted stops";
    // An item deleted from a folder is an ordinary change. That differs from a calendar whose
    // single file disappears, which keeps its alarms and reports a problem.
    EXPECT_TRUE(source.Problems().empty());
}

TEST(CalendarSource, AFileThatGoesKeepsItsLastAlarmsAndSaysSo)
{
    TempDir dir;
    const std::string file = dir.File("home.ics");
    Replace(file, Item("h", "20270105T070000", "Bins"));
    const FixedClock clock(Now);
    CalendarSource source({"Home", file, DisplayAlarms::Ring}, clock);
    // This call must come before the file is removed, as it makes the source read the alarms it is
    // to keep.
    ASSERT_EQ(source.Upcoming(Now).size(), 1u);
    std::filesystem::remove(file);
    const std::vector<Occurrence> kept = source.Upcoming(Now);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Message, "Bins");
    ASSERT_EQ(source.Problems().size(), 1u);
    EXPECT_EQ(source.Problems()[0].File, file);
    // Still followed, so that it rings again once it is back: the watcher looks
    // for a file that comes back through the folders above it.
    EXPECT_EQ(source.Watched(), std::vector<std::string>{file});
}

TEST(CalendarSource, OneAlarmFromTwoCalendarsRingsOnce)
{
    TempDir dir;
    // The first two files hold the same UID, moment and message under different calendar names.
    // The third shares only the moment, which must not be enough to drop it.
    Replace(dir.File("one.ics"), Item("same", "20270104T090000", "Twice held"));
    Replace(dir.File("two.ics"), Item("same", "20270104T090000", "Twice held"));
    Replace(dir.File("other.ics"), Item("other", "20270104T090000", "Same moment"));
    const FixedClock clock(Now);
    AlarmSources sources;
    sources.Add(std::make_unique<CalendarSource>(
        CalendarEntry{"One", dir.File("one.ics"), DisplayAlarms::Ring}, clock));
    sources.Add(std::make_unique<CalendarSource>(
        CalendarEntry{"Two", dir.File("two.ics"), DisplayAlarms::Ring}, clock));
    sources.Add(std::make_unique<CalendarSource>(
        CalendarEntry{"Other", dir.File("other.ics"), DisplayAlarms::Ring}, clock));
    // Duplicates are dropped by the collection and not by a single source, so the question goes to
    // all of them together.
    const std::vector<Occurrence> due = sources.Between(Now, EncodeDateTime(2027, 1, 5));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].Id.Source, "One") << "the source added first";
    EXPECT_EQ(due[1].Id.Source, "Other") << "another alarm at the same moment still rings";
    EXPECT_EQ(sources.Upcoming(Now).size(), 2u);
}

TEST(CalendarSource, DisplayAlarmsRingOrAreIgnoredAsTheCalendarSays)
{
    TempDir dir;
    const std::string file = dir.File("c.ics");
    Replace(file, Item("d", "20270104T090000", "Shown", "DISPLAY"));
    const FixedClock clock(Now);
    // Three calendars on one file that differ only in how they treat DISPLAY alarms, so each
    // difference below comes from that setting.
    CalendarSource rings({"Rings", file, DisplayAlarms::Ring}, clock);
    CalendarSource ignores({"Ignores", file, DisplayAlarms::Ignore}, clock);
    CalendarSource notifies({"Notifies", file, DisplayAlarms::Notify}, clock);
    EXPECT_EQ(rings.Upcoming(Now).size(), 1u);
    EXPECT_TRUE(rings.Notices(Now, EncodeDateTime(2027, 1, 5)).empty());
    EXPECT_TRUE(ignores.Upcoming(Now).empty());
    // With nothing to ring, the source still gives a moment to ask again and marks it as capped.
    EXPECT_TRUE(ignores.Next(Now).Capped);
    EXPECT_TRUE(ignores.Notices(Now, EncodeDateTime(2027, 1, 5)).empty());
    EXPECT_TRUE(notifies.Next(Now).Capped) << "a notice never rings";
    // Notices come through a call of their own. They appear neither in Next nor in the list of
    // rings, so a caller must ask for both.
    const std::vector<Occurrence> notices = notifies.Notices(Now, EncodeDateTime(2027, 1, 5));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].When, EncodeDateTime(2027, 1, 4, 9));
    EXPECT_EQ(notices[0].Message, "Shown");

    // An AUDIO alarm rings whatever the calendar says of DISPLAY alarms.
    Replace(file, Item("d", "20270104T090000", "Heard", "AUDIO"));
    // The same two sources pick up the rewritten file; they need not be made anew.
    for (CalendarSource* s : {&ignores, &notifies})
        EXPECT_EQ(s->Upcoming(Now).size(), 1u) << s->Name();
}

TEST(CalendarSource, SnoozeIsTheSourcesOwnAndTouchesNoFile)
{
    TempDir dir;
    const std::string file = dir.File("c.ics");
    Replace(file, Item("s", "20270104T090000", "Dentist"));
    // Kept so that a write to the calendar file would show as a changed time.
    const auto before = std::filesystem::last_write_time(file);
    const FixedClock clock(Now);
    CalendarSource source({"Cal", file, DisplayAlarms::Ring}, clock);
    const TDateTime ringAt = EncodeDateTime(2027, 1, 4, 9);
    const Occurrence ringing = *source.Next(Now).Alarm;
    const TDateTime again = source.Snooze(ringing, ringAt, 10);
    EXPECT_EQ(again, EncodeDateTime(2027, 1, 4, 9, 10));
    // Asked at 9:00 exactly, the source answers with 9:10, the snooze, and not with the ring that
    // was just put off.
    const SourceNext next = source.Next(ringAt);
    ASSERT_TRUE(next.Alarm);
    EXPECT_EQ(next.Due, again);
    EXPECT_EQ(next.Alarm->Message, "Dentist");
    EXPECT_FALSE(next.Alarm->Id == ringing.Id) << "the snooze rings as an alarm of its own";
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    // The calendar file is alone in the folder: without a path for snoozes, the source keeps them
    // in memory and leaves nothing beside the calendar.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(CalendarSource, ASnoozeKeptBesideTheListOutlivesTheProgram)
{
    TempDir dir;
    const std::string file = dir.File("c.ics");
    Replace(file, Item("s", "20270104T090000", "Dentist"));
    const std::string snoozes = CalendarSnoozesBeside(dir.File("Alarms.alm"));
    const FixedClock clock(Now);
    const TDateTime ringAt = EncodeDateTime(2027, 1, 4, 9);
    TDateTime again = 0;
    {
        // The block stands for one run of the program. Both sources are gone at its end, so what
        // the later ones know must come from the snooze file.
        CalendarSource source({"Cal", file, DisplayAlarms::Ring}, clock, snoozes);
        CalendarSource other({"Other", file, DisplayAlarms::Ring}, clock, snoozes);
        again = source.Snooze(*source.Next(Now).Alarm, ringAt, 10);
        // Both calendars write to the same file, one for 9:10 and the other for 9:20. The second
        // write must keep the first one's entry.
        other.Snooze(*other.Next(Now).Alarm, ringAt, 20);
    }
    CalendarSource restarted({"Cal", file, DisplayAlarms::Ring}, clock, snoozes);
    const SourceNext next = restarted.Next(ringAt);
    ASSERT_TRUE(next.Alarm);
    EXPECT_EQ(next.Due, again);
    EXPECT_EQ(next.Alarm->Message, "Dentist");
    CalendarSource otherRestarted({"Other", file, DisplayAlarms::Ring}, clock, snoozes);
    EXPECT_EQ(otherRestarted.Next(ringAt).Due, EncodeDateTime(2027, 1, 4, 9, 20))
        << "each calendar keeps its own";
    // The folder does not exist, so the snooze cannot be written. The exception tells the caller
    // that no new ring was arranged.
    EXPECT_THROW(CalendarSource({"Cal", file, DisplayAlarms::Ring}, clock,
                                dir.File("no-such-folder/snoozes"))
                     .Snooze(*next.Alarm, ringAt, 10),
                 EInOutError)
        << "a snooze that cannot be kept is refused: the alarm rings on";
}

TEST(CalendarSource, AnEventsAlarmsAtOneMomentRingOnceWithTheAudioAlarmsSound)
{
    TempDir dir;
    const std::string sound = dir.File("bell.wav");
    std::ofstream(sound) << "RIFF";
    const std::string file = dir.File("both.ics");
    // The DISPLAY alarm stands first and has no sound. Taking the first of the two without looking
    // further would lose the bell.
    Replace(file, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:both\r\nDTSTART:20270104T090000\r\n"
                  "SUMMARY:Both\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\n"
                  "END:VALARM\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nATTACH:file://" +
                      sound + "\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const FixedClock clock(Now);
    CalendarSource rings({"Rings", file, DisplayAlarms::Ring}, clock);
    const std::vector<Occurrence> due = rings.Between(Now, EncodeDateTime(2027, 1, 5));
    // Both alarms fall on the start of the event, so they make one ring, with the sound of the
    // AUDIO alarm.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].Sound, sound);
    // Here the two alarms take different paths, so the merging does not apply: one rings and the
    // other is a notice at the same moment.
    CalendarSource notifies({"Notifies", file, DisplayAlarms::Notify}, clock);
    EXPECT_EQ(notifies.Between(Now, EncodeDateTime(2027, 1, 5)).size(), 1u)
        << "the AUDIO alarm rings beside the notice";
    EXPECT_EQ(notifies.Notices(Now, EncodeDateTime(2027, 1, 5)).size(), 1u);
}

TEST(CalendarSource, AnExportOfTheAlarmFileSubscribedBackRingsOnce)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    // Counted from Sunday, so this is Monday to Friday.
    const DayMask weekdays{false, true, true, true, true, true, false};
    // The milliseconds are deliberate. iCalendar times stop at whole seconds, and the exported
    // alarm must still be known as the one in the file.
    const std::vector<TAlarms> records{
        MakeRecord(false, EncodeDateTime(2027, 1, 4, 9, 15, 30, 250), {}, "Once", ""),
        MakeRecord(true, EncodeDateTime(2027, 1, 2, 7, 0, 0, 750), weekdays, "Work", "")};
    std::vector<std::pair<std::size_t, TAlarms>> placed;
    for (const TAlarms& r : records) {
        AppendRecord(file, r);
        // The size is taken before the element is added, so the records get the places 0 and 1,
        // the same as in the file.
        placed.emplace_back(placed.size(), r);
    }
    const FixedClock clock(Now);
    Replace(dir.File("export.ics"), ExportRecords(placed, clock).Text);
    AlarmSources sources;
    // Added before the calendar, because the source added first keeps an alarm that both hold.
    sources.Add(std::make_unique<AlarmFileSource>(file, ScanOpen::ReadOnly));
    auto& calendar = static_cast<CalendarSource&>(sources.Add(std::make_unique<CalendarSource>(
        CalendarEntry{"Subscribed", dir.File("export.ics"), DisplayAlarms::Ring}, clock)));

    const TDateTime weekLater = EncodeDateTime(2027, 1, 11);
    // Work rings from Tuesday the 5th to Friday the 8th: Monday's 7:00 is already past at Now, and
    // the next Monday's lies beyond the span. With Once that makes five.
    ASSERT_EQ(calendar.Between(Now, weekLater).size(), 5u) << "the calendar rings them alone";
    const std::vector<Occurrence> due = sources.Between(Now, weekLater);
    ASSERT_EQ(due.size(), 5u) << "once each: Work on four weekdays, Once";
    for (const Occurrence& o : due)
        EXPECT_EQ(o.Id.Source, AlarmFileName) << DateTimeText(o.When, true);
    // Upcoming lists an alarm once however often it repeats, so there is one row for each record.
    EXPECT_EQ(sources.Upcoming(Now).size(), 2u);
    const SourceNext next = sources.Next(Now);
    ASSERT_TRUE(next.Alarm);
    EXPECT_EQ(next.Alarm->Id.Source, AlarmFileName);
    EXPECT_EQ(next.Due, EncodeDateTime(2027, 1, 4, 9, 15, 30, 250));
}

// "Tindra Alarms" reads its rows on a thread of their own, and still lists an
// alarm of the file that a subscribed export holds again once, from the file.
TEST(CalendarSource, AnExportOfTheAlarmFileSubscribedBackIsListedOnce)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    const TAlarms once = MakeRecord(false, EncodeDateTime(2027, 1, 4, 9, 15), {}, "Once", "");
    AppendRecord(file, once);
    const FixedClock clock(Now);
    Replace(dir.File("export.ics"), ExportRecords({{0, once}}, clock).Text);
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(file, ScanOpen::ReadOnly));
    sources.Add(std::make_unique<CalendarSource>(
        CalendarEntry{"Subscribed", dir.File("export.ics"), DisplayAlarms::Ring}, clock));

    AlarmRows rows(sources, Now);
    // Takes in what the reading thread has found, so it comes before the rows are counted or read.
    rows.Collect();
    ASSERT_EQ(rows.Size(), 1u);
    // The row must equal the whole occurrence that the sources give directly, its Id included, so
    // it is the one from the alarm file.
    EXPECT_EQ(rows.At(0), std::optional(sources.Upcoming(Now).front()));
}

TEST(CalendarList, KeptBesideTheAlarmFileAndReadBack)
{
    TempDir dir;
    const std::string list = CalendarListBeside(dir.File("Alarms.alm"));
    EXPECT_EQ(list, dir.File(CalendarListFileName));
    EXPECT_TRUE(ReadCalendarList(list).empty()) << "no list is no calendars";
    // One entry for each way of treating DISPLAY alarms, so that each of them is written and read
    // back.
    const std::vector<CalendarEntry> entries{{"Work", "/a/work.ics", DisplayAlarms::Ring},
                                             {"Home folder", "/b/home", DisplayAlarms::Ignore},
                                             {"Phone", "/c/phone.ics", DisplayAlarms::Notify}};
    WriteCalendarList(list, entries);
    EXPECT_EQ(ReadCalendarList(list), entries);
    // The name comes from the file without its extension. "Work" is taken, so a number is added.
    // In the next case the trailing slash is passed over and the last folder gives the name.
    EXPECT_EQ(NewCalendarName("/c/Work.ics", entries), "Work 2");
    EXPECT_EQ(NewCalendarName("/c/khal/personal/", entries), "personal");
    // Names are written as section headings in the list, where a closing bracket would end the
    // heading early.
    for (const char* bad : {"", "a]b", "x=y", "Alarms.alm", " lead"})
        EXPECT_FALSE(ValidCalendarName(bad)) << bad;
}

TEST(CalendarList, KeepsAServersKeysAndWhatItDoesNotKnow)
{
    TempDir dir;
    const std::string list = dir.File(CalendarListFileName);
    {
        // Colour is a key and Layout a section that the entries do not cover. Both must still be
        // there after the list has been written again.
        std::ofstream(list)
            << "[Phone]\nPath=/c/phone.ics\nDisplay=notify\nServer=https://dav.example/"
               "cal/\nUser=me\nAllow HTTP=1\nAcknowledge=1\nPublish new "
               "alarms=1\nColour=#ff0000\n\n"
               "[Layout]\nWidth=3\n";
    }
    std::vector<CalendarEntry> entries = ReadCalendarList(list);
    ASSERT_EQ(entries.size(), 1u) << "a section without a path names no calendar";
    EXPECT_TRUE(entries[0].FromServer());
    EXPECT_EQ(entries[0].Server, "https://dav.example/cal/");
    EXPECT_EQ(entries[0].User, "me");
    EXPECT_TRUE(entries[0].AllowHttp);
    EXPECT_TRUE(entries[0].Acknowledge);
    EXPECT_TRUE(entries[0].PublishNew);
    // The key is absent from the text, so Home is false, and without a home calendar the lookup
    // gives a null pointer.
    EXPECT_FALSE(entries[0].Home);
    EXPECT_EQ(HomeCalendar(entries), nullptr);
    entries[0].Home = true;
    entries.push_back({"Work", "/a/work.ics", DisplayAlarms::Ring});
    // Written over the existing file, not to a new one, since that is where the unknown key and
    // section are to be kept.
    WriteCalendarList(list, entries);
    EXPECT_EQ(ReadCalendarList(list), entries);
    // The result points into the vector passed in, so it holds only as long as that vector lives
    // and is not changed in size.
    EXPECT_EQ(HomeCalendar(entries), &entries[0]);
    std::ifstream in(list);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("Colour=#ff0000"), std::string::npos) << text;
    EXPECT_NE(text.find("[Layout]\nWidth=3\n"), std::string::npos) << text;
    EXPECT_FALSE(entries[1].FromServer());
    // The text searched for runs from the heading to the blank line that ends the section. A
    // further key such as Server between them would break the match.
    EXPECT_EQ(text.find("[Work]\nPath=/a/work.ics\nDisplay=ring\n\n"), text.rfind("[Work]"))
        << "a file's calendar gains no server keys";
    // A cache's file is named by its calendar, whatever characters that holds.
    EXPECT_EQ(
        std::filesystem::path(CalendarCacheBeside(dir.File("Alarms.alm"), "../a/b")).filename(),
        "%2E%2E%2Fa%2Fb.ics");
}

TEST(CalendarList, SourcesFollowTheList)
{
    TempDir dir;
    Replace(dir.File("a.ics"), Item("a", "20270104T090000", "A"));
    const FixedClock clock(Now);
    AlarmSources sources;
    std::vector<CalendarEntry> list{{"A", dir.File("a.ics"), DisplayAlarms::Ring}};
    // True means that the sources were changed to match the list. The same list again gives false,
    // so a caller can tell whether there is anything to do.
    EXPECT_TRUE(SyncCalendarSources(sources, list, clock));
    EXPECT_FALSE(SyncCalendarSources(sources, list, clock)) << "nothing changed";
    // Only the setting changes, not the name or the path. That must count as a change, and must
    // leave one source and not two.
    list[0].Display = DisplayAlarms::Ignore;
    EXPECT_TRUE(SyncCalendarSources(sources, list, clock));
    ASSERT_EQ(sources.All().size(), 1u);
    EXPECT_EQ(static_cast<const CalendarSource&>(*sources.All()[0]).Entry().Display,
              DisplayAlarms::Ignore);
    // An empty list removes the calendar, so the collection ends up with no sources.
    EXPECT_TRUE(SyncCalendarSources(sources, {}, clock));
    EXPECT_TRUE(sources.All().empty());
}

} // namespace
