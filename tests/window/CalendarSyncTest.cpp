// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the calendars of servers, against Radicale on
// loopback with the real helper: the Calendars part adds an account's
// calendars found by the server's address and syncs them; a calendar whose
// password no keychain holds pauses, and its question waits for a ring to end.

#include "CalendarSync.h"

#include "../caldav/BadServer.h"
#include "../caldav/Servers.h"
#include "CalendarsPanel.h"
#include "ServerCalendarDialog.h"
#include "SyncState.h"
#include "WindowSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

namespace tindra::test {
namespace {

// Each test names an alarm file in a temporary directory, and the calendar list, the caches and
// the sync states are all found from that path, so the tests check a sync by reading files back. A
// sync runs while the event loop turns: a test starts it, waits in qWaitFor() for at most 20
// seconds, then looks at the state, the cache or the signals. The first test goes through the
// panel and its dialog; the other two write the list themselves and call CalendarSync directly.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The order of the members matters: alarmFile and server take their paths from dir, and calendar
// asks the server, which must be up by then. Destruction runs backwards, so the server goes before
// the directory it was given.
struct Account
{
    QTemporaryDir dir;
    std::string alarmFile = QFile::encodeName(dir.path() + "/Alarms.alm").toStdString();
    Server server{Server::Kind::Radicale, QFile::encodeName(dir.path() + "/server").toStdString()};
    std::string calendar = server.Calendar();

    CalendarSync::Parts Parts(std::function<bool()> ringing = {}) const
    {
        return {QStringLiteral(TINDRA_CALDAV_BIN), alarmFile, 15, std::move(ringing)};
    }
    // Reads the state from disk at each call, so a wait's condition can poll it.
    caldav::SyncState State(const std::string& name) const
    {
        return caldav::ReadSyncState(CalendarSyncStateOf(CalendarCacheBeside(alarmFile, name)));
    }
};

TEST(CalendarSyncInTheProgram, ThePanelAddsTheCalendarsFoundByTheServersAddressAndSyncsThem)
{
    Account a;
    // Dividing by 100 keeps only the class of the HTTP status: 201 and 204 both give 2, a 404
    // would give 4.
    ASSERT_EQ(a.server.Put(a.calendar + "one.ics",
                           "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:one\r\n"
                           "DTSTART:20300101T090000Z\r\nSUMMARY:One\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n") /
                  100,
              2);
    // The panel is handed a pointer to sync, so sync is declared first and outlives it.
    CalendarSync sync(a.Parts());
    FixedClock clock{EncodeDateTime(2026, 3, 10, 9, 0, 0)};
    RecordingErrorBox errors;
    CalendarsPanel panel(a.alarmFile, clock, errors);
    panel.UseSync(&sync);
    panel.show();
    ASSERT_TRUE(panel.AddServerButton()->isVisible());
    EXPECT_FALSE(panel.SyncNowButton()->isEnabled()) << "no calendar of a server to sync";
    panel.AddServerButton()->click();
    // click() returns with the dialog open as a child of the panel; a dialog that ran its own loop
    // would hold the test at the click.
    auto* dialog = panel.findChild<ServerCalendarDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Password()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog->FindButton()->isEnabled()) << "nothing to ask yet";
    dialog->Address()->setText(QString::fromStdString(a.server.Root()));
    dialog->User()->setText(QString::fromLatin1(Server::User));
    dialog->Password()->setText(QString::fromLatin1(Server::Password));
    dialog->FindButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Found()->count() > 0; }, 20000))
        << dialog->Status()->text().toStdString();
    ASSERT_EQ(dialog->Found()->count(), 1);
    EXPECT_EQ(dialog->Found()->item(0)->checkState(), Qt::Checked);
    ASSERT_TRUE(dialog->AddButton()->isEnabled());
    dialog->AddButton()->click();

    // The entry holds the calendar's own address, not the server's root that was typed in. Its
    // cache path follows from the name the entry was given.
    ASSERT_EQ(panel.Entries().size(), 1u);
    const CalendarEntry e = panel.Entries()[0];
    EXPECT_EQ(e.Server, a.calendar);
    EXPECT_EQ(e.User, Server::User);
    EXPECT_EQ(e.Path, CalendarCacheBeside(a.alarmFile, e.Name));
    // Not running would also be true of a sync that had not begun, so the wait asks for a recorded
    // LastSync as well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sync.Running(e.Name) && !a.State(e.Name).LastSync.empty(); }, 20000));
    EXPECT_EQ(a.State(e.Name).Error, "");
    EXPECT_NE(ReadAll(e.Path).find("UID:one"), std::string::npos) << "the cache holds no item";
    const QString row = panel.List()->topLevelItem(0)->text(3);
    EXPECT_TRUE(row.startsWith(QString::fromStdString(a.State(e.Name).LastSync)))
        << row.toStdString();
    EXPECT_TRUE(panel.SyncNowButton()->isEnabled());
    SaveArtefact(panel.grab().toImage(), QStringLiteral("window/calendars-server.png"));

    // RemoveSelected() works on the selection, so the row is selected first. The entry e is a
    // copy, which is why its path can still be checked once the panel has dropped the calendar.
    panel.List()->topLevelItem(0)->setSelected(true);
    panel.RemoveSelected();
    EXPECT_TRUE(panel.Entries().empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(e.Path))) << "its cache stayed";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(CalendarSyncStateOf(e.Path))));
}

TEST(CalendarSyncInTheProgram, APasswordNoKeychainHoldsPausesTheCalendarAndIsAskedAfterTheRing)
{
    Account a;
    // Written straight to the list, without the dialog, so nobody has handed over a password when
    // the first sync starts.
    CalendarEntry e{"Work", CalendarCacheBeside(a.alarmFile, "Work")};
    e.Server = a.calendar;
    e.User = Server::User;
    WriteCalendarList(CalendarListBeside(a.alarmFile), {e});
    // The lambda holds this variable by reference: it must outlive sync, and assigning to it
    // changes the answer sync gets.
    bool ringing = true;
    CalendarSync sync(a.Parts([&] { return ringing; }));
    QSignalSpy asked(&sync, &CalendarSync::PasswordWanted);
    EXPECT_EQ(sync.SyncNow(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sync.Paused("Work"); }, 20000));
    EXPECT_EQ(asked.count(), 0) << "asked over a ringing alarm";
    EXPECT_EQ(sync.SyncNow(), 1) << "a paused calendar is acted on: asked again";
    EXPECT_FALSE(sync.Running("Work")) << "a paused calendar was synced";

    ringing = false;
    // Assigning the variable notifies nobody; this call tells sync that the ring is over.
    // SyncNow() was called twice during the ring, yet the user gets one question.
    sync.RingingChanged(false);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toString(), "Work");
    EXPECT_EQ(asked[0][1].toString(), Server::User);
    // The password alone sets the calendar going again: no SyncNow() follows.
    sync.GivePassword("Work", QString::fromLatin1(Server::Password));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sync.Running("Work") && a.State("Work").Failure.empty(); }, 20000))
        << a.State("Work").Error;
    EXPECT_FALSE(sync.Paused("Work"));
    EXPECT_EQ(asked.count(), 1) << "asked again after the answer";
}

// A helper that outlives its bound (the server never answers, and the helper's
// own bounds are long) is killed: the failure is told once, and the calendar
// backs off from the timer's rounds, not from the user's request.
TEST(CalendarSyncInTheProgram, AHelperPastItsBoundIsKilledAndTheCalendarBacksOff)
{
    QTemporaryDir dir;
    BadServer hanging(BadServer::Way::Hang);
    const std::string alarmFile = QFile::encodeName(dir.path() + "/Alarms.alm").toStdString();
    CalendarEntry e{"Hangs", CalendarCacheBeside(alarmFile, "Hangs")};
    e.Server = hanging.Url();
    WriteCalendarList(CalendarListBeside(alarmFile), {e});
    // Ten minutes each, against the one second of boundMs, so only the bound of CalendarSync can
    // end this helper within the wait. They are set before SyncNow() because a child process takes
    // its environment when it starts.
    qputenv("TINDRA_CALDAV_TIMEOUT_MS", "600000");
    qputenv("TINDRA_CALDAV_IDLE_MS", "600000");
    CalendarSync::Parts parts{QStringLiteral(TINDRA_CALDAV_BIN), alarmFile, 15, {}};
    parts.boundMs = 1000;
    CalendarSync sync(parts);
    QSignalSpy failed(&sync, &CalendarSync::Failed);
    EXPECT_EQ(sync.SyncNow(), 1);
    EXPECT_TRUE(sync.Running("Hangs"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 20000));
    qunsetenv("TINDRA_CALDAV_TIMEOUT_MS");
    qunsetenv("TINDRA_CALDAV_IDLE_MS");
    EXPECT_EQ(failed[0][1].toString(), "the sync took longer than it may and was stopped");
    EXPECT_FALSE(sync.Running("Hangs"));
    EXPECT_TRUE(sync.BackingOff("Hangs"));
    sync.SyncDue();
    EXPECT_FALSE(sync.Running("Hangs")) << "the timer's round did not wait for the back-off";
    // The back-off is cleared as the sync starts, not when it succeeds. This helper is still
    // running when the test ends, so sync is also destroyed in the middle of a sync.
    EXPECT_EQ(sync.SyncNow(), 1);
    EXPECT_TRUE(sync.Running("Hangs")) << "the user's request waited for the back-off";
    EXPECT_FALSE(sync.BackingOff("Hangs"));
}

} // namespace
} // namespace tindra::test
