// SPDX-License-Identifier: GPL-3.0-or-later
// The sound the next alarm takes: a refused file changes nothing, and an alarm
// whose sound cannot be played rings with the default sound instead.

#include "SoundChoice.h"

#include "Fixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct SoundFixture : ::testing::Test
{
    QTemporaryDir folder;
    FakeMediaPlayer player;
    SoundChoice sound{player};
    const QString defaultSound = QStringLiteral("/opt/tindra/DefaultAlarm.wav");

    SoundFixture() { sound.StartWith(defaultSound); }
    QString MakeFile(const QString& name) const
    {
        const QString path = folder.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
};

TEST_F(SoundFixture, TheDefaultIsTheFirstChoice)
{
    EXPECT_EQ(sound.Selected(), defaultSound);
    EXPECT_EQ(sound.Default(), defaultSound);
    EXPECT_EQ(player.fileName, defaultSound);
}

TEST_F(SoundFixture, ARefusedSoundLeavesTheChoiceAndThePlayerAsTheyWere)
{
    const QString good = MakeFile("good.wav");
    sound.Load(good);
    player.failOpen = true;
    QSignalSpy changed(&sound, &SoundChoice::SelectedChanged);
    EXPECT_THROW(sound.Load(MakeFile("bad.wav")), std::runtime_error);
    EXPECT_EQ(sound.Selected(), good);
    EXPECT_EQ(player.fileName, good);
    EXPECT_TRUE(player.enabled);
    // Whoever shows the choice was told of the try and of the way back.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), good);
}

TEST_F(SoundFixture, AnAlarmsSoundThatWillNotPlayGivesWayToTheDefault)
{
    player.failOpen = true;
    const std::optional<QString> reason = sound.LoadForAlarm(MakeFile("bad.wav").toStdString());
    ASSERT_TRUE(reason);
    EXPECT_TRUE(reason->contains("not a sound this player knows"));
    EXPECT_EQ(player.fileName, defaultSound);
    // A file that is not there is passed over in silence.
    EXPECT_FALSE(sound.LoadForAlarm((folder.path() + "/gone.wav").toStdString()));
    EXPECT_FALSE(sound.LoadForAlarm(folder.path().toStdString()));
}

TEST_F(SoundFixture, EachUnplayableAlarmIsReportedOnce)
{
    EXPECT_TRUE(sound.FirstReport("a.wav\nTea"));
    EXPECT_FALSE(sound.FirstReport("a.wav\nTea"));
    EXPECT_TRUE(sound.FirstReport("a.wav\nCoffee"));
}

} // namespace
} // namespace tindra::test
