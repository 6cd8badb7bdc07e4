// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the alarm's sound and entering its message in the wide window.

#include "WindowSupport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tindra::test {
namespace {

// The shown window after its expand click, the state in which the sound and message buttons are
// used. The player's log is emptied after that click, so the tests see only the calls their own
// steps cause.
struct WideWindow : ShownWindow
{
    WideWindow()
    {
        alarm->ExpandClick();
        player.calls.clear();
    }

    // The file is left empty, since the tests need only that it exists; whether it opens as a
    // sound is decided by the player's failOpen.
    QString MakeFile(const QString& name)
    {
        const QString path = documents.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    // Returns the live defaults, so each call shows the durations as they stand then: 2000 ms
    // before a sound or message notice, 4000 ms after one.
    const SmartMessageLook& Durations() { return alarm->AdvSmartMessageBox1().DefaultMessage(); }
};

TEST(SoundChoice, DialogOffersTheThreeTypesWaveFirst)
{
    WideWindow w;
    // No file is queued for the dialog, so it runs once and ends as cancelled, leaving its
    // settings to be read.
    w.Click(w.c.AdvGlassButton3);
    ASSERT_EQ(w.fileDialog.runs, 1);
    const TFileOpenDialogSettings& s = w.fileDialog.settings;
    ASSERT_EQ(s.FileTypes.size(), 3u);
    EXPECT_EQ(s.FileTypes[0], std::make_pair(QString("Wave"), QString("*.wav")));
    EXPECT_EQ(s.FileTypes[1], std::make_pair(QString("MP3"), QString("*.mp3")));
    EXPECT_EQ(s.FileTypes[2], std::make_pair(QString("Windows Media Audio"), QString("*.wma")));
    // Counts from one, so 1 is the Wave entry at FileTypes[0].
    EXPECT_EQ(s.FileTypeIndex, 1);
    EXPECT_EQ(s.DefaultExtension, "wav");
    EXPECT_EQ(QtFileOpenDialog::NameFilters(s),
              QStringList({"Wave (*.wav)", "MP3 (*.mp3)", "Windows Media Audio (*.wma)"}));
}

TEST(SoundChoice, ConfirmedFileIsLoadedNamedInANoticeAndTakenByTheNextRecord)
{
    WideWindow w;
    const QString chime = w.MakeFile("chime.wav");
    w.fileDialog.next.push_back(chime);
    w.Click(w.c.AdvGlassButton3);

    EXPECT_EQ(w.alarm->SelectedSound(), chime);
    // The whole log is compared, so order counts: the player is disabled and its old name cleared
    // before the new file is set and opened, and it is enabled last.
    EXPECT_EQ(w.player.calls,
              QStringList({"Disable", "FileName=", "FileName=" + chime, "Open", "Enable"}));
    EXPECT_EQ(w.NoticeTexts(), QStringList{NoticeText("Alarm Sound Selected", "chime.wav")});
    EXPECT_EQ(w.Durations().MinDurationMs, 4000);
    EXPECT_EQ(w.Durations().MaxDurationMs, 4000);
    EXPECT_TRUE(w.c.AdvGlassButton3->isChecked()) << "a check-style button stays pressed";

    w.SetTime(0, 1, 0);
    w.Ok();
    w.Reopen();
    w.SetTime(0, 2, 0);
    w.Ok();
    const std::vector<TAlarms> records = w.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(QString::fromStdString(records[0].SoundText()), chime);
    // Not chosen again: the sound the scan after the first record left, that of
    // the next alarm, which is the first one.
    EXPECT_EQ(QString::fromStdString(records[1].SoundText()), chime);
    // The first record is due after one minute and the second after two, so the first stays the
    // next one.
    EXPECT_EQ(w.alarm->NextDue(), records[0].Time);
}

TEST(SoundChoice, CancelChangesNothing)
{
    WideWindow w;
    w.Click(w.c.AdvGlassButton3);
    EXPECT_EQ(w.fileDialog.runs, 1);
    EXPECT_TRUE(w.player.calls.isEmpty());
    EXPECT_TRUE(w.NoticeTexts().isEmpty());
    // Still the starting value; a confirmed choice would have made it 4000.
    EXPECT_EQ(w.Durations().MinDurationMs, 2000);
    EXPECT_EQ(w.alarm->SelectedSound(), w.DefaultAlarmPath());
}

// Names that are no file: the player keeps its sound, and the notice names it.
class RejectedName : public ::testing::TestWithParam<const char*>
{
};

TEST_P(RejectedName, KeepsThePlayersSoundAndNamesIt)
{
    WideWindow w;
    // A folder with a sound's name: it exists but is no file. The other name, missing.wav, does
    // not exist at all.
    QDir(w.documents.path()).mkdir("sounds.wav");
    w.fileDialog.next.push_back(w.documents.path() + "/" + GetParam());
    w.Click(w.c.AdvGlassButton3);
    EXPECT_TRUE(w.player.calls.isEmpty());
    EXPECT_EQ(w.alarm->SelectedSound(), w.DefaultAlarmPath());
    EXPECT_EQ(w.NoticeTexts(), QStringList{NoticeText("Alarm Sound Selected", "DefaultAlarm.wav")});
    // The dialog was confirmed, so the notice and its longer duration come even though the name
    // was turned down.
    EXPECT_EQ(w.Durations().MinDurationMs, 4000);
}

INSTANTIATE_TEST_SUITE_P(Names, RejectedName, ::testing::Values("missing.wav", "sounds.wav"));

// The refusal is whole: the choice before stays, no notice names a sound after
// the error box, and alarms set meanwhile are armed although the player still
// refuses what it is given.
TEST(SoundChoice, FileThePlayerCannotOpenIsReportedAndChangesNothing)
{
    WideWindow w;
    const QString chime = w.MakeFile("chime.wav");
    w.fileDialog.next.push_back(chime);
    w.Click(w.c.AdvGlassButton3);
    ASSERT_EQ(w.alarm->SelectedSound(), chime);
    // Kept to compare with after the failed choice, which must add nothing.
    const QStringList notices = w.NoticeTexts();

    const QString broken = w.MakeFile("broken.wma");
    // Stays set to the end of the test, so arming the alarm below also meets a player that refuses
    // to open.
    w.player.failOpen = true;
    w.fileDialog.next.push_back(broken);
    w.Click(w.c.AdvGlassButton3);

    ASSERT_EQ(w.errors.messages.size(), 1);
    EXPECT_TRUE(w.errors.messages[0].contains(broken));
    EXPECT_TRUE(w.errors.messages[0].contains("not a sound this player knows"));
    EXPECT_EQ(w.alarm->SelectedSound(), chime);
    // The player has to be given its former file back and enabled again, not left on the broken
    // one.
    EXPECT_EQ(w.player.fileName, chime);
    EXPECT_TRUE(w.player.enabled);
    EXPECT_EQ(w.NoticeTexts(), notices) << "no notice after the error box";

    w.SetTime(0, 0, 20);
    w.Ok();
    const std::vector<TAlarms> records = w.Records();
    ASSERT_EQ(records.size(), 1u) << "the window still sets alarms";
    EXPECT_EQ(QString::fromStdString(records[0].SoundText()), chime);
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    // The 20 s set above, in milliseconds: the timer was armed despite the refusing player.
    EXPECT_EQ(w.alarm->Timer1().Interval(), 20'000);
}

TEST(MessageEntry, ButtonGivesWayToTheBoxAndBackWithANoticeInBold)
{
    WideWindow w;
    w.Click(w.c.AdvGlassButton2);
    EXPECT_TRUE(w.c.CurvyEdit1->isVisible());
    EXPECT_TRUE(w.c.CurvyEdit1->hasFocus());
    EXPECT_FALSE(w.c.AdvGlassButton2->isVisible());

    QTest::keyClicks(w.c.CurvyEdit1, "Tea <B>now</B>");
    // Moving the mouse onto another control is enough to close the box; no click is needed.
    QTest::mouseMove(w.c.AdvSmoothSpinner1, w.c.AdvSmoothSpinner1->rect().center());
    EXPECT_FALSE(w.c.CurvyEdit1->isVisible());
    EXPECT_TRUE(w.c.AdvGlassButton2->isVisible());
    const auto showing = w.alarm->AdvSmartMessageBox1().Showing();
    ASSERT_EQ(showing.size(), 1u);
    // The notice's text keeps the tags as typed; the document checked below is where they turn
    // into bold.
    EXPECT_EQ(showing[0]->Text(), NoticeText("Alarm Message Entered", "Tea <B>now</B>"));
    const QTextDocument& doc = showing[0]->Document();
    const QTextCursor now = doc.find("now");
    ASSERT_FALSE(now.isNull());
    // A cursor returned by find has the match selected and stands at its end, and charFormat
    // describes the character before it, here the last letter of the word.
    EXPECT_EQ(now.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.find("Tea").charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(w.Durations().MinDurationMs, 4000);

    w.Click(w.c.AdvGlassButton2);
    EXPECT_EQ(w.c.CurvyEdit1->text(), "Tea <B>now</B>") << "the box keeps its text";
}

TEST(MessageEntry, EmptyBoxClosesWithoutANotice)
{
    WideWindow w;
    w.Click(w.c.AdvGlassButton2);
    // Any notice would have to come from closing the box, and an empty one gives none.
    w.Click(w.c.AdvGlassButtonPlay);
    EXPECT_FALSE(w.c.CurvyEdit1->isVisible());
    EXPECT_TRUE(w.c.AdvGlassButton2->isVisible());
    EXPECT_TRUE(w.NoticeTexts().isEmpty());
    EXPECT_EQ(w.Durations().MinDurationMs, 2000);
}

TEST(MessageEntry, OkShowsTheMessageNoticeFirstAndTheRecordKeeps105Characters)
{
    WideWindow w;
    // 110 characters, five more than a record keeps, so the stored text ends in "ABCDE".
    const QString message = QString(100, 'm') + "ABCDEFGHIJ";
    w.SetTime(0, 3, 0);
    w.Click(w.c.AdvGlassButton2);
    QTest::keyClicks(w.c.CurvyEdit1, message);
    // The message box is still open here, so OK first has to close it, which brings the message
    // notice ahead of the one for the alarm.
    w.Ok();
    const QStringList notices = w.NoticeTexts();
    ASSERT_EQ(notices.size(), 2);
    // The notice shows all 110 characters; only the record is cut.
    EXPECT_EQ(notices[0], NoticeText("Alarm Message Entered", message));
    EXPECT_TRUE(notices[1].contains("Alarm Set For"));
    const std::vector<TAlarms> records = w.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(QString::fromStdString(records[0].MessageText()), message.left(105));
    EXPECT_TRUE(w.c.CurvyEdit1->text().isEmpty()) << "a written record empties the box";
}

} // namespace
} // namespace tindra::test
