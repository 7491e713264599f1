#pragma once
// KeepHeapForTheGame: the C library keeps the memory a game has freed for its next use.
//
// glibc hands the top of its heap back to the system whenever enough of it is free, and the
// kernel's unmapping of those pages lands in the frame that freed them: a level's buffers
// freed a few frames after a level start cost that frame 4-6 ms. A game's memory rises to what
// its biggest scene needs and stays there, so the heap is kept, and blocks up to 32 MB come
// from it rather than from mappings of their own. Call it first thing in main(); it does
// nothing where the C library is not glibc (the browser build).

namespace turnery {

void KeepHeapForTheGame();

}  // namespace turnery
