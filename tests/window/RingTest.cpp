// SPDX-License-Identifier: GPL-3.0-or-later
// An alarm ringing, and the ways the user stops it.

#include "NextAlarm.h"
#include "WindowSupport.h"

namespace tindra::test {
namespace {

// Plays through an alarm that rings and is then stopped, cancelled or replaced. ArmedWindow writes
// an alarm file, lets FormCreate read it and arm Timer1, and stays hidden; Ring then moves the
// fixture's clock to the due time and calls the Timer1 handler by hand. Timer2 repeats the sound,
// and its first tick turns Timer1 off, so tests that must prove re-arming run that tick before
// they click. What happened is read from the fake player's calls, the button symbol, the caption
// and Timer1's interval.
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0);

// A window whose alarm file holds one alarm ten seconds ahead, carrying a
// message and a sound file that exists; made, armed, and left hidden.
struct ArmedWindow : WindowFixture
{
    // Refers into the window owned by the base class, which is built before this member and
    // outlives it.
    const AlarmControls& c;
    QString sound;

    explicit ArmedWindow(const std::string& message = "Tea is ready") : c(alarm->Controls())
    {
        // The file, its record and the sound have to exist before FormCreate, which reads them to
        // arm the timer. This call also creates the data folder that the record is appended in.
        MakeAlarmFile();
        sound = documents.path() + "/bell.wav";
        QFile f(sound);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        AppendRecord(QFile::encodeName(AlarmPath()).toStdString(),
                     MakeRecord(false, IncMilliSecond(Start, 10'000), DayMask{}, message,
                                sound.toStdString()));
        alarm->FormCreate();
        // Drops what startup asked of the player, so a test sees only the ring's own calls. The
        // player's opened path is kept, which lets a test show that the sound was opened before
        // the ring.
        player.calls.clear();
    }

    void Ring()
    {
        // Lands exactly on the due time, 9:00:10. With the reaction time added the clock reads
        // 9:00:11.5, so a later search for the next alarm finds this one already past.
        clock.AdvanceMs(10'000);
        alarm->Timer1Timer();
        clock.AdvanceMs(1500); // the user's reaction
    }

    bool Ringing() const { return alarm->Timer2().isActive(); }

    // A sound file other than the alarm's, as the user would choose one.
    QString OtherSound() const
    {
        const QString path = documents.path() + "/chosen.wav";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    TBackGroundSymbol Symbol() const { return c.AdvGlassButton1->BackGroundSymbol(); }
};

TEST(Ring, Timer1OpensTheWindowPlaysInsistentlyResetsTheInputsAndShowsTheMessage)
{
    ArmedWindow w;
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    // Any value but zero will do: without it, the check that ringing resets the spinner would pass
    // on an untouched one.
    w.c.AdvSmoothSpinner1->setSelectedValue(1, 7);
    w.Ring();

    EXPECT_TRUE(w.alarm->isVisible());
    // The whole list is compared, so an Open or a second Play during the ring would fail here.
    // Insistent has to come before Play.
    EXPECT_EQ(w.player.calls, QStringList({"Insistent", "Play"}));
    EXPECT_EQ(w.player.fallback, w.DefaultAlarmPath());
    EXPECT_EQ(w.player.opened, w.sound) << "the alarm's own sound was opened by the scan";
    EXPECT_TRUE(w.Ringing());
    EXPECT_GE(w.alarm->Timer2().interval(), 250) << "no polling faster than a person notices";
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsStop);
    EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(1), 0);
    EXPECT_EQ(w.c.AdvSmoothSlider2->state(), TAdvSmoothSliderState::ssOff);
    EXPECT_FALSE(w.c.AdvSmoothSlider1->isEnabled());
    EXPECT_FALSE(w.c.AdvSmoothSlider3->isEnabled());
    EXPECT_FALSE(w.c.AdvDateTimePicker1->isEnabled());
    EXPECT_FALSE(w.c.HTMLCheckList1->isEnabled());
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm - Tea is ready");
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::WideWidth);
    EXPECT_TRUE(w.alarm->Timer1().Enabled()) << "the first repeat tick disables it";

    w.player.calls.clear();
    // Called by hand to separate the tick's effect from its timing; the wait at the end of the
    // test covers the real timer.
    w.alarm->Timer2Timer();
    EXPECT_FALSE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.player.calls, QStringList{"Play"});
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsStop);

    // And by itself, from the message loop.
    w.player.calls.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.player.calls.count("Play") >= 2; }, 5000));
}

// The alarm timer may fire again before the first repeat tick (an alarm due a
// moment after it was armed); that must not keep putting the tick off, or the
// alarm timer would go on ringing the alarm again and again.
TEST(Ring, AlarmTimerFiringAgainDoesNotPutTheFirstRepeatTickOff)
{
    ArmedWindow w;
    w.Ring();
    // Some of the tick's time gone by, so that a restarted tick would show.
    const QTimer& tick = w.alarm->Timer2();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tick.remainingTime() < tick.interval(); }, 5000));
    const int left = tick.remainingTime();
    w.alarm->Timer1Timer();
    EXPECT_TRUE(w.Ringing());
    // A restarted tick would have its full interval left again, which is more than the value noted
    // above. The real time that passes in between can only lower the number.
    EXPECT_LE(w.alarm->Timer2().remainingTime(), left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.alarm->Timer1().Enabled(); }, 5000))
        << "the first repeat tick ends the alarm timer";
}

struct CaptionCase
{
    const char* name;
    std::string message;
    QString caption;
    // Tells whether the window opens at its wide or its narrow width; the message is only worth
    // the room when there is one.
    bool widens;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class RingCaption : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(RingCaption, ShowsTheMessageAndWidensOnlyForAMessage)
{
    ArmedWindow w(GetParam().message);
    w.Ring();
    EXPECT_EQ(w.alarm->windowTitle(), GetParam().caption);
    EXPECT_EQ(w.alarm->OuterWidth(), GetParam().widens ? TAlarm::WideWidth : TAlarm::NarrowWidth);
}

// Ends in digits that differ from the filler, so a caption cut short anywhere shows up as a
// missing tail.
const std::string Long105 = std::string(100, 'x') + "12345";

// The prompt counts as no message only when it matches whole and in the same case; one more
// character or a small letter makes it the user's own text. The longest row expects 8 + 105 = 113
// characters of caption.
INSTANTIATE_TEST_SUITE_P(
    Messages, RingCaption,
    ::testing::Values(
        CaptionCase{"NoMessage", "", "Alarm", false},
        CaptionCase{"ThePrompt", "Enter a Message", "Alarm", false},
        CaptionCase{"ThePromptInOtherCase", "enter a message", "Alarm - enter a message", true},
        CaptionCase{"ThePromptAndMore", "Enter a Message!", "Alarm - Enter a Message!", true},
        CaptionCase{"All105Characters", Long105, "Alarm - " + QString::fromStdString(Long105),
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The user stopped this ring, not the alarms after it: the next one is armed.
TEST(Ring, PlayStopButtonStopsAndResetsLeavingTheWindowOpenAndTheNextAlarmArmed)
{
    ArmedWindow w;
    w.Ring();
    // Turns Timer1 off first. Without this tick it would still be on from before the ring, and
    // finding it enabled after the click would prove nothing.
    w.alarm->Timer2Timer();
    w.alarm->LoadSound(w.OtherSound()); // as a sound chosen while it rang
    w.player.calls.clear();
    QTest::mouseClick(w.c.AdvGlassButton1, Qt::LeftButton);

    // Only the first two calls are fixed, since resetting and arming again may ask more of the
    // player afterwards.
    EXPECT_EQ(w.player.calls.mid(0, 2), QStringList({"Stop", "NotInsistent"}));
    EXPECT_FALSE(w.player.calls.contains("Play"));
    EXPECT_FALSE(w.Ringing());
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.alarm->Timer1().Interval(), AlarmHorizonMs) << "the rung alarm has passed";
    EXPECT_TRUE(w.alarm->isVisible());
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsPlay);
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
    EXPECT_EQ(w.alarm->SelectedSound(), w.alarm->DefaultSound());

    // Cancel is pressed with nothing ringing any more: it must still hide the window and leave the
    // alarm timer running.
    QTest::mouseClick(w.c.AdvGlassButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(w.alarm->isVisible());
    EXPECT_TRUE(w.alarm->Timer1().Enabled()) << "Cancel re-arms";
}

// The Stop button silences the ring but keeps symbol and caption. The play/stop button then goes
// by its symbol, not by whether Timer2 runs, so the next click resets the window instead of
// playing the sound.
TEST(Ring, StopButtonLeavesTheStopSymbolSoThePlayStopButtonThenStopsAndResets)
{
    ArmedWindow w;
    w.Ring();
    w.player.calls.clear();
    QTest::mouseClick(w.c.AdvGlassButtonStop, Qt::LeftButton);
    EXPECT_EQ(w.player.calls.mid(0, 2), QStringList({"Stop", "NotInsistent"}));
    EXPECT_FALSE(w.Ringing());
    EXPECT_TRUE(w.alarm->Timer1().Enabled()) << "the next alarm is armed";
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsStop);
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm - Tea is ready");

    w.player.calls.clear();
    QTest::mouseClick(w.c.AdvGlassButton1, Qt::LeftButton);
    EXPECT_FALSE(w.player.calls.contains("Play"));
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsPlay);
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
}

TEST(Ring, IdlePlayButtonsOnlyPlayTheOpenSound)
{
    ArmedWindow w;
    w.alarm->SetAnAlarm1Click();
    w.alarm->ExpandClick();
    // The calls are cleared on each round so that each button is judged alone. The exact list also
    // shows that the sound is not opened again before it plays.
    for (TAdvGlassButton* button : {w.c.AdvGlassButton1, w.c.AdvGlassButtonPlay}) {
        w.player.calls.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w.player.calls, QStringList{"Play"});
        EXPECT_FALSE(w.Ringing());
        EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsPlay);
        EXPECT_TRUE(w.alarm->Timer1().Enabled());
    }
}

// Unlike the play/stop button, which returns to the default sound, Cancel keeps the user's choice.
// It is loaded during the ring, and the typed text is there to be cleared.
TEST(Ring, CancelStopsResetsHidesAndRearmsKeepingTheChosenSound)
{
    ArmedWindow w;
    w.Ring();
    const QString chosen = w.OtherSound();
    w.alarm->LoadSound(chosen);
    // Gone, so that the scan after Cancel has no sound of its own to load.
    ASSERT_TRUE(QFile::remove(w.sound));
    w.c.CurvyEdit1->setText("left over");
    w.player.calls.clear();
    QTest::mouseClick(w.c.AdvGlassButtonCancel, Qt::LeftButton);

    EXPECT_EQ(w.player.calls.mid(0, 2), QStringList({"Stop", "NotInsistent"}));
    EXPECT_FALSE(w.Ringing());
    EXPECT_FALSE(w.alarm->isVisible());
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsPlay);
    EXPECT_TRUE(w.c.CurvyEdit1->text().isEmpty());
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
    EXPECT_EQ(w.alarm->SelectedSound(), chosen);
    // The rung alarm has passed: the next choice is the horizon.
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    // The file's single alarm was due at 9:00:10 and the clock is at 9:00:11.5, so there is
    // nothing left to wait for but the horizon.
    EXPECT_EQ(w.alarm->Timer1().Interval(), AlarmHorizonMs);
}

TEST(Ring, OkDuringARingArmsTheNextAlarmAndLetsTheSoundPlayOut)
{
    ArmedWindow w;
    w.Ring();
    w.alarm->Timer2Timer();
    // Sets up a new alarm 45 seconds ahead while the old one still rings.
    w.c.AdvSmoothSpinner1->setSelectedValue(2, 45);
    w.player.calls.clear();
    QTest::mouseClick(w.c.AdvGlassButtonOK, Qt::LeftButton);

    EXPECT_FALSE(w.Ringing());
    EXPECT_FALSE(w.player.calls.contains("Stop"));
    EXPECT_TRUE(w.player.calls.contains("NotInsistent")) << "a stand-in beep would never end";
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    // The clock stands still between setting the spinner and pressing OK, so the wait is exactly
    // 45 seconds, with no tolerance needed.
    EXPECT_EQ(w.alarm->Timer1().Interval(), 45'000);
    EXPECT_EQ(w.Symbol(), TBackGroundSymbol::bsStop) << "OK leaves the symbol";
}

TEST(Ring, TimerReachingTheHorizonRingsNothingButLooksAgain)
{
    WindowFixture f;
    // An empty file rather than none, so that startup is not taken for a first run and finds no
    // alarm to arm.
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    ASSERT_EQ(f.alarm->Timer1().Interval(), AlarmHorizonMs);
    f.player.calls.clear();

    f.clock.AdvanceMs(AlarmHorizonMs);
    f.alarm->Timer1Timer();
    EXPECT_FALSE(f.alarm->isVisible());
    EXPECT_FALSE(f.player.calls.contains("Play"));
    EXPECT_FALSE(f.alarm->Timer2().isActive());
    EXPECT_TRUE(f.alarm->Timer1().Enabled());
    // The new horizon counts from the moment the timer fired, not from startup: after one full
    // horizon from 9:00 the next look is due two horizons after 9:00.
    EXPECT_EQ(f.alarm->NextDue(), IncMilliSecond(f.clock.Now(), AlarmHorizonMs));
}

} // namespace
} // namespace tindra::test
