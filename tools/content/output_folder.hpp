#pragma once
// The baked pack in the build folder. Files are replaced only when their content changed (known
// from the previous manifest), each through write-then-rename; files of the previous bake that are
// no longer produced are removed. manifest.json lists every file with its group, hash and size.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace content_baker {

class OutputFolder final {
public:
    struct Entry {
        std::string sha256;
        uint64_t bytes = 0;
        std::string group;
    };

    // Files of the `leftOut` groups are held in memory instead of being written into the pack, for
    // packing into a download; the manifest lists them with their group marked as not shipping.
    explicit OutputFolder(std::filesystem::path root, std::set<std::string> leftOut = {});

    // Places a copy of `from` at `relative`, whose content has hash `sha256`.
    void PlaceCopy(const std::string& relative, const std::filesystem::path& from, const std::string& sha256,
                   const std::string& group);
    void PlaceText(const std::string& relative, const std::string& text, const std::string& group);
    // Removes what is gone and writes the manifest. Returns how many files were written.
    int Finish();
    // Writes the manifest of what is placed so far, removing nothing: the folder is then a pack that
    // can be opened before the last files (the videos recorded from it) are placed.
    void WriteManifest();
    // The SHA-256 of a file placed so far, or empty.
    std::string HashOf(const std::string& relative) const;

    const std::filesystem::path& Root() const { return _root; }
    // Every file placed so far, by its path in the pack.
    const std::map<std::string, Entry>& Files() const { return _current; }
    // The held files of a left-out group, by path, with their bytes.
    std::vector<std::pair<std::string, std::string>> HeldFiles(const std::string& group) const;

private:
    bool IsCurrent(const std::string& relative, const std::string& sha256) const;
    void WriteManifest(const std::map<std::string, Entry>& entries);

    std::filesystem::path _root;
    std::map<std::string, Entry> _previous;
    std::map<std::string, Entry> _current;
    std::set<std::string> _leftOut;
    std::map<std::string, std::string> _held;  // path -> bytes
    int _written = 0;
};

}  // namespace content_baker
