#pragma once
// Whole-file reads and replacements that never leave a damaged target.
//
// Write puts the bytes in a temporary file beside the target (same folder, so the rename stays on
// one file system), syncs it, renames it over the target and syncs the folder. A reader therefore
// sees the old contents or the new ones, never a mix, whether the process is killed or the disk
// fills up in the middle. The temporary name is fixed (target name + ".tmp"), so a write cut short
// by a kill leaves at most one stray file, which the next write reuses. Where that name cannot be
// written (a folder or a locked file stands there), the write takes a name of its own beside it
// (".tmp-" and six random characters) and leaves what stands there. Two writers of the same target
// at the same time are a caller error.
//
// A write for the frame (a store's save) goes to a FileWriter instead, which takes the same steps
// on a thread of its own.

#include "engine/storage/storage_error.hpp"

#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile final {
public:
    static constexpr std::string_view TemporarySuffix = ".tmp";
    // Data files are the owner's alone: they hold a child's name and progress.
    static constexpr mode_t DefaultMode = 0600;
    // More than any store writes; a larger file is not one of them.
    static constexpr size_t MaxReadBytes = size_t{32} << 20;

    // Replaces (or creates) `target` with `bytes`. Throws StorageError; the target is then unchanged
    // and the temporary file removed. `mode` is applied to the new file, as given (umask aside).
    static void Write(const std::filesystem::path& target, std::string_view bytes, mode_t mode = DefaultMode);
    // Write's steps up to the rename: the temporary file is synced by `sync` (given its path) and
    // renamed over the target; the folder is left for the caller to sync, once for many files.
    static void Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode,
                        const std::function<void(const std::filesystem::path&)>& sync);

    // The whole file, or nothing when it does not exist. Throws StorageError when it exists but
    // cannot be read, or is no regular file (a folder, a pipe, a device, through a link too), or
    // holds more than `maxBytes`: it is then not read at all (a pipe would block, a device never end).
    static std::optional<std::string> Read(const std::filesystem::path& target, size_t maxBytes = MaxReadBytes);

    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);

    // Syncs a file's data or a folder's entries to the disk; a file that does not exist is left
    // alone. Throws StorageError.
    static void SyncToDisk(const std::filesystem::path& path);
};

}  // namespace engine
