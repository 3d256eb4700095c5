#pragma once
// Gives the heap's free pages back to the system. The allocator keeps pages that freed blocks
// leave inside the heap, and what is allocated next lands where it fits, so that a part of the app
// let go (a level, the shader compiler's tables) would otherwise stay resident beside the next.
// Meant for a moment right after much was freed, not for every frame: it walks the heap's free
// blocks, about a millisecond for some tens of MiB. Nothing where the allocator cannot (another C
// library, the address sanitizer's heap).

namespace engine {

void GiveBackFreeMemory();

}  // namespace engine
