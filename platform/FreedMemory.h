// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C library keeps the memory a program frees for its own next requests,
// and gives the system back only what lies free at the very top of a heap. A
// program that idles for hours after a burst of work (its start, a ring that
// decoded a sound on threads of their own) would hold that burst's memory all
// the while: this hands every whole free page back.

namespace tindra {

void GiveBackFreedMemory();

} // namespace tindra
