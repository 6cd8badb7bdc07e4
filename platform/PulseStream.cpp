// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseStream.h"

#include <QCoreApplication>
#include <algorithm>
#include <pulse/pulseaudio.h>

namespace tindra {

namespace {

constexpr pa_sample_spec SampleFormat{PA_SAMPLE_S16NE, PulseStream::SampleRate,
                                      PulseStream::Channels};

// The server keeps this much of the sound and asks for more when it has played
// this much of it; playing starts as soon as the first bit of it is there.
constexpr pa_usec_t HeldUsec = 2 * PA_USEC_PER_SEC;
constexpr pa_usec_t RequestUsec = PA_USEC_PER_SEC / 2;
constexpr pa_usec_t StartUsec = PA_USEC_PER_SEC / 5;
// Nothing written this long ago can still be waiting to be played.
constexpr qint64 PlayedLongAgoBytes = 60LL * PulseStream::SampleRate * PulseStream::BytesPerFrame;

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

PulseStream::PulseStream(QObject* parent) : QObject(parent)
{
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
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseStream::Append(const char* pcm, qsizetype bytes)
{
    Lock lock(loop_);
    data_.append(pcm, bytes);
    Fill();
}

qsizetype PulseStream::Size() const
{
    // Only this thread changes it.
    return data_.size();
}

void PulseStream::Complete()
{
    Lock lock(loop_);
    complete_ = true;
    Fill();
}

void PulseStream::Play(bool repeat)
{
    Lock lock(loop_);
    if (complete_ && pos_ >= data_.size()) {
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
    Fill();
}

PulseStream::Place PulseStream::Heard()
{
    Lock lock(loop_);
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
            played = static_cast<qint64>(pa_usec_to_bytes(usec, &SampleFormat));
    }
    const auto start =
        std::prev(std::upper_bound(starts_.begin(), starts_.end(), played,
                                   [](qint64 at, const Start& s) { return at < s.at; }));
    return {std::clamp<qint64>(played - start->at, 0, data_.size()), start->laps};
}

void PulseStream::Fill()
{
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    size_t room = pa_stream_writable_size(stream_);
    if (room == static_cast<size_t>(-1))
        return;
    room -= room % BytesPerFrame;
    while (room > 0) {
        if (pos_ >= data_.size()) {
            if (!(complete_ && repeat_) || data_.isEmpty())
                break;
            pos_ = 0;
            ++laps_;
            starts_.push_back({written_, laps_});
        }
        const auto n = std::min(room, static_cast<size_t>(data_.size() - pos_));
        if (pa_stream_write(stream_, data_.constData() + pos_, n, nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            Fail(ServerError(context_, tr("the audio output failed")));
            return;
        }
        pos_ += static_cast<qsizetype>(n);
        written_ += static_cast<qint64>(n);
        room -= n;
    }
    while (starts_.size() > 1 && starts_[1].at < written_ - PlayedLongAgoBytes)
        starts_.pop_front();
    if (complete_ && !repeat_ && pos_ >= data_.size() && !data_.isEmpty() && !draining_)
        Drain();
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
            QMetaObject::invokeMethod(
                self,
                [self, serial = self->serial_] {
                    {
                        Lock lock(self->loop_);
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
    // The name the desktop's volume controls show.
    const QByteArray name = tr("Alarm sound").toUtf8();
    stream_ =
        pa_stream_new_with_proplist(context_, name.constData(), &SampleFormat, nullptr, props);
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
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(HeldUsec, &SampleFormat));
    attr.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(StartUsec, &SampleFormat));
    attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestUsec, &SampleFormat));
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
