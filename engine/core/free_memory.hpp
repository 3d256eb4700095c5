#pragma once
// Gives the heap's free pages back to the system. The allocator keeps pages that freed blocks
// leave inside the heap, and what is allocated next lands where it fits, so that a part of the app
// let go (a level, the shader compiler's tables) would otherwise stay resident beside the next.
// Meant for a moment right after much was freed, not for every frame: it walks the heap's free
// blocks, about a millisecond for some tens of MiB. Nothing where the allocator cannot (another C
// library, the address sanitizer's heap).

#include <cstddef>  // for the C library's own macros (__GLIBC__)

// 1 where the heap is the C library's own, which gives pages back; 0 elsewhere (the address
// sanitizer's heap keeps them), where GiveBackFreeMemory does nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PELLO_UNDER_ADDRESS_SANITIZER)
#define PELLO_UNDER_ADDRESS_SANITIZER 1
#endif
#if defined(__GLIBC__) && !defined(PELLO_UNDER_ADDRESS_SANITIZER)
#define PELLO_HEAP_GIVES_PAGES_BACK 1
#else
#define PELLO_HEAP_GIVES_PAGES_BACK 0
#endif

namespace engine {

void GiveBackFreeMemory();

// Gives back to the system the whole pages that lie inside [begin, begin + bytes), a part of a block
// still allocated that will not be read again (the rows of a decoded picture already copied out): a
// large block so read through is held once, not beside its copy. The block is freed as usual; its
// bytes there read as zeros until written. Nothing where the heap cannot give pages back.
void GiveBackPagesWithin(const void* begin, size_t bytes);

// Lets the system take back the pages of the program's own code and read-only data that are
// resident: each is read again from the file when next run or read. A part of the app left (a game)
// leaves the pages its code ran from resident beside those the next scene runs, although none of
// them runs again. Only pages the file holds as they are go: the data the loader wrote (relocated
// pointers, even once made read-only) and every writable page stay. Meant for a change of scene,
// under the cover: what runs next brings its pages back at the cost of a minor page fault for a
// few at a time. Nothing where the system cannot.
void GiveBackProgramPages();

}  // namespace engine
