// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars in "Tindra Alarms": their alarms among the file's, named by their
// calendar and not deleted there, and the Calendars part that adds and removes
// them and sets what their DISPLAY alarms do.

#include "CalendarsPanel.h"

#include "AlarmsWindow.h"
#include "CalendarSource.h"
#include "TimeZone.h"
#include "WindowSupport.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fstream>

namespace tindra::test {
namespace {

// Calendars are shown and edited here on temporary files, with the clock fixed at this moment, so
// that expected times can be counted from 09:00. AlarmsWindow lists a CalendarSource together with
// the alarm file's records, while CalendarsPanel keeps the calendar list beside the alarm file and
// exports and imports alarms. The panel tests act through its widgets and methods, then read the
// files back, so they check what was stored and not only what is displayed.
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0);

std::string Path(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The summary is also the UID, so items with different summaries are different events. Whatever is
// passed as more lands between two lines and must bring its own \r\n. TRIGGER:PT0S puts the alarm
// at the event's start. The stream is a temporary, closed at the end of the statement, so the file
// is complete on return.
void WriteItem(const std::string& file, const std::string& start, const std::string& summary,
               const std::string& more = {})
{
    std::ofstream(file, std::ios::binary)
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" << summary
        << "@test\r\nDTSTART:" << start << "\r\n"
        << more << "SUMMARY:" << summary
        << "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

TEST(CalendarsInTheList, ACalendarsAlarmIsListedWithItsCalendarAndCannotBeDeletedHere)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    // Due at 11:00, an hour after the calendar's event, though its source comes first: the rows
    // asserted below therefore follow the due time, not the order of the sources.
    AppendRecord(file, MakeRecord(false, IncHour(Start, 2), {}, "From the file", ""));
    const std::string ics = Path(dir.path() + "/work.ics");
    WriteItem(ics, "20260310T100000", "Standup", "RRULE:FREQ=DAILY\r\n");
    AlarmSources sources = FileSources(file);
    sources.Add(
        std::make_unique<CalendarSource>(CalendarEntry{"Work", ics, DisplayAlarms::Ring}, clock));
    AlarmsWindow window(sources, clock, errors);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView* list = window.List();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "Standup");
    EXPECT_EQ(list->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
              "From the calendar Work");
    // The clock stands at 09:00 and the daily rule starts at 10:00 the same day, so the next
    // moment is the rule's first.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(),
              MomentText(EncodeDateTime(2026, 3, 10, 10, 0, 0)))
        << "a calendar's repetition shows its next moment";
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "From the file");
    // The file's alarm shows its whole message there, as a cut-short column does.
    EXPECT_EQ(list->model()->index(1, 1).data(Qt::ToolTipRole).toString(), "From the file");

    // The calendar's row is chosen first and the file's second, which shows the button coming back
    // on and not merely staying off.
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_FALSE(window.DeleteButton()->isEnabled()) << "a calendar is changed in the calendar";
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_TRUE(window.DeleteButton()->isEnabled());
    SaveArtefact(window.grab().toImage(), QStringLiteral("window/alarms-window-calendar.png"));
}

TEST(CalendarsPanel, AddsSetsAndRemovesCalendarsInTheListBesideTheAlarmFile)
{
    QTemporaryDir dir;
    RecordingErrorBox errors;
    FixedClock clock{Start};
    // Only the alarm file's path is needed to find the list; the test writes no alarm file.
    const std::string listPath = CalendarListBeside(Path(dir.path() + "/Alarms.alm"));
    const std::string ics = Path(dir.path() + "/work.ics");
    WriteItem(ics, "20260310T100000", "Standup");
    QDir(dir.path()).mkdir("personal");
    CalendarsPanel panel(Path(dir.path() + "/Alarms.alm"), clock, errors);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.List()->topLevelItemCount(), 0);
    EXPECT_FALSE(panel.RemoveButton()->isEnabled());

    // A calendar may be one file or a directory. The name comes from the path, without the
    // extension (work.ics gives "work"), a new entry starts as Ring, and the list is on disk when
    // AddCalendar() returns.
    ASSERT_TRUE(panel.AddCalendar(QString::fromStdString(ics)));
    ASSERT_TRUE(panel.AddCalendar(dir.path() + "/personal"));
    EXPECT_EQ(ReadCalendarList(listPath),
              (std::vector<CalendarEntry>{
                  {"work", ics, DisplayAlarms::Ring},
                  {"personal", Path(dir.path() + "/personal"), DisplayAlarms::Ring}}));
    ASSERT_EQ(panel.List()->topLevelItemCount(), 2);
    EXPECT_EQ(panel.List()->topLevelItem(1)->text(0), "personal");

    // The user's choice in the row's box.
    auto* choice =
        qobject_cast<QComboBox*>(panel.List()->itemWidget(panel.List()->topLevelItem(0), 1));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->currentText(), "Ring");
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test sets
    // the index and then emits the signal itself.
    choice->setCurrentIndex(1);
    emit choice->activated(1);
    EXPECT_EQ(ReadCalendarList(listPath)[0].Display, DisplayAlarms::Ignore);
    SaveArtefact(panel.grab().toImage(), QStringLiteral("window/calendars-panel.png"));

    panel.List()->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(panel.RemoveButton()->isEnabled());
    QTest::mouseClick(panel.RemoveButton(), Qt::LeftButton);
    // The entry that stays keeps its Ignore: removing one calendar does not reset the others.
    EXPECT_EQ(ReadCalendarList(listPath),
              (std::vector<CalendarEntry>{{"work", ics, DisplayAlarms::Ignore}}));
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join("\n").toStdString();
}

TEST(CalendarsPanel, ExportsAndImportsTheAlarmsAsTheCompanionDoes)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    // The two records hold what a round trip could lose: a space in the sound's path, half a
    // second in a due time, although iCalendar times have whole seconds, and a set of weekdays.
    AppendRecord(file, MakeRecord(false, IncHour(Start, 2), {}, "Tea", "/s/bell one.wav"));
    AppendRecord(file, MakeRecord(true, EncodeDateTime(2026, 3, 9, 6, 30, 0, 500),
                                  {false, true, true, true, true, true, false}, "Work", ""));
    CalendarsPanel panel(file, clock, errors);
    const QString ics = dir.path() + "/alarms.ics";
    ASSERT_TRUE(panel.ExportTo(ics));

    const std::string again = Path(dir.path() + "/Again/Alarms.alm");
    QDir(dir.path()).mkdir("Again");
    CalendarsPanel other(again, clock, errors);
    QSignalSpy imported(&other, &CalendarsPanel::Imported);
    // ImportFrom() returns the items it refused, so empty means that all were taken. Imported
    // comes once for the import, not once for each of the two records.
    EXPECT_TRUE(other.ImportFrom(ics).empty());
    EXPECT_EQ(imported.count(), 1);
    QFile a(QString::fromStdString(file)), b(QString::fromStdString(again));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll()) << "export then import gives the file back";

    {
        // The zone object lives only as long as this block, which ends before the monthly import.
        const TimeZone zone("America/New_York");
        const std::string zoned = Path(dir.path() + "/Zoned/Alarms.alm");
        QDir(dir.path()).mkdir("Zoned");
        // With the box ticked the export names the system's zone in DTSTART. The importing panel's
        // box is left alone, as the file itself carries the zone.
        QTest::mouseClick(panel.ZoneBox(), Qt::LeftButton);
        ASSERT_TRUE(panel.ExportTo(ics));
        QFile written(ics);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("DTSTART;TZID=America/New_York:"));
        CalendarsPanel inZone(zoned, clock, errors);
        EXPECT_TRUE(inZone.ImportFrom(ics).empty());
        QFile c(QString::fromStdString(zoned));
        // The first comparison read a to its end; without the seek, readAll() would return
        // nothing.
        ASSERT_TRUE(a.seek(0) && c.open(QIODevice::ReadOnly));
        EXPECT_EQ(c.readAll(), a.readAll()) << "the same in the system's zone";
    }

    const QString monthly = dir.path() + "/monthly.ics";
    QFile m(monthly);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:rent\r\nDTSTART:20260401T090000\r\n"
            "RRULE:FREQ=MONTHLY\r\nSUMMARY:Rent\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "TRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // QFile buffers what is written, so the file is closed before the import opens it.
    m.close();
    // A record repeats by days of the week and cannot hold a monthly rule. The item comes back
    // under its UID, and the error box stays empty.
    const std::vector<ImportedItem> refused = other.ImportFrom(monthly);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].Item, "rent");
    EXPECT_EQ(ReadAlarmFile(again).size(), 2u) << "nothing is half imported";
    // The second argument allows that many single alarms in place of the rule: seen from 10 March,
    // those of 1 April and 1 May, which takes the file from 2 records to 4.
    EXPECT_TRUE(other.ImportFrom(monthly, 2).empty());
    EXPECT_EQ(ReadAlarmFile(again).size(), 4u) << "its next two times, one time each";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join("\n").toStdString();
}

} // namespace
} // namespace tindra::test
