#pragma once
// Baked results kept by the hash of what made them, outside the build folder, so that every
// build folder and every checkout on the machine shares them.
//
// An entry is a folder of files. It is written under a temporary name and renamed into place when
// complete, so an entry that exists is whole: an interrupted bake leaves only a temporary folder,
// which is never read and is swept by the next bake.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace content_baker {

class BakeCache final {
public:
    explicit BakeCache(const std::filesystem::path& root);

    // $XDG_CACHE_HOME/pello-content, else ~/.cache/pello-content, else one in the temporary folder.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return _root; }

    // The folder of the complete entry for `key`, or nothing.
    std::optional<std::filesystem::path> Find(const std::string& key) const;

    // Lets `fill` write the entry's files into an empty private folder, then publishes it. When
    // `fill` throws, nothing is cached and the exception goes on. Returns the entry's folder.
    std::filesystem::path Store(const std::string& key, const std::function<void(const std::filesystem::path&)>& fill);

    // Makes an empty folder for a job's scratch files, its own even when other bakes on the
    // machine do the same job at once. The job removes it; one left by a stopped bake is swept.
    std::filesystem::path MakeWorkFolder(const std::string& name) const;

    // Removes temporary folders older than `age` seconds, left by bakes that were stopped.
    void SweepLeftovers(int ageSeconds = 3600) const;

private:
    std::filesystem::path EntryPath(const std::string& key) const;

    std::filesystem::path _root;
};

}  // namespace content_baker
