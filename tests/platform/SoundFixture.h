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
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// A mono 16-bit PCM Wave file of a plain tone.
inline void WriteTone(const QString& path, double seconds, int hz = 880)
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
    QByteArray wav = "RIFF" + le32(36 + static_cast<quint32>(data.size())) + "WAVEfmt " + le32(16) +
                     le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" +
                     le32(static_cast<quint32>(data.size())) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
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
