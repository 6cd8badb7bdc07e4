// SPDX-License-Identifier: GPL-3.0-or-later
#include "LazyMediaPlayer.h"

#include "SoundFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using tindra::LazyMediaPlayer;

namespace {

// The warnings given while one of these lives.
class Warnings
{
public:
    Warnings() { previous_ = qInstallMessageHandler(&Catch); }
    ~Warnings()
    {
        qInstallMessageHandler(previous_);
        caught_.clear();
    }
    const QStringList& Caught() const { return caught_; }

private:
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            caught_ << text;
    }
    static inline QStringList caught_;
    QtMessageHandler previous_;
};

class LazyPlayer : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString File(const QString& name) const { return dir.filePath(name); }
};

bool Heard(const std::vector<double>& rms)
{
    return std::count_if(rms.begin(), rms.end(), [](double r) { return r > Audible; }) > 10;
}

} // namespace

// Before any module is loaded the files are refused with the very words the
// real player uses, and a good one opens without loading anything.
TEST_F(LazyPlayer, OpenChecksTheFileWithoutTheModule)
{
    WriteTone(File("ok.wav"), 0.2);

    Warnings warnings;
    LazyMediaPlayer player(File("no-such-module.so"));
    for (const auto& c : MakeUnopenableSounds(dir.path())) {
        player.SetFileName(c.path);
        EXPECT_EQ(OpenError(player),
                  QStringLiteral("Cannot open the sound \"%1\": %2").arg(c.path, c.reason));
        EXPECT_EQ(player.FileName(), c.path);
    }
    player.SetFileName(File("ok.wav"));
    EXPECT_NO_THROW(player.Open());
    player.SetFileName(QStringLiteral(FIXTURES "/tone.mp3"));
    EXPECT_NO_THROW(player.Open());
    player.Stop();
    EXPECT_EQ(player.Loaded(), nullptr);
    EXPECT_TRUE(warnings.Caught().isEmpty()) << "nothing was played: nothing was loaded";
}

// Nothing but the user stops an alarm: with the sound module missing or
// broken, a ringing alarm beeps until it is stopped or handed over, and the
// reason is given once. A preview stays quiet.
TEST_F(LazyPlayer, WithoutItsModuleARingingAlarmBeeps)
{
    QFile broken(File("broken/libtindra-sound.so"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("broken"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, '\x7f'));
    broken.close();
    WriteTone(File("ok.wav"), 0.2);

    for (const QString& module : {File("missing/libtindra-sound.so"), broken.fileName()}) {
        SCOPED_TRACE(module.toStdString());
        Warnings warnings;
        LazyMediaPlayer player(module);
        player.SetFallbackSound(File("ok.wav"));
        player.SetFileName(File("ok.wav"));
        player.Open();

        player.Play();
        EXPECT_FALSE(player.Beeping()) << "a preview does not beep";
        ASSERT_EQ(warnings.Caught().size(), 1);
        EXPECT_TRUE(warnings.Caught().first().contains(module))
            << warnings.Caught().first().toStdString();

        player.SetInsistent(true);
        player.Play();
        EXPECT_TRUE(player.Beeping());
        for (int i = 0; i < 50; ++i)
            player.Play();
        QTest::qWait(1200);
        EXPECT_TRUE(player.Beeping()) << "the beep goes on";
        EXPECT_EQ(player.Loaded(), nullptr);
        EXPECT_EQ(warnings.Caught().size(), 1) << "the reason is given once";
        player.Stop();
        EXPECT_FALSE(player.Beeping());

        // The ring handed over to a new alarm ends the beep with the insistence.
        player.Play();
        EXPECT_TRUE(player.Beeping());
        player.SetInsistent(false);
        EXPECT_FALSE(player.Beeping());
    }
}

// With the module the program loads, the first play loads the real player,
// hands it what was set before and is heard; a ringing alarm whose sound is
// gone rings with the fallback sound it was given before the module came.
TEST_F(LazyPlayer, WithItsModuleTheRealPlayerPlays)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    WriteTone(File("a.wav"), 1.5, 660);
    WriteTone(File("default.wav"), 1.5, 440);

    {
        LazyMediaPlayer player(QStringLiteral(SOUND_MODULE));
        player.SetFileName(File("a.wav"));
        player.Open();
        player.SetEnabled(false);
        player.Stop();
        EXPECT_EQ(player.Loaded(), nullptr) << "stopping loads nothing";

        OutputRecorder recorder;
        ASSERT_TRUE(recorder.Start());
        player.Play();
        ASSERT_NE(player.Loaded(), nullptr);
        EXPECT_EQ(player.Loaded()->FileName(), File("a.wav"));
        EXPECT_FALSE(player.Loaded()->Enabled());
        const bool heard = QTest::qWaitFor([&] { return Heard(recorder.Loudness()); }, 15000);
        player.Stop();
        EXPECT_TRUE(heard) << "the opened sound was played";
        EXPECT_FALSE(player.Beeping());
    }

    LazyMediaPlayer player(QStringLiteral(SOUND_MODULE));
    player.SetFallbackSound(File("default.wav"));
    player.SetInsistent(true);
    player.SetFileName(File("gone.wav"));
    OutputRecorder recorder;
    ASSERT_TRUE(recorder.Start());
    player.Play();
    const bool heard = QTest::qWaitFor([&] { return Heard(recorder.Loudness()); }, 15000);
    player.Stop();
    EXPECT_TRUE(heard) << "the fallback sound rang";
    EXPECT_FALSE(player.Beeping());
}

// The program loads its module ahead, once started: the real player gets what
// was set before and nothing plays; a module that will not load is reported
// then, once, and a later ring still beeps.
TEST_F(LazyPlayer, LoadingAheadHandsOverTheStateAndPlaysNothing)
{
    WriteTone(File("a.wav"), 0.2);
    LazyMediaPlayer player(QStringLiteral(SOUND_MODULE));
    player.SetFileName(File("a.wav"));
    player.Open();
    player.SetEnabled(false);
    player.LoadNow();
    ASSERT_NE(player.Loaded(), nullptr);
    EXPECT_EQ(player.Loaded()->FileName(), File("a.wav"));
    EXPECT_FALSE(player.Loaded()->Enabled());
    EXPECT_FALSE(player.Beeping());

    Warnings warnings;
    LazyMediaPlayer none(File("missing/libtindra-sound.so"));
    none.LoadNow();
    EXPECT_EQ(none.Loaded(), nullptr);
    EXPECT_EQ(warnings.Caught().size(), 1);
    none.SetInsistent(true);
    none.Play();
    EXPECT_TRUE(none.Beeping());
    EXPECT_EQ(warnings.Caught().size(), 1) << "the reason is given once";
    none.Stop();
}
