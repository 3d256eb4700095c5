// Any bytes, as the content host answers them: read as its catalog and as a group's download. Each
// is refused with std::invalid_argument, or read into names that stay inside their folder, and
// what was read writes back into a text that reads again to the same.

#include "services/assets/content_catalog.hpp"

#include <stdexcept>
#include <string>

namespace {

using services::assets::ContentCatalog;
using services::assets::ContentPack;

void ReadCatalog(const std::string& text) {
    ContentCatalog catalog;
    try {
        catalog = ContentCatalog::Parse(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (const auto& group : catalog.groups) {
        if (!services::assets::IsSafeFileName(group.name)) __builtin_trap();
        if (group.IsRemote() && (!services::assets::IsSafeFileName(group.file) || group.size <= 0)) __builtin_trap();
        for (const auto& [key, path] : group.keys)
            if (!services::assets::IsSafeRelativePath(path)) __builtin_trap();
    }
    std::string written = catalog.ToJson();
    if (ContentCatalog::Parse(written).ToJson() != written) __builtin_trap();
}

void ReadPack(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> files;
    try {
        files = ContentPack::Read(bytes);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (const auto& [name, content] : files)
        if (!services::assets::IsSafeRelativePath(name)) __builtin_trap();
    if (ContentPack::Read(ContentPack::Write(files)) != files) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadCatalog(bytes);
    ReadPack(bytes);
    return 0;
}
