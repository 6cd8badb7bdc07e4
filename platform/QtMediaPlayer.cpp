#include "QtMediaPlayer.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace tindra {

namespace {

// How long a finished preview keeps its stream, in case it is played again.
constexpr int ReleaseAfterEndMs = 2000;
constexpr int BeepEveryMs = 1000;

bool LooksPlayable(const QByteArray& head)
{
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return true;
    if (head.startsWith("ID3"))
        return true;
    // An MPEG audio frame starts with eleven set bits.
    if (head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
        (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0)
        return true;
    // The ASF header object that opens every Windows Media file.
    static const QByteArray asf = QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C");
    return head.startsWith(asf);
}

} // namespace

QtMediaPlayer::QtMediaPlayer(QObject* parent) : QObject(parent)
{
    beep_ = new QTimer(this);
    beep_->setInterval(BeepEveryMs);
    connect(beep_, &QTimer::timeout, this, [] { QApplication::beep(); });
    release_ = new QTimer(this);
    release_->setSingleShot(true);
    release_->setInterval(ReleaseAfterEndMs);
    connect(release_, &QTimer::timeout, this, [this] {
        if (!insistent_ && player_ && player_->playbackState() != QMediaPlayer::PlayingState)
            Release();
    });
}

QtMediaPlayer::~QtMediaPlayer() { Release(); }

void QtMediaPlayer::CheckSoundFile(const QString& path)
{
    const QFileInfo info(path);
    const auto fail = [&](const QString& reason) {
        throw EMediaError(
            QStringLiteral("Cannot open the sound \"%1\": %2").arg(path, reason).toStdString());
    };
    if (path.isEmpty())
        fail(QStringLiteral("no file is named"));
    if (!info.exists())
        fail(QStringLiteral("the file does not exist"));
    if (info.isDir())
        fail(QStringLiteral("it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    if (!LooksPlayable(file.read(16)))
        fail(QStringLiteral("it is not a Wave, MP3 or Windows Media Audio file"));
}

void QtMediaPlayer::Open()
{
    beep_->stop();
    Release();
    opened_.clear();
    CheckSoundFile(fileName_);
    opened_ = fileName_;
}

QtMediaPlayer::Source QtMediaPlayer::Playing() const
{
    if (beep_->isActive())
        return Source::Beep;
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState)
        return source_;
    return Source::None;
}

void QtMediaPlayer::Play()
{
    if (beep_->isActive())
        return;
    if (player_) {
        release_->stop();
        // Playing goes on; at the end it starts over from the beginning.
        if (player_->playbackState() != QMediaPlayer::PlayingState)
            player_->play();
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
    if (insistent_)
        return;
    beep_->stop();
    if (player_ && player_->playbackState() != QMediaPlayer::PlayingState)
        release_->start();
}

void QtMediaPlayer::Stop()
{
    beep_->stop();
    release_->stop();
    Release();
}

void QtMediaPlayer::Start(const QString& file, Source source)
{
    Release();
    source_ = source;
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { OnError(text); });
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::OnStatus);
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}

void QtMediaPlayer::Release()
{
    if (player_) {
        player_->disconnect(this);
        player_->stop();
    }
    player_.reset();
    output_.reset();
    source_ = Source::None;
}

void QtMediaPlayer::OnStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia && !insistent_)
        release_->start();
    if (status == QMediaPlayer::InvalidMedia)
        OnError(player_ ? player_->errorString() : QString());
}

void QtMediaPlayer::OnError(const QString& text)
{
    const QString file = source_ == Source::Fallback ? fallback_ : opened_;
    const QString reason = text.isEmpty() ? QStringLiteral("it cannot be played") : text;
    // The player is in the middle of emitting; let go of it once that returns.
    // One failure can be reported twice (error and invalid media): act once.
    QTimer::singleShot(0, this, [this, file, reason, failing = player_.get()] {
        if (!player_ || player_.get() != failing)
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
    QApplication::beep();
    beep_->start();
    emit BeepStarted();
}

} // namespace tindra
