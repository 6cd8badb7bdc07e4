// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the C library keeps the memory the program frees. A program that idles
// for hours after a burst of work (its start, a ring that decoded a sound on
// threads of their own) would otherwise hold that burst's memory all the while.

namespace tindra {

// Before any thread starts: every thread takes its memory from the one heap.
// The C library gives a thread that allocates at the same moment as another a
// heap of its own, which stays once the thread is gone; the threads of a
// ring's decoder held more in heaps of their own than they add to the one,
// and a program that mostly waits gains nothing from the heaps apart.
void ShareOneHeap();
// Hands every whole free page back to the system: the C library keeps them for
// its next requests, and gives back by itself only what lies free at the very
// top of a heap.
void GiveBackFreedMemory();

} // namespace tindra
