#include "engine/core/free_memory.hpp"

#include "engine/core/testing/freed_pages.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <limits.h>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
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

#if defined(__linux__)
// The program's own mappings that are not writable (its code and read-only data): where they lie
// and how many of their bytes are resident.
struct ProgramPages {
    int64_t resident = 0;
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
};

ProgramPages ReadOnlyProgramPages() {
    char exe[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string program(exe, size_t(std::max<ssize_t>(length, 0)));
    ProgramPages pages;
    std::ifstream smaps("/proc/self/smaps");
    bool counted = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            int64_t kib = 0;
            fields >> kib;
            if (counted) pages.resident += kib * 1024;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string perms, offset, device, inode, path;
            fields >> perms >> offset >> device >> inode >> path;
            counted = path == program && perms.find('w') == std::string::npos;
            if (counted)
                pages.ranges.emplace_back(std::stoull(first, nullptr, 16),
                                          std::stoull(first.substr(first.find('-') + 1), nullptr, 16));
        }
    }
    return pages;
}

// Reads a byte of every page of the program's read-only mappings, so that all of them are resident:
// bytes that no variable owns among them, which the address sanitizer would report.
__attribute__((no_sanitize("address"))) void TouchProgramPages(const ProgramPages& pages) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    volatile uint8_t sum = 0;
    for (auto [from, to] : pages.ranges)
        for (uintptr_t at = from; at < to; at += page) sum = sum + *reinterpret_cast<const volatile uint8_t*>(at);
    (void)sum;
}

// Pointers the loader relocated at start, kept in data made read-only after it.
const char* const Relocated[] = {"first", "second"};
int WrittenAtRunTime = 0;

TEST(FreeMemoryTest, TheProgramsCodePagesGoBackAndWhatTheLoaderWroteStays) {
    WrittenAtRunTime = 42;
    const ProgramPages before = ReadOnlyProgramPages();
    ASSERT_FALSE(before.ranges.empty()) << "the program's read-only mappings are listed";
    TouchProgramPages(before);
    const int64_t touched = ReadOnlyProgramPages().resident;
    GiveBackProgramPages();
    const int64_t after = ReadOnlyProgramPages().resident;
    EXPECT_LT(after, touched / 2) << "resident before: " << touched << " bytes";
    // The code runs again from the file, and what the loader and the program wrote is as it was.
    EXPECT_STREQ(Relocated[1], "second");
    EXPECT_EQ(WrittenAtRunTime, 42);
    EXPECT_EQ(std::string(Relocated[0]) + "!", "first!");
}
#endif

}  // namespace
}  // namespace engine
