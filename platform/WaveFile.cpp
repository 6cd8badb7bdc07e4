// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFile.h"

#include <QtEndian>
#include <algorithm>

namespace tindra {

namespace {

// Walks the chunks of a RIFF/WAVE file until it has a format and the samples that follow it, then
// hands those samples out in whole frames. Open refuses a file by returning null, and what it
// returns already stands at the first sample. Seek and Read share one position, counted from the
// first sample and not from the start of the file.
constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;
// The audio server's own limits for a stream.
constexpr int MostChannels = 32;
constexpr int HighestRate = 384000;

// Float is taken at 32 bits only. Integer samples of 8 bits are unsigned and wider ones signed, as
// Wave stores them.
std::optional<PcmFormat::Sample> SampleOf(quint16 tag, int bits)
{
    if (tag == FormatFloat)
        return bits == 32 ? std::optional(PcmFormat::Sample::F32) : std::nullopt;
    if (tag != FormatPcm)
        return std::nullopt;
    switch (bits) {
    case 8:
        return PcmFormat::Sample::U8;
    case 16:
        return PcmFormat::Sample::S16;
    case 24:
        return PcmFormat::Sample::S24;
    case 32:
        return PcmFormat::Sample::S32;
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<WaveFile> WaveFile::Open(const QString& path)
{
    std::unique_ptr<WaveFile> wave(new WaveFile);
    wave->file_.setFileName(path);
    if (!wave->file_.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray riff = wave->file_.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return nullptr;
    const qint64 fileSize = wave->file_.size();
    std::optional<PcmFormat> format;
    int blockAlign = 0;
    // Chunks in any order; the samples are taken only once their format is known.
    for (qint64 at = 12; at + 8 <= fileSize;) {
        if (!wave->file_.seek(at))
            return nullptr;
        const QByteArray head = wave->file_.read(8);
        if (head.size() != 8)
            return nullptr;
        // Widened to 64 bits, so that a size near 4 GiB neither turns negative nor overflows when
        // added to the offset.
        const qint64 size = qFromLittleEndian<quint32>(head.constData() + 4);
        const QByteArray id = head.left(4);
        if (id == "fmt ") {
            // Bytes past 40 go unread; the step to the next chunk counts from the chunk's size,
            // not from where this read ended.
            const QByteArray f = wave->file_.read(std::min<qint64>(size, 40));
            if (f.size() < 16)
                return nullptr;
            quint16 tag = qFromLittleEndian<quint16>(f.constData());
            const int channels = qFromLittleEndian<quint16>(f.constData() + 2);
            const auto rate = static_cast<qint64>(qFromLittleEndian<quint32>(f.constData() + 4));
            blockAlign = qFromLittleEndian<quint16>(f.constData() + 12);
            const int bits = qFromLittleEndian<quint16>(f.constData() + 14);
            // The sub-format's GUID begins with the plain format's tag.
            if (tag == FormatExtensible && f.size() >= 26)
                tag = qFromLittleEndian<quint16>(f.constData() + 24);
            const auto sample = SampleOf(tag, bits);
            if (!sample || channels < 1 || channels > MostChannels || rate < 1 ||
                rate > HighestRate)
                return nullptr;
            format = PcmFormat{static_cast<int>(rate), channels, *sample};
            // Open trims the data by blockAlign and Read cuts it by BytesPerFrame, so the two must
            // agree.
            if (blockAlign != format->BytesPerFrame())
                return nullptr;
        } else if (id == "data") {
            if (!format)
                return nullptr;
            wave->format_ = *format;
            wave->start_ = at + 8;
            // A writer that never came back to set the size leaves it too large.
            const qint64 bytes = std::min(size, fileSize - wave->start_);
            // Drops a last partial frame: 1003 bytes in frames of 4 leave 1000.
            wave->bytes_ = bytes - bytes % blockAlign;
            // Seek checks against bytes_ and adds start_, so both are set before it.
            if (wave->bytes_ <= 0 || !wave->Seek(0))
                return nullptr;
            return wave;
        }
        // Chunks are padded to an even length: one of 25 bytes at 12 puts the next at 12 + 8 + 25
        // + 1 = 46.
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

// The end itself is a valid place, where Read gives nothing. On failure at_ keeps its value.
bool WaveFile::Seek(qint64 at)
{
    if (at < 0 || at > bytes_ || !file_.seek(start_ + at))
        return false;
    at_ = at;
    return true;
}

QByteArray WaveFile::Read(qint64 most)
{
    const qint64 frame = format_.BytesPerFrame();
    // Rounded down to whole frames: 10 bytes asked with frames of 4 read 8, and fewer than 4 read
    // none.
    const qint64 want = std::min(most, bytes_ - at_) / frame * frame;
    if (want <= 0)
        return {};
    QByteArray piece = file_.read(want);
    // The file may give less than was asked; a frame cut short is not handed out.
    piece.chop(piece.size() % frame);
    at_ += piece.size();
    return piece;
}

} // namespace tindra
