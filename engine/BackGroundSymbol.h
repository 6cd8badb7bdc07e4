// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbol a glass button shows behind its caption. The play/stop button's symbol is
// also the state the requests read and set (bsPlay idle; any other symbol counts as
// stop), so the one type lives here, without Qt, for the button and the requests alike.

namespace tindra {

enum class TBackGroundSymbol
{
    bsNone,
    bsPlay,
    bsStop,
};

} // namespace tindra
