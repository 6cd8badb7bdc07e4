// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMediaPlayer.h"

#include "SoundFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using tindra::QtMediaPlayer;

namespace {

class Player : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString File(const QString& name) const { return dir.filePath(name); }
};

// Points the players made meanwhile at another audio server.
class AudioServerAt
{
public:
    explicit AudioServerAt(const QString& address) : before_(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", address.toUtf8());
    }
    ~AudioServerAt()
    {
        if (before_.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", before_);
    }
    AudioServerAt(const AudioServerAt&) = delete;
    AudioServerAt& operator=(const AudioServerAt&) = delete;

private:
    QByteArray before_;
};

} // namespace

TEST_F(Player, OpenChecksTheFileAndNamesTheReason)
{
    WriteTone(File("ok.wav"), 0.2);
    QtMediaPlayer player;
    for (const auto& c : MakeUnopenableSounds(dir.path())) {
        player.SetFileName(c.path);
        const QString error = OpenError(player);
        EXPECT_TRUE(error.contains(c.reason))
            << c.path.toStdString() << ": \"" << error.toStdString() << '"';
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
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
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player.Playing() == QtMediaPlayer::Source::Open; }, 3000));
    player.Stop();
    EXPECT_FALSE(player.HoldsAudio()) << "stopping gives the stream back";
}

// The repeat: play called every millisecond, as the ringing does, must go on
// from the end of the sound to its start, never start a second copy over the
// first, and really send sound to the audio server all along: what the null
// sink's monitor hears is checked.
TEST_F(Player, RepeatedPlayGoesOnWithoutBreakOrOverlap)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    WriteTone(File("two.wav"), 2.0);
    QtMediaPlayer player;
    player.SetFileName(File("two.wav"));
    player.Open();
    player.SetInsistent(true);

    OutputRecorder recorder;
    ASSERT_TRUE(recorder.Start());

    QTimer repeat;
    repeat.setInterval(1);
    QObject::connect(&repeat, &QTimer::timeout, [&] { player.Play(); });
    QElapsedTimer playing;
    playing.start();
    player.Play();
    repeat.start();
    // Two laps of the sound heard: the first restart and the one after.
    const bool lapped = QTest::qWaitFor([&] { return player.Repeats() >= 2; }, 30000);
    const qint64 heardMs = playing.elapsed();
    const int repeats = player.Repeats();
    repeat.stop();
    player.Stop();
    const std::vector<double> rms = recorder.StopAndLoudness();

    ASSERT_TRUE(lapped) << "the sound did not begin again after its end";
    EXPECT_EQ(repeats, 2) << "one lap at a time";
    EXPECT_GE(heardMs, 4000 - 100) << "began again before the end of the two seconds";
    // Loudness in 20 ms frames: from the first sound on, no silent stretch (no
    // break at the restarts) and no frame twice as loud (no second copy on top).
    const auto first = std::find_if(rms.begin(), rms.end(), [](double r) { return r > Audible; });
    ASSERT_NE(first, rms.end()) << "nothing was heard";
    // The last frames may fall after Stop.
    const auto last = rms.end() - std::min<std::ptrdiff_t>(rms.end() - first, 15);
    const double loud = *std::max_element(first, last);
    EXPECT_GT(last - first, 150) << "at least three seconds of sound";
    // A busy machine may drop a frame or two; a restart that fails is silent for seconds.
    std::size_t quietRun = 0, longestQuiet = 0;
    for (auto it = first; it != last; ++it) {
        quietRun = *it > Audible ? 0 : quietRun + 1;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_LE(longestQuiet, 5u) << "a silent stretch while ringing, in 20 ms frames";
    EXPECT_LT(loud, 8000) << "two copies of the sound on top of each other";
}

// A sound longer than what the stream keeps of it is read or decoded again
// for each repeat while its start plays: the repeat stays without a break,
// whether the file is read as it is or goes through a decoder.
TEST_F(Player, ALongSoundRepeatsWithoutBreakReadOrDecodedAgain)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    struct Case
    {
        const char* name;
        QByteArray wave;
        bool decoded;
    } cases[] = {
        {"16-bit, read as it is", WaveBytes(1, 2, 44100, 16, 6.5), false},
        {"64-bit float, decoded", WaveBytes(3, 1, 22050, 64, 6.5), true},
    };
    for (const Case& c : cases) {
        WriteFile(File("long.wav"), c.wave);
        QtMediaPlayer player;
        player.SetFileName(File("long.wav"));
        player.Open();
        player.SetInsistent(true);
        OutputRecorder recorder;
        ASSERT_TRUE(recorder.Start());
        player.Play();
        EXPECT_EQ(player.Decoding(), c.decoded) << c.name;
        // Into the second lap past the four seconds the stream keeps of the start.
        const bool lapped = QTest::qWaitFor(
            [&] { return player.Repeats() >= 1 && player.PositionMs() > 4500; }, 30000);
        const int repeats = player.Repeats();
        player.Stop();
        const std::vector<double> rms = recorder.StopAndLoudness();
        ASSERT_TRUE(lapped) << c.name;
        EXPECT_EQ(repeats, 1) << c.name;
        const auto first =
            std::find_if(rms.begin(), rms.end(), [](double r) { return r > Audible; });
        ASSERT_NE(first, rms.end()) << c.name << ": nothing was heard";
        const auto last = rms.end() - std::min<std::ptrdiff_t>(rms.end() - first, 15);
        EXPECT_GT(last - first, 500) << c.name << ": at least ten seconds of sound";
        std::size_t quietRun = 0, longestQuiet = 0;
        for (auto it = first; it != last; ++it) {
            quietRun = *it > Audible ? 0 : quietRun + 1;
            longestQuiet = std::max(longestQuiet, quietRun);
        }
        EXPECT_LE(longestQuiet, 5u) << c.name << ": a silent stretch, in 20 ms frames";
        EXPECT_LT(*std::max_element(first, last), 8000) << c.name << ": two copies at once";
    }
}

// A short sound is decoded once and held whole: the decoder, its pipeline and
// its threads are ended while the sound goes on repeating.
TEST_F(Player, AShortSoundIsDecodedOnceAndTheDecoderEnded)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    QtMediaPlayer player;
    player.SetFileName(QStringLiteral(FIXTURES "/tone.mp3"));
    player.Open();
    player.SetInsistent(true);
    player.Play();
    EXPECT_TRUE(player.Decoding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.Decoding(); }, 10000))
        << "the decoder stays after the sound is decoded";
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Repeats() >= 2; }, 10000));
    EXPECT_FALSE(player.Decoding()) << "a repeat needs no decoder";
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Open);
    player.Stop();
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
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return player.Playing() == QtMediaPlayer::Source::Fallback; }, 5000))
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

// A sound that passed the check and cannot be decoded, as the user is told of it
// while it rings: the reason, the message, and the default sound standing in.
struct Unplayable
{
    const char* name;
    // Plugins the child process's GStreamer goes without; none: this process's own.
    std::vector<const char*> without;
    const char* file; // in the fixtures
    const char* reason;
    const char* message; // after "Tindra cannot play \"FILE\": "
};

void PrintTo(const Unplayable& c, std::ostream* os)
{
    *os << c.name;
}

class UnplayableSound : public ::testing::TestWithParam<Unplayable>
{
protected:
    QTemporaryDir dir;
    QString File(const QString& name) const { return dir.filePath(name); }
};

// GStreamer reads its plugins once per process: a case without some of them runs
// again in a child process whose GStreamer has every plugin of this system but those.
TEST_P(UnplayableSound, TheUserIsToldWhyAndTheRingGoesOn)
{
    const Unplayable& c = GetParam();
    if (!c.without.empty() && qEnvironmentVariableIsEmpty("TINDRA_TEST_PLUGINS_LEFT_OUT")) {
        const QDir system(QStringLiteral(GSTREAMER_PLUGINS));
        ASSERT_TRUE(system.exists()) << GSTREAMER_PLUGINS;
        ASSERT_TRUE(QDir().mkpath(File("plugins")));
        for (const QString& plugin : system.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            if (std::none_of(c.without.begin(), c.without.end(),
                             [&](const char* left) { return plugin == QLatin1String(left); }))
                QFile::link(system.filePath(plugin), File("plugins/" + plugin));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TINDRA_TEST_PLUGINS_LEFT_OUT"), QStringLiteral("1"));
        env.insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH_1_0"), File("plugins"));
        env.insert(QStringLiteral("GST_PLUGIN_PATH_1_0"), QString());
        env.insert(QStringLiteral("GST_REGISTRY_1_0"), File("registry.bin"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QString::fromLatin1(info->test_suite_name()),
                              QString::fromLatin1(info->name()))});
        ASSERT_TRUE(child.waitForFinished(120'000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
        return;
    }

    const QString sound = QStringLiteral(FIXTURES "/") + QString::fromLatin1(c.file);
    WriteTone(File("default.wav"), 1.0);
    QtMediaPlayer player;
    QStringList told;
    player.SetUnplayableSoundReport([&](const QString& message) { told << message; });
    QSignalSpy failed(&player, &QtMediaPlayer::PlaybackFailed);
    player.SetFallbackSound(File("default.wav"));
    player.SetInsistent(true);
    player.SetFileName(sound);
    player.Open();
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    EXPECT_EQ(told.first(),
              "Tindra cannot play \"" + sound + "\": " + QString::fromUtf8(c.message));
    ASSERT_GE(failed.count(), 1);
    EXPECT_EQ(failed.first().at(1).toString(), QString::fromUtf8(c.reason));
    // The default sound stands in (or, with no audio server, the beep).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return player.Playing() == QtMediaPlayer::Source::Fallback ||
                   player.Playing() == QtMediaPlayer::Source::Beep;
        },
        5000));
    player.Stop();
    EXPECT_EQ(told.size(), 1) << "said once, not at every repeat";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, UnplayableSound,
    ::testing::Values(
        Unplayable{"Mp3WithoutItsDecoder",
                   {"libgstmpg123.so", "libgstlibav.so"},
                   "tone.mp3",
                   "this system has no decoder for MP3",
                   "this system has no decoder for MP3.\n\nInstall gstreamer1.0-plugins-good to "
                   "play it. Until then an alarm with this sound rings with the default sound, or "
                   "beeps."},
        Unplayable{"WaveWithoutItsDecoder",
                   {"libgstwavparse.so"},
                   "broken-chunk.wav",
                   "this system has no decoder for Wave",
                   "this system has no decoder for Wave.\n\nInstall gstreamer1.0-plugins-good to "
                   "play it. Until then an alarm with this sound rings with the default sound, or "
                   "beeps."},
        // Its decoder is there: a damaged header is called damaged, and no package is
        // named, whether GStreamer calls it a stream of another type or a general error.
        Unplayable{"WaveWithABrokenChunk",
                   {},
                   "broken-chunk.wav",
                   "the file is damaged: it is not a whole Wave sound",
                   "the file is damaged: it is not a whole Wave sound.\n\nChoose another sound "
                   "for the alarm. Until then it rings with the default sound, or beeps."},
        Unplayable{"WaveWithoutChannels",
                   {},
                   "no-channels.wav",
                   "the file is damaged: it is not a whole Wave sound",
                   "the file is damaged: it is not a whole Wave sound.\n\nChoose another sound "
                   "for the alarm. Until then it rings with the default sound, or beeps."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, Mp3Plays)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    QtMediaPlayer player;
    player.SetFileName(QStringLiteral(FIXTURES "/tone.mp3"));
    player.Open();
    player.Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.PositionMs() > 200; }, 5000));
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Open);
    player.Stop();
}

// A preview plays once, even one shorter than what the audio server waits for
// before it starts playing, then gives its stream back; played again after its
// end, it plays again.
TEST_F(Player, APreviewPlaysOnceAndGivesTheStreamBack)
{
    TINDRA_NEEDS(HaveAudioServer(), "audio server");
    WriteTone(File("short.wav"), 0.1);
    QtMediaPlayer player;
    player.SetFileName(File("short.wav"));
    player.Open();
    OutputRecorder recorder;
    ASSERT_TRUE(recorder.Start());
    for (int time = 0; time < 2; ++time) {
        player.Play();
        EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Open);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return player.Playing() == QtMediaPlayer::Source::None; }, 5000))
            << "the end of the sound is noticed";
        EXPECT_EQ(player.Repeats(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.HoldsAudio(); }, 10000))
        << "the stream is given back after the end";
    const std::vector<double> rms = recorder.StopAndLoudness();
    // Two play-throughs of 0.1 s, each heard in whole 20 ms frames.
    std::size_t bursts = 0;
    for (std::size_t i = 0; i < rms.size(); ++i)
        bursts += rms[i] > Audible && (i == 0 || rms[i - 1] <= Audible) ? 1 : 0;
    EXPECT_EQ(bursts, 2u) << "played once each time";
}

// Without an audio server the sound fails as a damaged one does: a preview is
// silent, and a ringing alarm tries the fallback sound, then beeps.
TEST_F(Player, WithoutAnAudioServerARingBeeps)
{
    WriteTone(File("a.wav"), 1.0);
    WriteTone(File("default.wav"), 1.0);
    const AudioServerAt nowhere(QStringLiteral("unix:") + File("no-server"));
    for (const bool insistent : {false, true}) {
        QtMediaPlayer player;
        QSignalSpy failed(&player, &QtMediaPlayer::PlaybackFailed);
        QSignalSpy beeping(&player, &QtMediaPlayer::BeepStarted);
        player.SetFallbackSound(File("default.wav"));
        player.SetInsistent(insistent);
        player.SetFileName(File("a.wav"));
        player.Play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == (insistent ? 2 : 1); }, 5000))
            << "insistent " << insistent;
        EXPECT_EQ(failed.at(0).at(0).toString(), File("a.wav"));
        EXPECT_TRUE(failed.at(0).at(1).toString().contains("no audio output"))
            << failed.at(0).at(1).toString().toStdString();
        if (insistent) {
            EXPECT_EQ(failed.at(1).at(0).toString(), File("default.wav"));
            EXPECT_EQ(beeping.count(), 1);
            EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Beep);
        } else {
            EXPECT_EQ(beeping.count(), 0);
            EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::None);
        }
        EXPECT_FALSE(player.HoldsAudio());
        player.Stop();
    }
}

// The audio server goes away while an alarm rings (it crashed, or the session's
// sound was restarted): the ring goes on with the fallback sound, and where
// that cannot be played either, with the beep.
TEST_F(Player, AnAudioServerThatGoesAwayLeavesTheRingBeeping)
{
    TINDRA_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(),
                 "pulseaudio to start a server of the test's own");
    WriteTone(File("a.wav"), 1.0);
    WriteTone(File("default.wav"), 1.0);
    // A server of the test's own, so that others playing meanwhile keep theirs.
    const QString socket = File("native");
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.path());
    // Off the session bus, where the desktop's own server holds the name every
    // such server asks for (and would be given up on): this one answers on its
    // socket alone.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + File("no-bus"));
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
                  QStringLiteral("--use-pid-file=false"),
                  QStringLiteral("--load=module-native-protocol-unix socket=") + socket,
                  QStringLiteral("--load=module-null-sink")});
    ASSERT_TRUE(server.waitForStarted(5000));
    const QString address = QStringLiteral("unix:") + socket;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QProcess::execute(QStringLiteral("pactl"),
                                     {QStringLiteral("-s"), address, QStringLiteral("info")}) == 0;
        },
        10000));
    const AudioServerAt own(address);

    QtMediaPlayer player;
    QSignalSpy failed(&player, &QtMediaPlayer::PlaybackFailed);
    QSignalSpy beeping(&player, &QtMediaPlayer::BeepStarted);
    player.SetFallbackSound(File("default.wav"));
    player.SetInsistent(true);
    player.SetFileName(File("a.wav"));
    player.Play();
    const bool played = QTest::qWaitFor(
        [&] {
            return player.Playing() == QtMediaPlayer::Source::Open && player.PositionMs() > 100;
        },
        5000);
    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(played);
    ASSERT_TRUE(QTest::qWaitFor([&] { return beeping.count() > 0; }, 5000))
        << "the ring went silent";
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed.at(0).at(0).toString(), File("a.wav"));
    EXPECT_EQ(failed.at(1).at(0).toString(), File("default.wav"));
    EXPECT_EQ(player.Playing(), QtMediaPlayer::Source::Beep);
    player.Stop();
}
