// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzzers feed with arbitrary bytes; the corpus replay test runs the
// very same steps on every committed input.

#include <cstddef>
#include <cstdint>

namespace tindra::fuzz {

// The first 8 bytes are the moment now (a damaged one is replaced), the rest an
// alarm file: scanned from a real descriptor, the next alarm chosen, projected
// and counted down.
void RecordScan(const std::uint8_t* data, std::size_t size);

// The bytes of a settings file, read as the companion reads the default sound.
void Settings(const std::uint8_t* data, std::size_t size);

// The bytes of an iCalendar file, read and expanded over the horizon.
void Calendar(const std::uint8_t* data, std::size_t size);

} // namespace tindra::fuzz
