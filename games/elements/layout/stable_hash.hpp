#pragma once
// A 32-bit hash of a text that is the same in every run (FNV-1a), written as signed decimal text. It
// names stored records and cache files, so it must never change.

#include <cstdint>
#include <string>
#include <string_view>

namespace games::layout {

inline int32_t StableHash(std::string_view text) noexcept {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

inline std::string StableHashText(std::string_view text) { return std::to_string(StableHash(text)); }

}  // namespace games::layout
