// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound in memory, played to the audio server (PulseAudio, or PipeWire in its
// place) on a playback stream of its own. The server holds about three seconds
// of it and asks for more about twice a second, on the stream's own thread: a
// sound that repeats costs the program next to nothing while it rings, where an
// audio sink fed a few milliseconds at a time woke it some fifty times a second.
//
// The sound is handed over a piece at a time while it plays (the decoder
// appends it), and played on from where the stream stands: once through, or
// round and round while it repeats. Only its first seconds stay in memory, so
// that each repeat starts at once while the rest of it is decoded again, and
// a few seconds of what follows them: a sound of any length rings in the
// memory of a short one, and a short one is held whole and decoded once.
// Failures and the end of a sound that does not repeat come back as signals
// on the thread that made the stream.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tindra {

// How the samples of a sound are laid out: interleaved, little-endian.
struct PcmFormat
{
    enum class Sample
    {
        U8,
        S16,
        S24,
        S32,
        F32
    };
    int rate = 44100;
    int channels = 2;
    Sample sample = Sample::S16;
    int BytesPerFrame() const;
};

class PulseStream final : public QObject
{
    Q_OBJECT
public:
    // What a decoder is asked for: 16-bit signed samples, native byte order.
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    static constexpr int BytesPerFrame = 2 * Channels;

    // Connects to the audio server at once; what is appended plays once the
    // stream is up. The server converts the sound's own format as it plays.
    explicit PulseStream(PcmFormat format = {}, QObject* parent = nullptr);
    // Silences the stream at once and gives it back.
    ~PulseStream() override;

    const PcmFormat& Format() const { return format_; }

    // A pass of the decoder over the sound begins, from the sound's start or,
    // afterHead, from the first byte after what the stream keeps of it; returns
    // the sound's byte the pass begins at. The first pass begins at 0 by itself.
    qint64 BeginPass(bool afterHead);
    // Adds decoded samples (whole frames) to the end of the pass. What the
    // stream still holds of the sound's start is passed over.
    void Append(const char* pcm, qsizetype bytes);
    // The pass reached the sound's end.
    void Complete();
    // Whether more of the sound is to be appended now, and whether that takes
    // a pass of its own: what the stream holds runs out otherwise. Hungry says
    // when that becomes so.
    bool Wants() const;
    bool WantsPass() const;
    // The sound's bytes, once a pass reached its end; -1 before.
    qint64 Size() const;
    // The stream holds the whole sound: no pass is ever needed again.
    bool HoldsAll() const;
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
    void Hungry();

private:
    // These run with the main loop's lock held: on the stream's thread, or
    // taken by the public functions.
    void Fill();
    void Write(const char* bytes, size_t n);
    qsizetype Queued() const { return queue_.size() - queuePos_; }
    bool WantsLocked() const;
    bool WantsPassLocked() const;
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
    PcmFormat format_;
    qsizetype headMax_ = 0;  // bytes of the sound's start kept
    qsizetype queueMax_ = 0; // bytes after them held ahead
    qsizetype pieceMin_ = 0; // the least written at once while more is coming
    // Shared with the stream's thread.
    QByteArray head_;        // the sound's first bytes, up to headMax_
    QByteArray queue_;       // bytes after them, in the order they play
    qsizetype queuePos_ = 0; // queue_'s first byte not yet played
    qint64 passAt_ = 0;      // the sound's byte that the next appended byte is
    bool passDone_ = false;
    qint64 size_ = -1;
    bool hungry_ = false; // Hungry sent and not yet answered
    bool repeat_ = false;
    qint64 pos_ = 0;     // the sound's byte to be handed to the server next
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
