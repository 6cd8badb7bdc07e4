// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the system's GStreamer, which QtMultimedia decodes with, has the
// elements a kind of sound needs. QtMultimedia reports a file it cannot decode
// as a format error whether its decoder is missing or the file is damaged; only
// GStreamer's registry tells the two apart.

#include <optional>
#include <vector>

namespace tindra {

// What a kind needs: each entry is a set of alternatives, one of which must be
// there ({{"asfdemux"}, {"avdec_wmav2", "avdec_wmav1"}}). None when GStreamer is
// not what decodes in this process (or not yet started), so nothing can be said.
std::optional<bool> HasDecoderElements(const std::vector<std::vector<const char*>>& needs);

} // namespace tindra
