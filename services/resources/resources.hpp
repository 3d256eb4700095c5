#pragma once
// The app's read-only files that ship inside its package (settings assets, shipped defaults),
// found by resource path under one folder: the content pack's. Process-wide, resettable.

#include <filesystem>
#include <optional>
#include <string>

namespace services {

class Resources final {
public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // The text at `path` (tried as given, then with ".json"); nothing when there is none.
    static std::optional<std::string> LoadText(const std::string& path);
    static void Reset();
};

}  // namespace services
