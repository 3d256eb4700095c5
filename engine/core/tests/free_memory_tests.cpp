#include "engine/core/free_memory.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Only the C library's own heap gives pages back; the address sanitizer's keeps them, and there
// GiveBackFreeMemory does nothing.
#if PELLO_HEAP_GIVES_PAGES_BACK
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Small blocks freed beneath one still in use leave their pages inside the heap, where the
// allocator keeps them until they are given back.
TEST(FreeMemoryTest, PagesFreedInsideTheHeapGoBackToTheSystem) {
    constexpr size_t Blocks = 40000, Size = 512;
    constexpr int64_t MiB = 1 << 20;
    std::vector<char*> blocks(Blocks);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(Size));
        std::memset(block, 1, Size);
    }
    // The last one made lies highest, and stays: the heap cannot shrink from its top.
    for (size_t i = 0; i + 1 < Blocks; ++i) std::free(blocks[i]);
    const int64_t kept = ResidentBytes();
    GiveBackFreeMemory();
    const int64_t givenBack = kept - ResidentBytes();
    std::free(blocks.back());
    EXPECT_GT(givenBack, 10 * MiB) << "of about 20 MiB freed";
}
#endif

}  // namespace
}  // namespace engine
