#include "engine/core/free_memory.hpp"

#include "engine/core/testing/freed_pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// Only the C library's own heap gives pages back; the address sanitizer's keeps them, and there
// GiveBackFreeMemory does nothing.
#if PELLO_HEAP_GIVES_PAGES_BACK
using testing::ResidentBytes;

// Small blocks freed beneath one still in use leave their pages inside the heap, where the
// allocator keeps them until they are given back.
TEST(FreeMemoryTest, PagesFreedInsideTheHeapGoBackToTheSystem) {
    constexpr int64_t MiB = 1 << 20;
    testing::FreedBlocks freed;
    const int64_t kept = ResidentBytes();
    GiveBackFreeMemory();
    EXPECT_GT(kept - ResidentBytes(), 10 * MiB) << "of about 20 MiB freed";
}
#endif

}  // namespace
}  // namespace engine
