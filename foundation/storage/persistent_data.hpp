#pragma once
// The folder where stores keep their files: the app's data folder, set at start-up.

#include <filesystem>
#include <optional>

namespace foundation {

class PersistentData final {
public:
    // Until set, the engine's default data folder.
    static std::filesystem::path Folder();
    static void SetFolder(std::optional<std::filesystem::path> folder);
};

}  // namespace foundation
