// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseStream.h"

#include <QCoreApplication>
#include <algorithm>
#include <pulse/pulseaudio.h>

namespace tindra {

namespace {

pa_sample_spec SamplesOf(const PcmFormat& f)
{
    pa_sample_format_t sample = PA_SAMPLE_S16LE;
    switch (f.sample) {
    case PcmFormat::Sample::U8:
        sample = PA_SAMPLE_U8;
        break;
    case PcmFormat::Sample::S16:
        sample = PA_SAMPLE_S16LE;
        break;
    case PcmFormat::Sample::S24:
        sample = PA_SAMPLE_S24LE;
        break;
    case PcmFormat::Sample::S32:
        sample = PA_SAMPLE_S32LE;
        break;
    case PcmFormat::Sample::F32:
        sample = PA_SAMPLE_FLOAT32LE;
        break;
    }
    return {sample, static_cast<uint32_t>(f.rate), static_cast<uint8_t>(f.channels)};
}

// The server asks for more when it has played this much of the sound; playing
// starts as soon as the first bit of it is there.
constexpr pa_usec_t RequestUsec = PA_USEC_PER_SEC / 2;
constexpr pa_usec_t StartUsec = PA_USEC_PER_SEC / 5;
// How far ahead of what is heard the output may mix the sound. A sink that
// mixes ahead while no stream plays (the null sink: two seconds, its most)
// takes back for a new stream no more than that stream lets it mix ahead, and
// plays the rest of the silence it mixed first: asked for one second, the ring
// began up to a second late whenever it came soon after another sound. Asked
// for as much as such a sink mixes ahead, it is taken back whole.
constexpr pa_usec_t AheadUsec = 2 * PA_USEC_PER_SEC;
// What the server keeps of the sound: it lets the output mix ahead all it keeps
// but two requests.
constexpr pa_usec_t HeldUsec = AheadUsec + 2 * RequestUsec;
// Nothing written this long ago can still be waiting to be played.
constexpr pa_usec_t PlayedLongAgoUsec = 60 * PA_USEC_PER_SEC;
// The start of the sound kept while it rings: a repeat plays it while the
// decoder goes over the sound again, which takes far less than this even on
// a busy machine, and a short sound (the default one) is held whole.
constexpr pa_usec_t HeadUsec = 4 * PA_USEC_PER_SEC;
// What is held of the rest ahead of the server, past the three seconds the
// server holds: the decoder is asked for more at least twice a second.
constexpr pa_usec_t QueueUsec = PA_USEC_PER_SEC;
// What the queue gives back at once when its played part is this large.
constexpr qsizetype CompactBytes = 256 * 1024;

// For the public functions and the calls queued to the object's thread. Callbacks on the stream's
// thread already hold the lock and must not take it.
class Lock
{
public:
    explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

QString ServerError(pa_context* context, const QString& what)
{
    return QStringLiteral("%1 (%2)").arg(what,
                                         QString::fromUtf8(pa_strerror(pa_context_errno(context))));
}

} // namespace

int PcmFormat::BytesPerFrame() const
{
    const pa_sample_spec samples = SamplesOf(*this);
    return static_cast<int>(pa_frame_size(&samples));
}

PulseStream::PulseStream(PcmFormat format, QObject* parent) : QObject(parent), format_(format)
{
    const pa_sample_spec samples = SamplesOf(format_);
    headMax_ = static_cast<qsizetype>(pa_usec_to_bytes(HeadUsec, &samples));
    queueMax_ = static_cast<qsizetype>(pa_usec_to_bytes(QueueUsec, &samples));
    pieceMin_ = static_cast<qsizetype>(pa_usec_to_bytes(StartUsec, &samples));
    loop_ = pa_threaded_mainloop_new();
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name.constData());
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* self) { static_cast<PulseStream*>(self)->OnContextState(); }, this);
    // No other thread runs yet.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        Fail(ServerError(context_, tr("no audio output could be opened")));
    else if (pa_threaded_mainloop_start(loop_) < 0)
        Fail(tr("no audio output could be opened"));
}

PulseStream::~PulseStream()
{
    {
        Lock lock(loop_);
        CancelDrain();
        if (stream_) {
            // The callbacks go first: disconnecting changes the state, which would otherwise end
            // in Fail.
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    // Outside the lock, because stopping waits for the stream's thread, which may need the lock to
    // finish.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

qint64 PulseStream::BeginPass(bool afterHead)
{
    Lock lock(loop_);
    hungry_ = false;
    passAt_ = afterHead ? head_.size() : 0;
    passDone_ = false;
    return passAt_;
}

void PulseStream::Append(const char* pcm, qsizetype bytes)
{
    Lock lock(loop_);
    hungry_ = false;
    // A pass never runs past the length the first one found.
    if (size_ >= 0)
        bytes = static_cast<qsizetype>(std::clamp<qint64>(size_ - passAt_, 0, bytes));
    if (passAt_ < headMax_) {
        const auto n = static_cast<qsizetype>(std::min<qint64>(bytes, headMax_ - passAt_));
        // The first pass fills the head; the later ones pass over it.
        if (passAt_ == head_.size())
            head_.append(pcm, n);
        passAt_ += n;
        pcm += n;
        bytes -= n;
    }
    queue_.append(pcm, bytes);
    passAt_ += bytes;
    Fill();
}

void PulseStream::Complete()
{
    Lock lock(loop_);
    hungry_ = false;
    passDone_ = true;
    if (size_ < 0)
        size_ = passAt_;
    else if (passAt_ < size_ && passAt_ >= head_.size())
        // A pass that came out shorter keeps the laps in step, silent for the rest.
        queue_.append(static_cast<qsizetype>(size_ - passAt_), '\0');
    Fill();
}

bool PulseStream::WantsLocked() const
{
    return !HoldsAll() && !passDone_ && (passAt_ < headMax_ || Queued() < queueMax_);
}

bool PulseStream::Wants() const
{
    Lock lock(loop_);
    return WantsLocked();
}

bool PulseStream::WantsPassLocked() const
{
    return !HoldsAll() && passDone_ && Queued() < queueMax_;
}

bool PulseStream::WantsPass() const
{
    Lock lock(loop_);
    return WantsPassLocked();
}

qint64 PulseStream::Size() const
{
    Lock lock(loop_);
    return size_;
}

bool PulseStream::HoldsAll() const
{
    return size_ >= 0 && size_ <= head_.size();
}

void PulseStream::Play(bool repeat)
{
    Lock lock(loop_);
    if (size_ >= 0 && pos_ >= size_) {
        // Stopped at the end on its way round: that is a lap too.
        if (repeat_)
            ++laps_;
        pos_ = 0;
        starts_.push_back({written_, laps_});
        CancelDrain();
        ended_ = false;
    }
    repeat_ = repeat;
    Fill();
}

void PulseStream::SetRepeat(bool repeat)
{
    Lock lock(loop_);
    repeat_ = repeat;
    if (repeat_) {
        CancelDrain();
        ended_ = false;
    }
    // When repeating was just turned off and the sound is handed over whole, this asks for the
    // drain.
    Fill();
}

PulseStream::Place PulseStream::Heard()
{
    Lock lock(loop_);
    const pa_sample_spec samples = SamplesOf(format_);
    qint64 played = 0;
    if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) {
        // The stream asks for no timing of its own while it plays (that would
        // wake it): ask now, and wait for the answer.
        if (pa_operation* op = pa_stream_update_timing_info(stream_, nullptr, nullptr)) {
            pa_operation_set_state_callback(
                op,
                [](pa_operation*, void* loop) {
                    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
                },
                loop_);
            while (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
                pa_threaded_mainloop_wait(loop_);
            pa_operation_unref(op);
        }
        pa_usec_t usec = 0;
        if (pa_stream_get_time(stream_, &usec) == 0)
            played = static_cast<qint64>(pa_usec_to_bytes(usec, &samples));
    }
    const auto start =
        std::prev(std::upper_bound(starts_.begin(), starts_.end(), played,
                                   [](qint64 at, const Start& s) { return at < s.at; }));
    return {std::clamp<qint64>(played - start->at, 0, size_ >= 0 ? size_ : pos_), start->laps};
}

void PulseStream::Fill()
{
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    size_t room = pa_stream_writable_size(stream_);
    if (room == static_cast<size_t>(-1))
        return;
    const auto frame = static_cast<size_t>(format_.BytesPerFrame());
    room -= room % frame;
    while (room > 0 && !failed_) {
        if (size_ >= 0 && pos_ >= size_) {
            if (!repeat_ || size_ == 0)
                break;
            pos_ = 0;
            ++laps_;
            starts_.push_back({written_, laps_});
        }
        const bool fromHead = pos_ < head_.size();
        qint64 ready = fromHead ? head_.size() - pos_ : Queued();
        if (size_ >= 0)
            ready = std::min(ready, size_ - pos_);
        const auto n = std::min(room, static_cast<size_t>(ready));
        if (n == 0)
            break; // the decoder has not got this far yet
        // Each write takes a block of the memory shared with the server until
        // that has played it; a decoder hands over a few milliseconds at a time.
        const bool growing = fromHead ? size_ < 0 && head_.size() < headMax_ : !passDone_;
        if (growing && n < std::min(room, static_cast<size_t>(pieceMin_)))
            break;
        Write(fromHead ? head_.constData() + pos_ : queue_.constData() + queuePos_, n);
        if (!fromHead)
            queuePos_ += static_cast<qsizetype>(n);
        pos_ += static_cast<qint64>(n);
        written_ += static_cast<qint64>(n);
        room -= n;
    }
    if (failed_)
        return;
    if (queuePos_ >= CompactBytes && queuePos_ * 2 >= queue_.size()) {
        queue_.remove(0, queuePos_);
        queuePos_ = 0;
    }
    const pa_sample_spec samples = SamplesOf(format_);
    const auto longAgo = static_cast<qint64>(pa_usec_to_bytes(PlayedLongAgoUsec, &samples));
    while (starts_.size() > 1 && starts_[1].at < written_ - longAgo)
        starts_.pop_front();
    if (size_ > 0 && !repeat_ && pos_ >= size_ && !draining_)
        Drain();
    if (!hungry_ && !failed_ && (WantsLocked() || WantsPassLocked())) {
        hungry_ = true;
        QMetaObject::invokeMethod(
            this, [this] { emit Hungry(); }, Qt::QueuedConnection);
    }
}

void PulseStream::Write(const char* bytes, size_t n)
{
    if (pa_stream_write(stream_, bytes, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        Fail(ServerError(context_, tr("the audio output failed")));
}

void PulseStream::Drain()
{
    // Played out also when it is shorter than what playing waits for at the start.
    draining_ = true;
    drain_ = pa_stream_drain(
        stream_,
        [](pa_stream*, int success, void* data) {
            auto* self = static_cast<PulseStream*>(data);
            pa_operation_unref(self->drain_);
            self->drain_ = nullptr;
            if (!success)
                return;
            // The answer comes on the stream's thread; ended_ and the signal belong to the
            // object's own.
            QMetaObject::invokeMethod(
                self,
                [self, serial = self->serial_] {
                    {
                        Lock lock(self->loop_);
                        // Play or SetRepeat may have come between the answer and this call; the
                        // sound then goes on and has not ended.
                        if (serial != self->serial_)
                            return;
                    }
                    self->ended_ = true;
                    emit self->Finished();
                },
                Qt::QueuedConnection);
        },
        this);
}

// Cancelling stops a drain not yet answered; the new serial_ voids an answer already queued to the
// object's thread.
void PulseStream::CancelDrain()
{
    if (drain_) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
        drain_ = nullptr;
    }
    draining_ = false;
    ++serial_;
}

void PulseStream::Fail(const QString& reason)
{
    if (failed_)
        return;
    failed_ = true;
    // Queued because this can run on the stream's thread, or in the constructor before anyone has
    // connected to Failed.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit Failed(reason); }, Qt::QueuedConnection);
}

void PulseStream::OnContextState()
{
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        Fail(ServerError(context_, stream_ ? tr("the audio output failed")
                                           : tr("no audio output could be opened")));
        return;
    default:
        return;
    }
    pa_proplist* props = pa_proplist_new();
    // Not "event": that is the desktop's volume for its own short sounds,
    // often turned low or off, and an alarm must be heard.
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "alarm");
    const pa_sample_spec samples = SamplesOf(format_);
    // The name the desktop's volume controls show.
    const QByteArray name = tr("Alarm sound").toUtf8();
    stream_ = pa_stream_new_with_proplist(context_, name.constData(), &samples, nullptr, props);
    pa_proplist_free(props);
    if (!stream_) {
        Fail(ServerError(context_, tr("no audio output could be opened")));
        return;
    }
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* self) { static_cast<PulseStream*>(self)->OnStreamState(); },
        this);
    pa_stream_set_write_callback(
        stream_, [](pa_stream*, size_t, void* self) { static_cast<PulseStream*>(self)->Fill(); },
        this);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(HeldUsec, &samples));
    attr.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(StartUsec, &samples));
    attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestUsec, &samples));
    attr.fragsize = static_cast<uint32_t>(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0)
        Fail(ServerError(context_, tr("no audio output could be opened")));
}

void PulseStream::OnStreamState()
{
    switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY:
        Fill();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        Fail(ServerError(context_, tr("the audio output failed")));
        break;
    default:
        break;
    }
}

} // namespace tindra
