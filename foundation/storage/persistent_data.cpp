#include "foundation/storage/persistent_data.hpp"

#include "engine/storage/data_folder.hpp"
#include "engine/storage/file_writer.hpp"

namespace foundation {
namespace {
std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path PersistentData::Folder() {
    if (!Chosen()) Chosen() = engine::DataFolder::Resolve();
    return *Chosen();
}

void PersistentData::SetFolder(std::optional<std::filesystem::path> folder) {
    // What the stores queued for the folder being left is written there first.
    engine::FileWriter::Shared().Flush();
    Chosen() = std::move(folder);
}

}  // namespace foundation
