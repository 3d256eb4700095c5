#pragma once
// Whole-file reads and replacements that never leave a damaged target.
//
// Write puts the bytes in a temporary file beside the target (same folder, so the rename stays on
// one file system), syncs it, renames it over the target and syncs the folder. A reader therefore
// sees the old contents or the new ones, never a mix, whether the process is killed or the disk
// fills up in the middle. The temporary name is fixed (target name + ".tmp"), so a write cut short
// by a kill leaves at most one stray file, which the next write reuses. Two writers of the same
// target at the same time are a caller error.
//
// A write for the frame (a store's save) can leave both syncs to a FileSyncer: it returns once the
// new file is in place, which a killed process keeps, and the syncer's thread makes it survive a
// power cut shortly after. A power cut before that keeps the old contents or the new ones where the
// file system writes a replacing file's data ahead of its rename (ext4 and btrfs do, as mounted by
// default); elsewhere it may leave a damaged file, which a store sets aside.

#include "engine/storage/file_syncer.hpp"
#include "engine/storage/storage_error.hpp"

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile final {
public:
    static constexpr std::string_view TemporarySuffix = ".tmp";
    static constexpr mode_t DefaultMode = 0644;

    // Replaces (or creates) `target` with `bytes`. Throws StorageError; the target is then unchanged
    // and the temporary file removed. `mode` is applied to the new file, as given (umask aside).
    static void Write(const std::filesystem::path& target, std::string_view bytes, mode_t mode = DefaultMode);
    // The same, without waiting for the disk: the new file is in place on return, and its syncs are
    // handed to `syncer`. A failure is thrown as by Write, with the target unchanged.
    static void Write(const std::filesystem::path& target, std::string_view bytes, FileSyncer& syncer,
                      mode_t mode = DefaultMode);

    // The whole file, or nothing when it does not exist. Throws StorageError when it exists but
    // cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& target);

    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);

private:
    // Writes the temporary file (syncing it when asked) and renames it over the target.
    static void Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode, bool sync);
};

}  // namespace engine
