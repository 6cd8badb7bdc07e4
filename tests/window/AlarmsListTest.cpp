// SPDX-License-Identifier: GPL-3.0-or-later
// The list of alarms (delete, undo, remove past ones, change, switch off and
// on, skip), snoozing a ring, and the alarms missed while the program was not
// running.

#include "AlarmListWindows.h"
#include "AlarmsWindow.h"
#include "DataLayout.h"
#include "HandledMark.h"
#include "LocalChannel.h"
#include "MissedAlarmsWindow.h"
#include "SingleInstance.h"
#include "Snooze.h"
#include "UserAutostart.h"
#include "WindowSupport.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QUuid>
#include <fstream>
#include <limits>

namespace tindra::test {
namespace {

// Tuesday 2026-03-10 09:00, as the window fixture's clock.
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0);

// Turns a Qt path into the bytes the system uses for file names, because the alarm file functions
// take a std::string.
std::string Path(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A picture of the window for people to look at, beside the test results.
void Shoot(QWidget* window, const QString& name)
{
    // The result of saving is not checked, so a picture that cannot be written does not fail the
    // test it was taken in.
    test::SaveArtefact(window->grab().toImage(), "window/" + name + ".png");
}

// Keeps the order of the records in the file, which is the order of adding and not of ringing.
// Comparisons with it therefore also show where a record sits.
std::vector<std::string> Messages(const std::vector<TAlarms>& records)
{
    std::vector<std::string> out;
    for (const TAlarms& r : records)
        out.push_back(r.Message);
    return out;
}

QStringList Column(const QTableView* list, int column)
{
    QStringList out;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        out << list->model()->index(row, column).data().toString();
    return out;
}

// A row of the list as the tests read and tick it.
struct RowItem
{
    QAbstractItemModel* model;
    int row;
    QVariant At(int column, int role) const { return model->index(row, column).data(role); }
    QString text(int column) const { return At(column, Qt::DisplayRole).toString(); }
    QString toolTip(int column) const { return At(column, Qt::ToolTipRole).toString(); }
    Qt::CheckState checkState(int column) const
    {
        return At(column, Qt::CheckStateRole).value<Qt::CheckState>();
    }
    QBrush foreground(int column) const { return At(column, Qt::ForegroundRole).value<QBrush>(); }
    void setCheckState(int column, Qt::CheckState state)
    {
        model->setData(model->index(row, column), state, Qt::CheckStateRole);
    }
};

std::unique_ptr<RowItem> TopLevelItem(const QTableView* list, int row)
{
    return std::make_unique<RowItem>(RowItem{list->model(), row});
}

// An alarm file of four records, the list window on it, shown and active.
struct ListFixture
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    std::string file = Path(dir.path() + "/Alarms.alm");
    AlarmSources sources = FileSources(file);
    std::unique_ptr<AlarmsWindow> window;

    ListFixture()
    {
        AppendRecord(file, MakeRecord(false, IncHour(Start, 3), {}, "Third", "/s/bell.wav"));
        AppendRecord(file, MakeRecord(false, IncHour(Start, -3), {}, "Past", ""));
        AppendRecord(file, MakeRecord(false, IncHour(Start, 1), {}, "First", ""));
        DayMask weekdays{false, true, true, true, true, true, false};
        AppendRecord(file, MakeRecord(true, EncodeDateTime(2020, 1, 1, 11, 0), weekdays, "Second",
                                      "/s/gong.mp3"));
        window = std::make_unique<AlarmsWindow>(sources, clock, errors);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QTableView* List() const { return window->List(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

TEST(AlarmsWindow, ListsWhatCanStillRingInRingingOrderWithTheFocusOnTheList)
{
    ListFixture f;
    EXPECT_EQ(f.window->windowTitle(), "Tindra Alarms");
    EXPECT_EQ(QApplication::focusWidget(), f.List());
    EXPECT_EQ(Column(f.List(), 1), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(Column(f.List(), 2), QStringList({"", "gong.mp3", "bell.wav"}));
    EXPECT_EQ(Column(f.List(), 3), QStringList({"1 h", "2 h", "3 h"}));
    EXPECT_TRUE(TopLevelItem(f.List(), 1)->text(0).startsWith("Mon Tue Wed Thu Fri "));
    EXPECT_TRUE(f.List()->selectionModel()->isRowSelected(0)) << "the first alarm is chosen";
    Shoot(f.window.get(), "alarms-window");
}

// A long message is cut short so that the sound and the time left stay in view;
// its whole text is the tooltip and what a screen reader reads.
TEST(AlarmsWindow, ALongMessageIsCutShortAndEveryColumnStaysInView)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    const std::string message = "Bring the blue folder with the signed papers to the office on "
                                "the third floor before the meeting begins";
    AppendRecord(file, MakeRecord(false, IncHour(Start, 1), {}, message, "/s/bell.wav"));
    AppendRecord(file, MakeRecord(false, IncHour(Start, 2), {}, "Tea", "/s/gong.mp3"));
    AlarmSources sources = FileSources(file);
    AlarmsWindow window(sources, clock, errors);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView* list = window.List();
    const QHeaderView* header = list->horizontalHeader();
    const int last = list->model()->columnCount() - 1;
    // The last column's whole text is in view.
    const int lastEnd = header->sectionViewportPosition(last) + header->sectionSize(last);
    EXPECT_LE(lastEnd, list->viewport()->width());
    EXPECT_GE(header->sectionSize(last),
              list->fontMetrics().horizontalAdvance(TopLevelItem(list, 0)->text(last)));
    const QString whole = QString::fromStdString(message);
    EXPECT_LT(list->columnWidth(1), list->fontMetrics().horizontalAdvance(whole))
        << "the message is cut short";
    auto row = TopLevelItem(list, 0);
    EXPECT_EQ(row->text(1), whole);
    EXPECT_EQ(row->toolTip(1), whole);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), whole);
    Shoot(&window, "alarms-window-long-message");
    // Wider, the message gets the room back.
    window.resize(1400, window.height());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->columnWidth(1) >= list->fontMetrics().horizontalAdvance(whole); }));
}

// The chosen row's text starts where every other row's does: the selection
// colours the row and moves nothing.
TEST(AlarmsWindow, TheChosenRowIsNotIndented)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    for (int hours : {1, 2})
        AppendRecord(file, MakeRecord(false, IncHour(Start, hours), {}, "Same", ""));
    AlarmSources sources = FileSources(file);
    AlarmsWindow window(sources, clock, errors);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView* list = window.List();
    ASSERT_EQ(list->model()->rowCount(), 2);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(0));
    ASSERT_EQ(list->currentIndex().row(), 0);
    // The first dark pixel of the message column in the middle line of a row.
    const auto textStart = [&](int row) {
        const QImage shot = list->viewport()->grab().toImage();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        const int y = cell.center().y();
        for (int x = list->horizontalHeader()->sectionPosition(1); x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 110)
                return x;
        return -1;
    };
    const int plain = textStart(1);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(textStart(0), plain);
    Shoot(&window, "alarms-window-chosen-row");
    // Chosen by the keyboard, and the other row no longer chosen.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(list->selectionModel()->isRowSelected(1));
    EXPECT_EQ(textStart(1), plain);
    EXPECT_EQ(textStart(0), plain);
}

TEST(AlarmsWindow, DeleteWithTheKeyboardThenUndoThenDeleteAgain)
{
    ListFixture f;
    QSignalSpy changed(f.window.get(), &AlarmsWindow::AlarmsChanged);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(Messages(ReadAlarmFile(f.file)),
              (std::vector<std::string>{"Third", "Past", "First"}));
    EXPECT_EQ(Column(f.List(), 1), QStringList({"First", "Third"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(f.window->UndoButton()->isEnabled());
    EXPECT_EQ(f.List()->currentIndex().row(), 1)
        << "the row after the removed one is current, so Delete can go on";

    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Messages(ReadAlarmFile(f.file)),
              (std::vector<std::string>{"Third", "Past", "First", "Second"}));
    EXPECT_EQ(Column(f.List(), 1), QStringList({"First", "Second", "Third"}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(f.window->UndoButton()->isEnabled()) << "only the last removal comes back";
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadAlarmFile(f.file).size(), 4u);

    // Two at once: the first and the last, chosen with the keyboard.
    f.Key(Qt::Key_Home);
    f.Key(Qt::Key_End, Qt::ShiftModifier);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(Messages(ReadAlarmFile(f.file)), (std::vector<std::string>{"Past"}));
    EXPECT_EQ(f.List()->model()->rowCount(), 0);
    EXPECT_TRUE(f.errors.messages.isEmpty());
}

// Puts three kinds of dead records in the file: a one-time alarm in the past, one whose time is
// not a number, and a recurring one without a weekday. Removing must drop these three and keep the
// order of the others; one undo returns all three.
TEST(AlarmsWindow, RemovePastAlarmsDropsOnlyWhatCanNeverRingAndUndoPutsItBack)
{
    ListFixture f;
    // Damaged and never-coming-round records beside the past one-time one.
    TAlarms damaged = MakeRecord(false, Start, {}, "Damaged", "");
    damaged.Time = std::numeric_limits<double>::quiet_NaN();
    AppendRecord(f.file, damaged);
    AppendRecord(f.file, MakeRecord(true, Start, {}, "No Day", "")); // recurring, no weekday
    // The two records were written behind the window's back, so it is told to read the file again
    // before the button is used.
    f.window->Refresh();

    f.window->RemovePastButton()->click();
    EXPECT_EQ(Messages(ReadAlarmFile(f.file)),
              (std::vector<std::string>{"Third", "First", "Second"}));
    EXPECT_EQ(Column(f.List(), 1), QStringList({"First", "Second", "Third"}));
    f.window->UndoButton()->click();
    EXPECT_EQ(ReadAlarmFile(f.file).size(), 6u);
}

// A list longer than a moment's reading: the window opens at once and the
// event loop runs on while the file is read; then every alarm is listed, in
// ringing order.
TEST(AlarmsWindow, ALongListOpensAtOnceAndIsReadOffTheEventLoop)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 6000; ++i) {
            // Later records sooner, every third one past.
            const int minutes = i % 3 == 0 ? -1 - i : 6000 - i;
            const RecordBytes b = EncodeRecord(
                MakeRecord(false, IncMilliSecond(Start, std::int64_t{minutes} * 60'000), {},
                           "Alarm " + std::to_string(i), ""));
            out.write(reinterpret_cast<const char*>(b.data()), RecordSize);
        }
    }
    AlarmSources sources = FileSources(file);
    AlarmsWindow window(sources, clock, errors);
    QSignalSpy listed(&window, &AlarmsWindow::Listed);
    window.show();
    EXPECT_TRUE(window.Reading());
    EXPECT_EQ(window.List()->model()->rowCount(), 0) << "shown before the file is read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Reading(); }, 10'000));
    EXPECT_EQ(listed.count(), 1);
    QStringList expected;
    for (const Occurrence& o : sources.Upcoming(Start))
        expected << QString::fromStdString(o.Message);
    ASSERT_EQ(expected.size(), 4000);
    EXPECT_EQ(Column(window.List(), 1), expected);
    EXPECT_TRUE(window.List()->selectionModel()->isRowSelected(0)) << "the first alarm is chosen";
    EXPECT_TRUE(errors.messages.isEmpty());
}

// The program and the file's watcher both tell the list of one change: it
// reads the sources once. Closed, the list lets its window go and opens
// again where it was.
TEST(AlarmsWindow, AChangeToldTwiceIsReadOnceAndAClosedListIsLetGo)
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    RecordingErrorBox errors;
    const std::string file = Path(dir.path() + "/Alarms.alm");
    AppendRecord(file, MakeRecord(false, IncHour(Start, 2), {}, "Later", ""));
    AlarmSources sources = FileSources(file);
    AlarmListWindows lists(sources, clock, errors);
    lists.ShowAlarms();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lists.Alarms()));
    QSignalSpy listed(lists.Alarms(), &AlarmsWindow::Listed);
    lists.RefreshShown();
    EXPECT_EQ(listed.count(), 0) << "nothing changed";
    AppendRecord(file, MakeRecord(false, IncHour(Start, 1), {}, "Sooner", ""));
    lists.RefreshShown();
    lists.RefreshShown();
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(Column(lists.Alarms()->List(), 1), QStringList({"Sooner", "Later"}));

    const QRect place = lists.Alarms()->geometry();
    lists.Alarms()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists.Alarms() == nullptr; }));
    lists.ShowAlarms();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lists.Alarms()));
    EXPECT_EQ(Column(lists.Alarms()->List(), 1), QStringList({"Sooner", "Later"}));
    EXPECT_EQ(lists.Alarms()->geometry().size(), place.size());
}

TEST(AlarmsWindow, AFileThatCannotBeReadIsNamedInTheErrorBox)
{
    ListFixture f;
    const QString file = QString::fromStdString(f.file);
    QFile::remove(file);
    // A folder of the same name makes the path exist and yet be unreadable as an alarm file, and
    // this does not depend on the rights of the user running the test.
    QDir().mkdir(file); // a folder where the file was
    f.Key(Qt::Key_Delete);
    ASSERT_FALSE(f.errors.messages.isEmpty());
    EXPECT_TRUE(f.errors.messages.first().contains(file))
        << f.errors.messages.first().toStdString();
    // Nothing was removed, so there must be nothing to undo.
    EXPECT_FALSE(f.window->UndoButton()->isEnabled());
}

// The user's configuration folder of a test's own, while the test runs.
struct ConfigHome
{
    // The old value is fetched while the members are set up, before the constructor's body
    // overwrites the variable. The destructor puts it back, so the tests after this one do not see
    // the temporary folder.
    QTemporaryDir dir;
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config"))); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", saved); }
};

TEST(AlarmsWindow, StartWithTheSessionSwitchesTheUsersAutostartEntryOnAndOff)
{
    // Must come before the list fixture: the window is then created with the variable already
    // changed and is destroyed before it is restored.
    ConfigHome config;
    ListFixture f;
    QCheckBox* box = f.window->StartWithSessionBox();
    // The ampersand marks the keyboard shortcut in the label and is removed to compare the visible
    // words.
    EXPECT_EQ(box->text().remove('&'), "Start With The Session");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled()) << "nothing beside the program to turn on";

    const QString shipped = config.dir.filePath("tindra-autostart.desktop");
    QFile entry(shipped);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tindra\nExec=/usr/lib/tindra/tindra\n");
    // Closing writes out the buffered text, so the entry is complete on disk before the window is
    // told of it.
    entry.close();
    f.window->SetShippedAutostartEntry(shipped);
    ASSERT_TRUE(box->isEnabled());

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    // The box is checked against the disk as well: switching on creates the entry in the user's
    // folder, and switching off removes it.
    EXPECT_TRUE(QFileInfo::exists(UserAutostartEntryPath()));
    Shoot(f.window.get(), "alarms-window-start-with-session");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));

    // Switched off in the desktop's own settings while the window was closed.
    QTest::mouseClick(box, Qt::LeftButton);
    f.window->hide();
    QFile user(UserAutostartEntryPath());
    ASSERT_TRUE(user.open(QIODevice::Append));
    // In a desktop entry Hidden=true means that it counts as deleted. The file is still there, so
    // the box must go by its contents, and it must read them again when the window is shown.
    user.write("Hidden=true\n");
    user.close();
    f.window->show();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(f.errors.messages.isEmpty());
}

// The alarm window with an alarm ringing, as in the ring tests.
struct RingingWindow : WindowFixture
{
    // The order is fixed: file and settings are written before FormCreate, so that start-up finds
    // them. The clock then moves ten seconds to the alarm's moment and the timer's handler is
    // called by hand, because moving a fixed clock fires no timer. The last 1.5 seconds leave it
    // at 9:00:11.500 with the alarm ringing.
    explicit RingingWindow(const QByteArray& settings = {})
    {
        MakeAlarmFile();
        if (!settings.isEmpty())
            WriteSettings(settings);
        AppendRecord(Path(AlarmPath()),
                     MakeRecord(false, IncMilliSecond(Start, 10'000), {}, "Tea", "/s/bell.wav"));
        alarm->FormCreate();
        clock.AdvanceMs(10'000);
        alarm->Timer1Timer();
        clock.AdvanceMs(1500);
    }
};

TEST(Snooze, TheWindowsControlEndsTheRingAndRingsTheSameAlarmLater)
{
    RingingWindow w("[Alarm]\nSnooze Minutes=1\n");
    ASSERT_TRUE(w.alarm->Ringing());
    EXPECT_TRUE(w.alarm->SnoozeButton()->isVisible());
    EXPECT_TRUE(
        QRect(QPoint(TAlarm::NarrowWidth, 0), QSize(TAlarm::WideWidth, TAlarm::ClientHeight))
            .contains(w.alarm->SnoozeButton()->geometry()))
        << "in the part only the wide window shows";
    // Forgets the calls that started the ring, so that "Stop" can only stem from the click below.
    w.player.calls.clear();

    QTest::mouseClick(w.alarm->SnoozeButton(), Qt::LeftButton);

    EXPECT_FALSE(w.alarm->Ringing());
    EXPECT_TRUE(w.player.calls.contains("Stop"));
    EXPECT_FALSE(w.alarm->isVisible());
    EXPECT_FALSE(w.alarm->SnoozeButton()->isVisible());
    const auto records = ReadAlarmFile(Path(w.AlarmPath()));
    // The alarm that rang stays in the file, and the snooze is added after it as a one-time record
    // with the same message and sound.
    ASSERT_EQ(records.size(), 2u);
    // The snooze counts from the click, not from the moment of the ring: 9:00:11.500 plus one
    // minute is 9:01:11.500. The notice below shows it without the milliseconds.
    const TDateTime again = EncodeDateTime(2026, 3, 10, 9, 1, 11, 500);
    EXPECT_EQ(records[1], MakeRecord(false, again, {}, "Tea", "/s/bell.wav"));
    EXPECT_EQ(w.alarm->NextDue(), again) << "re-armed for the snoozed alarm";
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    QStringList notices;
    for (TSmartMessage* m : w.alarm->AdvSmartMessageBox1().Showing())
        notices << m->Text();
    EXPECT_EQ(notices.last(), NoticeText("Alarm Snoozed", "9:01:11 AM"));

    // Without a ring a snooze returns nothing and writes nothing, so the file keeps its two
    // records.
    EXPECT_EQ(w.alarm->Snooze(), std::nullopt) << "nothing rings any more";
    EXPECT_EQ(ReadAlarmFile(Path(w.AlarmPath())).size(), 2u);
}

// The button's menu and the tray's Snooze offer other lengths beside the
// setting's; each snoozes the ringing alarm for as long as chosen.
TEST(Snooze, TheButtonsMenuAndTheTraysOfferEveryLength)
{
    struct Case
    {
        const char* where;
        const char* choice;
        int minutes;
    } cases[] = {
        {"button", "For 5 Minutes", 5},
        {"button", "For 3 Minutes, As Set", 3},
        {"tray", "For 60 Minutes", 60},
        {"tray", "For 3 Minutes, As Set", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ": " + c.choice);
        RingingWindow w("[Alarm]\nSnooze Minutes=3\n");
        ASSERT_TRUE(w.alarm->Ringing());
        const TDateTime now = w.clock.Now();
        QMenu* menu = nullptr;
        if (std::string(c.where) == "button") {
            emit w.alarm->SnoozeButton()->customContextMenuRequested(QPoint(4, 4));
            menu = w.alarm->SnoozeButton()->findChild<QMenu*>("SnoozeChoices");
        } else {
            emit w.alarm->TrayIcon1().PopupMenu1().aboutToShow();
            menu = w.alarm->TrayIcon1().Snooze1()->menu();
        }
        ASSERT_NE(menu, nullptr);
        QStringList offered;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            offered << a->text();
            if (a->text() == c.choice)
                chosen = a;
        }
        EXPECT_EQ(offered, QStringList({"For 3 Minutes, As Set", "For 5 Minutes", "For 10 Minutes",
                                        "For 15 Minutes", "For 30 Minutes", "For 60 Minutes"}));
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        EXPECT_FALSE(w.alarm->Ringing());
        const auto records = ReadAlarmFile(Path(w.AlarmPath()));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(ToMs(records[1].Time), ToMs(IncMilliSecond(now, c.minutes * 60'000)));
    }
}

// The minutes given with the request win over the setting, and the setting wins over the default
// of ten. A setting of 0 is raised to one minute, so that the alarm does not ring again at once.
TEST(Snooze, MinutesFromTheRequestTheSettingOrTheDefault)
{
    struct Case
    {
        QByteArray settings;
        std::optional<int> minutes;
        std::int64_t expectedMs;
    } cases[] = {
        {{}, std::nullopt, 10 * 60'000},
        {"[Alarm]\nSnooze Minutes=25\n", std::nullopt, 25 * 60'000},
        {"[Alarm]\nSnooze Minutes=25\n", 3, 3 * 60'000},
        {"[Alarm]\nSnooze Minutes=0\n", std::nullopt, 60'000},
    };
    for (const Case& c : cases) {
        RingingWindow w(c.settings);
        // Taken after the fixture has moved the clock, since the snooze is counted from this
        // moment.
        const TDateTime now = w.clock.Now();
        EXPECT_EQ(w.alarm->Snooze(c.minutes), IncMilliSecond(now, c.expectedMs))
            << c.settings.data();
    }
}

// The menu keeps its places whether an alarm rings or not: Snooze is always
// there, and only enabled while an alarm rings; Exit is last.
TEST(Snooze, TheTrayItemStaysInItsPlaceAndWorksOnlyWhileRinging)
{
    RingingWindow w;
    TTrayIcon& tray = w.alarm->TrayIcon1();
    QAction* item = tray.Snooze1();
    const auto places = [&] {
        QList<QAction*> shown;
        for (QAction* a : tray.PopupMenu1().actions())
            if (a->isVisible())
                shown << a;
        return shown;
    };
    const QList<QAction*> ringing = places();
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(ringing.last(), tray.Exit1());
    item->trigger();
    EXPECT_FALSE(w.alarm->Ringing());
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(item->isEnabled());
    emit tray.PopupMenu1().aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(places(), ringing) << "no item moved";
    EXPECT_EQ(ReadAlarmFile(Path(w.AlarmPath())).size(), 2u);
    const auto actions = tray.PopupMenu1().actions();
    EXPECT_EQ(actions.indexOf(tray.ShowAlarms1()), actions.indexOf(tray.SetAnAlarm1()) + 1);
    EXPECT_EQ(actions.indexOf(tray.Snooze1()), actions.indexOf(tray.ShowAlarms1()) + 1);
}

// Where the desktop's notification is gone and the window is out of reach, the
// tray's menu still ends the ring.
TEST(Snooze, TheTraysStopEndsTheRingAndWorksOnlyWhileRinging)
{
    RingingWindow w;
    QAction* item = w.alarm->TrayIcon1().Stop1();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_FALSE(w.alarm->Ringing());
    // In its place still, as Snooze is, so that no item of the menu moves.
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(w.alarm->TrayIcon1().Snooze1()->isEnabled());
    EXPECT_EQ(ReadAlarmFile(Path(w.AlarmPath())).size(), 1u) << "a stop snoozes nothing";
}

TEST(Snooze, TheSocketRequestIsAnsweredInOneLine)
{
    // A fresh key for each run keeps the test from reaching a running program or another test
    // through the same socket.
    const QString key =
        QDir::temp().filePath("tindra-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    SingleInstance program(key);
    ASSERT_TRUE(program.Claim());
    std::vector<std::optional<int>> asked;
    // The handler stands in for the alarm window: it notes what was asked and answers 7 with a
    // fixed moment and anything else as not ringing. The notes show later which requests got
    // through to it.
    program.SetSnoozeHandler([&](const SnoozeRequest& r) {
        asked.push_back(r.Minutes);
        return r.Minutes == 7 ? SnoozedReply(Start) : std::string(NotRingingReply);
    });
    // Sends one line and collects the answer up to its line end. Both ends live in this process,
    // so waiting is done in short slices with events handled in between; one long wait would keep
    // the program's side from answering. After five seconds it gives up and returns what it has,
    // and the comparison fails instead of hanging.
    const auto ask = [&](std::string_view line) {
        const ChannelSocket socket = ConnectToChannel(key.toStdString());
        EXPECT_TRUE(socket.Valid());
        socket.Send(line);
        std::string got;
        const QDeadlineTimer deadline(5000);
        while (got.find('\n') == std::string::npos && !deadline.hasExpired()) {
            if (socket.WaitReadable(20) && socket.Receive(got) == ChannelSocket::Received::Closed)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return got;
    };
    EXPECT_EQ(ask("snooze 7\n"), "snoozed 2026-03-10 09:00:00\n");
    EXPECT_EQ(ask("snooze\n"), "not-ringing\n");
    // Zero minutes is refused before the handler is asked, which is why the list of requests below
    // holds just two entries. A request without a number arrives there as no value.
    EXPECT_EQ(ask("snooze 0\n"), "bad-minutes\n");
    EXPECT_EQ(asked, (std::vector<std::optional<int>>{7, std::nullopt}));
}

TEST(ShowAlarms, TheTrayItemAndCtrlLFromTheAlarmWindowOpenTheList)
{
    ShownWindow w;
    QTest::keyClick(w.alarm.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(w.alarm->AlarmsList(), nullptr);
    EXPECT_TRUE(w.alarm->AlarmsList()->isVisible());
    // The list is closed in between, so that its being visible at the end is the work of the tray
    // item and not of the shortcut.
    w.alarm->AlarmsList()->close();
    w.alarm->TrayIcon1().ShowAlarms1()->trigger();
    EXPECT_TRUE(w.alarm->AlarmsList()->isVisible());
}

TEST(ShowAlarms, ARemovedAlarmIsDisarmedAtOnceWhileTheWindowIsHidden)
{
    // This fixture does not show the alarm window, so arming has to work without it. Start-up arms
    // for "Soon", the earlier of the two.
    WindowFixture w;
    w.MakeAlarmFile();
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 1), {}, "Soon", ""));
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 2), {}, "Later", ""));
    w.alarm->FormCreate();
    EXPECT_EQ(w.alarm->NextDue(), IncHour(Start, 1));
    w.alarm->ShowAlarms1Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.alarm->AlarmsList()));
    // The first row is chosen when the list opens, so Delete removes "Soon". The alarm window must
    // follow at once, without the file being announced to it.
    QTest::keyClick(w.alarm->AlarmsList()->List(), Qt::Key_Delete);
    EXPECT_EQ(w.alarm->NextDue(), IncHour(Start, 2));
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Later");
}

TEST(ShowAlarms, AnOpenListFollowsChangesFromAnotherProgram)
{
    WindowFixture w;
    w.MakeAlarmFile();
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 2), {}, "Later", ""));
    w.alarm->FormCreate();
    w.alarm->ShowAlarms1Click();
    ASSERT_EQ(w.alarm->AlarmsList()->List()->model()->rowCount(), 1);
    // The companion adds an alarm and asks the program to read the file again.
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 1), {}, "Sooner", ""));
    w.alarm->AlarmFileChanged();
    EXPECT_EQ(Column(w.alarm->AlarmsList()->List(), 1), QStringList({"Sooner", "Later"}));
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Sooner") << "armed for it, the alarm window hidden";
}

// Without anyone asking: the list watches the file, whoever writes it, and
// shows what a snooze has just added.
TEST(ShowAlarms, AnOpenListFollowsTheFileByItself)
{
    WindowFixture w;
    w.MakeAlarmFile();
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 2), {}, "Later", ""));
    w.alarm->FormCreate();
    w.alarm->ShowAlarms1Click();
    ASSERT_EQ(w.alarm->AlarmsList()->List()->model()->rowCount(), 1);
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 1), {}, "Sooner", ""));
    QTRY_COMPARE_WITH_TIMEOUT(Column(w.alarm->AlarmsList()->List(), 1),
                              QStringList({"Sooner", "Later"}), 10'000);
    // A rewrite replaces the file: the new one is followed too.
    RemoveRecords(Path(w.AlarmPath()), {1});
    QTRY_COMPARE_WITH_TIMEOUT(Column(w.alarm->AlarmsList()->List(), 1), QStringList({"Later"}),
                              10'000);
    AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, 3), {}, "Last", ""));
    QTRY_COMPARE_WITH_TIMEOUT(Column(w.alarm->AlarmsList()->List(), 1),
                              QStringList({"Later", "Last"}), 10'000);
}

TEST(MissedAlarms, ListedAtStartUpFromTheMarkToNow)
{
    WindowFixture w;
    w.MakeAlarmFile();
    const std::string alarms = Path(w.AlarmPath());
    AppendRecord(alarms, MakeRecord(false, IncHour(Start, -2), {}, "Dentist", ""));
    AppendRecord(alarms, MakeRecord(false, IncHour(Start, -30), {}, "Handled before", ""));
    AppendRecord(alarms, MakeRecord(true, EncodeDateTime(2020, 1, 1, 7, 30),
                                    {true, true, true, true, true, true, true}, "Wake up", ""));
    AppendRecord(alarms, MakeRecord(false, IncHour(Start, 2), {}, "Still to come", ""));
    const std::string mark = Path(w.DataFolder() + HandledMarkFileName);
    // The mark has to be in place before FormCreate, which reads it and then moves it on to the
    // present.
    ASSERT_TRUE(WriteHandledMark(mark, IncHour(Start, -26))); // Monday 7:00

    w.alarm->FormCreate();
    MissedAlarmsWindow* missed = w.alarm->MissedAlarms();
    ASSERT_NE(missed, nullptr);
    EXPECT_TRUE(missed->isVisible());
    EXPECT_EQ(missed->windowTitle(), "Missed Alarms");
    // The span runs from Monday 7:00 to Tuesday 9:00. The daily alarm falls into it twice, on
    // Monday and on Tuesday at 7:30, with "Dentist" between them on Tuesday at 7:00. "Handled
    // before" was due on Monday at 3:00, before the mark, and is left out.
    EXPECT_EQ(Column(missed->List(), 1), QStringList({"Wake up", "Dentist", "Wake up"}));
    EXPECT_EQ(Column(missed->List(), 0).first(), MomentText(EncodeDateTime(2026, 3, 9, 7, 30)));
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Still to come") << "nothing rings for them";
    EXPECT_EQ(ReadHandledMark(mark), Start) << "the start-up scan moves the mark on";
    Shoot(missed, "missed-alarms-window");
}

TEST(MissedAlarms, NoWindowOnTheFirstStartOrWhenNothingWasMissed)
{
    // The same past alarm is tried twice. Without a mark there is no span to search, as on a first
    // start; with a mark one hour back, the alarm of two hours ago was already dealt with.
    for (const bool marked : {false, true}) {
        WindowFixture w;
        w.MakeAlarmFile();
        AppendRecord(Path(w.AlarmPath()), MakeRecord(false, IncHour(Start, -2), {}, "Old", ""));
        if (marked)
            WriteHandledMark(Path(w.DataFolder() + HandledMarkFileName), IncHour(Start, -1));
        w.alarm->FormCreate();
        EXPECT_EQ(w.alarm->MissedAlarms(), nullptr) << marked;
    }
}

TEST(MissedAlarms, TheMarkIsWrittenWhenAnAlarmRingsAndAtExit)
{
    RingingWindow w;
    const std::string mark = Path(w.DataFolder() + HandledMarkFileName);
    // The mark holds the moment of the ring, 9:00:10, although the fixture has since moved the
    // clock on by 1.5 seconds.
    EXPECT_EQ(ReadHandledMark(mark), IncMilliSecond(Start, 10'000)) << "at the ring";
    w.clock.AdvanceMs(60'000);
    // Closing must write the mark again. Otherwise the next start would search the past minute
    // once more.
    w.alarm->FormClose();
    EXPECT_EQ(ReadHandledMark(mark), w.clock.Now()) << "at exit";
}

// A row changed through the alarm window, switched off and on with its check
// box, and its next weekly occurrence skipped.

// The program with three alarms: one at 1:00 PM today, one on weekdays at
// 7:30 AM, one tonight; "Tindra Alarms" shown.
struct ListedProgram : WindowFixture
{
    DayMask weekdays{false, true, true, true, true, true, false};
    ListedProgram()
    {
        MakeAlarmFile();
        AppendRecord(Path(AlarmPath()),
                     MakeRecord(false, EncodeDateTime(2026, 3, 10, 13, 0), {}, "Lunch", ""));
        AppendRecord(Path(AlarmPath()), MakeRecord(true, EncodeDateTime(2026, 3, 2, 7, 30),
                                                   weekdays, "Work", "/s/gong.mp3"));
        AppendRecord(Path(AlarmPath()),
                     MakeRecord(false, EncodeDateTime(2026, 3, 10, 22, 0), {}, "Night", ""));
        alarm->FormCreate();
        alarm->ShowAlarms1Click();
        EXPECT_TRUE(QTest::qWaitForWindowActive(List()));
    }
    AlarmsWindow* List() const { return alarm->AlarmsList(); }
    std::unique_ptr<RowItem> Row(const std::string& message) const
    {
        const auto& shown = List()->Shown();
        for (std::size_t row = 0; row < shown.size(); ++row)
            if (shown[row].Message == message)
                return TopLevelItem(List()->List(), static_cast<int>(row));
        return nullptr;
    }
    void Choose(const std::string& message) const
    {
        auto item = Row(message);
        ASSERT_NE(item, nullptr) << message;
        List()->List()->setCurrentIndex(item->model->index(item->row, 0));
    }
    // Change… on the row by its key: the alarm window opens with its values.
    void ChangeByEnter(const std::string& message) const
    {
        Choose(message);
        QTest::keyClick(List()->List(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(alarm.get()));
    }
    std::vector<TAlarms> Records() const { return ReadAlarmFile(Path(AlarmPath())); }
    std::vector<TAlarms> OffRecords() const
    {
        return ReadAlarmFile(Path(DataFolder()) + OffFileName);
    }
    QStringList Notices() const
    {
        QStringList notices;
        for (TSmartMessage* m : alarm->AdvSmartMessageBox1().Showing())
            notices << m->Text();
        return notices;
    }
};

TEST(ChangeAlarm, EnterOpensTheWindowWithTheAlarmsValuesAndOkReplacesItInItsPlace)
{
    ListedProgram p;
    ASSERT_NO_FATAL_FAILURE(p.ChangeByEnter("Lunch"));
    const AlarmControls& c = p.alarm->Controls();
    EXPECT_EQ(c.AdvSmoothSpinner1->selectedValue(0), 1);
    EXPECT_EQ(c.AdvSmoothSpinner1->selectedValue(1), 0);
    EXPECT_TRUE(c.PmSelected());
    EXPECT_FALSE(c.IntervalModeSelected());
    EXPECT_TRUE(c.DateChosen);
    EXPECT_EQ(c.AdvDateTimePicker1->date(), QDate(2026, 3, 10));
    EXPECT_EQ(c.CurvyEdit1->text(), "Lunch");
    EXPECT_EQ(p.alarm->SelectedSound(), p.alarm->DefaultSound());

    // The wrong 1:30 PM made right: 2:30 PM.
    c.AdvSmoothSpinner1->setSelectedValue(0, 2);
    c.AdvSmoothSpinner1->setSelectedValue(1, 30);
    const std::vector<TAlarms> before = p.Records();
    p.alarm->ButtonOKClick();
    const std::vector<TAlarms> after = p.Records();
    ASSERT_EQ(after.size(), before.size()) << "replaced, not added";
    EXPECT_EQ(after[0], MakeRecord(false, EncodeDateTime(2026, 3, 10, 14, 30), {}, "Lunch",
                                   Path(p.alarm->DefaultSound())));
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(p.Notices().last(),
              NoticeText("Alarm Set For",
                         c.AdvDateTimePicker1->dateText(QDate(2026, 3, 10)) + " at 2:30:00 PM"))
        << "the notice the window gives such a request";
    EXPECT_EQ(p.alarm->NextDue(), EncodeDateTime(2026, 3, 10, 14, 30)) << "not at 1:00 PM";
    EXPECT_EQ(p.alarm->NextAlarm().Message, "Lunch");
}

TEST(ChangeAlarm, AnAlarmRemovedByAnotherProgramWhileItIsChangedIsSetAnewNotLost)
{
    ListedProgram p;
    ASSERT_NO_FATAL_FAILURE(p.ChangeByEnter("Lunch"));
    const AlarmControls& c = p.alarm->Controls();
    c.AdvSmoothSpinner1->setSelectedValue(0, 2);
    c.AdvSmoothSpinner1->setSelectedValue(1, 30);
    // The companion removes it meanwhile: Work and Night move up a place.
    RemoveRecords(Path(p.AlarmPath()), {0});
    const std::vector<TAlarms> before = p.Records();
    p.alarm->ButtonOKClick();
    const std::vector<TAlarms> after = p.Records();
    ASSERT_EQ(after.size(), before.size() + 1) << "added, no other alarm replaced";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after.back(), MakeRecord(false, EncodeDateTime(2026, 3, 10, 14, 30), {}, "Lunch",
                                       Path(p.alarm->DefaultSound())));
}

TEST(ChangeAlarm, AWeeklyAlarmComesWithItsDaysAndRepeatAndCancelChangesNothing)
{
    ListedProgram p;
    p.Choose("Work");
    p.List()->ChangeButton()->click();
    const AlarmControls& c = p.alarm->Controls();
    EXPECT_EQ(c.AdvSmoothSpinner1->selectedValue(0), 7);
    EXPECT_EQ(c.AdvSmoothSpinner1->selectedValue(1), 30);
    EXPECT_FALSE(c.PmSelected());
    EXPECT_TRUE(c.RecurringSelected());
    EXPECT_EQ(c.WeekdayTicks(), p.weekdays);
    EXPECT_EQ(p.alarm->SelectedSound(), "/s/gong.mp3");
    Shoot(p.alarm.get(), "alarm-window-changing-an-alarm");
    const std::vector<TAlarms> before = p.Records();
    p.alarm->BtnCancelClick();
    EXPECT_EQ(p.Records(), before);

    // The next new alarm is added, not put in Work's place.
    p.alarm->SetAnAlarm1Click();
    c.AdvSmoothSpinner1->setSelectedValue(1, 5);
    p.alarm->ButtonOKClick();
    const std::vector<TAlarms> after = p.Records();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

TEST(SwitchAlarm, AnAlarmSwitchedOffStaysListedGreyAndRingsNotUntilSwitchedOn)
{
    ListedProgram p;
    EXPECT_EQ(p.alarm->NextAlarm().Message, "Lunch");
    p.Row("Lunch")->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Records().size() == 2; }, 5000));
    EXPECT_EQ(p.OffRecords().size(), 1u);
    EXPECT_EQ(p.alarm->NextAlarm().Message, "Night") << "the weekly one is tomorrow";
    auto off = p.Row("Lunch");
    ASSERT_NE(off, nullptr) << "still listed";
    EXPECT_EQ(off->checkState(0), Qt::Unchecked);
    EXPECT_EQ(off->text(3), "Off");
    EXPECT_NE(off->foreground(1).color(), p.Row("Night")->foreground(1).color());
    // Nothing of it falls due, so nothing of it can be missed either.
    for (const Occurrence& o : p.alarm->Sources().Between(Start, IncHour(Start, 24)))
        EXPECT_NE(o.Message, "Lunch");

    p.Row("Lunch")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Records().size() == 3; }, 5000));
    EXPECT_TRUE(p.OffRecords().empty());
    EXPECT_EQ(p.alarm->NextAlarm().Message, "Lunch");
    EXPECT_EQ(p.alarm->NextDue(), EncodeDateTime(2026, 3, 10, 13, 0));
}

TEST(SkipAlarm, SkipNextPassesOverTheNextOccurrenceAndDontSkipUndoesIt)
{
    ListedProgram p;
    p.Row("Lunch")->setCheckState(0, Qt::Unchecked);
    p.Row("Night")->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Records().size() == 1; }, 5000));
    EXPECT_EQ(p.alarm->NextDue(), EncodeDateTime(2026, 3, 11, 7, 30));

    p.Choose("Work");
    ASSERT_TRUE(p.List()->SkipButton()->isEnabled());
    EXPECT_EQ(p.List()->SkipButton()->text(), "S&kip Next");
    p.List()->SkipButton()->click();
    EXPECT_EQ(p.alarm->NextDue(), EncodeDateTime(2026, 3, 12, 7, 30));
    EXPECT_TRUE(p.Row("Work")->text(0).endsWith("7:30:00 AM (skips 11.03.2026 7:30:00 AM)"))
        << p.Row("Work")->text(0).toStdString();
    p.Choose("Work");
    EXPECT_EQ(p.List()->SkipButton()->text(), "Don't S&kip");
    Shoot(p.List(), "alarms-window-off-and-skipped");

    // The clock at the skipped moment: the scheduler rings nothing then.
    EXPECT_TRUE(p.alarm->Sources().Between(Start, EncodeDateTime(2026, 3, 11, 8, 0)).empty());

    p.List()->SkipButton()->click();
    EXPECT_EQ(p.alarm->NextDue(), EncodeDateTime(2026, 3, 11, 7, 30));
    EXPECT_FALSE(p.Row("Work")->text(0).contains("skips"));
    // A one-time alarm, and one that is off, have nothing to skip.
    p.Choose("Lunch");
    EXPECT_FALSE(p.List()->SkipButton()->isEnabled());
}

} // namespace
} // namespace tindra::test
