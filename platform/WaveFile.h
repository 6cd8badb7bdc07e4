// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of a plain PCM Wave file, read from the file a piece at a time:
// the audio server plays them in their own format, so a Wave sound (the
// default one among them) needs no decoder, and no media framework is started
// for it.

#include "PulseStream.h"

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace tindra {

class WaveFile
{
public:
    // The file's samples when it is a Wave file of integer or float PCM the
    // audio server takes as it is and holds at least one frame; none for any
    // other file, which a decoder is left to play or to refuse.
    static std::unique_ptr<WaveFile> Open(const QString& path);

    const PcmFormat& Format() const { return format_; }
    qint64 Bytes() const { return bytes_; }
    // Goes to the sound's byte `at`; false when the file cannot.
    bool Seek(qint64 at);
    // Up to `most` bytes (whole frames) from where the file stands; empty at
    // the end of the samples, or when the file ends before it.
    QByteArray Read(qint64 most);

private:
    WaveFile() = default;
    QFile file_;
    PcmFormat format_;
    qint64 start_ = 0; // the samples' first byte in the file
    qint64 bytes_ = 0;
    qint64 at_ = 0; // the sound's byte the file stands at
};

} // namespace tindra
