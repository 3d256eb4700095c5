/*
 * Reads shipped files as text from one root folder, a process-wide setting that falls back to
 * content/resources while none is set.
 */
#include "services/resources/resources.hpp"

#include <fstream>
#include <sstream>

namespace services {
namespace {
std::optional<std::filesystem::path>& Folder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path Resources::Root() { return Folder().value_or(std::filesystem::path("content") / "resources"); }

void Resources::SetRoot(std::filesystem::path root) { Folder() = std::move(root); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The exact name wins: for "settings", a file of that name is read before settings.json. A
    // folder of that name is passed over.
    for (const auto& candidate : {Root() / path, Root() / (path + ".json")}) {
        if (!std::filesystem::is_regular_file(candidate)) continue;
        std::ifstream file(candidate, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file.good() && !file.eof()) return std::nullopt;
        return text.str();
    }
    return std::nullopt;
}

void Resources::Reset() { Folder().reset(); }

}  // namespace services
