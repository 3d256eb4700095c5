/*
 * Picks the data folder by trying the given folder, then XDG_DATA_HOME, then HOME, and builds the
 * path without touching the disk.
 */
#include "engine/storage/data_folder.hpp"

#include "engine/storage/storage_error.hpp"

#include <cstdlib>

namespace engine {

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& explicitFolder) {
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
        std::filesystem::path folder(dataHome);
        // A relative value is not an error: it falls through to HOME.
        if (folder.is_absolute()) return folder / AppFolderName;
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / AppFolderName;
    throw StorageError("no data folder: neither XDG_DATA_HOME nor HOME is set, and no folder was given");
}

}  // namespace engine
