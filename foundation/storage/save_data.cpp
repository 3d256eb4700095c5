/*
 * Writes and reads whole text files through the engine's atomic file, turning the empty result for
 * an absent file into a StorageError.
 */
#include "foundation/storage/save_data.hpp"

namespace foundation {

void SaveData::WriteToFile(std::string_view text, const std::filesystem::path& path) {
    engine::AtomicFile::Write(path, std::string(text) + "\n");
}

std::string SaveData::ReadFromFile(const std::filesystem::path& path) {
    auto text = engine::AtomicFile::Read(path);
    if (!text) throw engine::StorageError("no file " + path.string());
    return *text;
}

}  // namespace foundation
