// SPDX-License-Identifier: GPL-3.0-or-later
// Export then import gives the alarm file back byte for byte for every shape of
// record the window writes; what the window cannot express is refused item by
// item, nothing is half imported, and --as-one-time takes the next times.
#include "AlarmFile.h"
#include "AlarmList.h"
#include "CompanionRun.h"
#include "TempDir.h"
#include "TimeZone.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace tindra;
using tindra::test::TempDir;
using tindra::test::TimeZone;

namespace {

using tindra::test::Result;

// Runs the companion program for the tests below and hands back its exit code, output and error
// text. A test prepares an alarm file or a calendar in its own temporary directory, runs an export
// or import on it, and then judges the result together with the alarm file left behind. Round
// trips feed the exported text back into an import, while the refusal tests build their calendars
// by hand from Calendar, Event and Alarm.
Result Companion(const std::vector<std::string>& args)
{
    return tindra::test::RunCompanion(args);
}

// Binary mode and the unformatted iterator keep blanks and line ends as they are. A file that
// cannot be opened reads as empty.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The masks start with Sunday: Weekend sets the first and last places, and Thursday is index 4.
const DayMask None{};
const DayMask Every{true, true, true, true, true, true, true};
const DayMask Weekdays{false, true, true, true, true, true, false};
const DayMask Weekend{true, false, false, false, false, false, true};
const DayMask Thursday{false, false, false, false, true, false, false};

struct Shape
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    TAlarms record;
};

// GoogleTest finds this by the argument's type; without it, a failure would print the struct as
// raw bytes.
void PrintTo(const Shape& s, std::ostream* out)
{
    *out << s.name;
}

class RoundTrip : public ::testing::TestWithParam<Shape>
{
};

// Each form, floating and zoned, is imported into a file of its own that does not exist yet, so
// that file must come to equal the source exactly, with nothing left over from the other pass.
TEST_P(RoundTrip, ExportThenImportGivesTheFileBackByteForByte)
{
    // The records' times are this zone's wall clock, floating or written in it.
    const TimeZone zone("Europe/Berlin");
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    // Among others, so that the record's place does not matter.
    AppendRecord(file, MakeRecord(false, EncodeDateTime(2027, 3, 1, 6, 0, 0), None, "Before", ""));
    AppendRecord(file, GetParam().record);
    // Declared outside the loop because the last export, the zoned one, is compared with a
    // floating one afterwards.
    Result exported;
    for (const bool zoned : {false, true}) {
        SCOPED_TRACE(zoned ? "in the system's zone" : "floating");
        const std::string again = dir.File(zoned ? "Zoned.alm" : "Floating.alm");
        exported =
            Companion(zoned ? std::vector<std::string>{"--file", file, "export", "--system-zone"}
                            : std::vector<std::string>{"--file", file, "export"});
        ASSERT_EQ(exported.code, 0) << exported.err;
        // Checked both ways: the zone must appear when asked for and must be absent when not.
        EXPECT_EQ(exported.out.find("DTSTART;TZID=Europe/Berlin:") != std::string::npos, zoned);
        const std::string ics = dir.File("alarms.ics");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the import reads it.
        std::ofstream(ics, std::ios::binary) << exported.out;
        const Result imported = Companion({"--file", again, "import", ics});
        ASSERT_EQ(imported.code, 0) << imported.err;
        EXPECT_EQ(Bytes(again), Bytes(file));
    }

    const Result twice = Companion({"--file", file, "export"});
    const auto uids = [](const std::string& text) {
        std::vector<std::string> found;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("UID:", 0) == 0)
                found.push_back(line);
        return found;
    };
    // The lists are compared in order, and between a floating and a zoned export, so neither a
    // second run nor the form of the times may change a UID.
    EXPECT_EQ(uids(twice.out), uids(exported.out)) << "the UIDs are stable";
}

// iCalendar times hold whole seconds, so the milliseconds have to survive by another way. Three
// weekly shapes are stored on a date outside their own days, such as Weekdays on Saturday 19
// December 2026, and that date must come back unmoved. The code page text holds the comma,
// semicolon and backslash that iCalendar escapes.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, RoundTrip,
    ::testing::Values(
        Shape{"OneTime",
              MakeRecord(false, EncodeDateTime(2027, 1, 5, 7, 30, 15, 123), None, "Dentist", "")},
        Shape{"OneTimeSnoozedToAMillisecond",
              MakeRecord(false, EncodeDateTime(2027, 1, 5, 7, 40, 15, 999), None, "", "")},
        Shape{"EveryDay",
              MakeRecord(true, EncodeDateTime(2026, 12, 15, 6, 30, 0, 250), Every, "Wake up", "")},
        Shape{"Weekdays",
              MakeRecord(true, EncodeDateTime(2026, 12, 19, 6, 45, 0), Weekdays, "Work", "")},
        Shape{"Weekend",
              MakeRecord(true, EncodeDateTime(2026, 12, 16, 9, 0, 0), Weekend, "Sleep in", "")},
        Shape{"OneDay",
              MakeRecord(true, EncodeDateTime(2026, 11, 2, 19, 0, 0), Thursday, "Choir", "")},
        Shape{"CodePageText", MakeRecord(false, EncodeDateTime(2027, 2, 1, 12, 0, 0), None,
                                         "Café, crème; 5 € \\ done", "")},
        Shape{"SoundWithBlanksAndPercent",
              MakeRecord(false, EncodeDateTime(2027, 2, 1, 12, 0, 0), None, "Tea",
                         "/home/me/My Sounds/100% bell.wav")},
        Shape{"LongestMessage", MakeRecord(false, EncodeDateTime(2027, 2, 1, 12, 0, 0), None,
                                           std::string(MessageCapacity, 'm'), "")}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal
{
    const char* name;
    std::string event; // the lines inside VEVENT after UID and DTSTART
    // Matched as the text right after "not imported: ", so the beginning of the message is enough.
    std::string reason;
};

void PrintTo(const Refusal& r, std::ostream* out)
{
    *out << r.name;
}

class Refused : public ::testing::TestWithParam<Refusal>
{
};

// Rings exactly at the event's start, which the import accepts. An event that carries it can
// therefore be refused only for what else it says.
const std::string Alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n";

// The events must end in a line break of their own, as the closing line is joined straight on.
std::string Calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
}

// The start is floating, Tuesday 5 January 2027 at 9:00. The body may be empty, but otherwise has
// to end in a line break.
std::string Event(const std::string& uid, const std::string& body)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART:20270105T090000\r\n" + body +
           "END:VEVENT\r\n";
}

// A good event comes before the bad one, so an import that wrote records as it went would leave
// the first behind. The good one must not be named in the errors either.
TEST_P(Refused, IsRefusedWithItsReasonAndNothingIsImported)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    const std::string ics = dir.File("in.ics");
    std::ofstream(ics, std::ios::binary)
        << Calendar(Event("fine", "SUMMARY:Fine\r\n" + Alarm) + Event("bad", GetParam().event));
    const Result r = Companion({"--file", file, "import", ics});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("bad: not imported: " + GetParam().reason), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("fine:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("calendar add"), std::string::npos) << "the ways on are offered";
    EXPECT_NE(r.err.find("--as-one-time N"), std::string::npos);
    // A missing file and an empty one both count as nothing imported. Existence is asked first
    // because file_size throws for a missing file.
    EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0)
        << "nothing is half imported";
}

// Each event departs from an acceptable one in a single point. EverySecondWeek names Tuesday, the
// day of its start, so only the interval stands in the way; LeftOut drops the second time, 12
// January. TooLong is one character over the length that LongestMessage brings through the round
// trip.
INSTANTIATE_TEST_SUITE_P(
    WhatTheWindowCannotExpress, Refused,
    ::testing::Values(
        Refusal{"Monthly", "RRULE:FREQ=MONTHLY\r\n" + Alarm,
                "it repeats otherwise than every week"},
        Refusal{"EverySecondWeek", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU\r\n" + Alarm,
                "it repeats otherwise than every week"},
        Refusal{"Count", "RRULE:FREQ=WEEKLY;COUNT=3\r\n" + Alarm,
                "it repeats a number of times or until a date"},
        Refusal{"Until", "RRULE:FREQ=WEEKLY;UNTIL=20270301T000000\r\n" + Alarm,
                "it repeats a number of times or until a date"},
        Refusal{"LeftOut", "RRULE:FREQ=WEEKLY\r\nEXDATE:20270112T090000\r\n" + Alarm,
                "it leaves out, adds or moves some of its times"},
        Refusal{"Offset", "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n",
                "its alarm rings before or after its start"},
        Refusal{"OutsideTheCodePage", "SUMMARY:Tokyo 東京\r\n" + Alarm,
                "its summary holds characters the alarm file cannot store: 東京"},
        Refusal{"TooLong", "SUMMARY:" + std::string(MessageCapacity + 1, 'x') + "\r\n" + Alarm,
                "its summary is longer than the alarm file holds"},
        Refusal{"NoAlarm", "SUMMARY:Quiet\r\n", "it has no alarm that rings"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Export, InTheSystemsZoneSaysSoWhenTheSystemNamesNone)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    AppendRecord(file, MakeRecord(false, EncodeDateTime(2027, 3, 1, 6, 0, 0), None, "Tea", ""));
    // A bare rule gives the offsets and the changes of the clock but no zone name, so there is
    // nothing to write as the TZID.
    const TimeZone rule("CET-1CEST,M3.5.0,M10.5.0/3");
    const Result r = Companion({"--file", file, "export", "--system-zone"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot tell the system's time zone"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no calendar without its zone";
}

// Nine o'clock in Tokyo is 1:00 in Berlin in winter and 2:00 in summer, so no single weekly time
// on the local clock could follow it.
TEST(Import, ARepeatInAnotherZoneThanTheSystemsIsRefused)
{
    const TimeZone zone("Europe/Berlin");
    TempDir dir;
    const std::string file = dir.File("Alarms.alm"), ics = dir.File("in.ics");
    // Spelled out by hand because Event writes a start without a zone.
    std::ofstream(ics, std::ios::binary)
        << Calendar("BEGIN:VEVENT\r\nUID:tokyo\r\nDTSTART;TZID=Asia/Tokyo:20270105T090000\r\n"
                    "RRULE:FREQ=WEEKLY\r\n" +
                    Alarm + "END:VEVENT\r\n");
    const Result r = Companion({"--file", file, "import", ics});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("tokyo: not imported: it repeats in a time zone"), std::string::npos)
        << r.err;
}

// The monthly rule is the kind refused above; with the option the import succeeds and writes
// single alarms instead. The fixed --now makes the next three times 5 January, 5 February and 5
// March.
TEST(Import, AsOneTimeTakesTheNextTimesOfWhatIsRefused)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm");
    const std::string ics = dir.File("in.ics");
    std::ofstream(ics, std::ios::binary)
        << Calendar(Event("monthly", "SUMMARY:Rent\r\nRRULE:FREQ=MONTHLY\r\n" + Alarm));
    const Result r = Companion(
        {"--file", file, "--now", "2027-01-01 00:00:00", "import", ics, "--as-one-time", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<TAlarms> records = ReadAlarmFile(file);
    // The loop indexes three records, so any other number has to stop the test here.
    ASSERT_EQ(records.size(), 3u);
    for (int month = 0; month < 3; ++month) {
        EXPECT_FALSE(records[month].Recurring);
        EXPECT_EQ(records[month].Message, "Rent");
        EXPECT_EQ(records[month].Time, EncodeDateTime(2027, month + 1, 5, 9, 0, 0));
    }
}

TEST(Import, AnEventChangedElsewhereIsReadFromWhatItSaysNow)
{
    TempDir dir;
    const std::string file = dir.File("Alarms.alm"), again = dir.File("Again.alm");
    AppendRecord(
        file, MakeRecord(false, EncodeDateTime(2027, 1, 5, 7, 30, 15, 123), None, "Dentist", ""));
    std::string ics = Companion({"--file", file, "export"}).out;
    // Another program moved it and renamed it; the record's bytes no longer say so.
    ics.replace(ics.find("DTSTART:20270105T073015"), 23, "DTSTART:20270106T080000");
    // The lengths 23 and 15 cover exactly the text searched for. Had the export lacked it, replace
    // would throw, so the test cannot pass on an unchanged calendar.
    ics.replace(ics.find("SUMMARY:Dentist"), 15, "SUMMARY:Doctor");
    const std::string path = dir.File("changed.ics");
    std::ofstream(path, std::ios::binary) << ics;
    ASSERT_EQ(Companion({"--file", again, "import", path}).code, 0);
    const std::vector<TAlarms> records = ReadAlarmFile(again);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Message, "Doctor");
    // The original's 123 milliseconds must be gone too, as the new start has none.
    EXPECT_EQ(records[0].Time, EncodeDateTime(2027, 1, 6, 8, 0, 0));
}

} // namespace
