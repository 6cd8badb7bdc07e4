#include "WindowSystem.h"

namespace tindra {

// Without X the window system's own loop sends everything.
void FlushWindowSystem() {}

} // namespace tindra
