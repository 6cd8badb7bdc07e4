// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundModule.h"

#include "QtMediaPlayer.h"

namespace tindra {

TMediaPlayer* tindra_new_media_player()
{
    return new QtMediaPlayer;
}

} // namespace tindra
