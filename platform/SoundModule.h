// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound module: the player on QtMultimedia and libpulse in a library of its
// own, beside the program. The program loads it shortly after its tray icon
// shows (or at the first sound, if sooner), so that the multimedia libraries,
// and the audio and codec libraries under them, do not slow the start.

#include "MediaPlayer.h"

namespace tindra {

// What the module exports: a new player, which the caller owns.
extern "C" Q_DECL_EXPORT TMediaPlayer* tindra_new_media_player();
inline constexpr char NewMediaPlayerSymbol[] = "tindra_new_media_player";
using NewMediaPlayerFunction = decltype(&tindra_new_media_player);

} // namespace tindra
