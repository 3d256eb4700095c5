#pragma once
// Pages the heap keeps free, for tests of giving them back to the system.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::testing {

// The process's resident size now, in bytes.
inline int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Small blocks written and freed beneath the last one made, which stays until this goes: the heap
// cannot shrink from its top, so their pages stay with the allocator until they are given back.
// 40000 blocks of 512 bytes leave about 20 MiB.
class FreedBlocks {
public:
    explicit FreedBlocks(size_t count = 40000, size_t size = 512) {
        std::vector<char*> blocks(count);
        for (char*& block : blocks) {
            block = static_cast<char*>(std::malloc(size));
            std::memset(block, 1, size);
        }
        for (size_t i = 0; i + 1 < count; ++i) std::free(blocks[i]);
        _top = blocks.back();
    }
    ~FreedBlocks() { std::free(_top); }
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;

private:
    char* _top = nullptr;
};

}  // namespace engine::testing
