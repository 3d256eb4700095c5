#include "tools/content/bake_cache.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace content_baker {
namespace {

// A name under tmp/ that no other bake, in this process or another, takes.
std::string PrivateName(const std::string& name) {
    static std::atomic<uint64_t> counter{0};
    return fmt::format("{}.{}.{}", name, getpid(), ++counter);
}

// Raised when the layout of entries changes, so old entries are simply not found.
constexpr const char* LayoutVersion = "v1";

}  // namespace

BakeCache::BakeCache(const std::filesystem::path& root) : _root(root / LayoutVersion) {
    std::filesystem::create_directories(_root / "tmp");
}

std::filesystem::path BakeCache::DefaultRoot() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "pello-content";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "pello-content";
    }
    // Without a home (some build sandboxes) the results are still shared by the machine's builds.
    return std::filesystem::temp_directory_path() / "pello-content-cache";
}

std::filesystem::path BakeCache::EntryPath(const std::string& key) const {
    if (key.size() < 8) throw std::logic_error("cache key too short: " + key);
    return _root / key.substr(0, 2) / key;
}

std::optional<std::filesystem::path> BakeCache::Find(const std::string& key) const {
    auto path = EntryPath(key);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return path;
    return std::nullopt;
}

std::filesystem::path BakeCache::Store(const std::string& key,
                                       const std::function<void(const std::filesystem::path&)>& fill) {
    auto final = EntryPath(key);
    auto temporary = _root / "tmp" / PrivateName(key);
    std::filesystem::create_directories(temporary);
    try {
        fill(temporary);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
        throw;
    }
    std::filesystem::create_directories(final.parent_path());
    std::error_code error;
    std::filesystem::rename(temporary, final, error);
    if (error) {
        // Another bake published the same entry first; its content is the same by construction.
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
        if (!std::filesystem::is_directory(final)) {
            throw std::runtime_error(fmt::format("cannot publish cache entry {}: {}", final.string(), error.message()));
        }
    }
    return final;
}

std::filesystem::path BakeCache::MakeWorkFolder(const std::string& name) const {
    auto folder = _root / "tmp" / PrivateName(name);
    std::filesystem::create_directories(folder);
    return folder;
}

void BakeCache::SweepLeftovers(int ageSeconds) const {
    std::error_code error;
    auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& item : std::filesystem::directory_iterator(_root / "tmp", error)) {
        auto written = item.last_write_time(error);
        if (error) continue;
        if (now - written > std::chrono::seconds(ageSeconds)) std::filesystem::remove_all(item.path(), error);
    }
}

}  // namespace content_baker
