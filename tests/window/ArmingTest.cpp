// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing but the user disarms an alarm: a sound that cannot be played, a
// failed append, a preview, a ring that ends, each leaves the next alarm armed.

#include "AlarmList.h"
#include "NextAlarm.h"
#include "WindowSupport.h"

namespace tindra::test {
namespace {

struct ArmingWindow : WindowFixture
{
    const AlarmControls& c;

    ArmingWindow() : c(alarm->Controls()) { MakeAlarmFile(); }

    QString MakeSound(const QString& name) const
    {
        const QString path = documents.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    TDateTime In(std::int64_t ms) const { return IncMilliSecond(clock.Now(), ms); }
    void Add(TDateTime due, const std::string& message, const QString& sound) const
    {
        AppendRecord(QFile::encodeName(AlarmPath()).toStdString(),
                     MakeRecord(false, due, {}, message, sound.toStdString()));
    }
    QStringList Notices(const QString& title) const
    {
        QStringList texts;
        for (TSmartMessage* m : alarm->AdvSmartMessageBox1().Showing())
            if (m->Text().contains(title))
                texts << m->Text();
        return texts;
    }
};

const QString Unplayable = QStringLiteral("Alarm Sound Cannot Be Played");

// Each scan that meets the next alarm's sound unplayable still arms it; the
// ring then has the default sound to stand in.
struct UnplayableCase
{
    const char* name;
    bool madeBefore; // the window was made before the alarm was written
    void (*scan)(ArmingWindow& w);
};

void PrintTo(const UnplayableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnplayableSound : public ::testing::TestWithParam<UnplayableCase>
{
};

TEST_P(UnplayableSound, StillArmsNamesTheAlarmOnceAndRingsWithTheDefaultSound)
{
    ArmingWindow w;
    const QString broken = w.MakeSound("broken.wav");
    w.player.failOpen = true;
    // Beyond the first horizon, so that the scan each case names is the one that arms it.
    const TDateTime due = w.In(AlarmHorizonMs + 20'000);
    if (GetParam().madeBefore)
        w.alarm->FormCreate();
    w.Add(due, "Tea", broken);
    w.clock.AdvanceMs(AlarmHorizonMs);
    GetParam().scan(w);

    EXPECT_TRUE(w.errors.messages.isEmpty()) << w.errors.messages.join("\n").toStdString();
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.alarm->NextDue(), due);
    EXPECT_EQ(w.alarm->Timer1().Interval(), 20'000);
    EXPECT_EQ(w.player.fileName, w.DefaultAlarmPath()) << "the default sound stands in";
    EXPECT_NE(w.alarm->SelectedSound(), broken) << "an alarm set now would not carry it";
    const QStringList told = w.Notices(Unplayable);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("broken.wav")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("Tea")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("Your alarms are still set")) << told[0].toStdString();

    w.alarm->BtnCancelClick(); // a scan more: said once is enough
    EXPECT_EQ(w.Notices(Unplayable).size(), 1);

    w.player.calls.clear();
    w.clock.AdvanceMs(20'000);
    w.alarm->Timer1Timer();
    EXPECT_EQ(w.player.calls, QStringList({"Insistent", "Play"}));
    EXPECT_EQ(w.player.fallback, w.DefaultAlarmPath());
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm - Tea");
}

INSTANTIATE_TEST_SUITE_P(
    Scans, UnplayableSound,
    ::testing::Values(
        UnplayableCase{"StartUp", false, [](ArmingWindow& w) { w.alarm->FormCreate(); }},
        UnplayableCase{"Ok", true,
                       [](ArmingWindow& w) {
                           w.alarm->SetAnAlarm1Click();
                           w.c.AdvSmoothSpinner1->setSelectedValue(0, 2);
                           w.alarm->ButtonOKClick();
                       }},
        UnplayableCase{"Cancel", true, [](ArmingWindow& w) { w.alarm->BtnCancelClick(); }},
        UnplayableCase{"Horizon", true, [](ArmingWindow& w) { w.alarm->Timer1Timer(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A change to the alarm file is taken up at once only while the window is out
// of sight with an alarm armed: a ring or the user's own entry is left alone.
struct RescanCase
{
    const char* name;
    void (*before)(ArmingWindow& w);
    bool rescans;
};

void PrintTo(const RescanCase& c, std::ostream* os)
{
    *os << c.name;
}

class RescanIfIdle : public ::testing::TestWithParam<RescanCase>
{
};

TEST_P(RescanIfIdle, TakesUpTheNewAlarmUnlessDisarmed)
{
    ArmingWindow w;
    w.alarm->FormCreate();
    GetParam().before(w);
    const TDateTime armedFor = w.alarm->NextDue();
    const TDateTime due = w.In(20'000);
    w.Add(due, "Tea", w.MakeSound("tea.wav"));

    w.alarm->RescanIfIdle();

    EXPECT_EQ(w.alarm->NextDue(), GetParam().rescans ? due : armedFor);
    EXPECT_EQ(w.alarm->Timer1().Interval() == 20'000, GetParam().rescans);
}

INSTANTIATE_TEST_SUITE_P(
    Window, RescanIfIdle,
    ::testing::Values(
        RescanCase{"HiddenAndArmed", [](ArmingWindow&) {}, true},
        // The window open (and perhaps forgotten) keeps no alarm from being armed.
        RescanCase{"Shown", [](ArmingWindow& w) { w.alarm->ShowAlarmWindow(); }, true},
        RescanCase{"Disarmed", [](ArmingWindow& w) { w.alarm->Timer2Timer(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's clock answers the interval's end too: the zone the machine runs
// in, here one whose clocks jump forward on the day, does not move the record.
TEST(Arming, IntervalRecordLandsAtTheWindowsClockPlusTheInterval)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1); // 02:00 -> 03:00 on 2026-03-29
    ::tzset();
    ArmingWindow w;
    w.clock.Set(EncodeDateTime(2026, 3, 29, 1, 30, 0));
    w.alarm->FormCreate();
    w.alarm->SetAnAlarm1Click();
    w.c.AdvSmoothSpinner1->setSelectedValue(0, 2);
    w.alarm->ButtonOKClick();
    const std::vector<TAlarms> records =
        ReadAlarmFile(QFile::encodeName(w.AlarmPath()).toStdString());
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(DecodeDateTime(records[0].Time),
              DecodeDateTime(EncodeDateTime(2026, 3, 29, 3, 30, 0)));
    EXPECT_EQ(w.alarm->Timer1().Interval(), 2 * MSecsPerHour);
}

// An interval request arms the timer before it writes the record: when the
// write fails, that arming still rings, although the last scan found nothing.
TEST(Arming, IntervalArmedByARequestWhoseAppendFailedStillRings)
{
    ArmingWindow w;
    w.alarm->FormCreate();
    ASSERT_EQ(w.alarm->Timer1().Interval(), AlarmHorizonMs);
    ASSERT_TRUE(QFile::remove(w.AlarmPath()));
    ASSERT_TRUE(QDir().mkdir(w.AlarmPath())); // no file can be written there

    w.alarm->SetAnAlarm1Click();
    w.c.AdvSmoothSpinner1->setSelectedValue(2, 30);
    EXPECT_THROW(w.alarm->ButtonOKClick(), EInOutError);
    ASSERT_TRUE(w.alarm->Timer1().Enabled());
    ASSERT_EQ(w.alarm->Timer1().Interval(), 30'000);

    w.player.calls.clear();
    w.clock.AdvanceMs(30'000);
    EXPECT_NO_THROW(w.alarm->Timer1Timer());
    EXPECT_TRUE(w.alarm->Timer2().isActive()) << "it rings";
    EXPECT_EQ(w.player.calls, QStringList({"Insistent", "Play"}));
}

// The horizon comes while the user chooses a sound in the open window: the
// next alarm is armed, the user's sound stays; the ring brings the alarm's own.
TEST(Arming, HorizonRescanInTheOpenWindowKeepsTheSoundBeingChosen)
{
    ArmingWindow w;
    const QString bell = w.MakeSound("bell.wav");
    const TDateTime due = w.In(AlarmHorizonMs + 60'000);
    w.Add(due, "Tea", bell);
    w.alarm->FormCreate();
    ASSERT_EQ(w.alarm->Timer1().Interval(), AlarmHorizonMs);

    w.alarm->SetAnAlarm1Click();
    const QString chosen = w.MakeSound("chosen.wav");
    w.fileDialog.next.push_back(chosen);
    w.alarm->AeroLabel1Click();
    ASSERT_EQ(w.alarm->SelectedSound(), chosen);

    w.clock.AdvanceMs(AlarmHorizonMs);
    w.alarm->Timer1Timer();
    EXPECT_EQ(w.alarm->SelectedSound(), chosen);
    EXPECT_EQ(w.player.fileName, chosen);
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.alarm->Timer1().Interval(), 60'000);

    w.clock.AdvanceMs(60'000);
    w.alarm->Timer1Timer();
    EXPECT_EQ(w.player.opened, bell) << "the ring plays the alarm's own sound";
}

// Trying a sound and stopping it with the small stop button is no ring ending:
// the armed alarm stays armed.
TEST(Arming, StoppingAPreviewKeepsTheAlarmArmed)
{
    ArmingWindow w;
    w.Add(w.In(60'000), "Tea", "");
    w.alarm->FormCreate();
    w.alarm->SetAnAlarm1Click();
    w.alarm->ExpandClick();
    for (TAdvGlassButton* play : {w.c.AdvGlassButtonPlay, w.c.AdvGlassButton1}) {
        w.player.calls.clear();
        QTest::mouseClick(play, Qt::LeftButton);
        QTest::mouseClick(w.c.AdvGlassButtonStop, Qt::LeftButton);
        EXPECT_EQ(w.player.calls.mid(0, 2), QStringList({"Play", "Stop"}));
        EXPECT_TRUE(w.alarm->Timer1().Enabled());
        EXPECT_EQ(w.alarm->Timer1().Interval(), 60'000);
    }
}

// However a ring ends, the alarm after it is armed, with the window left open.
class RingEnd : public ::testing::TestWithParam<const char*>
{
};

TEST_P(RingEnd, ArmsTheNextAlarm)
{
    ArmingWindow w;
    w.Add(w.In(10'000), "Tea", "");
    w.Add(w.In(60'000), "Later", "");
    w.alarm->FormCreate();
    w.clock.AdvanceMs(10'000);
    w.alarm->Timer1Timer();
    w.alarm->Timer2Timer();
    ASSERT_FALSE(w.alarm->Timer1().Enabled());
    w.clock.AdvanceMs(5'000);

    const QString button = GetParam();
    QTest::mouseClick(button == "PlayStop" ? w.c.AdvGlassButton1 : w.c.AdvGlassButtonStop,
                      Qt::LeftButton);
    EXPECT_FALSE(w.alarm->Timer2().isActive());
    EXPECT_TRUE(w.alarm->isVisible());
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.alarm->Timer1().Interval(), 45'000);
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Later");
}

INSTANTIATE_TEST_SUITE_P(Buttons, RingEnd, ::testing::Values("PlayStop", "SmallStop"));

} // namespace
} // namespace tindra::test
