// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's firing moments against those python3-recurring-ical-events
// gives for the same files (fixtures/calendars/expected.txt, made and checked
// by calendar-expected.py), and what damaged items cost.
#include "CalendarReader.h"
#include "TempDir.h"
#include "TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace tindra;

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string Fixtures = std::string(ENGINE_FIXTURES) + "/calendars/";

// Binary mode keeps the CR LF line ends as they are. A file that cannot be opened gives an empty
// string, which the expansion test then reports as a case that names no span.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives the value of the first line that starts with the name and a colon. The leading newline in
// the search keeps it from matching in the middle of a line, but also means the very first line is
// not found. Folded lines and properties with parameters are not handled.
std::string Property(const std::string& text, const std::string& name)
{
    const std::size_t at = text.find("\n" + name + ":");
    if (at == std::string::npos)
        return {};
    // Skips the newline, the name and the colon: for a name of four letters the value starts six
    // characters after the match.
    const std::size_t start = at + name.size() + 2;
    // If the value ends the text, the search gives npos and the length becomes very large; substr
    // then stops at the end of the text.
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// Reads the iCalendar basic form by position: in 20270105T093000 the date takes 0 to 7, the T is
// at 8, and hour, minute and second start at 9, 11 and 13. Text after these 15 characters is
// ignored, and a shorter string throws.
TDateTime Moment(const std::string& basic)
{
    return EncodeDateTime(std::stoi(basic.substr(0, 4)), std::stoi(basic.substr(4, 2)),
                          std::stoi(basic.substr(6, 2)), std::stoi(basic.substr(9, 2)),
                          std::stoi(basic.substr(11, 2)), std::stoi(basic.substr(13, 2)));
}

// Maps each calendar file name to its expected rings. A line is the file name, a tab, and the
// rest, which keeps its own tabs and has the same shape as the rows the expansion test builds.
std::map<std::string, std::vector<std::string>> Expected()
{
    std::map<std::string, std::vector<std::string>> byFile;
    std::istringstream lines(Slurp(Fixtures + "expected.txt"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        byFile[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    return byFile;
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Fixtures))
        if (e.path().extension() == ".ics")
            names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to give the tests a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

class Expansion : public ::testing::TestWithParam<std::string>
{
};

// Reads one fixture in the zone and over the span that the fixture itself names, and compares the
// rings with the expected list as text.
TEST_P(Expansion, FiresWhenRecurringIcalEventsSays)
{
    const std::string file = GetParam();
    const std::string text = Slurp(Fixtures + file);
    const std::string span = Property(text, "X-TINDRA-TEST-SPAN");
    ASSERT_FALSE(span.empty()) << file << " names no span";
    // The local zone the case is read in, for the clock and the C library alike.
    const tindra::test::TimeZone zone(Property(text, "X-TINDRA-TEST-ZONE").c_str());
    // The span is two 15-character moments with one separator at index 15. They are local times,
    // so they are taken after the zone has been set.
    const TDateTime from = Moment(span.substr(0, 15)), to = Moment(span.substr(16));
    const StoppedSystemClock clock(from);

    const CalendarText calendar = CalendarText::ReadFile(Fixtures + file);
    std::vector<std::string> fired;
    for (const CalendarFiring& f : calendar.Between(clock, from, to))
        fired.push_back(DateTimeText(f.When) + "\t" + f.Uid + "\t" + f.Message);
    // A file without expected lines gets an empty list from the map. The check that every case
    // rings keeps such a case from passing by comparing nothing with nothing.
    std::vector<std::string> expected = Expected()[file];
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted, so the order of rings that fall on the same moment does not matter.
    std::sort(fired.begin(), fired.end());
    EXPECT_FALSE(expected.empty()) << "every case rings";
    EXPECT_EQ(fired, expected);
    for (const CalendarProblem& p : calendar.Problems())
        ADD_FAILURE() << p.Item << ": " << p.Reason;
}

INSTANTIATE_TEST_SUITE_P(Calendars, Expansion, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) {
                             // Drops the four characters of ".ics". GoogleTest allows only
                             // letters, digits and underscores in these names, so a file a-b.ics
                             // becomes a_b.
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A good item that must survive beside each bad one.
const std::string Good = "BEGIN:VEVENT\r\nUID:good\r\nDTSTART:20270105T090000\r\n"
                         "SUMMARY:Good\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\n"
                         "END:VALARM\r\nEND:VEVENT\r\n";

// Builds an event with one AUDIO alarm at its start. The body must end its last line with CR LF
// itself, since the alarm follows without a break.
std::string Event(const std::string& uid, const std::string& body)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + body +
           "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\n";
}

struct Damaged
{
    const char* name;
    std::string item;
    std::string reason; // a piece of the message
    // The closing END:VCALENDAR is then left off, so that nothing follows the damage.
    bool last = false;  // the damage runs to the end of the file
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Damaged& d, std::ostream* out)
{
    *out << d.name;
}

class DamagedItem : public ::testing::TestWithParam<Damaged>
{
};

TEST_P(DamagedItem, CostsThatItemAloneAndSaysSo)
{
    const Damaged& d = GetParam();
    // Small limits let short inputs go past them. The folded line has about 7,000 characters, over
    // 4,096 for a line but under 16,384 for an item, so it runs into the line limit and not the
    // other.
    CalendarLimits limits;
    limits.MaxLineBytes = 4096;
    limits.MaxItemBytes = 16384;
    limits.MaxSteps = 1000;
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" +
                             (d.last ? Good + d.item : Good + d.item + "END:VCALENDAR\r\n");
    const CalendarText calendar = CalendarText::Parse(text, "bad.ics", limits);
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    // The problems are read after this call because Parse is given no span, and a rule that
    // repeats too often is a matter of expanding one. Once a second from 1 to 10 January would be
    // 777,600 steps against the 1,000 allowed.
    const std::vector<CalendarFiring> fired =
        calendar.Between(clock, EncodeDateTime(2027, 1, 1), EncodeDateTime(2027, 1, 10));
    ASSERT_FALSE(fired.empty());
    // The damaged events start on 5 January at 10:00, or for the repeating one on 1 January. The
    // good one at 9:00 being first shows that the repeating one did not ring before it gave up.
    EXPECT_EQ(fired.front().Uid, "good");
    EXPECT_EQ(fired.front().When, EncodeDateTime(2027, 1, 5, 9));
    const std::vector<CalendarProblem> problems = calendar.Problems();
    // Exactly one problem for each damaged item, named by its UID even where the item is cut off
    // before its end.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].File, "bad.ics");
    EXPECT_EQ(problems[0].Item, "bad");
    EXPECT_NE(problems[0].Reason.find(d.reason), std::string::npos) << problems[0].Reason;
}

// Opens and closes the same number of components, so the text is well formed and only its depth is
// at fault.
std::string Nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "BEGIN:X-DEEP\r\n";
    for (int i = 0; i < depth; ++i)
        s += "END:X-DEEP\r\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, DamagedItem,
    ::testing::Values(
        Damaged{"CutShort", "BEGIN:VEVENT\r\nUID:bad\r\nDTSTART:20270105T100000\r\nSUMM",
                "cut short", true},
        Damaged{
            "HugeLine",
            Event("bad", "DTSTART:20270105T100000\r\nSUMMARY:" + std::string(100000, 'x') + "\r\n"),
            "a line longer"},
        Damaged{"HugeFoldedLine",
                Event(
                    "bad", "DTSTART:20270105T100000\r\nSUMMARY:" +
                               [] {
                                   std::string folded;
                                   // Each physical line is short, 70 characters and at times a
                                   // leading space. CR LF followed by a space continues a line in
                                   // iCalendar, so the limit has to count the unfolded line.
                                   for (int i = 0; i < 100; ++i)
                                       folded += std::string(70, 'y') + "\r\n ";
                                   return folded;
                               }() +
                               "\r\n"),
                "a line longer"},
        Damaged{"Huge",
                Event("bad",
                      [] {
                          std::string many;
                          // Each line is 70 bytes with its CR LF, well within the line limit. A
                          // thousand of them make 70,000 bytes, over the 16,384 allowed for an
                          // item.
                          for (int i = 0; i < 1000; ++i)
                              many += "COMMENT:" + std::string(60, 'z') + "\r\n";
                          return "DTSTART:20270105T100000\r\n" + many;
                      }()),
                "larger than"},
        Damaged{"DeeplyNested", Event("bad", "DTSTART:20270105T100000\r\n" + Nested(50)),
                "nested deeper"},
        Damaged{"ImpossibleDate", Event("bad", "DTSTART:20271345T250000\r\n"), "impossible date"},
        Damaged{"NotUtf8", Event("bad", "DTSTART:20270105T100000\r\nSUMMARY:caf\xe9\r\n"),
                "not UTF-8"},
        Damaged{"RepeatsForever",
                Event("bad", "DTSTART:20270101T000000\r\nRRULE:FREQ=SECONDLY\r\n"),
                "repeats too often"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarReader, ExpandsOnlyTheSpanAskedFor)
{
    // Daily for ever since 1970: the span's few days are what it costs.
    const std::string text = "BEGIN:VCALENDAR\r\n" +
                             Event("daily", "DTSTART:19700101T070000\r\nRRULE:FREQ=DAILY\r\n") +
                             "END:VCALENDAR\r\n";
    CalendarLimits limits;
    // More than 20,000 days lie between 1970 and 2027, so stepping through them one by one would
    // use up the 100 steps long before the span.
    limits.MaxSteps = 100;
    const CalendarText calendar = CalendarText::Parse(text, "daily.ics", limits);
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    const auto fired =
        calendar.Between(clock, EncodeDateTime(2027, 1, 1), EncodeDateTime(2027, 1, 4));
    // The rings are at 7:00 on 1, 2 and 3 January; the span ends at midnight as the 4th begins.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].When, EncodeDateTime(2027, 1, 1, 7));
    EXPECT_TRUE(calendar.Problems().empty());
}

// Every day at nine: an EMAIL alarm (not one of those counted), an AUDIO one
// five minutes before (alarm 0) and a DISPLAY one at the start (alarm 1).
const std::string Daily = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:daily\r\n"
                          "DTSTART:20270105T090000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Daily\r\n"
                          "BEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
                          "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
                          "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n";

struct Stopped
{
    const char* Name;
    // Counts the AUDIO and DISPLAY alarms of the event from 0. An EMAIL alarm before them does not
    // shift the number.
    std::size_t Alarm;
    TDateTime At; // local
    // What must still ring from 5 January until 23:00 on the 6th, in order of time.
    std::vector<TDateTime> Rings;
};

void PrintTo(const Stopped& s, std::ostream* out)
{
    *out << s.Name;
}

class Acknowledgement : public ::testing::TestWithParam<Stopped>
{
};

// Writes the acknowledgement into the calendar text, parses that text afresh and lists what still
// rings. Nothing but the written text carries the acknowledgement over.
TEST_P(Acknowledgement, KeepsQuietWhatRangUpToIt)
{
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    const std::optional<std::string> written =
        AcknowledgedItem(Daily, "daily", "20270105T090000", GetParam().Alarm,
                         clock.ToInstantMs(GetParam().At), clock);
    ASSERT_TRUE(written);
    const CalendarText calendar = CalendarText::Parse(*written, "daily.ics");
    std::vector<TDateTime> rings;
    for (const CalendarFiring& f :
         calendar.Between(clock, EncodeDateTime(2027, 1, 5), EncodeDateTime(2027, 1, 6, 23)))
        rings.push_back(f.When);
    EXPECT_EQ(rings, GetParam().Rings);
}

const TDateTime Jan5Early = EncodeDateTime(2027, 1, 5, 8, 55), Jan5 = EncodeDateTime(2027, 1, 5, 9),
                Jan6Early = EncodeDateTime(2027, 1, 6, 8, 55), Jan6 = EncodeDateTime(2027, 1, 6, 9);

// Alarm 0 rings at 8:55 and alarm 1 at 9:00. Stopping alarm 0 at 8:55:00 silences that ring, while
// 8:54:59 silences nothing. Stopping alarm 1 on the 6th at 10:00 silences its rings of both days
// and leaves those of alarm 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Acknowledgement,
    ::testing::Values(
        Stopped{"AtItsMoment", 0, Jan5Early, {Jan5, Jan6Early, Jan6}},
        Stopped{"ASecondBeforeIt",
                0,
                EncodeDateTime(2027, 1, 5, 8, 54, 59),
                {Jan5Early, Jan5, Jan6Early, Jan6}},
        Stopped{"TheOtherAlarmLater", 1, EncodeDateTime(2027, 1, 6, 10), {Jan5Early, Jan6Early}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Acknowledgement, OfAnOverriddenInstanceIsWrittenOnTheOverride)
{
    const std::string moved = "BEGIN:VEVENT\r\nUID:daily\r\nRECURRENCE-ID:20270106T090000\r\n"
                              "DTSTART:20270106T100000\r\nSUMMARY:Moved\r\n"
                              "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
                              "END:VEVENT\r\n";
    std::string text = Daily;
    // The override must stand inside the calendar, so it goes in just before the closing line. It
    // moves the instance of 6 January from 9:00 to 10:00 and has a single alarm of its own.
    text.insert(text.find("END:VCALENDAR"), moved);
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    // The instance is named by its original start, 9:00, although it now begins at 10:00. The
    // acknowledgement comes a minute after the moved ring.
    const std::optional<std::string> written =
        AcknowledgedItem(text, "daily", "20270106T090000", 0,
                         clock.ToInstantMs(EncodeDateTime(2027, 1, 6, 10, 1)), clock);
    ASSERT_TRUE(written);
    const CalendarText calendar = CalendarText::Parse(*written, "daily.ics");
    std::vector<std::string> rang;
    for (const CalendarFiring& f :
         calendar.Between(clock, EncodeDateTime(2027, 1, 5), EncodeDateTime(2027, 1, 6, 23)))
        rang.push_back(f.Message + " " + DateTimeText(f.When));
    EXPECT_EQ(rang,
              (std::vector<std::string>{"Daily 2027-01-05 08:55:00", "Daily 2027-01-05 09:00:00"}));
    // Alarm 1 exists on the repeating event but not on the override, which is the item that counts
    // here. An unknown UID likewise gives no text.
    EXPECT_FALSE(AcknowledgedItem(text, "daily", "20270106T090000", 1, 0, clock));
    EXPECT_FALSE(AcknowledgedItem(text, "another", "20270106T090000", 0, 0, clock));
}

TEST(CalendarReader, EmailAndProcedureAreListedNeverCarriedOut)
{
    const std::string text = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:mail\r\n"
                             "DTSTART:20270105T090000\r\nSUMMARY:Mail\r\n"
                             "BEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
                             "BEGIN:VALARM\r\nACTION:PROCEDURE\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarText calendar = CalendarText::Parse(text, "mail.ics");
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    EXPECT_TRUE(
        calendar.Between(clock, EncodeDateTime(2027, 1, 1), EncodeDateTime(2027, 1, 10)).empty());
    // The alarms that are not carried out are still listed, in the order they stand in the file.
    ASSERT_EQ(calendar.Unhandled().size(), 2u);
    EXPECT_EQ(calendar.Unhandled()[0].Action, CalendarAction::Email);
    EXPECT_EQ(calendar.Unhandled()[1].Action, CalendarAction::Procedure);
}

TEST(CalendarReader, MessageAndSound)
{
    tindra::test::TempDir dir;
    // The space and the percent sign are escaped in the address below: bell%20100%25.wav must
    // decode to this name. The file has to exist, because a sound that is not there is reported as
    // empty.
    const std::string sound = dir.File("bell 100%.wav");
    std::ofstream(sound) << "RIFF";
    const auto audio = [](const std::string& attach) {
        return "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\n" + attach + "END:VALARM\r\n";
    };
    const std::string text =
        "BEGIN:VCALENDAR\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20270105T090000\r\nSUMMARY:\r\nDESCRIPTION:Notes\r\n" +
        audio("ATTACH:file://" + dir.Path().string() + "/bell%20100%25.wav\r\n") +
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20270105T100000\r\nDESCRIPTION:None\r\n" +
        audio("ATTACH:https://example.org/bell.wav\r\n") +
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20270105T110000\r\nSUMMARY:Both\r\nDESCRIPTION:No\r\n" +
        audio("ATTACH:file:///no/such/file.wav\r\n") + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarText calendar = CalendarText::Parse(text, "m.ics");
    const FixedClock clock(EncodeDateTime(2027, 1, 1));
    const auto fired =
        calendar.Between(clock, EncodeDateTime(2027, 1, 1), EncodeDateTime(2027, 1, 10));
    // The events start at 9:00, 10:00 and 11:00, so the indexes below follow their order in the
    // text.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].Message, "Notes") << "the description where the summary is empty";
    EXPECT_EQ(fired[0].Sound, sound) << "a local file, its address decoded";
    EXPECT_EQ(fired[1].Message, "") << "khal's None is no description";
    EXPECT_EQ(fired[1].Sound, "") << "never fetched from the network";
    EXPECT_EQ(fired[2].Message, "Both");
    EXPECT_EQ(fired[2].Sound, "") << "a file that is not there";
}

TEST(CalendarReader, WindowsZoneNamesAreQtsTable)
{
    EXPECT_EQ(IanaZoneForWindowsZone("W. Europe Standard Time"), "Europe/Berlin");
    EXPECT_EQ(IanaZoneForWindowsZone("Eastern Standard Time"), "America/New_York");
    // A name that is already an IANA zone is not in the Windows table and gives an empty string,
    // not itself.
    EXPECT_EQ(IanaZoneForWindowsZone("Europe/Berlin"), "");
}

} // namespace
