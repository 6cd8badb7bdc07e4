// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "AlarmOffSource.h"
#include "AlarmSwitches.h"
#include "DataLayout.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tindra;
using tindra::test::ReadBytes;
using tindra::test::TempDir;
using tindra::test::WriteBytes;

namespace {

// Tuesday 2026-12-15 20:00.
const TDateTime Now = EncodeDateTime(2026, 12, 15, 20, 0, 0);

// Minutes and seconds are zero and the day mask is empty. Calling this twice with the same
// arguments gives records the tests take as equal, so a record in a file can be named by building
// it again.
TAlarms OneTime(int day, int hour, const char* message)
{
    return MakeRecord(false, EncodeDateTime(2026, 12, day, hour, 0, 0), DayMask{}, message, "");
}

// Weekly on Wednesdays at 7:00.
TAlarms Wednesdays(const char* message)
{
    DayMask days{};
    // The mask counts from Sunday as 0, so index 3 is Wednesday. The start given below, 1 December
    // 2026, is itself a Tuesday, and the first ring after Now is therefore Wednesday the 16th at
    // 7:00.
    days[3] = true;
    return MakeRecord(true, EncodeDateTime(2026, 12, 1, 7, 0, 0), days, message, "");
}

// Collects the messages through a read-only scan, in the order the records lie in the file.
// Comparing the result thus checks order and duplicates as well as presence.
std::vector<std::string> Messages(const std::string& path)
{
    std::vector<std::string> out;
    ScanRecords(path, ScanOpen::ReadOnly,
                [&](const TAlarms& r, std::size_t) { out.push_back(r.MessageText()); });
    return out;
}

// Stands for a record as a reader once saw it: its place, counted in records from 0 and not in
// bytes, with its encoded bytes. The place may be out of date by the time it is used, and the
// bytes are what identify the record.
PlacedRecord Placed(const TAlarms& r, std::size_t place)
{
    return {place, EncodeRecord(r)};
}

} // namespace

TEST(ReplaceMatchingRecord, ChangesOneRecordAndEveryOtherByteStays)
{
    TempDir dir;
    const std::string file = dir.File(AlarmFileName);
    for (const char* m : {"a", "b", "c"})
        AppendRecord(file, OneTime(20, 8, m));
    // Padding that no encoder writes: a rewrite that re-encoded the others would lose it.
    std::vector<unsigned char> bytes = ReadBytes(file);
    // Only the last byte of records 0 and 2 is changed. They lie on either side of record 1, the
    // one replaced below, so a write that strays in either direction shows up.
    bytes[RecordSize - 1] = 0x5A;
    bytes[3 * RecordSize - 1] = 0xA5;
    WriteBytes(file, bytes);

    const TAlarms b = OneTime(20, 8, "b");
    // The value returned is the place where the record was found and replaced, here 1.
    ASSERT_EQ(ReplaceMatchingRecord(file, Placed(b, 1), OneTime(21, 9, "B")), 1u);
    const std::vector<unsigned char> after = ReadBytes(file);
    // The sizes must agree before the loop, which uses one index for both buffers.
    ASSERT_EQ(after.size(), bytes.size());
    const RecordBytes changed = EncodeRecord(OneTime(21, 9, "B"));
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Record 1 covers the bytes from RecordSize up to, but not including, 2 * RecordSize.
        // Those must equal the new encoding, and the bytes outside that range must equal what was
        // read before the call.
        if (i >= RecordSize && i < 2 * RecordSize)
            EXPECT_EQ(after[i], changed[i - RecordSize]) << i;
        else
            EXPECT_EQ(after[i], bytes[i]) << i;
    }
}

TEST(ReplaceMatchingRecord, FindsAMovedRecordAndLeavesTheFileWhenItIsGone)
{
    TempDir dir;
    const std::string file = dir.File(AlarmFileName);
    AppendRecord(file, OneTime(20, 8, "a"));
    AppendRecord(file, OneTime(20, 8, "b"));
    // Read at place 0, moved to 1 by another program meanwhile.
    EXPECT_EQ(ReplaceMatchingRecord(file, Placed(OneTime(20, 8, "b"), 0), OneTime(20, 8, "x")), 1u);
    EXPECT_EQ(Messages(file), (std::vector<std::string>{"a", "x"}));
    // The second call names place 0, where "a" now stands, with the bytes of a record the file
    // does not hold. A place without matching bytes must not be enough to overwrite a record, so
    // the whole file is compared byte for byte.
    const std::vector<unsigned char> before = ReadBytes(file);
    EXPECT_FALSE(
        ReplaceMatchingRecord(file, Placed(OneTime(20, 8, "gone"), 0), OneTime(1, 1, "y")));
    EXPECT_EQ(ReadBytes(file), before);
}

// Every moment a kill can stop a switch at, rebuilt on disk; the next look
// finishes it, so that the alarm ends up once, where it was sent.
TEST(SwitchRecord, AMoveKilledAtAnyStepIsFinishedOnceByTheNextLook)
{
    // The flags follow the order of a switch: note, copy, removal, note deleted. A removal without
    // a copy is not among the cases, because the copy comes first so that a kill cannot lose the
    // alarm.
    struct Case
    {
        const char* name;
        SwitchTo to;
        bool copied;  // the copy reached the file it goes to
        bool removed; // and left the one it came from
    } cases[] = {
        {"off, killed after the note", SwitchTo::Off, false, false},
        {"off, killed after the copy", SwitchTo::Off, true, false},
        {"off, killed before the note went", SwitchTo::Off, true, true},
        {"on, killed after the note", SwitchTo::On, false, false},
        {"on, killed after the copy", SwitchTo::On, true, false},
        {"on, killed before the note went", SwitchTo::On, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string alarms = dir.File(AlarmFileName);
        const std::string off = BesideAlarmFile(alarms, OffFileName);
        const std::string note = BesideAlarmFile(alarms, SwitchNoteFileName);
        // Both directions run through the same steps with the two files exchanged. The note stays
        // beside the alarm file either way.
        const std::string from = c.to == SwitchTo::Off ? alarms : off;
        const std::string to = c.to == SwitchTo::Off ? off : alarms;
        // The same alarm twice in the file it leaves: only one of them moves.
        for (const char* m : {"keep", "move", "move"})
            AppendRecord(from, OneTime(20, 8, m));
        AppendRecord(to, OneTime(20, 8, "there"));
        // The target already holds an equal record before the move begins. Finding a "move" there
        // therefore does not prove that the copy was made, and a finish that judged by presence
        // alone would lose the alarm in the cases killed right after the note.
        AppendRecord(to, OneTime(20, 8, "move"));

        // The note on the disk, then the steps the kill let through.
        ASSERT_TRUE(BeginSwitch(alarms, Placed(OneTime(20, 8, "move"), 1), c.to));
        if (c.copied)
            AppendRecord(to, OneTime(20, 8, "move"));
        if (c.removed)
            RemoveMatchingRecords(from, {Placed(OneTime(20, 8, "move"), 1)});

        // True means that a note was found and its switch completed. When copy and removal were
        // both done already, only the note may go: removing once more would take the second "move"
        // as well.
        EXPECT_TRUE(FinishSwitch(alarms));
        EXPECT_FALSE(std::filesystem::exists(note));
        EXPECT_EQ(Messages(from), (std::vector<std::string>{"keep", "move"}));
        EXPECT_EQ(Messages(to), (std::vector<std::string>{"there", "move", "move"}));
        // Finished once: a second look changes nothing.
        EXPECT_FALSE(FinishSwitch(alarms));
        EXPECT_EQ(Messages(to).size(), 3u);
    }
}

TEST(SwitchRecord, AnAlarmSwitchedOffRingsNowhereAndIsListedOff)
{
    TempDir dir;
    const std::string alarms = dir.File(AlarmFileName);
    AppendRecord(alarms, OneTime(16, 8, "soon"));
    AppendRecord(alarms, OneTime(17, 8, "later"));
    AlarmSources sources;
    // The collection owns the source. The reference keeps the concrete type at hand, because
    // SwitchOff is called on the file source directly.
    auto& file = static_cast<AlarmFileSource&>(
        sources.Add(std::make_unique<AlarmFileSource>(alarms, ScanOpen::ReadWriteCreate)));
    // The off source is given the path of the alarm file, not of its own file, which lies beside
    // it.
    sources.Add(std::make_unique<AlarmOffSource>(alarms));

    const Occurrence soon = sources.Next(Now).Alarm.value();
    ASSERT_EQ(soon.Message, "soon");
    ASSERT_TRUE(file.SwitchOff(soon.Id));
    EXPECT_EQ(sources.Next(Now).Alarm->Message, "later");
    // The span reaches to midnight at the start of the 18th and so covers both 8:00 alarms, on the
    // 16th and the 17th. Only "later" may be left in it.
    EXPECT_TRUE(sources.Between(Now, EncodeDateTime(2026, 12, 18, 0, 0, 0)).size() == 1);
    ASSERT_EQ(sources.Upcoming(Now).size(), 1u);
    const std::vector<Occurrence> off = sources.Off(Now);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].Message, "soon");
    EXPECT_TRUE(off[0].SwitchedOff);
    EXPECT_EQ(off[0].Id.Source, OffFileName);
    // The alarm file holds only what can ring.
    EXPECT_EQ(Messages(alarms), (std::vector<std::string>{"later"}));

    // Switching on uses the Id from the off list, not soon.Id: the record now lives in the other
    // file and is found through the source of that name.
    ASSERT_TRUE(sources.Find(OffFileName)->SwitchOn(off[0].Id));
    EXPECT_EQ(sources.Next(Now).Alarm->Message, "soon");
    EXPECT_TRUE(sources.Off(Now).empty());
    // On again after its moment: past, so it rings no more.
    ASSERT_TRUE(file.SwitchOff(sources.Next(Now).Alarm->Id));
    // One hour after the 8:00 alarm of the 16th. The off list still shows it at this moment, so it
    // can be switched on although it has passed.
    const TDateTime after = EncodeDateTime(2026, 12, 16, 9, 0, 0);
    ASSERT_TRUE(sources.Find(OffFileName)->SwitchOn(sources.Off(after)[0].Id));
    EXPECT_EQ(sources.Next(after).Alarm->Message, "later");
}

TEST(Skips, TheSkippedOccurrenceRingsNotAndTheOneAfterDoes)
{
    TempDir dir;
    const std::string alarms = dir.File(AlarmFileName);
    AppendRecord(alarms, Wednesdays("weekly"));
    AppendRecord(alarms, OneTime(20, 8, "sunday"));
    AlarmFileSource file(alarms, ScanOpen::ReadWriteCreate);
    const TDateTime wed16 = EncodeDateTime(2026, 12, 16, 7, 0, 0);
    const TDateTime wed23 = EncodeDateTime(2026, 12, 23, 7, 0, 0);

    ASSERT_EQ(ToMs(file.Next(Now).Due), ToMs(wed16));
    // As the list shows it.
    const Occurrence weekly = file.Upcoming(Now).at(0);
    ASSERT_EQ(ToMs(weekly.When), ToMs(wed16));
    // SkipNext returns the moment it silenced, so the caller can say which one it was.
    ASSERT_EQ(ToMs(file.SkipNext(weekly.Id, Now).value()), ToMs(wed16));

    // The next is now the one-time alarm of Sunday, then the Wednesday after.
    EXPECT_EQ(file.Next(Now).Alarm->Message, "sunday");
    // Asked an hour after the Sunday alarm, so the weekly one is next. It must come on the 23rd
    // and still be record 0 and recurring, since a skip neither moves nor rewrites it as a
    // one-time alarm.
    const SourceNext afterSunday = file.Next(EncodeDateTime(2026, 12, 20, 9, 0, 0));
    EXPECT_EQ(ToMs(afterSunday.Due), ToMs(wed23));
    EXPECT_EQ(afterSunday.Alarm->Message, "weekly");
    EXPECT_EQ(afterSunday.Alarm->Id.Place, 0u);
    EXPECT_TRUE(afterSunday.Alarm->Recurring);
    for (const Occurrence& o : file.Between(Now, EncodeDateTime(2026, 12, 24, 0, 0, 0)))
        EXPECT_NE(ToMs(o.When), ToMs(wed16));
    // The two left are Sunday the 20th at 8:00 and Wednesday the 23rd at 7:00.
    EXPECT_EQ(file.Between(Now, EncodeDateTime(2026, 12, 24, 0, 0, 0)).size(), 2u);
    const std::vector<Occurrence> listed = file.Upcoming(Now);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].Message, "weekly");
    EXPECT_EQ(ToMs(listed[1].When), ToMs(wed23));
    // The listed alarm shows its next real ring in When and carries the silenced moment beside it
    // in Skipped.
    ASSERT_TRUE(listed[1].Skipped.has_value());
    EXPECT_EQ(ToMs(*listed[1].Skipped), ToMs(wed16));

    // A one-time alarm has no next occurrence to skip.
    EXPECT_FALSE(file.SkipNext(listed[0].Id, Now).has_value());

    // The Id was read before the skip and still names the alarm. With the only skip undone, the
    // skip file itself goes too, as checked below.
    file.Unskip(weekly.Id);
    EXPECT_EQ(ToMs(file.Next(Now).Due), ToMs(wed16));
    EXPECT_FALSE(std::filesystem::exists(BesideAlarmFile(alarms, SkipFileName)));
}
