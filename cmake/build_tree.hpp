// Where the tests, benchmarks and build tools find the files of the build they belong to (the baked
// pack, the other programs) and of the source tree it was configured from. Both are found from the
// running program's own place rather than compiled in, so that a file compiles to the same object
// in every clone and the compiler cache gives one clone what another compiled.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pello::build_tree {

// The build tree: the nearest folder above the running program that holds a CMakeCache.txt.
inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        std::error_code error;
        auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) throw std::runtime_error("the running program's path is unknown: " + error.message());
        for (auto folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
            if (std::filesystem::is_regular_file(folder / "CMakeCache.txt")) return folder;
        }
        throw std::runtime_error(program.string() + " is not inside a build tree: no CMakeCache.txt above it");
    }();
    return root;
}

// The source tree, as the build tree's CMakeCache.txt names it.
inline const std::filesystem::path& Source() {
    static const std::filesystem::path source = [] {
        const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        std::ifstream cache(Root() / "CMakeCache.txt");
        for (std::string line; std::getline(cache, line);) {
            if (line.starts_with(key)) return std::filesystem::path(line.substr(key.size()));
        }
        throw std::runtime_error((Root() / "CMakeCache.txt").string() + " names no source tree");
    }();
    return source;
}

}  // namespace pello::build_tree

// The pack this build bakes (the content target).
#define PELLO_CONTENT_DIR (::pello::build_tree::Root() / "content")
// The pack baked with a game left out, and the folder the local backend serves that game from
// (the content_downloads target).
#define PELLO_DOWNLOADS_PACK (::pello::build_tree::Root() / "content-downloads")
