// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers learn about the glass controls: the label reads as static
// text, the speed button as a push button named by its caption or its accessible
// name. Kept apart from the controls' painting.

namespace tindra {

// Registers the glass controls' interfaces with Qt; safe to call often.
void InstallGlassAccessibility();

} // namespace tindra
