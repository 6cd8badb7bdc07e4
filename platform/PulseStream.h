// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound in memory, played to the audio server (PulseAudio, or PipeWire in its
// place) on a playback stream of its own. The server holds about two seconds of
// it and asks for more about twice a second, on the stream's own thread: a
// sound that repeats costs the program next to nothing while it rings, where an
// audio sink fed a few milliseconds at a time woke it some fifty times a second.
//
// The sound may still be growing while it plays (the decoder appends it), and
// it is played on from where the stream stands: once through, or round and round
// while it repeats. Failures and the end of a sound that does not repeat come
// back as signals on the thread that made the stream.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tindra {

class PulseStream final : public QObject
{
    Q_OBJECT
public:
    // What the stream plays: 16-bit signed samples, native byte order.
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    static constexpr int BytesPerFrame = 2 * Channels;

    // Connects to the audio server at once; what is appended plays once the
    // stream is up.
    explicit PulseStream(QObject* parent = nullptr);
    // Silences the stream at once and gives it back.
    ~PulseStream() override;

    // Adds decoded samples (whole frames) to the end of the sound.
    void Append(const char* pcm, qsizetype bytes);
    qsizetype Size() const;
    // All of the sound is there; nothing more is appended.
    void Complete();
    // The last of a sound that does not repeat has been played.
    bool Ended() const { return ended_; }

    // Plays on; a sound handed over to its end plays again from its start, right
    // after what the server still holds. repeat: at the end, on from the start.
    void Play(bool repeat);
    void SetRepeat(bool repeat);

    struct Place
    {
        qint64 bytes = 0; // into the sound
        int laps = 0;     // times it went on from its end to its start
    };
    // Where the sound being heard stands, asked of the server.
    Place Heard();

signals:
    void Failed(const QString& reason);
    void Finished();

private:
    // These run with the main loop's lock held: on the stream's thread, or
    // taken by the public functions.
    void Fill();
    void Drain();
    void CancelDrain();
    void Fail(const QString& reason);
    void OnContextState();
    void OnStreamState();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    bool draining_ = false; // asked to play out what it holds
    // Shared with the stream's thread.
    QByteArray data_;
    bool complete_ = false;
    bool repeat_ = false;
    qsizetype pos_ = 0;
    qint64 written_ = 0; // bytes handed to the stream since it began
    int laps_ = 0;
    int serial_ = 0; // counts the drains asked for and given up
    bool failed_ = false;
    // Where in the stream each play-through begins (its first byte, its lap).
    struct Start
    {
        qint64 at;
        int laps;
    };
    std::deque<Start> starts_{{0, 0}};
    // The main thread's own.
    bool ended_ = false;
};

} // namespace tindra
