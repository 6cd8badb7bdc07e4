// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window's creation and close: data folder, settings, first-run tips,
// the first scan and the arming of the alarm timer.

#include "AlarmFile.h"
#include "Fixtures.h"
#include "HelpWindow.h"
#include "NextAlarm.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <optional>

namespace tindra::test {
namespace {

// The order counts: tests compare the tips shown with this whole list, or with its first two
// through mid(0, 2) when the tips are cut short.
const QStringList AllTips = {
    "Tindra lives on the System Tray (next to the time).",
    "Right Click on the Tindra icon to set an alarm.",
    "For Help, press F1 anytime Tindra is open.",
    "To Expand Tindra, click on the Arrow Button on the Right.",
};

TEST(StartUp, FirstRunMakesBothFoldersShowsTipsThenArmsAndExitWritesSettings)
{
    WindowFixture f;
    bool armedDuringTips = false;
    // The hook runs inside FormCreate while a tip is up. The |= keeps one armed moment on record,
    // so a later tip with the timer off cannot hide it.
    f.tips.onShow = [&] { armedDuringTips |= f.alarm->Timer1().Enabled(); };

    f.alarm->FormCreate();

    EXPECT_TRUE(QFileInfo(f.DataFolder()).isDir());
    EXPECT_EQ(f.alarm->DataFolder(), f.DataFolder());
    EXPECT_TRUE(f.alarm->AlarmFileWasNew());
    EXPECT_EQ(f.tips.shown, AllTips);
    EXPECT_FALSE(armedDuringTips);
    EXPECT_TRUE(f.alarm->isVisible());
    EXPECT_EQ(f.alarm->OuterWidth(), TAlarm::NarrowWidth);
    EXPECT_TRUE(f.alarm->Timer1().Enabled());
    // The new alarm file holds no alarm to wait for, so the timer takes the horizon as its
    // interval, where the tests below with an alarm 90 seconds away get 90'000.
    EXPECT_EQ(f.alarm->Timer1().Interval(), AlarmHorizonMs);
    EXPECT_EQ(f.alarm->DefaultSound(), f.DefaultAlarmPath());
    EXPECT_EQ(f.alarm->SelectedSound(), f.DefaultAlarmPath());
    EXPECT_EQ(f.player.fileName, f.DefaultAlarmPath());
    EXPECT_FALSE(QFile::exists(f.SettingsPath())) << "nothing reaches the disk before Exit";

    f.alarm->Exit1Click();

    EXPECT_EQ(f.events, QStringList({"sleep 2000", "terminate"}));
    // Compared byte for byte, so the blank line that closes the section is part of the expected
    // file.
    EXPECT_EQ(f.ReadSettings(), "[Alarm]\nDefault Alarm=" + f.DefaultAlarmPath().toUtf8() + "\n\n");
    EXPECT_EQ(f.alarm->Settings(), nullptr);
}

TEST(StartUp, TipsEndWhenADialogIsClosedWithoutItsButtonAndTheWindowStillOpens)
{
    WindowFixture f;
    // The first tip is answered with 1 and the next follows. The second gets 0, which ends the
    // tips, so two of the four are shown.
    f.tips.answers = {1, 0};
    f.alarm->FormCreate();
    EXPECT_EQ(f.tips.shown, AllTips.mid(0, 2));
    EXPECT_TRUE(f.alarm->isVisible());
    EXPECT_TRUE(f.alarm->Timer1().Enabled());
}

// Exit chosen while a tip runs its own loop (a tray host that draws the menu
// itself stays usable then): no tip follows, the window stays hidden, and the
// program knows it has ended, so that the main loop does not start.
TEST(StartUp, ExitDuringTheTipsEndsTheStart)
{
    WindowFixture f;
    // Exit1Click is called from within FormCreate here, so FormCreate has to notice on return from
    // the tip that the window is closed. The tip on screen is already counted in shown, so size 2
    // means during the second tip.
    f.tips.onShow = [&] {
        if (f.tips.shown.size() == 2)
            f.alarm->Exit1Click();
    };
    f.alarm->FormCreate();
    EXPECT_TRUE(f.alarm->Closed());
    EXPECT_EQ(f.tips.shown, AllTips.mid(0, 2));
    EXPECT_FALSE(f.alarm->isVisible());
    EXPECT_EQ(f.events, QStringList({"sleep 2000", "terminate"}));
    EXPECT_TRUE(f.ReadSettings().startsWith("[Alarm]"));
}

TEST(StartUp, AlarmFilePresentShowsNoTipsAndNoWindow)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    EXPECT_FALSE(f.alarm->AlarmFileWasNew());
    EXPECT_TRUE(f.tips.shown.isEmpty());
    EXPECT_FALSE(f.alarm->isVisible());
    EXPECT_TRUE(f.alarm->Timer1().Enabled());
}

// What the settings file holds before the run, with "@" for the default sound path.
struct SettingsCase
{
    // Also the suffix of the generated test's name, so it must be unique among the cases and hold
    // only letters and digits.
    const char* name;
    bool folder;                         // the data folder exists before the run
    std::optional<QByteArray> before;    // the settings file, when there is one
    QString defaultSound;                // DefaultSound for the run
    QByteArray after;                    // the file after Exit
    QStringConverter::Encoding encoding; // of before and after
};

// Turns a case's UTF-8 text into the bytes of a settings file. The path d replaces "@" before the
// encoding, so in a UTF-16 case the path becomes UTF-16 as well.
QByteArray Encode(const QByteArray& utf8, QStringConverter::Encoding e, const QString& d)
{
    const QString text = QString::fromUtf8(utf8).replace("@", d);
    if (e == QStringConverter::Latin1)
        return text.toLatin1();
    // QStringEncoder writes no byte order mark unless asked, so the UTF-16 mark is put in front by
    // hand.
    const QByteArray bom =
        e == QStringConverter::Utf16LE ? QByteArray("\xFF\xFE", 2) : QByteArray();
    return bom + QStringEncoder(e)(text);
}

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUpSettings : public ::testing::TestWithParam<SettingsCase>
{
};

// Each case runs a full start and Exit. The sound in the settings must reach the default, the
// selection and the player alike, and the file must then match in the same encoding it was read
// in.
TEST_P(StartUpSettings, DefaultSoundForTheRunAndTheFileAfterExit)
{
    const SettingsCase& c = GetParam();
    WindowFixture f;
    f.MakeAlarmFile();
    if (!c.folder)
        QDir(f.DataFolder()).removeRecursively();
    if (c.before)
        f.WriteSettings(Encode(*c.before, c.encoding, f.DefaultAlarmPath()));

    f.alarm->FormCreate();
    // The copy is needed because replace changes the string in place and the case is const.
    EXPECT_EQ(f.alarm->DefaultSound(), QString(c.defaultSound).replace("@", f.DefaultAlarmPath()));
    EXPECT_EQ(f.alarm->SelectedSound(), f.alarm->DefaultSound());
    EXPECT_EQ(f.player.fileName, f.alarm->DefaultSound());

    f.alarm->Exit1Click();
    EXPECT_TRUE(f.errors.messages.isEmpty()) << f.errors.messages.join("\n").toStdString();
    EXPECT_EQ(f.ReadSettings(), Encode(c.after, c.encoding, f.DefaultAlarmPath()));
}

const QByteArray DefaultOnly = "[Alarm]\nDefault Alarm=@\n\n";

// A missing key gives the default path, while a key present but empty gives an empty sound. A
// sound edited by hand serves one run: /mine/bell.mp3 is used, then Exit writes the default path
// back. Section names match without regard to case, so Default Alarm joins Volume under [alarm]
// and no second section appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpSettings,
    ::testing::Values(
        SettingsCase{"NoFolders", false, std::nullopt, "@", DefaultOnly, QStringConverter::Latin1},
        SettingsCase{"FolderWithoutSettings", true, std::nullopt, "@", DefaultOnly,
                     QStringConverter::Latin1},
        SettingsCase{"HandEditedSoundUsedThenReset", true,
                     "[Alarm]\nDefault Alarm=/mine/bell.mp3\n", "/mine/bell.mp3", DefaultOnly,
                     QStringConverter::Latin1},
        SettingsCase{"EmptyKeyGivesEmptySound", true, "[Alarm]\nDefault Alarm=\n", "", DefaultOnly,
                     QStringConverter::Latin1},
        SettingsCase{"OtherSectionsSurviveCommentsDoNot", true,
                     "; mine\n[Window]\nLeft=10\n;gone\n[alarm]\nVolume=3\n", "@",
                     "[Window]\nLeft=10\n\n[alarm]\nVolume=3\nDefault Alarm=@\n\n",
                     QStringConverter::Latin1},
        SettingsCase{"Utf16StaysUtf16", true,
                     "[Alarm]\nDefault Alarm=/m\xC3\xBCsik/\xE2\x99\xAB.wav\n",
                     "/m\u00fcsik/\u266b.wav", DefaultOnly, QStringConverter::Utf16LE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, ProgramEndedWithoutClosingWritesNoSettings)
{
    WindowFixture f;
    f.alarm->FormCreate();
    // Destroys the window without Exit1Click, the step that writes the settings.
    f.alarm.reset();
    EXPECT_FALSE(QFile::exists(f.SettingsPath()));
}

TEST(StartUp, UnwritableSettingsAtExitReportsAndKeepsRunningUntilAnExitSucceeds)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    // Made after FormCreate, so that reading the settings succeeds and only the write at Exit
    // fails. The path is still free because nothing is written before Exit.
    ASSERT_TRUE(QDir().mkdir(f.SettingsPath())); // a folder where the file goes

    f.alarm->Exit1Click();
    ASSERT_EQ(f.errors.messages.size(), 1);
    EXPECT_TRUE(f.errors.messages[0].contains("Tindra.ini")) << f.errors.messages[0].toStdString();
    // The sleep is recorded although the write failed, but terminate is not: the program ends only
    // once the settings are written.
    EXPECT_EQ(f.events, QStringList({"sleep 2000"})) << "the program runs on";
    EXPECT_FALSE(f.alarm->isVisible());
    EXPECT_TRUE(f.alarm->Timer1().Enabled()) << "alarms stay armed";
    // The settings stay in memory after the failure, so the second Exit below still has something
    // to write.
    EXPECT_NE(f.alarm->Settings(), nullptr);

    ASSERT_TRUE(QDir().rmdir(f.SettingsPath()));
    f.alarm->Exit1Click();
    EXPECT_EQ(f.events.last(), "terminate");
    EXPECT_TRUE(f.ReadSettings().startsWith("[Alarm]"));
}

// Settings that cannot be read cost the settings only: the message names the
// real reason, the alarms are armed before it is shown, and Exit leaves the file.
TEST(StartUp, UnreadableSettingsAreNamedAndTheAlarmsStillArmed)
{
    WindowFixture f;
    f.MakeDataFolder();
    // Counted from the fixture's clock, so the interval can be checked as exactly 90'000 ms.
    const TDateTime due = IncMilliSecond(f.clock.Now(), 90'000);
    AppendRecord(QFile::encodeName(f.AlarmPath()).toStdString(),
                 MakeRecord(false, due, {}, "Tea", ""));
    ASSERT_TRUE(QDir().mkdir(f.SettingsPath())); // a folder where the file goes
    // Empty until a message is shown, which tells "never told" apart from "told while not armed".
    std::optional<bool> armedWhenTold;
    f.errors.onShow = [&] { armedWhenTold = f.alarm->Timer1().Enabled(); };

    EXPECT_NO_THROW(f.alarm->FormCreate());
    EXPECT_TRUE(f.alarm->Timer1().Enabled());
    EXPECT_EQ(f.alarm->Timer1().Interval(), 90'000);
    EXPECT_EQ(f.alarm->DefaultSound(), f.DefaultAlarmPath());
    ASSERT_EQ(f.errors.messages.size(), 1);
    const QString message = f.errors.messages[0];
    EXPECT_TRUE(message.contains("Tindra.ini")) << message.toStdString();
    EXPECT_TRUE(message.contains("Is a directory")) << message.toStdString();
    EXPECT_TRUE(message.contains("Your alarms are still set")) << message.toStdString();
    EXPECT_EQ(armedWhenTold, std::optional<bool>(true))
        << "the message does not hold up the arming";

    f.alarm->Exit1Click();
    EXPECT_EQ(f.events.last(), "terminate");
    // The same folder stopped Exit in the test above, where the settings had been read. Here the
    // read failed, so Exit writes nothing and terminates with the folder untouched.
    EXPECT_TRUE(QFileInfo(f.SettingsPath()).isDir());
}

TEST(StartUp, NextAlarmWithAnExistingSoundIsLoadedAndTheTimerArmedForIt)
{
    WindowFixture f;
    f.MakeDataFolder();
    const QString sound = f.documents.filePath("ring.wav");
    // The file stays empty: what this test needs is that it exists, since a sound that is not
    // there would not be loaded.
    QFile(sound).open(QIODevice::WriteOnly);
    const TDateTime due = IncMilliSecond(f.clock.Now(), 90'000);
    AppendRecord(QFile::encodeName(f.AlarmPath()).toStdString(),
                 MakeRecord(false, due, {}, "Tea", sound.toStdString()));

    f.alarm->FormCreate();
    EXPECT_EQ(f.alarm->NextDue(), due);
    EXPECT_EQ(f.alarm->Timer1().Interval(), 90'000);
    EXPECT_EQ(f.alarm->DefaultSound(), f.DefaultAlarmPath());
    EXPECT_EQ(f.alarm->SelectedSound(), sound);
    // The default sound is set first, at the start. The scan then switches to the alarm's sound in
    // a fixed order: disable, clear the name, set the new one, open, and enable only after the
    // open. DefaultSound keeps its value throughout.
    EXPECT_EQ(f.player.calls, QStringList({"FileName=" + f.DefaultAlarmPath(), "Disable",
                                           "FileName=", "FileName=" + sound, "Open", "Enable"}));
}

TEST(StartUp, F1OnTheWindowOpensTheHelpPageAtItsContext)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the checks can follow directly.
    QCoreApplication::sendEvent(f.alarm.get(), &f1);
    // No browser is asked: the page shows in the program's own window.
    EXPECT_TRUE(f.events.isEmpty()) << f.events.join(", ").toStdString();
    ASSERT_NE(f.alarm->Help(), nullptr);
    EXPECT_TRUE(f.alarm->Help()->isVisible());
    EXPECT_EQ(f.alarm->Help()->windowTitle(), "Tindra Help");
    // The fixture's program folder has no page: the window says where it should be.
    EXPECT_TRUE(
        f.alarm->Help()->Browser()->toPlainText().contains("/opt/tindra-test/TindraHelp.html"));
}

} // namespace
} // namespace tindra::test
