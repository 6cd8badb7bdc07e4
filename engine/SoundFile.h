// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a file can be an alarm's sound: Wave, MP3 or Windows Media Audio,
// told by the first bytes as the player tells them, so that whatever checks a
// sound before it is stored refuses what the player would refuse.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tindra {

// How many leading bytes the check needs.
inline constexpr std::size_t SoundHeadSize = 16;

enum class SoundKind
{
    None, // not a sound we play
    Wave,
    Mp3,
    WindowsMediaAudio,
};

// RIFF/WAVE, an ID3 tag or an MPEG audio frame's sync bits, or the ASF header
// object that opens every Windows Media file.
SoundKind SoundKindOf(const std::uint8_t* head, std::size_t size);
inline bool LooksLikeSound(const std::uint8_t* head, std::size_t size)
{
    return SoundKindOf(head, size) != SoundKind::None;
}

// Empty when pathUtf8 names a regular file that looks like a sound; otherwise
// why not, as a sentence's end ("does not exist", "is a folder", ...).
std::string SoundFileProblem(const std::string& pathUtf8);

} // namespace tindra
