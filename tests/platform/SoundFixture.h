// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sounds for the players to play, and an ear on what reaches the audio server.

#include "MediaPlayer.h"
#include "SoundFileCheck.h"
#include "TestDesktop.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// A Wave file of a plain tone: format tag (1 integer PCM, 3 float), channels,
// rate and bits a sample as given, the same tone on every channel.
inline QByteArray WaveBytes(quint16 tag, quint16 channels, quint32 rate, quint16 bits,
                            double seconds, int hz = 880)
{
    const auto le = [](quint64 v, int bytes) {
        QByteArray b(bytes, 0);
        for (int i = 0; i < bytes; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const auto frames = static_cast<quint32>(seconds * rate);
    QByteArray data;
    for (quint32 i = 0; i < frames; ++i) {
        const double x = 8000.0 / 32768.0 * std::sin(2 * M_PI * hz * i / rate);
        QByteArray sample;
        if (tag == 3 && bits == 64) {
            sample = le(std::bit_cast<quint64>(x), 8);
        } else if (tag == 3) {
            sample = le(std::bit_cast<quint32>(static_cast<float>(x)), 4);
        } else if (bits == 8) {
            sample = le(static_cast<quint8>(128 + std::lround(127 * x)), 1);
        } else {
            const auto v =
                static_cast<qint64>(std::llround(x * static_cast<double>(1LL << (bits - 1))));
            sample = le(static_cast<quint64>(v), bits / 8);
        }
        for (int c = 0; c < channels; ++c)
            data += sample;
    }
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return "RIFF" + le(36 + static_cast<quint32>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
           le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) +
           le(bits, 2) + "data" + le(static_cast<quint32>(data.size()), 4) + data;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A mono 16-bit PCM Wave file of a plain tone.
inline void WriteTone(const QString& path, double seconds, int hz = 880)
{
    WriteFile(path, WaveBytes(1, 1, 22050, 16, seconds, hz));
}

// A file no player opens, and the end of the error that says why.
struct UnopenableSound
{
    QString path;
    QString reason;
};

// Makes in dir one file of each kind a player must refuse.
inline std::vector<UnopenableSound> MakeUnopenableSounds(const QString& dir)
{
    const auto in = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    QFile junk(in("junk.wav"));
    if (junk.open(QIODevice::WriteOnly))
        junk.write("this is not a sound at all");
    junk.close();
    QDir(dir).mkdir(QStringLiteral("folder.wav"));
    return {
        {in("missing.wav"), QStringLiteral("the file does not exist")},
        {in("folder.wav"), QStringLiteral("it is a folder")},
        {in("junk.wav"), QStringLiteral("it is not a Wave, MP3 or Windows Media Audio file")},
        {QString(), QStringLiteral("no file is named")},
    };
}

// The error a player's Open gives; empty when it opens.
inline QString OpenError(tindra::TMediaPlayer& player)
{
    try {
        player.Open();
    } catch (const tindra::EMediaError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// Whether an audio server answers (the test command starts one with a null sink).
inline bool HaveAudioServer()
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("info")}) == 0;
}

// Louder than this, in a frame's root mean square, is sound rather than silence.
inline constexpr double Audible = 1000;

// Records what the default output sends out, from its monitor. A short latency
// hands the sound over as it comes: with the server's own, a short recording
// would still sit in its buffer when the recorder stops.
class OutputRecorder
{
public:
    bool Start()
    {
        recorder_.start(QStringLiteral("parecord"),
                        {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                         QStringLiteral("--latency-msec=50"), QStringLiteral("-d"),
                         QStringLiteral("@DEFAULT_MONITOR@")});
        // Listening once the first of what it hears comes in.
        return recorder_.waitForStarted(3000) && recorder_.waitForReadyRead(5000);
    }

    // The loudness of what was heard so far, in 20 ms frames; it listens on.
    std::vector<double> Loudness()
    {
        heard_ += recorder_.readAllStandardOutput();
        return Rms(heard_);
    }

    // The loudness of all that was heard, in 20 ms frames.
    std::vector<double> StopAndLoudness()
    {
        recorder_.terminate();
        recorder_.waitForFinished(3000);
        return Loudness();
    }

private:
    static std::vector<double> Rms(const QByteArray& raw)
    {
        const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
        const qsizetype count = raw.size() / 2;
        const qsizetype frame = 441;
        std::vector<double> rms;
        for (qsizetype i = 0; i + frame <= count; i += frame) {
            double sum = 0;
            for (qsizetype k = 0; k < frame; ++k)
                sum += double(samples[i + k]) * samples[i + k];
            rms.push_back(std::sqrt(sum / frame));
        }
        return rms;
    }

    QProcess recorder_;
    QByteArray heard_;
};
