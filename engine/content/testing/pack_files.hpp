#pragma once
// Files of a small content pack that tests write for themselves.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

inline void WriteTestFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A mono 16-bit WAV of `frames` silent samples at 48 kHz.
inline void WriteSilentWav(const std::filesystem::path& path, uint32_t frames) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF", 4);
    u32(36 + frames * 2);
    file.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(48000), u32(96000), u16(2), u16(16);
    file.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(0);
}

}  // namespace engine
