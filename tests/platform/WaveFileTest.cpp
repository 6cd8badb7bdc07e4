// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFile.h"

#include "SoundFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using tindra::PcmFormat;
using tindra::WaveFile;

namespace {

// Lowest byte first, as Wave files store numbers: Le(400, 4) gives 90 01 00 00 in hex. At most 4
// bytes, since shifting a 32-bit value by 32 or more is undefined.
QByteArray Le(quint32 v, int bytes)
{
    QByteArray b(bytes, 0);
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// The same file with its chunks after the RIFF header rearranged.
QByteArray Rechunked(const QByteArray& wave, const QByteArray& chunks)
{
    // The size in a RIFF header counts what follows it: 4 bytes for "WAVE" plus the chunks.
    return wave.left(4) + Le(static_cast<quint32>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

} // namespace

// A Wave file the audio server plays as it is opens with its own format and
// the length of its samples; any other goes to a decoder (or is refused there).
TEST(WaveFile, OpensWhatTheServerPlaysAsItIs)
{
    using S = PcmFormat::Sample;
    // Half a second at 22050 frames a second is 11025 frames, 22050 bytes at 2 bytes each.
    const QByteArray mono16 = WaveBytes(1, 1, 22050, 16, 0.5);
    const QByteArray fmt = mono16.mid(12, 24); // "fmt " and its 16 bytes
    // The samples start at 44: 12 bytes of RIFF header, 24 of "fmt " and 8 of the data chunk's own
    // header.
    const QByteArray samples = mono16.mid(44);
    const QByteArray data = "data" + Le(static_cast<quint32>(samples.size()), 4) + samples;
    // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format, 16 bits in 16.
    const QByteArray extensible = "fmt " + Le(40, 4) + Le(0xFFFE, 2) + Le(2, 2) + Le(44100, 4) +
                                  Le(44100 * 4, 4) + Le(4, 2) + Le(16, 2) + Le(22, 2) + Le(16, 2) +
                                  Le(3, 4) + Le(1, 2) +
                                  QByteArray::fromHex("000000001000800000aa00389b71");
    // Bad rows are made by patching fmt, whose first 8 bytes are its name and size. ADPCM replaces
    // the format tag at offset 8. The wrong frame size puts 3 at offset 20, where 16-bit mono has
    // 2.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::optional<PcmFormat> format; // none: left to a decoder
        // Frames times frame size: 0.1 s at 48000 is 4800 frames, and 24-bit stereo takes 6 bytes
        // for each. In the row with the oversized length, 22051 bytes are there and the odd one is
        // dropped, leaving 22050.
        qint64 bytesOfSamples = 0;
    } cases[] = {
        {"16-bit mono", mono16, PcmFormat{22050, 1, S::S16}, 22050},
        {"8-bit stereo", WaveBytes(1, 2, 8000, 8, 0.5), PcmFormat{8000, 2, S::U8}, 8000},
        {"24-bit", WaveBytes(1, 2, 48000, 24, 0.1), PcmFormat{48000, 2, S::S24}, 4800 * 6},
        {"32-bit", WaveBytes(1, 1, 44100, 32, 0.1), PcmFormat{44100, 1, S::S32}, 4410 * 4},
        {"32-bit float", WaveBytes(3, 2, 44100, 32, 0.1), PcmFormat{44100, 2, S::F32}, 4410 * 8},
        {"extensible", Rechunked(mono16, extensible + "data" + Le(400, 4) + QByteArray(400, 1)),
         PcmFormat{44100, 2, S::S16}, 400},
        {"a chunk of odd length before the samples, padded",
         Rechunked(mono16, fmt + "LIST" + Le(3, 4) + "abc" + '\0' + data),
         PcmFormat{22050, 1, S::S16}, 22050},
        {"a size past the file's end: what is there, in whole frames",
         Rechunked(mono16, fmt + "data" + Le(0xFFFFFFFF, 4) + samples + 'x'),
         PcmFormat{22050, 1, S::S16}, 22050},
        {"64-bit float", WaveBytes(3, 1, 44100, 64, 0.1), std::nullopt},
        {"ADPCM", Rechunked(mono16, fmt.left(8) + Le(2, 2) + fmt.mid(10) + data), std::nullopt},
        {"samples before their format", Rechunked(mono16, data + fmt), std::nullopt},
        {"no samples", Rechunked(mono16, fmt + "data" + Le(0, 4)), std::nullopt},
        {"no format", Rechunked(mono16, data), std::nullopt},
        {"a frame size that does not fit the format",
         Rechunked(mono16, fmt.left(20) + Le(3, 2) + fmt.mid(22) + data), std::nullopt},
        {"not RIFF", "RIFX" + mono16.mid(4), std::nullopt},
        {"cut off in the header", mono16.left(30), std::nullopt},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        WriteFile(path, c.bytes);
        const std::unique_ptr<WaveFile> wave = WaveFile::Open(path);
        // Both must agree, which also makes c.format safe to read below: a file that opened has an
        // expected format.
        ASSERT_EQ(wave != nullptr, c.format.has_value()) << c.name;
        if (!wave)
            continue;
        EXPECT_EQ(wave->Format().rate, c.format->rate) << c.name;
        EXPECT_EQ(wave->Format().channels, c.format->channels) << c.name;
        EXPECT_EQ(wave->Format().sample, c.format->sample) << c.name;
        EXPECT_EQ(wave->Bytes(), c.bytesOfSamples) << c.name;
    }
}

// Read a piece at a time from anywhere in the samples, in whole frames, and
// never past their end into what follows them.
TEST(WaveFile, ReadsWholeFramesOfTheSamplesAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stereo.wav"));
    const QByteArray bytes = WaveBytes(1, 2, 8000, 16, 0.01); // 80 frames of 4 bytes
    // The chunk after the samples would show up in a read that ran past their end. bytes stays
    // without it, for comparison.
    WriteFile(path, bytes + "LIST" + Le(4, 4) + "tail");
    const std::unique_ptr<WaveFile> wave = WaveFile::Open(path);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->Bytes(), 320);
    // Ten bytes hold two frames of 4, so 8 come back and the next read starts at 44 + 8 = 52.
    EXPECT_EQ(wave->Read(10), bytes.mid(44, 8)) << "two whole frames of ten bytes";
    EXPECT_EQ(wave->Read(1000), bytes.mid(52)) << "the rest, and nothing after it";
    EXPECT_TRUE(wave->Read(1000).isEmpty()) << "the end";
    // Positions count from the first sample, not from the start of the file: 300 is byte 344, with
    // 20 bytes or five frames left.
    ASSERT_TRUE(wave->Seek(300));
    EXPECT_EQ(wave->Read(1000), bytes.mid(344));
    // Having reached the end does not stick: after going back, reading works again.
    ASSERT_TRUE(wave->Seek(0));
    EXPECT_EQ(wave->Read(4), bytes.mid(44, 4));
    // The samples take 320 bytes, so 321 is the first position beyond their end.
    EXPECT_FALSE(wave->Seek(321)) << "past the end";
    EXPECT_FALSE(wave->Seek(-1));
}
