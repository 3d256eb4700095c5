#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A font file that is missing, unreadable or damaged. The message names the file.
class FontError : public std::runtime_error {
public:
    FontError(std::filesystem::path path, const std::string& what) : std::runtime_error(what), _path(std::move(path)) {}
    const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine
