#pragma once
// Where the app keeps its data: a folder given on the command line, else the XDG data home.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder final {
public:
    static constexpr std::string_view AppFolderName = "pello";

    // `explicitFolder` when given; else $XDG_DATA_HOME/pello when that is an absolute path (the
    // XDG rule: relative values are ignored); else $HOME/.local/share/pello. Throws StorageError when
    // neither variable gives a folder. Does not create it.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);
};

}  // namespace engine
