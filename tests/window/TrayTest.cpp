// The tray icon and menu: the balloon's countdown, opening the window idle,
// Exit; and the tips dialog itself.

#include "AlarmFile.h"
#include "Fixtures.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct BalloonCase
{
    const char* name;
    std::int64_t aheadMs; // from now to the alarm
    const char* message;
    const char* text;
};

void PrintTo(const BalloonCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayBalloon : public ::testing::TestWithParam<BalloonCase>
{
};

TEST_P(TrayBalloon, ClickShowsTheTimeLeftUntilTheNextAlarm)
{
    const BalloonCase& c = GetParam();
    WindowFixture f;
    f.MakeAlarmFile();
    AppendRecord(QFile::encodeName(f.AlarmPath()).toStdString(),
                 MakeRecord(false, IncMilliSecond(f.clock.Now(), c.aheadMs), {}, c.message, ""));
    f.alarm->FormCreate();

    emit f.alarm->TrayIcon1().Icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(f.alarm->TrayIcon1().BalloonText(), QString::fromUtf8(c.text));
    EXPECT_FALSE(f.alarm->isVisible());
}

constexpr std::int64_t H = 3'600'000;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TrayBalloon,
    ::testing::Values(BalloonCase{"DaysToSeconds", 26 * H + 184'400, "Dentist",
                                  "1 Days 2 Hours 3 Minutes 4 Seconds until Dentist"},
                      BalloonCase{"ExactlyTwoHours", 2 * H, "", "2 Hours Remaining"},
                      BalloonCase{"DaysAndSeconds", 48 * H + 59'000, "",
                                  "2 Days 59 Seconds Remaining"},
                      BalloonCase{"UnderASecond", 400, "Wake up", "until Wake up"},
                      BalloonCase{"EightDays", 192 * H, "x",
                                  "No alarms set for this week. Right Click to Set Alarm"}),
    [](const auto& info) { return std::string(info.param.name); });

class TrayOpen : public ::testing::TestWithParam<int>
{
};

TEST_P(TrayOpen, DoubleClickMiddleClickAndMenuOpenTheWindowIdle)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    f.alarm->setWindowTitle("Dentist");
    ASSERT_FALSE(f.alarm->isVisible());
    switch (GetParam()) {
    case 0:
        emit f.alarm->TrayIcon1().Icon().activated(QSystemTrayIcon::DoubleClick);
        break;
    case 1:
        emit f.alarm->TrayIcon1().Icon().activated(QSystemTrayIcon::MiddleClick);
        break;
    case 2:
        f.alarm->TrayIcon1().SetAnAlarm1()->trigger();
        break;
    }
    EXPECT_TRUE(f.alarm->isVisible());
    EXPECT_EQ(f.alarm->windowTitle(), "Alarm");
}

INSTANTIATE_TEST_SUITE_P(Ways, TrayOpen, ::testing::Values(0, 1, 2));

TEST(TrayMenu, SetAnAlarmBoldDefaultSeparatorExitAndTooltip)
{
    WindowFixture f;
    TTrayIcon& tray = f.alarm->TrayIcon1();
    const QList<QAction*> items = tray.PopupMenu1().actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), "Set An Alarm");
    EXPECT_EQ(tray.PopupMenu1().defaultAction(), items[0]);
    EXPECT_EQ(items[1]->text(), "Show Alarms");
    EXPECT_EQ(items[2]->text(), "Snooze");
    EXPECT_FALSE(items[2]->isVisible()) << "only while an alarm rings";
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), "Exit");
    EXPECT_EQ(tray.Icon().toolTip(), "Create An Alarm");
    EXPECT_EQ(tray.Icon().contextMenu(), &tray.PopupMenu1());
    const QImage icon = tray.Icon().icon().pixmap(16, 16).toImage();
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    tray.Icon().icon().pixmap(64, 64).save(qEnvironmentVariable("TINDRA_ARTEFACTS") +
                                           "/tray-icon.png");
}

TEST(TrayMenu, AStatusNotifierTrayGetsTheTimeLeftInItsMenu)
{
    TTrayIcon tray(QIcon(), TrayKind::StatusNotifier);
    const QList<QAction*> items = tray.PopupMenu1().actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0], tray.SetAnAlarm1());
    EXPECT_EQ(items[1], tray.ShowAlarms1());
    EXPECT_EQ(items[2], tray.Snooze1());
    EXPECT_EQ(items[3], tray.TimeLeft());
    int clicks = 0;
    QObject::connect(&tray, &TTrayIcon::Click, [&] { ++clicks; });
    tray.TimeLeft()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TTrayIcon(QIcon()).TimeLeft(), nullptr);
}

TEST(TrayMenu, ExitHidesShowsTheNoticeWaitsThenClosesWritingSettings)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    f.alarm->SetAnAlarm1Click();
    // The wait is where the notice must already stand, over the hidden window.
    QStringList duringWait;
    f.onSleep = [&] {
        duringWait << (f.alarm->isVisible() ? "shown" : "hidden");
        for (TSmartMessage* m : f.alarm->AdvSmartMessageBox1().Showing())
            duringWait << m->Text();
        duringWait << (QFile::exists(f.SettingsPath()) ? "written" : "not written");
    };

    f.alarm->TrayIcon1().Exit1()->trigger();
    EXPECT_EQ(duringWait,
              QStringList(
                  {"hidden", NoticeText("Exiting Program", "Alarms are disabled"), "not written"}));
    EXPECT_EQ(f.events, QStringList({"sleep 2000", "terminate"}));
    EXPECT_TRUE(f.ReadSettings().startsWith("[Alarm]"));
}

TEST(TipsDialog, OkGivesOneClosingGivesOtherAndEscapeClosesNothing)
{
    TAdvSmoothMessageDialog dialog;
    dialog.SetText("Tindra lives on the System Tray (next to the time).");
    QTimer::singleShot(0, &dialog, [&] {
        const QImage look = dialog.grab().toImage();
        look.save(qEnvironmentVariable("TINDRA_ARTEFACTS") + "/tips-dialog.png");
        // Light-blue gradient inside a sky-blue border, the clock picture at 5, 5.
        EXPECT_EQ(look.pixelColor(look.width() / 2, 1), QColor(135, 206, 235));
        const QColor top = look.pixelColor(look.width() - 20, 4);
        const QColor bottom = look.pixelColor(look.width() - 20, look.height() - 4);
        EXPECT_NEAR(top.blue(), 243, 2);
        EXPECT_NEAR(bottom.blue(), 240, 2);
        EXPECT_LT(bottom.red(), top.red());
        EXPECT_NE(look.pixelColor(21, 21), top) << "no picture in the caption area";
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Button()->click();
    });
    EXPECT_EQ(dialog.exec(), TAdvSmoothMessageDialog::OkResult);

    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    EXPECT_NE(dialog.exec(), TAdvSmoothMessageDialog::OkResult);
    EXPECT_EQ(dialog.windowTitle(), "Tindra");
    EXPECT_EQ(dialog.Button()->text(), "Ok");
}

} // namespace
} // namespace tindra::test
