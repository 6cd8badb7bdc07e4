// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the end-to-end tests play and hear: tones as Wave files, the audio
// server's monitor recorded, the program's streams on it.

#include "Desktop.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace tindra::desktop {

// A sine tone of the given pitch as a Wave file, 16-bit mono at 22050 Hz, as the
// program's own default sound is.
inline void WriteTone(const fs::path& file, int hz, int seconds)
{
    constexpr std::uint32_t Rate = 22050;
    const std::uint32_t samples = Rate * static_cast<std::uint32_t>(seconds);
    std::string data;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const auto s = static_cast<std::int16_t>(
            12000 * std::sin(2 * std::numbers::pi * hz * double(i) / Rate));
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream(file, std::ios::binary)
        << "RIFF" << u32(36 + std::uint32_t(data.size())) << "WAVEfmt " << u32(16) << u16(1)
        << u16(1) << u32(Rate) << u32(Rate * 2) << u16(2) << u16(16) << "data"
        << u32(std::uint32_t(data.size())) << data;
}

// The audio server's output, recorded from its monitor as it plays.
class Recorder
{
public:
    static constexpr std::size_t BytesPerSecond = 22050 * 2;

    explicit Recorder(fs::path file)
        : file_(std::move(file)),
          recorder_({"parecord", "--raw", "--format=s16le", "--rate=22050", "--channels=1", "-d",
                     "@DEFAULT_MONITOR@", file_.string()},
                    {})
    {}
    ~Recorder() { recorder_.Terminate(); }
    std::size_t Size() const { return fs::exists(file_) ? fs::file_size(file_) : 0; }

    // The pitch heard over the last second once `seconds` more have been recorded
    // from now: the recording lags the sound, so earlier bytes may still hold
    // what played before.
    std::optional<double> PitchAfter(double seconds) const
    {
        const std::size_t want = Size() + std::size_t(seconds * BytesPerSecond);
        if (!WaitUntil([&] { return Size() >= want; }, 20s))
            return std::nullopt;
        const std::string raw = ReadFile(file_).substr(want - BytesPerSecond, BytesPerSecond);
        const auto* s = reinterpret_cast<const std::int16_t*>(raw.data());
        const std::size_t n = raw.size() / 2;
        double energy = 0;
        std::size_t crossings = 0;
        for (std::size_t i = 0; i < n; ++i) {
            energy += double(s[i]) * s[i];
            if (i > 0 && (s[i - 1] < 0) != (s[i] < 0))
                ++crossings;
        }
        if (std::sqrt(energy / double(n)) < 300)
            return std::nullopt; // silence has no pitch
        return crossings / 2.0;
    }

private:
    fs::path file_;
    Process recorder_;
};

inline bool AudioServer()
{
    return Sh("pactl info >/dev/null 2>&1 && echo yes") == "yes\n";
}

// The program's streams on the audio server.
inline int SoundStreams(pid_t pid)
{
    const std::string all = Sh("pactl list sink-inputs 2>/dev/null");
    const std::string mine = "application.process.id = \"" + std::to_string(pid) + "\"";
    int n = 0;
    for (auto at = all.find(mine); at != std::string::npos; at = all.find(mine, at + 1))
        ++n;
    return n;
}

} // namespace tindra::desktop
