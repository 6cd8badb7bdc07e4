// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMediaPlayer.h"

#include "DecoderRegistry.h"
#include "FreedMemory.h"
#include "SoundFile.h"

#include <QAudioBuffer>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <vector>

namespace tindra {

namespace {

// How long a finished preview keeps its stream, in case it is played again.
constexpr int ReleaseAfterEndMs = 2000;

QAudioFormat DecoderFormat()
{
    QAudioFormat format;
    format.setSampleRate(PulseStream::SampleRate);
    format.setChannelCount(PulseStream::Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

SoundKind KindOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return SoundKind::None;
    const QByteArray head = f.read(SoundHeadSize);
    return SoundKindOf(reinterpret_cast<const std::uint8_t*>(head.constData()),
                       static_cast<std::size_t>(head.size()));
}

// What a user needs to know and do when the decoder for a kind is not
// installed: the packages that bring it (Debian's names), and the GStreamer
// elements they bring, which tell whether it is installed.
struct Decoder
{
    const char* kind;
    const char* packages;
    std::vector<std::vector<const char*>> elements;
};

Decoder DecoderOf(SoundKind kind)
{
    switch (kind) {
    case SoundKind::WindowsMediaAudio:
        return {QT_TRANSLATE_NOOP("tindra::QtMediaPlayer", "Windows Media Audio"),
                QT_TRANSLATE_NOOP("tindra::QtMediaPlayer",
                                  "gstreamer1.0-plugins-ugly and gstreamer1.0-libav"),
                {{"asfdemux"}, {"avdec_wmav2", "avdec_wmav1"}}};
    case SoundKind::Mp3:
        return {"MP3", "gstreamer1.0-plugins-good", {{"mpg123audiodec", "avdec_mp3"}}};
    case SoundKind::Wave:
        return {"Wave", "gstreamer1.0-plugins-good", {{"wavparse"}}};
    case SoundKind::None:
        break;
    }
    return {QT_TRANSLATE_NOOP("tindra::QtMediaPlayer", "this kind of sound"),
            "gstreamer1.0-plugins-good",
            {}};
}

// A format error is a missing decoder unless the registry has every element the
// kind needs; where it cannot be asked, the decoder's own word is taken.
bool DecoderMissing(const QString& file)
{
    return !HasDecoderElements(DecoderOf(KindOf(file)).elements).value_or(false);
}

// GStreamer picks among decoders of equal rank by name, and so took FFmpeg's
// MP3 decoder over mpg123's: that one plugin maps libavcodec, libavfilter and
// the hundred libraries under them (speech voices, video encoders) for an MP3
// alarm. mpg123's is put first, and FFmpeg's still plays MP3 where it is the
// only decoder. GStreamer reads this when it starts, which is at the first
// decoder made; the user's own ranks come after ours and win.
void PreferSmallDecoders()
{
    static const bool done = [] {
        QByteArray ranks = "mpg123audiodec:MAX";
        const QByteArray own = qgetenv("GST_PLUGIN_FEATURE_RANK");
        if (!own.isEmpty())
            ranks += ',' + own;
        qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
        return true;
    }();
    (void)done;
}

} // namespace

QString MissingDecoderReason(const QString& file)
{
    return QtMediaPlayer::tr("this system has no decoder for %1")
        .arg(QtMediaPlayer::tr(DecoderOf(KindOf(file)).kind));
}

QString MissingDecoderMessage(const QString& file)
{
    const Decoder missing = DecoderOf(KindOf(file));
    return QtMediaPlayer::tr("Tindra cannot play \"%1\": this system has no decoder for %2.\n\n"
                             "Install %3 to play it. Until then an alarm with this sound rings "
                             "with the default sound, or beeps.")
        .arg(file, QtMediaPlayer::tr(missing.kind), QtMediaPlayer::tr(missing.packages));
}

QString DamagedSoundReason(const QString& file)
{
    return QtMediaPlayer::tr("the file is damaged: it is not a whole %1 sound")
        .arg(QtMediaPlayer::tr(DecoderOf(KindOf(file)).kind));
}

QString DamagedSoundMessage(const QString& file)
{
    return QtMediaPlayer::tr("Tindra cannot play \"%1\": %2.\n\n"
                             "Choose another sound for the alarm. Until then it rings with the "
                             "default sound, or beeps.")
        .arg(file, DamagedSoundReason(file));
}

QtMediaPlayer::QtMediaPlayer(QObject* parent) : QObject(parent)
{
    PreferSmallDecoders();
    release_ = new QTimer(this);
    release_->setSingleShot(true);
    release_->setInterval(ReleaseAfterEndMs);
    connect(release_, &QTimer::timeout, this, [this] {
        if (!insistent_ && stream_ && stream_->Ended())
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
    if (stream_ && !stream_->Ended())
        return source_;
    return Source::None;
}

int QtMediaPlayer::Repeats() const
{
    return stream_ ? stream_->Heard().laps : 0;
}

qint64 QtMediaPlayer::PositionMs() const
{
    if (!stream_)
        return -1;
    const PcmFormat& f = stream_->Format();
    return stream_->Heard().bytes / f.BytesPerFrame() * 1000 / f.rate;
}

void QtMediaPlayer::Play()
{
    if (beep_.Active())
        return;
    if (stream_) {
        release_->stop();
        // Playing goes on; at the end it starts over from the beginning.
        stream_->Play(insistent_);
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
    if (stream_)
        stream_->SetRepeat(insistent_);
    if (insistent_)
        return;
    // The current play-through runs to its end; a stand-in beep ends at once.
    beep_.Stop();
    if (stream_ && stream_->Ended())
        release_->start();
}

void QtMediaPlayer::Stop()
{
    beep_.Stop();
    release_->stop();
    Release();
    // What the decoder and the stream held, on threads of their own, goes back.
    GiveBackFreedMemory();
}

void QtMediaPlayer::Start(const QString& file, Source source)
{
    Release();
    ++attempt_;
    source_ = source;
    playing_ = file;
    wave_ = WaveFile::Open(file);
    // The stream connects while the first of the sound is read.
    stream_ = std::make_unique<PulseStream>(wave_ ? wave_->Format() : PcmFormat{});
    stream_->SetRepeat(insistent_);
    // No audio output to be had (no audio server, or it went away): as good as a
    // sound that cannot be played, so a ringing alarm falls back to the beep.
    connect(stream_.get(), &PulseStream::Failed, this,
            [this](const QString& text) { OnError(text); });
    connect(stream_.get(), &PulseStream::Finished, this, &QtMediaPlayer::OnEnd);
    connect(stream_.get(), &PulseStream::Hungry, this, &QtMediaPlayer::Feed);
    if (wave_)
        Feed();
    else
        StartDecoder();
}

void QtMediaPlayer::StartDecoder()
{
    decoded_ = false;
    decoder_ = std::make_unique<QAudioDecoder>();
    decoder_->setAudioFormat(DecoderFormat());
    // Read only as far as the stream wants: the decoder waits for the rest.
    connect(decoder_.get(), &QAudioDecoder::bufferReady, this, &QtMediaPlayer::Feed);
    connect(decoder_.get(), &QAudioDecoder::finished, this, [this] {
        decoded_ = true;
        stream_->Complete();
        if (stream_->Size() == 0) {
            OnError(tr("it holds no sound"));
            return;
        }
        // Its threads and pipeline are not needed again for a sound the stream
        // holds whole; a longer one is decoded again when a repeat needs it.
        QTimer::singleShot(0, this, [this, attempt = attempt_] {
            if (attempt == attempt_ && decoded_)
                decoder_.reset();
        });
    });
    connect(decoder_.get(), qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error error) { OnDecoderError(error); });
    decoder_->setSource(QUrl::fromLocalFile(playing_));
    decoder_->start();
}

void QtMediaPlayer::Feed()
{
    if (!stream_)
        return;
    // A piece of a second or so: few reads, little held at once.
    constexpr qint64 WavePiece = 64 * 1024;
    if (wave_) {
        for (;;) {
            while (stream_->Wants()) {
                const QByteArray piece = wave_->Read(WavePiece);
                if (piece.isEmpty()) {
                    stream_->Complete();
                    break;
                }
                stream_->Append(piece.constData(), piece.size());
            }
            if (stream_->HoldsAll()) {
                wave_.reset(); // nothing more to read: the file is closed
                return;
            }
            if (!stream_->WantsPass())
                return;
            // The repeat begins from the start the stream keeps; the file goes on after it.
            if (!wave_->Seek(stream_->BeginPass(true))) {
                OnError(tr("it cannot be played"));
                return;
            }
        }
    }
    while (decoder_ && !decoded_ && decoder_->bufferAvailable() && stream_->Wants()) {
        const QAudioBuffer buffer = decoder_->read();
        stream_->Append(buffer.constData<char>(), buffer.byteCount());
    }
    if (!stream_->HoldsAll() && stream_->WantsPass()) {
        // The decoder cannot skip what the stream keeps: it decodes the sound
        // from its start again, and the stream passes over that part.
        stream_->BeginPass(false);
        StartDecoder();
    }
}

void QtMediaPlayer::Release()
{
    ++attempt_;
    if (decoder_) {
        decoder_->disconnect(this);
        decoder_->stop();
    }
    // Silent at once.
    stream_.reset();
    decoder_.reset();
    wave_.reset();
    source_ = Source::None;
}

void QtMediaPlayer::OnEnd()
{
    // The end of a sound that is not repeated.
    if (!insistent_)
        release_->start();
}

// A file the player opened and cannot decode: its decoder is missing, or
// it is damaged (cut short, its header broken). GStreamer's own text would be
// in another language than the program's, and says neither.
void QtMediaPlayer::OnDecoderError(QAudioDecoder::Error error)
{
    const QString file = source_ == Source::Fallback ? fallback_ : opened_;
    if (error == QAudioDecoder::FormatError && DecoderMissing(file))
        Fail(MissingDecoderReason(file), MissingDecoderMessage(file));
    else if (error == QAudioDecoder::FormatError || error == QAudioDecoder::ResourceError)
        Fail(DamagedSoundReason(file), DamagedSoundMessage(file));
    else
        OnError(decoder_->errorString());
}

void QtMediaPlayer::OnError(const QString& text)
{
    Fail(text.isEmpty() ? tr("it cannot be played") : text, {});
}

void QtMediaPlayer::Fail(const QString& reason, const QString& message)
{
    const QString file = source_ == Source::Fallback ? fallback_ : opened_;
    // The decoder is in the middle of emitting; let go of it once that returns.
    // One failure can be reported twice: act once.
    QTimer::singleShot(0, this, [this, file, reason, message, attempt = attempt_] {
        if (!stream_ || attempt != attempt_)
            return;
        const Source failed = source_;
        Release();
        emit PlaybackFailed(file, reason);
        if (!message.isEmpty() && unplayable_)
            unplayable_(message);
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
