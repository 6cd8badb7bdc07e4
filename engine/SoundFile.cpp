// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundFile.h"

#include "Language.h"
#include "PlatformFile.h"

#include <cerrno>
#include <cstring>

namespace tindra {

namespace {

// The size is tested first, so a head shorter than the magic is never read past its end.
bool StartsWith(const std::uint8_t* head, std::size_t size, const char* magic, std::size_t n)
{
    return size >= n && std::memcmp(head, magic, n) == 0;
}

} // namespace

SoundKind SoundKindOf(const std::uint8_t* head, std::size_t size)
{
    // Bytes 4 to 7 hold the RIFF chunk's size, which differs from file to file, so they are
    // skipped. The size test covers the second comparison, which reads up to byte 11.
    if (size >= 12 && StartsWith(head, size, "RIFF", 4) && std::memcmp(head + 8, "WAVE", 4) == 0)
        return SoundKind::Wave;
    if (StartsWith(head, size, "ID3", 3))
        return SoundKind::Mp3;
    // An MPEG audio frame starts with eleven set bits.
    if (size >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)
        return SoundKind::Mp3;
    static constexpr char Asf[] =
        "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";
    // The signature contains a zero byte, so its length comes from sizeof, less the terminating
    // null, and not from a string function.
    return StartsWith(head, size, Asf, sizeof Asf - 1) ? SoundKind::WindowsMediaAudio
                                                       : SoundKind::None;
}

std::string SoundFileProblem(const std::string& pathUtf8)
{
    if (pathUtf8.empty())
        return TINDRA_TRANSLATE("SoundFile", "is not named");
    // The open never blocks, so that a FIFO in the sound's place cannot hang the check.
    PlatformFile file;
    // The error is an errno value: a missing file gets its own wording, and the others are passed
    // to strerror.
    if (const int err = file.Open(pathUtf8, PlatformFile::Mode::Read)) {
        if (err == ENOENT)
            return TINDRA_TRANSLATE("SoundFile", "does not exist");
        return FormatText(TINDRA_TRANSLATE("SoundFile", "cannot be opened: %1"),
                          {std::strerror(err)});
    }
    FileInfo info;
    std::uint8_t head[SoundHeadSize];
    std::size_t got = 0;
    // Asks the open file, not the path again, so the kind belongs to the same file that is read
    // below.
    if (const int err = file.Info(info))
        return FormatText(TINDRA_TRANSLATE("SoundFile", "cannot be opened: %1"),
                          {std::strerror(err)});
    // The kind is settled before reading, so that a folder or device is reported as what it is and
    // not through a read error.
    if (info.Kind == FileKind::Folder)
        return TINDRA_TRANSLATE("SoundFile", "is a folder");
    if (info.Kind != FileKind::Regular)
        return TINDRA_TRANSLATE("SoundFile", "is not a regular file");
    if (const int err = file.ReadAt(head, sizeof head, 0, got))
        return FormatText(TINDRA_TRANSLATE("SoundFile", "cannot be read: %1"),
                          {std::strerror(err)});
    // A file shorter than the buffer is judged by the bytes it has; got tells an empty file from
    // an unknown format.
    if (!LooksLikeSound(head, got))
        return got == 0 ? TINDRA_TRANSLATE("SoundFile", "is empty")
                        : TINDRA_TRANSLATE("SoundFile",
                                           "is not a Wave, MP3 or Windows Media Audio file");
    return "";
}

} // namespace tindra
