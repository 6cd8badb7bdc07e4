// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player: decoded by QtMultimedia, played by libpulse. Opening a
// sound only checks the file; the audio stream (megabytes of sound, a thread and
// a connection to the audio server) is taken when a sound starts playing and
// given back when it stops.
//
// The sound is decoded a piece at a time as it plays (a plain Wave file is
// read as it is, with no decoder at all) and played on a stream of our own to
// the audio server (PulseStream), which keeps its first seconds for the
// repeats; a short sound is decoded once and the decoder ended. Starting a media pipeline over at
// its end proved unreliable (it went on reporting progress while sending nothing to the audio
// server), and a fresh pipeline for every repeat left long silences; a ringing
// alarm instead goes on from the end of its sound to the start without the
// stream ever stopping. Qt's audio sink was fed a few milliseconds at a time,
// which kept the program awake fifty times a second while an alarm rang.

#include "MediaPlayer.h"
#include "PulseStream.h"
#include "RepeatingBeep.h"
#include "SoundFileCheck.h"
#include "WaveFile.h"

#include <QAudioDecoder>
#include <QObject>
#include <QString>
#include <memory>

class QTimer;

namespace tindra {

// Why a sound cannot be played when the system has no decoder for its kind,
// and the message that tells the user which packages would play it.
QString MissingDecoderReason(const QString& file);
QString MissingDecoderMessage(const QString& file);
// The same for a file of a kind the system decodes that cannot be decoded: no
// package helps, another sound does.
QString DamagedSoundReason(const QString& file);
QString DamagedSoundMessage(const QString& file);

class QtMediaPlayer final : public QObject, public TMediaPlayer
{
    Q_OBJECT
public:
    enum class Source
    {
        None,
        Open,     // the sound that was opened
        Fallback, // the default sound, standing in for one that would not play
        Beep,     // the system beep, when no sound plays at all
    };

    explicit QtMediaPlayer(QObject* parent = nullptr);
    ~QtMediaPlayer() override;

    QString FileName() const override { return fileName_; }
    void SetFileName(const QString& path) override { fileName_ = path; }
    // Closes the sound open before and checks the named one; throws EMediaError.
    void Open() override;
    // Plays the open sound from where it is; at its end, from the start again;
    // while it plays, it goes on. With nothing open, opens the file name first,
    // and does nothing when that is not playable.
    void Play() override;
    // Halts playing and gives the audio stream back.
    void Stop() override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

    // While insistent (an alarm ringing), a sound that fails to play is replaced
    // by the fallback sound, and that by the system beep, repeated until Stop.
    // Ending the insistence ends a beep at once and lets a sound play out.
    void SetInsistent(bool insistent) override;
    bool Insistent() const { return insistent_; }
    void SetFallbackSound(const QString& path) override { fallback_ = path; }
    void SetUnplayableSoundReport(UnplayableSoundReport report) override
    {
        unplayable_ = std::move(report);
    }

    QString OpenedFile() const { return opened_; }
    Source Playing() const;
    bool HoldsAudio() const { return stream_ != nullptr; }
    // Whether a decoder (and its threads) is at work on the sound.
    bool Decoding() const { return decoder_ != nullptr; }
    // Where the sound being heard stands, or -1 when none is played.
    qint64 PositionMs() const;
    // How often the sound heard now went on from its end to its start.
    int Repeats() const;

signals:
    void PlaybackFailed(const QString& file, const QString& reason);
    void BeepStarted();

private:
    void Start(const QString& file, Source source);
    void StartDecoder();
    // Hands the stream what it asks for, from the file or the decoder.
    void Feed();
    void Release();
    void OnDecoderError(QAudioDecoder::Error error);
    void OnError(const QString& text);
    // Reports the failure (and to the user, when a message is given) and falls back.
    void Fail(const QString& reason, const QString& message);
    void OnEnd();
    void FallBack(const QString& failedFile);

    QString fileName_;
    QString opened_;
    QString fallback_;
    UnplayableSoundReport unplayable_;
    bool enabled_ = true;
    bool insistent_ = false;
    Source source_ = Source::None;
    QString playing_; // the file the stream plays
    std::unique_ptr<WaveFile> wave_;
    std::unique_ptr<QAudioDecoder> decoder_;
    bool decoded_ = false; // the decoder's pass reached the end
    std::unique_ptr<PulseStream> stream_;
    int attempt_ = 0; // counts the sounds started and released
    RepeatingBeep beep_;
    QTimer* release_ = nullptr;
};

} // namespace tindra
