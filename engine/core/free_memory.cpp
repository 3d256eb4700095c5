#include "engine/core/free_memory.hpp"

#if PELLO_HEAP_GIVES_PAGES_BACK
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

void GiveBackFreeMemory() {
#if PELLO_HEAP_GIVES_PAGES_BACK
    malloc_trim(0);
#endif
}

void GiveBackPagesWithin(const void* begin, size_t bytes) {
#if PELLO_HEAP_GIVES_PAGES_BACK
    static const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = (uintptr_t(begin) + page - 1) / page * page;
    const auto to = (uintptr_t(begin) + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace engine
