// SPDX-License-Identifier: GPL-3.0-or-later
// Every alarm rings: those that fall due while another rings ring after it,
// one after another with their own message and sound, whichever way each ring
// ends; none is marked handled before it has rung.

#include "HandledMark.h"
#include "NextAlarm.h"
#include "WindowSupport.h"

namespace tindra::test {
namespace {

// Drives the alarm window through its own handlers over a file of three alarms, with the clock
// moved by hand and the timer handlers called directly. ThreeAlarms writes the records and opens
// the window; the tests then let First ring, end it in different ways, and check the title, sound
// and mark on disk. The Refusals tests type messages that cannot be stored and check that nothing
// is saved or lost.
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0);

struct ThreeAlarms : WindowFixture
{
    const AlarmControls& c;
    QString sounds[3];

    ThreeAlarms() : c(alarm->Controls())
    {
        // The records must be in the file before FormCreate, which starts the window with them.
        MakeAlarmFile();
        const char* names[] = {"First", "Second", "Third"};
        // Second and Third fall due at one moment: file order decides.
        const std::int64_t dueMs[] = {10'000, 20'000, 20'000};
        for (int i = 0; i < 3; ++i) {
            sounds[i] = documents.path() + QStringLiteral("/%1.wav").arg(names[i]);
            // Opening for writing creates an empty file, so the path in the record exists.
            QFile f(sounds[i]);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            AppendRecord(Path(AlarmPath()), MakeRecord(false, IncMilliSecond(Start, dueMs[i]), {},
                                                       names[i], sounds[i].toStdString()));
        }
        alarm->FormCreate();
    }
    static std::string Path(const QString& p) { return QFile::encodeName(p).toStdString(); }
    // Reads the file itself rather than asking the window, so the tests see what the next start
    // would find.
    std::optional<TDateTime> Mark() const
    {
        return ReadHandledMark(Path(DataFolder() + HandledMarkFileName));
    }
    bool Ringing() const { return alarm->Ringing(); }
};

// One way for the user to end a ring; the same test runs with each.
struct Ending
{
    const char* name;
    std::function<void(ThreeAlarms&)> end;
};

class EndOfARing : public ::testing::TestWithParam<Ending>
{
};

TEST_P(EndOfARing, AlarmsDueMeanwhileRingNextInOrder)
{
    ThreeAlarms w;
    w.clock.AdvanceMs(10'000);
    w.alarm->Timer1Timer();
    ASSERT_EQ(w.alarm->windowTitle(), "Alarm - First");
    // Left ringing past the other two.
    w.clock.AdvanceMs(30'000);
    // A repeat tick while others are due plays on and must neither start them nor move the mark.
    w.alarm->Timer2Timer();
    EXPECT_EQ(w.Mark(), IncMilliSecond(Start, 10'000)) << "the others have not rung";

    // The first end brings Second, the next Third. Both are due at 09:00:20, so NextDue stays the
    // same while the ring changes.
    for (int i : {1, 2}) {
        GetParam().end(w);
        ASSERT_TRUE(w.Ringing()) << i;
        EXPECT_TRUE(w.alarm->isVisible());
        EXPECT_EQ(w.alarm->windowTitle(),
                  QStringLiteral("Alarm - ") + (i == 1 ? "Second" : "Third"));
        EXPECT_EQ(w.player.fileName, w.sounds[i]) << "each with its own sound";
        EXPECT_EQ(w.player.calls.last(), "Play");
        EXPECT_EQ(w.alarm->NextDue(), IncMilliSecond(Start, 20'000));
        w.alarm->Timer2Timer();
    }
    // Nothing else is due. Even after snoozes at 09:00:40 the new alarms lie at 09:05:40, so the
    // queue ends here and the mark catches up with the clock.
    GetParam().end(w);
    EXPECT_FALSE(w.Ringing());
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_EQ(w.Mark(), w.clock.Now()) << "all three have rung";
}

INSTANTIATE_TEST_SUITE_P(
    Window, EndOfARing,
    ::testing::Values(Ending{"PlayStop", [](ThreeAlarms& w) { w.alarm->AdvGlassButton1Click(); }},
                      Ending{"Cancel", [](ThreeAlarms& w) { w.alarm->BtnCancelClick(); }},
                      Ending{"Snooze", [](ThreeAlarms& w) { ASSERT_TRUE(w.alarm->Snooze(5)); }},
                      Ending{"OkWithTheInputsBlank",
                             [](ThreeAlarms& w) { w.alarm->ButtonOKClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RingsInTurn, AnExitWhileOthersWaitLeavesThemMissed)
{
    ThreeAlarms w;
    w.clock.AdvanceMs(10'000);
    w.alarm->Timer1Timer();
    w.clock.AdvanceMs(30'000);
    // Closing leaves the mark at 09:00:10. Second and Third, at 09:00:20, lie after it, so the
    // next start can report them.
    w.alarm->FormClose();
    EXPECT_EQ(w.Mark(), IncMilliSecond(Start, 10'000));
}

TEST(RingsInTurn, OkOnARingingWindowEndsItWithoutARefusal)
{
    ThreeAlarms w;
    w.clock.AdvanceMs(10'000);
    w.alarm->Timer1Timer();
    w.alarm->Timer2Timer();
    // The clock is still at 09:00:10, so no other alarm is due and the window arms for 09:00:20.
    // The inputs are blank, which must not bring up the notice about an alarm not set.
    QTest::mouseClick(w.c.AdvGlassButtonOK, Qt::LeftButton);
    EXPECT_FALSE(w.Ringing());
    EXPECT_TRUE(w.player.calls.contains("Stop"));
    for (TSmartMessage* m : w.alarm->AdvSmartMessageBox1().Showing())
        EXPECT_FALSE(m->Text().contains("Alarm Not Set")) << m->Text().toStdString();
    EXPECT_EQ(w.alarm->NextDue(), IncMilliSecond(Start, 20'000));
}

TEST(Refusals, AMessageTheFileCannotHoldIsRefusedAndKept)
{
    ShownWindow w;
    const QString message = QStringLiteral("Tokyo 東京 → go");
    w.Click(w.c.AdvGlassButton2);
    // Typed through an input method, which the test's keys cannot do.
    w.c.CurvyEdit1->setText(message);
    w.SetTime(0, 3, 0);
    w.Ok();
    EXPECT_TRUE(w.Records().empty());
    EXPECT_EQ(w.c.CurvyEdit1->text(), message);
    EXPECT_TRUE(w.alarm->isVisible());
    const QStringList notices = w.NoticeTexts();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices.last().contains("Alarm Not Set"));
    // The notice lists the characters with spaces between them. The message has the first two side
    // by side, so merely repeating it would not pass.
    EXPECT_TRUE(notices.last().contains(QStringLiteral("東 京 →"))) << notices.last().toStdString();
}

// Half of a surrogate pair is no character: written as UTF-8 it would be a "?",
// which the file keeps, so the broken text would pass as another one.
TEST(Refusals, AMessageWithHalfACharacterIsRefusedAndNamesIt)
{
    ShownWindow w;
    // The high half of a pair followed by a space instead of its low half.
    const QString message = QStringLiteral("wake ") + QChar(0xD83D) + QStringLiteral(" up");
    w.Click(w.c.AdvGlassButton2);
    w.c.CurvyEdit1->setText(message);
    w.SetTime(0, 3, 0);
    w.Ok();
    EXPECT_TRUE(w.Records().empty());
    EXPECT_EQ(w.c.CurvyEdit1->text(), message);
    const QStringList notices = w.NoticeTexts();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices.last().contains("Alarm Not Set"));
    // The lone half cannot be shown, so the replacement character U+FFFD stands for it in the
    // notice.
    EXPECT_TRUE(notices.last().contains(QChar(0xFFFD))) << notices.last().toStdString();
}

} // namespace
} // namespace tindra::test
