#include "engine/core/free_memory.hpp"

#if PELLO_HEAP_GIVES_PAGES_BACK
#include <malloc.h>
#endif
#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>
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

#if defined(__linux__)
namespace {

// The program's segments that hold its file's bytes as they are: loaded, not writable, and outside
// the part the loader wrote before making it read-only (GNU_RELRO), whose pages read again from the
// file would lose the relocated pointers.
int GiveBackSegmentsOfTheProgram(dl_phdr_info* info, size_t, void* page) {
    const auto pageSize = *static_cast<uintptr_t*>(page);
    std::vector<std::pair<uintptr_t, uintptr_t>> written;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_GNU_RELRO) continue;
        const uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        written.emplace_back(from / pageSize * pageSize, (from + segment.p_memsz + pageSize - 1) / pageSize * pageSize);
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
        // The whole pages the file's bytes fill; the last page's tail past them is zeros the
        // system wrote, which it writes again.
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        uintptr_t from = (start + pageSize - 1) / pageSize * pageSize;
        uintptr_t to = (start + segment.p_filesz) / pageSize * pageSize;
        for (auto [writtenFrom, writtenTo] : written) {
            if (writtenTo <= from || writtenFrom >= to) continue;
            // Never the case with the usual layouts, where that part is a segment of its own: what
            // lies before it is given back, and the rest kept.
            to = writtenFrom;
        }
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
    // The program itself comes first; its libraries are shared with other processes.
    return 1;
}

}  // namespace
#endif

void GiveBackProgramPages() {
#if defined(__linux__)
    static uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(GiveBackSegmentsOfTheProgram, &page);
#endif
}

}  // namespace engine
