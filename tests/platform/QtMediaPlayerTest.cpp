#include "QtMediaPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using tindra::EMediaError;
using tindra::QtMediaPlayer;

namespace {

// A mono 16-bit PCM Wave file of a plain tone.
void WriteTone(const QString& path, double seconds, int hz = 880)
{
    const int rate = 22050;
    const auto samples = static_cast<quint32>(seconds * rate);
    QByteArray data;
    data.reserve(static_cast<int>(samples * 2));
    for (quint32 i = 0; i < samples; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * hz * i / rate));
        data.append(static_cast<char>(v & 0xFF));
        data.append(static_cast<char>((v >> 8) & 0xFF));
    }
    const auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        b[0] = static_cast<char>(v & 0xFF);
        b[1] = static_cast<char>(v >> 8);
        return b;
    };
    QByteArray wav = "RIFF" + le32(36 + static_cast<quint32>(data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                     le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" +
                     le32(static_cast<quint32>(data.size())) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
}

class Player : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString File(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(Player, OpenChecksTheFileAndNamesTheReason)
{
    WriteTone(File("ok.wav"), 0.2);
    QFile junk(File("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a sound at all");
    junk.close();
    QDir(dir.path()).mkdir("folder.wav");

    struct Case
    {
        QString path;
        const char* reason;
    } cases[] = {
        {File("missing.wav"), "does not exist"},
        {File("folder.wav"), "is a folder"},
        {File("junk.wav"), "not a Wave, MP3 or Windows Media Audio file"},
        {QString(), "no file is named"},
    };
    QtMediaPlayer player;
    for (const auto& c : cases) {
        player.SetFileName(c.path);
        try {
            player.Open();
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const EMediaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path.toStdString()), std::string::npos) << e.what();
        }
        EXPECT_TRUE(player.OpenedFile().isEmpty()) << "a failed open leaves nothing open";
    }
    player.SetFileName(File("ok.wav"));
    player.Open();
    EXPECT_EQ(player.OpenedFile(), File("ok.wav"));
    EXPECT_FALSE(player.HoldsAudio()) << "opening holds no stream";
    player.SetFileName(QStringLiteral(FIXTURES "/tone.mp3"));
    player.Open();
    EXPECT_EQ(player.OpenedFile(), QStringLiteral(FIXTURES "/tone.mp3"));
}

TEST_F(Player, NothingPlayableIsQuietWithoutError)
{
    QtMediaPlayer player;
    player.SetFileName(File("missing.wav"));
    EXPECT_NO_THROW(player.Play());
    EXPECT_NO_THROW(player.Stop());
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::None);
    EXPECT_FALSE(player.HoldsAudio());
}

TEST_F(Player, WithNothingOpenPlayOpensTheFileName)
{
    WriteTone(File("a.wav"), 1.0);
    QtMediaPlayer player;
    player.SetFileName(File("a.wav"));
    player.Play();
    EXPECT_EQ(player.OpenedFile(), File("a.wav"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Playing() == QtMediaPlayer::Source::Open; }, 3000));
    player.Stop();
    EXPECT_FALSE(player.HoldsAudio()) << "stopping gives the stream back";
}

// The repeat: play called every millisecond, as the ringing does, must restart
// the sound at its end and never start a second copy over the first.
TEST_F(Player, RepeatedPlayRestartsAtTheEndWithoutOverlap)
{
    WriteTone(File("two.wav"), 2.0);
    QtMediaPlayer player;
    player.SetFileName(File("two.wav"));
    player.Open();
    player.SetInsistent(true);

    int starts = 0;
    qint64 lastPos = -1;
    qint64 played = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer repeat;
    repeat.setInterval(1);
    QObject::connect(&repeat, &QTimer::timeout, [&] {
        player.Play();
        const qint64 pos = player.PositionMs();
        if (pos >= 0 && pos < lastPos)
            ++starts; // position went back to the start: a new play-through
        if (pos > lastPos && lastPos >= 0)
            played += pos - lastPos;
        lastPos = pos;
    });
    player.Play();
    repeat.start();
    QTest::qWait(5500);
    repeat.stop();
    player.Stop();
    EXPECT_GE(starts, 1) << "the sound began again after its end";
    EXPECT_LE(starts, 2);
    // The sound really flowed through the audio output at its own pace.
    EXPECT_GT(played, 3000) << "played " << played << " ms in " << clock.elapsed() << " ms";
}

TEST_F(Player, DamagedSoundFallsBackThenBeeps)
{
    // Looks like a Wave file, but its insides are garbage.
    QFile bad(File("bad.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("RIFF\x10\x00\x00\x00WAVEjunk", 16) + QByteArray(4000, '\x7f'));
    bad.close();
    WriteTone(File("default.wav"), 1.0);

    QtMediaPlayer player;
    QSignalSpy failed(&player, &QtMediaPlayer::PlaybackFailed);
    QSignalSpy beeping(&player, &QtMediaPlayer::BeepStarted);
    player.SetFallbackSound(File("default.wav"));
    player.SetInsistent(true);
    player.SetFileName(File("bad.wav"));
    player.Open();
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Playing() == QtMediaPlayer::Source::Fallback; }, 5000))
        << "the default sound stands in for the damaged one";
    ASSERT_GE(failed.count(), 1);
    EXPECT_EQ(failed.first().at(0).toString(), File("bad.wav"));
    player.Stop();

    // With the default sound unusable too, the beep goes on until stopped.
    player.SetFallbackSound(File("missing.wav"));
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return beeping.count() > 0; }, 5000));
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Beep);
    player.Stop();
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::None);

    // The ring handed over to a new alarm (OK while ringing): the beep, which
    // has no end of its own, ends with the insistence.
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return beeping.count() > 1; }, 5000));
    player.SetInsistent(false);
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::None);
}

TEST_F(Player, Mp3Plays)
{
    QtMediaPlayer player;
    player.SetFileName(QStringLiteral(FIXTURES "/tone.mp3"));
    player.Open();
    player.Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.PositionMs() > 200; }, 5000));
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Open);
    player.Stop();
}
