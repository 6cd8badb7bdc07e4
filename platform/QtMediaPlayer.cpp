#include "QtMediaPlayer.h"

#include <QAudioBuffer>
#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>

namespace tindra {

namespace {

// How long a finished preview keeps its stream, in case it is played again.
constexpr int ReleaseAfterEndMs = 2000;

QAudioFormat PcmFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

// The decoded sound as the sink reads it: from where it stands to the end, and
// on from the start again while the player repeats.
class QtMediaPlayer::PcmSource final : public QIODevice
{
public:
    QByteArray data;
    bool complete = false; // all of the sound is decoded
    bool repeat = false;
    qint64 pos = 0;
    int laps = 0; // times the sound went on from its end to its start

    bool AtEnd() const { return complete && pos >= data.size(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return (repeat && complete ? data.size() : data.size() - pos) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        qint64 n = 0;
        while (n < max) {
            const qint64 left = data.size() - pos;
            if (left <= 0) {
                if (!(repeat && complete) || data.isEmpty())
                    break;
                pos = 0;
                ++laps;
                continue;
            }
            const qint64 k = std::min(left, max - n);
            std::memcpy(out + n, data.constData() + pos, static_cast<size_t>(k));
            pos += k;
            n += k;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

QtMediaPlayer::QtMediaPlayer(QObject* parent) : QObject(parent)
{
    release_ = new QTimer(this);
    release_->setSingleShot(true);
    release_->setInterval(ReleaseAfterEndMs);
    connect(release_, &QTimer::timeout, this, [this] {
        if (!insistent_ && pcm_ && pcm_->AtEnd())
            Release();
    });
}

QtMediaPlayer::~QtMediaPlayer()
{
    Release();
}

void QtMediaPlayer::Open()
{
    beep_.Stop();
    Release();
    opened_.clear();
    CheckSoundFile(fileName_);
    opened_ = fileName_;
}

QtMediaPlayer::Source QtMediaPlayer::Playing() const
{
    if (beep_.Active())
        return Source::Beep;
    if (pcm_ && !pcm_->AtEnd())
        return source_;
    return Source::None;
}

int QtMediaPlayer::Repeats() const
{
    return pcm_ ? pcm_->laps : 0;
}

qint64 QtMediaPlayer::PositionMs() const
{
    if (!pcm_)
        return -1;
    // Bytes the sink has not played yet still sit in its buffer.
    const qint64 buffered = sink_ ? sink_->bufferSize() - sink_->bytesFree() : 0;
    qint64 played = pcm_->pos - buffered;
    if (played < 0)
        played += pcm_->complete ? pcm_->data.size() : 0;
    return std::max<qint64>(0, PcmFormat().durationForBytes(static_cast<qint32>(played)) / 1000);
}

void QtMediaPlayer::Play()
{
    if (beep_.Active())
        return;
    if (pcm_) {
        release_->stop();
        pcm_->repeat = insistent_;
        // Playing goes on; at the end it starts over from the beginning.
        if (pcm_->AtEnd()) {
            pcm_->pos = 0;
            if (sink_->state() != QAudio::ActiveState)
                sink_->start(pcm_.get());
        }
        return;
    }
    if (opened_.isEmpty()) {
        try {
            Open();
        } catch (const EMediaError&) {
            if (insistent_)
                FallBack(fileName_);
            return;
        }
    }
    Start(opened_, Source::Open);
}

void QtMediaPlayer::SetInsistent(bool insistent)
{
    insistent_ = insistent;
    if (pcm_)
        pcm_->repeat = insistent_;
    if (insistent_)
        return;
    // The current play-through runs to its end; a stand-in beep ends at once.
    beep_.Stop();
    if (pcm_ && pcm_->AtEnd())
        release_->start();
}

void QtMediaPlayer::Stop()
{
    beep_.Stop();
    release_->stop();
    Release();
}

void QtMediaPlayer::Start(const QString& file, Source source)
{
    Release();
    source_ = source;
    pcm_ = std::make_unique<PcmSource>();
    pcm_->repeat = insistent_;
    pcm_->open(QIODevice::ReadOnly);
    decoder_ = std::make_unique<QAudioDecoder>();
    decoder_->setAudioFormat(PcmFormat());
    connect(decoder_.get(), &QAudioDecoder::bufferReady, this, [this] {
        const QAudioBuffer buffer = decoder_->read();
        if (pcm_->data.size() + buffer.byteCount() > MaxDecodedBytes) {
            decoder_->stop();
            pcm_->complete = true;
            return;
        }
        pcm_->data.append(buffer.constData<char>(), buffer.byteCount());
        if (!sink_) {
            sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), PcmFormat());
            connect(sink_.get(), &QAudioSink::stateChanged, this, &QtMediaPlayer::OnSinkState);
            sink_->start(pcm_.get());
        }
    });
    connect(decoder_.get(), &QAudioDecoder::finished, this, [this] {
        pcm_->complete = true;
        if (pcm_->data.isEmpty())
            OnError(QStringLiteral("it holds no sound"));
    });
    connect(decoder_.get(), qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { OnError(decoder_->errorString()); });
    decoder_->setSource(QUrl::fromLocalFile(file));
    decoder_->start();
}

void QtMediaPlayer::Release()
{
    if (decoder_) {
        decoder_->disconnect(this);
        decoder_->stop();
    }
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
    sink_.reset();
    decoder_.reset();
    pcm_.reset();
    source_ = Source::None;
}

void QtMediaPlayer::OnSinkState()
{
    // No audio output to be had (no device, no audio server): as good as a sound
    // that cannot be played, so a ringing alarm falls back to the beep.
    if (sink_ && sink_->state() == QAudio::StoppedState &&
        (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError)) {
        OnError(QStringLiteral("no audio output could be opened"));
        return;
    }
    // The sink ran dry: the end of a sound that is not repeated.
    if (sink_ && sink_->state() == QAudio::IdleState && pcm_ && pcm_->AtEnd() && !insistent_)
        release_->start();
}

void QtMediaPlayer::OnError(const QString& text)
{
    const QString file = source_ == Source::Fallback ? fallback_ : opened_;
    const QString reason = text.isEmpty() ? QStringLiteral("it cannot be played") : text;
    // The decoder is in the middle of emitting; let go of it once that returns.
    // One failure can be reported twice: act once.
    QTimer::singleShot(0, this, [this, file, reason, failing = decoder_.get()] {
        if (!decoder_ || decoder_.get() != failing)
            return;
        const Source failed = source_;
        Release();
        emit PlaybackFailed(file, reason);
        if (insistent_)
            FallBack(failed == Source::Open ? file : QString());
    });
}

void QtMediaPlayer::FallBack(const QString& failedFile)
{
    bool usable = !failedFile.isEmpty() && !fallback_.isEmpty() && fallback_ != failedFile;
    if (usable) {
        try {
            CheckSoundFile(fallback_);
        } catch (const EMediaError&) {
            usable = false;
        }
    }
    if (usable) {
        Start(fallback_, Source::Fallback);
        return;
    }
    beep_.Start();
    emit BeepStarted();
}

} // namespace tindra
