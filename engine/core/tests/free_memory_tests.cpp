#include "engine/core/free_memory.hpp"

#include "engine/core/testing/freed_pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// The pages inside a part of a block still in use go back, and the bytes around that part stay.
TEST(FreeMemoryTest, PagesWithinABlockInUseGoBackAndTheRestStays) {
    constexpr size_t MiB = 1 << 20;
    std::vector<uint8_t> block(8 * MiB, 7);
    const int64_t held = ResidentBytes();
    GiveBackPagesWithin(block.data() + 1, block.size() - 2);
    EXPECT_GT(held - ResidentBytes(), int64_t(7 * MiB));
    EXPECT_EQ(block.front(), 7);
    EXPECT_EQ(block.back(), 7);
    EXPECT_EQ(block[block.size() / 2], 0) << "read as zeros once given back";
}
#endif

}  // namespace
}  // namespace engine
