// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "AlarmOffSource.h"
#include "AlarmRows.h"
#include "AlarmSwitches.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Tuesday 2026-12-15 20:00.
const TDateTime Now = EncodeDateTime(2026, 12, 15, 20, 0, 0);

// The day is one of December 2026, so against Now a 14 is past, a 16 is ahead, and 15 depends on
// the hour: 20 is Now itself.
TAlarms OneTime(int day, int hour, const char* message)
{
    return MakeRecord(false, EncodeDateTime(2026, 12, day, hour, 0, 0), DayMask{}, message, "");
}

// The date is only a starting point before Now; the cases vary the mask and the hour. An empty
// mask makes a recurring alarm without a day to ring on.
TAlarms Weekly(DayMask days, int hour, const char* message)
{
    return MakeRecord(true, EncodeDateTime(2026, 12, 1, hour, 0, 0), days, message, "/s/gong.mp3");
}

std::vector<Occurrence> Listed(const AlarmRows& rows)
{
    // A row that reads back empty fails the test but is left out here, so the comparison of the
    // lists still runs and shows what the others hold.
    std::vector<Occurrence> out;
    for (std::size_t r = 0; r < rows.Size(); ++r) {
        std::optional<Occurrence> o = rows.At(r);
        EXPECT_TRUE(o.has_value()) << "row " << r;
        if (o)
            out.push_back(*o);
    }
    return out;
}

// The list as the sources give it whole: what can ring, then what is off.
std::vector<Occurrence> AsTheSourcesGiveIt(const AlarmSources& sources, TDateTime now)
{
    std::vector<Occurrence> all = sources.Upcoming(now);
    for (Occurrence& o : sources.Off(now))
        all.push_back(std::move(o));
    return all;
}

// Another source that holds one of the file's alarms again, and one of its own.
class Echo final : public AlarmSource
{
public:
    // Only Upcoming hands out the held alarms. Next and Between stay empty, so this source adds to
    // the list without ever having a moment to ring.
    explicit Echo(std::vector<Occurrence> held) : held_(std::move(held)) {}
    const std::string& Name() const override { return name_; }
    SourceNext Next(TDateTime) override { return {}; }
    std::vector<Occurrence> Between(TDateTime, TDateTime) override { return {}; }
    std::vector<Occurrence> Upcoming(TDateTime) override { return held_; }
    std::vector<std::string> Watched() const override { return {}; }

private:
    std::string name_ = "Echo";
    std::vector<Occurrence> held_;
};

struct RowsCase
{
    const char* name;
    std::vector<TAlarms> records;
    // Both numbers are indexes into records, which are also places in the file, as the test
    // appends them in order. -1 means none.
    int skipRecord = -1; // its next occurrence skipped
    int offRecord = -1;  // switched off
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlarmRowsCases : public ::testing::TestWithParam<RowsCase>
{
};

// Every row reads back the alarm the whole list would give in its place.
TEST_P(AlarmRowsCases, ListTheAlarmsTheSourcesGiveInTheirOrder)
{
    const RowsCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    for (const TAlarms& r : c.records)
        AppendRecord(file, r);
    // Skipping and switching off come after every record is written and before the sources are
    // built, so rows and sources read the same finished state.
    if (c.skipRecord >= 0)
        SkipNextOccurrence(file, c.records[static_cast<std::size_t>(c.skipRecord)], Now);
    if (c.offRecord >= 0) {
        PlacedRecord p;
        p.Place = static_cast<std::size_t>(c.offRecord);
        p.Bytes = EncodeRecord(c.records[p.Place]);
        ASSERT_TRUE(SwitchRecord(file, p, SwitchTo::Off).has_value());
    }
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(file, ScanOpen::ReadOnly));
    sources.Add(std::make_unique<AlarmOffSource>(file));

    // Rows and the expected list get the same Now; with different moments an alarm falling between
    // them could be in one list and not the other.
    AlarmRows rows(sources, Now);
    rows.Collect();
    EXPECT_EQ(rows.Failure(), nullptr);
    EXPECT_EQ(Listed(rows), AsTheSourcesGiveIt(sources, Now));
}

TAlarms Damaged()
{
    TAlarms r = OneTime(20, 9, "Damaged");
    // NaN compares false with everything, itself included, so ordering by time cannot place this
    // record. Its day, the 20th, would otherwise have put it ahead of Now.
    r.Time = std::numeric_limits<double>::quiet_NaN();
    return r;
}

// Masks start at Sunday, so index 3 is Wednesday.
const DayMask Wednesday{false, false, false, true, false, false, false};
const DayMask Weekdays{false, true, true, true, true, true, false};

// 16 December 2026 is a Wednesday, so One, Two and Three share 07:00 that day, and only their
// place in the file can order them. In the skip case the skipped moment is Wednesday 07:00, ahead
// of Dentist at 08:00, while the next one, Thursday 07:00, falls behind it. The last case leaves
// skipRecord at -1 and switches off record 0, the one-time alarm.
INSTANTIATE_TEST_SUITE_P(
    Files, AlarmRowsCases,
    ::testing::Values(
        RowsCase{"Empty", {}},
        RowsCase{"PastFutureAndDamaged",
                 {OneTime(16, 9, "Later"), OneTime(14, 9, "Past"), Damaged(),
                  Weekly({}, 7, "No day"), OneTime(15, 21, "Sooner")}},
        RowsCase{"EqualMomentsInFileOrder",
                 {OneTime(16, 7, "One"), Weekly(Wednesday, 7, "Two"), OneTime(16, 7, "Three"),
                  OneTime(15, 20, "At now: over")}},
        RowsCase{"ASkippedOccurrence", {Weekly(Weekdays, 7, "Work"), OneTime(16, 8, "Dentist")}, 0},
        RowsCase{"AnAlarmSwitchedOff",
                 {OneTime(16, 9, "Off"), Weekly(Wednesday, 6, "On"), OneTime(17, 9, "Last")},
                 -1,
                 0}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

TEST(AlarmRows, AnAlarmTwoSourcesHoldIsListedOnceAndFoundAgainAfterTheFileChanged)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    AppendRecord(file, OneTime(16, 9, "Coffee"));
    AppendRecord(file, OneTime(17, 9, "Tea"));
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(file, ScanOpen::ReadOnly));
    // Index 1 is Tea, since Coffee rings a day earlier.
    const Occurrence tea = sources.Upcoming(Now)[1];
    // Own shares Tea's time but has an identity of its own, so it must stay a separate row. The
    // copy called again differs from Tea only in its source, and must not become a second one.
    Occurrence own = tea;
    own.Id = {"Echo", "own", 0};
    own.Message = "Own";
    Occurrence again = tea;
    again.Id.Source = "Echo";
    sources.Add(std::make_unique<Echo>(std::vector<Occurrence>{again, own}));

    AlarmRows rows(sources, Now);
    rows.Collect();
    EXPECT_EQ(Listed(rows), AsTheSourcesGiveIt(sources, Now));
    // The three rows are Coffee, Tea and Own.
    ASSERT_EQ(rows.Size(), 3u) << "Tea once, from the file";

    // A record removed before Tea moves it; it is found where it is now.
    RemoveRecords(file, {0});
    // Find is given the Tea taken before the removal, when it was the file's second record. With
    // Coffee gone Tea is row 0, and Own, which rings at the same moment, follows as row 1.
    AlarmRows after(sources, Now);
    after.Collect();
    ASSERT_EQ(after.Find(tea), std::optional<std::size_t>(0));
    EXPECT_EQ(after.At(0)->Message, "Tea");
    EXPECT_EQ(after.Find(own), std::optional<std::size_t>(1));
}

} // namespace
