#pragma once

namespace engine {

// Sets the C allocator up for a game that builds and drops whole scenes: blocks of 128 KiB and more
// (pictures, cut-outs, decode buffers) are mapped on their own and handed back to the system when
// freed. Left alone, glibc raises that threshold each time such a block is freed, so later pictures
// land in the heap and their pages stay resident after the scene that used them is gone. Called
// once at the start of the game's main.
void TuneAllocator();

}  // namespace engine
