#pragma once

namespace tindra {

// Sends what the program has asked of the window system so far without waiting
// for the event loop, which is what normally sends it. Start-up uses it to let the
// tray dock the icon while the program goes on building its window.
void FlushWindowSystem();

} // namespace tindra
